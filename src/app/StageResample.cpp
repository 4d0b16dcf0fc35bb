#include "app/StageResample.h"

#include "toolkit/gl/ofGraphics.h"

namespace {

constexpr const char* boxVertex = R"(#version 120
void main() {
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = ftransform();
}
)";

// The mean of the source pixels under each target pixel, ratio source pixels across: taps evenly spread over the
// box, each read between texels by linear filtering, so one tap takes in two texels an axis (at ratio 2 and 4
// exactly the box's mean; at 1.5 and 3 nearly). At most 4 taps an axis.
constexpr const char* boxFragment = R"(#version 120
#extension GL_ARB_texture_rectangle : enable
uniform sampler2DRect source;
uniform float ratio;
uniform float taps;

void main() {
    vec2 corner = gl_TexCoord[0].st - vec2(0.5 * ratio);
    float spacing = ratio / taps;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 4; ++i) {
        if (float(i) >= taps) break;
        for (int j = 0; j < 4; ++j) {
            if (float(j) >= taps) break;
            sum += texture2DRect(source, corner + (vec2(float(i), float(j)) + 0.5) * spacing);
        }
    }
    gl_FragColor = sum / (taps * taps);
}
)";

constexpr int maxTaps = 4;

std::unique_ptr<ofFbo> bufferOf(int width, int height) {
    auto buffer = std::make_unique<ofFbo>();
    ofFbo::Settings settings;
    settings.width = width;
    settings.height = height;
    buffer->allocate(settings);
    return buffer;
}

}  // namespace

void StageResample::allocate(StageSize next) {
    size = next;
    boxedDown.reset();
    enlarged.reset();
    if (size == StageSize{}) return;
    boxedDown = bufferOf(stageWidth, stageHeight);
    enlarged = bufferOf(size.width, size.height);
    if (!boxFilter.isLoaded()) boxFilter.loadSource(boxVertex, boxFragment, "the stage's box filter");
}

ofFbo& StageResample::glowSource(ofFbo& scene) {
    if (!boxedDown || !boxedDown->isAllocated()) return scene;
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    const float ratio = h / stageHeight;
    float taps = 1;
    while (2 * taps < ratio && taps < maxTaps) ++taps;
    boxedDown->begin();
    if (taps == 1) {
        // One tap a pixel is the picture drawn smaller with linear filtering: the toolkit's own textured draw,
        // the cheapest pass there is (a loop in a shader costs a software renderer several times as much).
        ofSetColor(255, 255, 255, 255);
        scene.draw(0, 0, stageWidth, stageHeight);
        boxedDown->end();
        return *boxedDown;
    }
    boxFilter.begin();
    if (boxFilter.isLoaded()) {
        boxFilter.setUniformTexture("source", scene.getTextureReference(), 0);
        boxFilter.setUniform1f("taps", taps);
        boxFilter.setUniform1f("ratio", ratio);
    }
    ofDrawTexturedRect(0, 0, stageWidth, stageHeight, 0, 0, w, h);
    boxFilter.end();
    boxedDown->end();
    return *boxedDown;
}

ofFbo& StageResample::glowAtStagePixels(ofFbo& blurred) {
    if (!enlarged || !enlarged->isAllocated()) return blurred;
    enlarged->begin();
    ofSetColor(255, 255, 255, 255);
    blurred.draw(0, 0, static_cast<float>(size.width), static_cast<float>(size.height));
    enlarged->end();
    return *enlarged;
}
