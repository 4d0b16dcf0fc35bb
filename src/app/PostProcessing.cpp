/*
 * Prepares the textures, buffers and programs of the post-processing chain and runs its passes.
 * Each pass draws one quadrilateral over a target buffer with a shader that samples earlier
 * results; the passes differ only in their inputs, so they share one helper. The caller owns the
 * buffers and programs and decides the order of passes. The finished picture is finally fitted
 * into the window at 4:3.
 */
#include "app/PostProcessing.h"

#include <cmath>
#include <vector>

#include "toolkit/gl/ofGraphics.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofRandom.h"

namespace {

// The quadrilateral of every pass, over the whole target, its texture coordinates equal to its positions.
void drawFullFrameQuad(const ofFbo& target) {
    // Coordinates run in pixels, not 0 to 1, as rectangle textures are addressed.
    const float w = static_cast<float>(target.getWidth()), h = static_cast<float>(target.getHeight());
    ofDrawTexturedRect(0, 0, w, h, 0, 0, w, h);
}

// Runs `setInputs` between entering `target` with `program` active and drawing the quadrilateral.
template <typename SetInputs>
void runPass(ofFbo& target, ofShader& program, SetInputs&& setInputs) {
    // The program must be active before its uniforms are set, and the target bound before the
    // draw. The two are left in reverse order.
    target.begin();
    program.begin();
    // A program that did not load gets no inputs, but the quadrilateral is still drawn.
    if (program.isLoaded()) {
        // Pixels per stage unit: 1 for a target of stage height, 2 for one twice as high. The cast
        // keeps the fraction.
        program.setUniform1f("stageScale", static_cast<float>(target.getHeight()) / stageHeight);
        setInputs();
    }
    drawFullFrameQuad(target);
    program.end();
    target.end();
}

}  // namespace

void createNoiseTexture(ofImage& noise) {
    std::vector<unsigned char> bytes(noiseSize * noiseSize * 3);
    // The bound is 256 because the cast truncates: 255.9 becomes 255, so the top value can occur.
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(ofRandom(256.0f));
    // GL_REPEAT does not work on rectangle textures, so the noise has to be created as an ordinary
    // 2D texture. The switch is global, hence it is turned back on right after the upload for
    // textures made later.
    ofDisableArbTex();
    noise.setFromPixels(bytes.data(), noiseSize, noiseSize, OF_IMAGE_COLOR);
    ofEnableArbTex();
    noise.getTextureReference().setTextureWrap(GL_REPEAT, GL_REPEAT);
}

StageSize stageSizeAtScale(float scale) {
    // Rounds to the nearest pixel, where a cast alone would truncate: a product of 682.5 gives
    // 683.
    return {static_cast<int>(std::lround(stageWidth * scale)), static_cast<int>(std::lround(stageHeight * scale))};
}

void allocateFrameBuffers(ofFbo (&buffers)[frameBufferCount], StageSize size) {
    for (int i = 0; i < frameBufferCount; ++i) {
        // Buffers 0 and 4 take the requested output size; the others stay at stage size whatever
        // the scale.
        const bool shownPixels = i == 0 || i == 4;
        ofFbo::Settings settings;
        settings.width = shownPixels ? size.width : stageWidth;
        settings.height = shownPixels ? size.height : stageHeight;
        settings.internalformat = GL_RGBA;
        settings.useDepth = false;
        settings.useStencil = false;
        // Multisampling smooths the edges of drawn shapes; a quadrilateral covering its whole
        // target has no edge inside it to smooth.
        settings.numSamples = i == 0 ? 4 : 0;
        buffers[i].allocate(settings);
    }
}

void loadShaderPrograms(ofShader& dashedLine, ofShader& addNoise, ofShader& verticalBlur,
                        ofShader& horizontalBlur, ofShader& combine) {
    ofLog(OF_LOG_WARNING, "Loading shaders..");
    dashedLine.load(shaderFiles::dashedLineVertex, shaderFiles::dashedLineFragment);
    // The four pass programs share one vertex shader, so a change to it affects them all.
    addNoise.load(shaderFiles::passVertex, shaderFiles::addNoise);
    verticalBlur.load(shaderFiles::passVertex, shaderFiles::verticalBlur);
    horizontalBlur.load(shaderFiles::passVertex, shaderFiles::horizontalBlur);
    combine.load(shaderFiles::passVertex, shaderFiles::combine);
}

// The source must be a different buffer from the target, since OpenGL leaves sampling a texture
// while drawing into it undefined. This holds for the other passes too.
void runNoisePass(ofFbo& target, ofShader& program, ofFbo& source, const ofImage& noise) {
    runPass(target, program, [&] {
        program.setUniformTexture("source", source.getTextureReference(), 0);
        program.setUniformTexture("noise", noise.getTextureReference(), 1);
    });
}

// The blur direction lies in the program alone; given the other blur program, this call would blur
// the other way.
void runVerticalBlurPass(ofFbo& target, ofShader& program, ofFbo& source) {
    runPass(target, program, [&] { program.setUniformTexture("source", source.getTextureReference(), 0); });
}

void runHorizontalBlurPass(ofFbo& target, ofShader& program, ofFbo& source) {
    runPass(target, program, [&] { program.setUniformTexture("source", source.getTextureReference(), 0); });
}

void runCombinePass(ofFbo& target, ofShader& program, ofFbo& clean, ofFbo& blurred, const ofImage& noise,
                    const CombineInputs& inputs) {
    // Each texture needs a unit of its own, here 0 to 2; two samplers on one unit would read the
    // same image.
    runPass(target, program, [&] {
        program.setUniformTexture("cleanSource", clean.getTextureReference(), 0);
        program.setUniformTexture("blurredSource", blurred.getTextureReference(), 1);
        program.setUniformTexture("noise", noise.getTextureReference(), 2);
        program.setUniform1f("cleanStrength", inputs.cleanStrength);
        program.setUniform1f("cleanSaturation", inputs.cleanSaturation);
        program.setUniform1f("blurStrength", inputs.blurStrength);
        program.setUniform1f("blurSaturation", inputs.blurSaturation);
        program.setUniform1f("flashStrength", inputs.flashStrength);
        program.setUniform1f("globalFade", inputs.globalFade);
        program.setUniform1f("backgroundBrightness", inputs.backgroundBrightness);
        program.setUniform1f("backgroundNoiseBrightness", inputs.backgroundNoiseBrightness);
    });
}

// Passes the stage size rather than the buffer's own, which may be larger or smaller. The buffer
// stays bound, so the caller has to end it.
void beginStage(ofFbo& scene) { scene.begin(stageWidth, stageHeight); }

OutputRect letterboxRect(int windowWidth, int windowHeight) {
    // Every 4:3 window size yields the same quotient, so the exact comparison below is reliable:
    // 1024 by 768 matches just as 800 by 600 does.
    const float aspect = static_cast<float>(static_cast<double>(windowWidth) / static_cast<double>(windowHeight));
    const float fourThirds = 4.0f / 3.0f;
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);
    if (aspect == fourThirds) return {0, 0, w, h};
    if (aspect < fourThirds) {
        // Taller than 4:3, so the full width is used: 1280 by 1024 gives a height of 960 with 32
        // left above and below.
        const float pictureHeight = w / fourThirds;
        return {0, (h - pictureHeight) * 0.5f, w, pictureHeight};
    }
    // Wider than 4:3, and also when the aspect is not a number (a window of height 0).
    const float pictureWidth = h * fourThirds;
    // A 1920 by 1080 window gives a width of 1440 with 240 at each side; 800 by 0 gives an empty
    // rectangle at x 400.
    return {(w - pictureWidth) * 0.5f, 0, pictureWidth, h};
}

void drawLetterboxed(ofFbo& shown, int windowWidth, int windowHeight) {
    // The current colour multiplies a drawn texture, so opaque white keeps the picture unchanged.
    // It remains set afterwards.
    ofSetColor(255, 255, 255, 255);
    const OutputRect rect = letterboxRect(windowWidth, windowHeight);
    shown.draw(rect.x, rect.y, rect.w, rect.h);
}
