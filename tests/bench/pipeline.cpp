// Benchmark of the rendering pipeline on this machine's renderer, in one run:
//   - milliseconds per frame for the scene pass (synthetic strokes), each post-processing pass (with the boxing
//     down and the enlarging of the glow where the stage has more pixels than 960 by 720), the output step and the
//     read-back, and the heap allocations made over steady-state frames, with the stage at 1, 1.5, 2 and 3 times
//     960 by 720 in a window of its size;
//   - the production (testApp: update, draw, read-back) on an empty scene, the floor, and at five moments of the
//     shipped show (intro, title, invitation, the world map with its arcs, an accent with flash and shake), each
//     with its ratio to the floor;
//   - the capture tool's video rate against the render-only rate of the same frames, and its milliseconds per
//     frame and per million pixels at 960x720, 1440x1080 and 2880x2160.
// Built, not run by CTest. Run from anywhere: it reads bin/data.
//
//   bench_pipeline [frames] [capture from] [capture to]     (defaults 100, 30 and 40 seconds)
#include "toolkit/gl/ofGL.h"

#include <optional>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <unistd.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <string>

#include "app/PostProcessing.h"
#include "app/ProcessState.h"
#include "app/StageResample.h"
#include "app/testApp.h"
#include "capture/CaptureTool.h"
#include "support/AllocationCounter.h"
#include "timeline/SceneList.h"
#include "toolkit/app/ofAppOffscreenWindow.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/gl/ofRenderTarget.h"
#include "toolkit/sound/ofSoundPlayer.h"
#include "toolkit/utils/ofLog.h"
#include "type/VectorFont.h"

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of the whole process (llvmpipe's threads included), in milliseconds.
double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

enum Step {
    ScenePass, BoxDown, NoisePass, VerticalBlur, HorizontalBlur, Enlarge, CombinePass, Output, Readback, StepCount
};
const char* stepNames[StepCount] = {"scene pass (synthetic strokes)", "scene boxed down to 960x720",
                                    "noise pass", "vertical blur pass", "horizontal blur pass",
                                    "glow enlarged to the stage", "combine pass", "output step (window)",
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

// Returns the total milliseconds per frame.
double benchmarkPasses(int frames, float scale) {
    ofAppOffscreenWindow& window = *static_cast<ofAppOffscreenWindow*>(ofGetWindow());
    const StageSize size = stageSizeAtScale(scale);
    ofSetupOpenGL(&window, size.width, size.height, OF_WINDOW);
    ofFbo buffers[frameBufferCount];
    allocateFrameBuffers(buffers, size);
    StageResample resample;
    resample.allocate(size);
    ofImage noise;
    createNoiseTexture(noise);
    ofShader dashed, addNoise, verticalBlur, horizontalBlur, combine;
    loadShaderPrograms(dashed, addNoise, verticalBlur, horizontalBlur, combine);
    VectorFont font("data/fonts/font.vec");
    std::vector<unsigned char> pixels(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 3);
    const CombineInputs inputs{0.75f, 0.75f, 1.5f, 1.5f, 0, 1, 0, 0.1f};

    double total[StepCount] = {};
    auto frame = [&](bool measure) {
        Clock::time_point start = Clock::now();
        double ms[StepCount];
        ofBeginWindowTarget(window.getFramebuffer(), window.getWidth(), window.getHeight());
        beginStage(buffers[0]);
        ofClear(0, 0, 0, 0);
        ofEnableBlendMode(OF_BLENDMODE_ADD);
        drawSyntheticScene(font);
        ofDisableBlendMode();
        buffers[0].end();
        buffers[0].getTextureReference();
        ms[ScenePass] = finishAndTime(start);
        ofFbo& glowSource = resample.glowSource(buffers[0]);
        ms[BoxDown] = finishAndTime(start);
        runNoisePass(buffers[1], addNoise, glowSource, noise);
        ms[NoisePass] = finishAndTime(start);
        runVerticalBlurPass(buffers[2], verticalBlur, buffers[1]);
        ms[VerticalBlur] = finishAndTime(start);
        runHorizontalBlurPass(buffers[3], horizontalBlur, buffers[2]);
        ms[HorizontalBlur] = finishAndTime(start);
        ofFbo& glow = resample.glowAtStagePixels(buffers[3]);
        ms[Enlarge] = finishAndTime(start);
        runCombinePass(buffers[4], combine, buffers[0], glow, noise, inputs);
        ms[CombinePass] = finishAndTime(start);
        drawLetterboxed(buffers[4], size.width, size.height);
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
    std::printf("Pipeline with the stage at %dx%d (scale %g), %d frames, renderer %s\n", size.width, size.height,
                scale, frames, glGetString(GL_RENDERER));
    for (int i = 0; i < StepCount; ++i) {
        std::printf("  %-32s %8.2f ms/frame\n", stepNames[i], total[i] / frames);
        sum += total[i] / frames;
    }
    std::printf("  %-32s %8.2f ms/frame (%.1f frames/s)\n", "total", sum, 1000 / sum);
    std::printf("  heap allocations over %d frames: %zu\n", frames, allocations);
    return sum;
}

// Each pass at the scales of a 960x720 window, a 1080p screen, a 1920x1440 one and a 4K one, and the frame's cost
// against its pixels.
void benchmarkScales(int frames) {
    const float scales[] = {1, 1.5f, 2, 3};
    double totals[4] = {};
    for (int i = 0; i < 4; ++i) totals[i] = benchmarkPasses(frames, scales[i]);
    std::printf("Frame cost against the stage's pixels (1 at scale 1):\n");
    for (int i = 0; i < 4; ++i)
        std::printf("  scale %-4g %5.2f x the pixels  %5.2f x the time\n", scales[i], scales[i] * scales[i],
                    totals[i] / totals[0]);
    ofSetupOpenGL(ofGetWindow(), 960, 720, OF_WINDOW);
}

// Frames of testApp stepped on the manual music clock at 60 per second, from the start of data/config.xml in the
// working directory. Frames before a measured stretch are stepped without their picture, as the capture tool
// steps them; measured frames are drawn and read back.
class ProductionRun {
public:
    ProductionRun() {
        resetProcessState();
        ofSoundSetOutput(ofSoundOutput::Manual);
        ofSoundSetManualPositionMS(0);
        window = static_cast<ofAppOffscreenWindow*>(ofGetWindow());
        pixels.resize(static_cast<size_t>(window->getWidth()) * static_cast<size_t>(window->getHeight()) * 3);
        // The set-up's log lines are not figures.
        std::vector<std::string> setUpLog;
        ofSetLogCapture(&setUpLog);
        running = ofRunnerSetup(app);
        ofSetLogCapture(nullptr);
        ofSetLogLevel(OF_LOG_WARNING);
    }
    ~ProductionRun() { ofRunnerFinish(); }

    struct Cost {
        double wallMs = -1;  // per frame, elapsed
        double cpuMs = -1;   // per frame, processor time of this process and its rendering threads
        std::size_t allocations = 0;
    };

    // The cost of `frames` frames (update, draw and read-back) from script time `seconds`, after ten drawn frames
    // of warm-up; negative times when the script ends before. Processor time is less disturbed than elapsed time
    // when other jobs share the machine.
    Cost measure(double seconds, int frames) {
        Cost cost;
        const long target = std::lround(seconds * 60);
        while (running && frame < target - 10) running = step(false);
        while (running && frame < target) running = step(true);
        if (!running) return cost;
        std::optional<AllocationCounter> counter;
        counter.emplace();
        const Clock::time_point start = Clock::now();
        const double cpuStart = processorMs();
        int measured = 0;
        while (measured < frames && (running = step(true))) ++measured;
        glFinish();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double cpuMs = processorMs() - cpuStart;
        cost.allocations = counter->count();
        counter.reset();
        if (measured == frames) {
            cost.wallMs = ms / measured;
            cost.cpuMs = cpuMs / measured;
        }
        return cost;
    }

private:
    // Draws the frame at the current clock (with or without its picture), then updates to the next one.
    bool step(bool picture) {
        if (picture) {
            ofRunnerDraw();
            window->readPixels(pixels.data());
        } else {
            ofDrawingPause pause;
            ofRunnerDraw();
        }
        ++frame;
        ofSoundSetManualPositionMS(static_cast<int>(frame * 1000 / 60));
        return ofRunnerUpdate();
    }

    testApp app;
    ofAppOffscreenWindow* window = nullptr;
    std::vector<unsigned char> pixels;
    long frame = 0;
    bool running = false;
};

// The show's folder with the scenes of its config.xml replaced by one empty scene of 1000 s and the same settings
// (the combine pass's values, the background's noise): the cost of a frame with nothing in it, through the same
// passes.
std::filesystem::path emptyShowFolder() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("lumaret-bench-floor-" + std::to_string(getpid()));
    fs::create_directories(folder / "data");
    for (const char* part : {"shaders", "fonts"})
        fs::copy(fs::path("data") / part, folder / "data" / part, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream shipped("data/config.xml");
    const std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    const size_t settings = text.find("<appSettings>");
    const size_t settingsEnd = text.find("</appSettings>");
    std::ofstream config(folder / "data" / "config.xml");
    config << "<scenes><scene name=\"empty\" startTime=\"0\" length=\"1000\"/></scenes>\n";
    if (settings != std::string::npos && settingsEnd != std::string::npos)
        config << text.substr(settings, settingsEnd + 14 - settings) << "\n";
    return folder;
}

struct Moment {
    const char* name;
    double seconds;
};

// The floor's cost: an empty scene of the shipped shaders and settings.
ProductionRun::Cost measureFloor(int frames) {
    namespace fs = std::filesystem;
    const fs::path show = fs::current_path();
    const fs::path floorFolder = emptyShowFolder();
    fs::current_path(floorFolder);
    ProductionRun::Cost floor;
    {
        ProductionRun run;
        floor = run.measure(1, frames);
    }
    fs::current_path(show);
    fs::remove_all(floorFolder);
    return floor;
}

// The floor, the production at moments of the shipped show, and the floor again; each moment's ratio is to the
// mean of the two floors, which also shows how much the machine's load moved meanwhile.
void benchmarkProduction(int frames) {
    const Moment moments[] = {{"intro: typing, the logo flickering in", 4},
                              {"title: text, the rule, ring pulses", 12},
                              {"invitation: typed texts", 24},
                              {"world map: 22 cities, arcs landing", 40},
                              {"accent: everyone lands, flash and shake", 76}};
    const ProductionRun::Cost before = measureFloor(frames);
    std::vector<ProductionRun::Cost> costs;
    {
        ProductionRun run;
        for (const Moment& moment : moments) costs.push_back(run.measure(moment.seconds, frames));
    }
    const ProductionRun::Cost after = measureFloor(frames);
    const double floorCpu = (before.cpuMs + after.cpuMs) / 2;

    std::printf("Production (testApp, update + draw + read-back at 960x720), %d frames from each moment;\n"
                "ratios to the floor (the mean of its two runs) by processor time:\n", frames);
    auto print = [&](const char* label, const ProductionRun::Cost& cost) {
        if (cost.wallMs < 0) {
            std::printf("  %-46s the script ends before\n", label);
            return;
        }
        std::printf("  %-46s %7.2f ms/frame elapsed %7.2f ms/frame cpu  %5.2f x floor  %zu allocations\n", label,
                    cost.wallMs, cost.cpuMs, cost.cpuMs / floorCpu, cost.allocations);
    };
    print("floor: one empty scene (first run)", before);
    for (size_t i = 0; i < costs.size(); ++i) {
        char label[80];
        std::snprintf(label, sizeof label, "%.0f s %s", moments[i].seconds, moments[i].name);
        print(label, costs[i]);
    }
    print("floor: one empty scene (second run)", after);
}

double secondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The capture tool's video rate against the render-only rate of the same frames: the capture of --from A --to B
// less one of a still at A (the same set-up and run-up), against the frames A to B drawn and read back.
void benchmarkCapture(double fromSeconds, double toSeconds) {
    const long frames = std::lround((toSeconds - fromSeconds) * 60) + 1;
    double renderMs = -1;
    {
        ProductionRun run;
        renderMs = run.measure(fromSeconds, static_cast<int>(frames)).wallMs;
    }
    auto text = [](double seconds) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", seconds);
        return std::string(buffer);
    };
    const std::string from = text(fromSeconds), to = text(toSeconds);
    const std::string video = (std::filesystem::temp_directory_path() / ("lumaret-bench-" + std::to_string(getpid()) + ".mp4")).string();
    const std::string still = video + ".png";
    std::FILE* errors = std::tmpfile();
    std::vector<std::string> quiet;
    ofSetLogCapture(&quiet);
    int stillStatus = 0, videoStatus = 0;
    const double runUp = secondsOf([&] { stillStatus = runCaptureTool({"--still", from, still}, stdout, errors); });
    const double whole = secondsOf([&] { videoStatus = runCaptureTool({"--video", video, "--from", from, "--to", to}, stdout, errors); });
    ofSetLogCapture(nullptr);
    std::remove(video.c_str());
    std::remove(still.c_str());
    // The tool's own closing line of the video.
    std::string summary;
    std::rewind(errors);
    char line[512];
    while (std::fgets(line, sizeof line, errors) != nullptr)
        if (std::strncmp(line, "wrote ", 6) == 0) summary = line;
    std::fclose(errors);
    std::printf("Capture tool, video of %s s to %s s at 960x720 and 60 fps (%ld frames):\n", from.c_str(), to.c_str(), frames);
    if (stillStatus != 0 || videoStatus != 0 || renderMs < 0) {
        std::printf("  could not be measured (still status %d, video status %d)\n", stillStatus, videoStatus);
        return;
    }
    const double captureMs = (whole - runUp) * 1000 / static_cast<double>(frames);
    std::printf("  set-up and run-up (a still at %s s)      %8.2f s\n", from.c_str(), runUp);
    std::printf("  video after the run-up                   %8.2f s: %6.2f ms/frame, %5.1f frames/s\n", whole - runUp,
                captureMs, 1000 / captureMs);
    std::printf("  render-only (draw + read-back)           %8.2f ms/frame, %5.1f frames/s\n", renderMs, 1000 / renderMs);
    std::printf("  capture rate / render-only rate          %8.2f\n", renderMs / captureMs);
    std::printf("  the tool: %s", summary.c_str());
}

// The capture tool's milliseconds per frame at frame sizes of the stage's scales 1, 1.5 and 3: the capture of
// --from A --to B at each size less its still at A.
void benchmarkCaptureSizes(double fromSeconds, double toSeconds) {
    const long frames = std::lround((toSeconds - fromSeconds) * 60) + 1;
    const char* sizes[] = {"960x720", "1440x1080", "2880x2160"};
    const double megapixels[] = {960.0 * 720 / 1e6, 1440.0 * 1080 / 1e6, 2880.0 * 2160 / 1e6};
    char from[32], to[32];
    std::snprintf(from, sizeof from, "%g", fromSeconds);
    std::snprintf(to, sizeof to, "%g", toSeconds);
    std::printf("Capture tool at each size, video of %s s to %s s at 60 fps (%ld frames), the stage drawn at the "
                "frame's size:\n", from, to, frames);
    const std::string video = (std::filesystem::temp_directory_path() / ("lumaret-bench-" + std::to_string(getpid()) + ".mp4")).string();
    const std::string still = video + ".png";
    double firstPerPixel = 0;
    for (int i = 0; i < 3; ++i) {
        std::FILE* errors = std::tmpfile();
        std::vector<std::string> quiet;
        ofSetLogCapture(&quiet);
        int stillStatus = 0, videoStatus = 0;
        const double runUp = secondsOf([&] { stillStatus = runCaptureTool({"--size", sizes[i], "--still", from, still}, stdout, errors); });
        const double whole = secondsOf([&] {
            videoStatus = runCaptureTool({"--size", sizes[i], "--video", video, "--from", from, "--to", to}, stdout, errors);
        });
        ofSetLogCapture(nullptr);
        std::fclose(errors);
        std::remove(video.c_str());
        std::remove(still.c_str());
        if (stillStatus != 0 || videoStatus != 0) {
            std::printf("  %-10s could not be measured (still status %d, video status %d)\n", sizes[i], stillStatus, videoStatus);
            continue;
        }
        const double ms = (whole - runUp) * 1000 / static_cast<double>(frames);
        const double perPixel = ms / megapixels[i];
        if (i == 0) firstPerPixel = perPixel;
        std::printf("  %-10s %8.2f ms/frame  %6.2f ms per million pixels  %5.2f x the rate per pixel at 960x720\n",
                    sizes[i], ms, perPixel, firstPerPixel > 0 ? perPixel / firstPerPixel : 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 100;
    const double captureFrom = argc > 2 ? std::atof(argv[2]) : 30;
    const double captureTo = argc > 3 ? std::atof(argv[3]) : 40;
    std::filesystem::current_path(LUMARET_BIN_DIR);
    ofAppOffscreenWindow window;
    ofSetupOpenGL(&window, 960, 720, OF_WINDOW);
    ofSetLogLevel(OF_LOG_WARNING);
    benchmarkScales(frames);
    benchmarkProduction(frames);
    // Last: the capture tool sets up its own window.
    benchmarkCapture(captureFrom, captureTo);
    benchmarkCaptureSizes(captureFrom, captureFrom + 2);
    return 0;
}
