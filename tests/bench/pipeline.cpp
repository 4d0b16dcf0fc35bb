// Benchmark of the rendering pipeline at 960 by 720 on this machine's renderer: milliseconds per frame for the
// scene pass, each post-processing pass, the output step and the read-back, and the heap allocations made
// over 100 steady-state frames. Built, not run by CTest. Run from anywhere: it reads bin/data.
//
//   bench_pipeline [frames]     (default 100)
#include <epoxy/gl.h>

#include <optional>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/PostProcessing.h"
#include "app/ProcessState.h"
#include "support/AllocationCounter.h"
#include "app/testApp.h"
#include "timeline/SceneList.h"
#include "toolkit/ofAppOffscreenWindow.h"
#include "toolkit/ofAppRunner.h"
#include "toolkit/ofGraphics.h"
#include "toolkit/ofLog.h"
#include "toolkit/ofRenderTarget.h"
#include "toolkit/ofSoundPlayer.h"
#include "type/VectorFont.h"

namespace {

using Clock = std::chrono::steady_clock;

enum Step { ScenePass, NoisePass, VerticalBlur, HorizontalBlur, CombinePass, Output, Readback, StepCount };
const char* stepNames[StepCount] = {"scene pass (synthetic strokes)", "noise pass", "vertical blur pass",
                                    "horizontal blur pass", "combine pass", "output step (window)",
                                    "read-back (RGB)"};

// Waits for the GL work of a step, so its time is the step's own.
double finishAndTime(Clock::time_point& start) {
    glFinish();
    Clock::time_point now = Clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - start).count();
    start = now;
    return ms;
}

// A stage full of strokes like the production's: a few hundred glyphs of text and some discs.
void drawSyntheticScene(const VectorFont& font) {
    static const char* lines[] = {"CORVESSA 2012", "JUNE 8TH - 10TH", "VESMAR PRESENTS", "A DEMOPARTY",
                                  "FLIGHTS CONVERGING", "ON THE PARTY PLACE", "0123456789 ABCDEFGHIJKLM"};
    int row = 0;
    for (const char* line : lines) {
        ofSetColor(0, 200, 200, 255);
        ofPushMatrix();
        ofTranslate(60, 60 + 90.0f * row++);
        ofScale(3, 3);
        font.draw(line);
        ofPopMatrix();
    }
    ofSetColor(200, 200, 0, 255);
    for (int i = 0; i < 12; ++i) ofCircle(80.0f + 70 * i, 680, 6);
}

void benchmarkPasses(int frames) {
    ofAppOffscreenWindow& window = *static_cast<ofAppOffscreenWindow*>(ofGetWindow());
    ofFbo buffers[frameBufferCount];
    allocateFrameBuffers(buffers);
    ofImage noise;
    createNoiseTexture(noise);
    ofShader dashed, addNoise, verticalBlur, horizontalBlur, combine;
    loadShaderPrograms(dashed, addNoise, verticalBlur, horizontalBlur, combine);
    VectorFont font("data/fonts/font.vec");
    std::vector<unsigned char> pixels(960 * 720 * 3);
    const CombineInputs inputs{0.75f, 0.75f, 1.5f, 1.5f, 0, 1, 0, 0.1f};

    double total[StepCount] = {};
    auto frame = [&](bool measure) {
        Clock::time_point start = Clock::now();
        double ms[StepCount];
        ofBeginWindowTarget(window.getFramebuffer(), window.getWidth(), window.getHeight());
        buffers[0].begin();
        ofClear(0, 0, 0, 0);
        ofEnableBlendMode(OF_BLENDMODE_ADD);
        drawSyntheticScene(font);
        ofDisableBlendMode();
        buffers[0].end();
        buffers[0].getTextureReference();
        ms[ScenePass] = finishAndTime(start);
        runNoisePass(buffers[1], addNoise, buffers[0], noise);
        ms[NoisePass] = finishAndTime(start);
        runVerticalBlurPass(buffers[2], verticalBlur, buffers[1]);
        ms[VerticalBlur] = finishAndTime(start);
        runHorizontalBlurPass(buffers[3], horizontalBlur, buffers[2]);
        ms[HorizontalBlur] = finishAndTime(start);
        runCombinePass(buffers[4], combine, buffers[0], buffers[3], noise, inputs);
        ms[CombinePass] = finishAndTime(start);
        drawLetterboxed(buffers[4], 960, 720);
        ms[Output] = finishAndTime(start);
        window.readPixels(pixels.data());
        ms[Readback] = finishAndTime(start);
        if (measure)
            for (int i = 0; i < StepCount; ++i) total[i] += ms[i];
    };
    for (int i = 0; i < 5; ++i) frame(false);
    std::size_t allocations = 0;
    std::optional<AllocationCounter> counter;
    counter.emplace();
    for (int i = 0; i < frames; ++i) frame(true);
    allocations = counter->count();
    counter.reset();

    double sum = 0;
    std::printf("Pipeline at 960x720, %d frames, renderer %s\n", frames, glGetString(GL_RENDERER));
    for (int i = 0; i < StepCount; ++i) {
        std::printf("  %-32s %8.2f ms/frame\n", stepNames[i], total[i] / frames);
        sum += total[i] / frames;
    }
    std::printf("  %-32s %8.2f ms/frame (%.1f frames/s)\n", "total", sum, 1000 / sum);
    std::printf("  heap allocations over %d frames: %zu\n", frames, allocations);
}

// The real application on the production's data: frames stepped with the manual music clock at 60 per second.
void benchmarkProduction(int frames) {
    resetProcessState();
    ofSoundSetOutput(ofSoundOutput::Manual);
    ofSoundSetManualPositionMS(0);
    ofSetLogLevel(OF_LOG_WARNING);
    testApp app;
    ofAppOffscreenWindow& window = *static_cast<ofAppOffscreenWindow*>(ofGetWindow());
    std::vector<unsigned char> pixels(960 * 720 * 3);
    if (!ofRunnerSetup(app)) {
        std::printf("Production: the script in data/config.xml ends at its first update; nothing to measure\n");
        ofRunnerFinish();
        return;
    }
    ofSetLogLevel(OF_LOG_WARNING);
    const int warmUp = 30;
    int k = 0;
    auto step = [&]() {
        ofRunnerDraw();
        window.readPixels(pixels.data());
        ++k;
        ofSoundSetManualPositionMS(k * 1000 / 60);
        return ofRunnerUpdate();
    };
    for (int i = 0; i < warmUp; ++i)
        if (!step()) return;
    std::size_t allocations = 0;
    std::optional<AllocationCounter> counter;
    counter.emplace();
    Clock::time_point start = Clock::now();
    int measured = 0;
    while (measured < frames && step()) ++measured;
    glFinish();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    allocations = counter->count();
    counter.reset();
    std::printf("Production (testApp on data/config.xml), frames %d to %d at script time %.2f s to %.2f s:\n", warmUp,
                warmUp + measured, warmUp / 60.0, (warmUp + measured) / 60.0);
    std::printf("  update + draw + read-back       %8.2f ms/frame\n", ms / measured);
    std::printf("  heap allocations over %d frames: %zu\n", measured, allocations);
    ofRunnerFinish();
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 100;
    std::filesystem::current_path(LUMARET_BIN_DIR);
    ofAppOffscreenWindow window;
    ofSetupOpenGL(&window, 960, 720, OF_WINDOW);
    ofSetLogLevel(OF_LOG_WARNING);
    benchmarkPasses(frames > 0 ? frames : 100);
    benchmarkProduction(frames > 0 ? frames : 100);
    return 0;
}
