// Benchmark of the preview's timeline strip. Built, not run by CTest. Run from anywhere: it reads bin/data.
//
//   bench_timeline [frames]     (default 600)
//
// A script of 500 overlapping scenes and 5,000 objects of every kind the strip marks (written to a scratch show
// with the shipped font and shaders): the strip's layout per load (the script read from the loaded show with its
// lines, and the rows), then its drawing per frame, alone and finished on the GPU, with the playhead moving over
// the script so that the objects on the strip change. Then the shipped show in the preview, frames with the strip
// and without it (update, draw, finished on the GPU), held at 57 s.
#include "toolkit/gl/ofGL.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "app/ProcessState.h"
#include "toolkit/utils/ofFileBuffer.h"
#include "preview/PreviewApp.h"
#include "preview/TimelineSource.h"
#include "timeline/SceneList.h"
#include "toolkit/app/ofAppOffscreenWindow.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/sound/ofSoundPlayer.h"
#include "toolkit/utils/ofLog.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int sceneCount = 500;
constexpr int objectsPerScene = 10;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
    std::vector<double> all;
    void add(double v) { all.push_back(v); }
    void print(const char* what) {
        std::sort(all.begin(), all.end());
        const auto at = [&](double q) { return all.empty() ? 0 : all[static_cast<size_t>(q * (all.size() - 1))]; };
        std::printf("  %-52s median %7.3f  p95 %7.3f  max %7.3f ms  (%zu)\n", what, at(0.5), at(0.95), at(1.0),
                    all.size());
    }
};

// A show of sceneCount scenes, each starting half a second after the one before and lasting 1 to 10 s (so up to
// twenty overlap), each with objectsPerScene objects: cameras, launches, fades, shakes and texts.
fs::path writeBigShow() {
    const fs::path folder = fs::temp_directory_path() / ("lumaret-bench-timeline-" + std::to_string(getpid()));
    const fs::path shipped = fs::path(LUMARET_BIN_DIR) / "data";
    fs::create_directories(folder / "data");
    fs::copy(shipped / "shaders", folder / "data" / "shaders", fs::copy_options::recursive);
    fs::copy(shipped / "fonts", folder / "data" / "fonts", fs::copy_options::recursive);
    std::ofstream config(folder / "data" / "config.xml");
    config << "<images>\n</images>\n<markers>\n  <marker name=\"A\" posX=\"200\" posY=\"500\"/>\n  <marker name=\"B\" posX=\"760\" posY=\"420\"/>\n"
              "</markers>\n<scenes>\n";
    for (int i = 0; i < sceneCount; ++i) {
        const double length = 1 + (i * 7) % 10;
        config << "  <scene name=\"scene " << i << "\" startTime=\"" << i * 0.5 << "\" length=\"" << length << "\">\n";
        for (int j = 0; j < objectsPerScene; ++j) {
            const double start = length * j / objectsPerScene, end = std::min(length, start + 1.5);
            config << "    <object ";
            switch (j % 5) {
                case 0: config << "type=\"camera\" posX=\"480\" posY=\"360\" zoom=\"1.5\""; break;
                case 1: config << "type=\"launch\" startMarker=\"A\" endMarker=\"B\" flightTime=\"1\""; break;
                case 2: config << "type=\"fade\" startFade=\"1\" endFade=\"0.5\""; break;
                case 3: config << "type=\"shake\" shakeStrength=\"0.01\""; break;
                case 4: config << "type=\"text\" text=\"t" << j << "\" posX=\"480\" posY=\"300\" size=\"2\""; break;
            }
            config << " startTime=\"" << start << "\" endTime=\"" << end << "\"/>\n";
        }
        config << "  </scene>\n";
    }
    config << "</scenes>\n<appSettings>\n  <misc audioFilename=\"audio/none.mp3\"/>\n</appSettings>\n";
    return folder;
}

void drawFrame() {
    ofRunnerDraw();
    glFinish();
}

void benchmarkBigScript(int frames) {
    const fs::path folder = writeBigShow();
    fs::current_path(folder);
    PreviewApp app{PreviewOptions{}};
    if (!ofRunnerSetup(app)) std::exit(1);
    app.checkPendingLoad();
    size_t objects = 0;
    for (const auto& scene : sceneList->scenes) objects += scene->objects.size();
    std::printf("A script of %zu scenes and %zu objects, on %d rows, in a 960x720 window:\n", sceneList->scenes.size(),
                objects, app.timeline().layout().rows());

    Figures read, layout;
    for (int i = 0; i < 20; ++i) {
        Clock::time_point start = Clock::now();
        ofBuffer config;
        config.load("data/config.xml");
        TimelineScript script = timelineScriptOf(sceneList, config.getText(), 120);
        read.add(millisecondsSince(start));
        start = Clock::now();
        Timeline timeline;
        timeline.setWindowSize(960, 720);
        timeline.setScript(std::move(script));
        layout.add(millisecondsSince(start));
    }
    read.print("per load: the script from the show, with its lines");
    layout.print("per load: rows and view");

    app.act(PreviewAction::TogglePause);
    OverlayText text;
    TimelineDrawing drawing;
    const int lastMS = app.clock().lastFrameMS();
    // Playing: a frame (1/60 s) on each time, so the scenes at the playhead change every half second or so; moving
    // about: a far seek each time, so the still part is drawn anew every frame (as while scrubbing over scene
    // starts, or zooming).
    const auto measure = [&](const char* what, auto timeOfFrame) {
        Figures made, finished;
        const long stillBefore = drawing.stillDraws();
        for (int frame = 0; frame < frames; ++frame) {
            app.seekTo(timeOfFrame(frame));
            drawFrame();  // the show, its overlay and its own strip: the window is left as the target
            const Clock::time_point start = Clock::now();
            drawing.draw(app.timeline(), app.clock().timeMS(), app.clock().loop(), text, nullptr);
            made.add(millisecondsSince(start));
            glFinish();
            finished.add(millisecondsSince(start));
        }
        std::printf(" %s (the still part drawn anew in %ld of %d frames):\n", what, drawing.stillDraws() - stillBefore,
                    frames);
        made.print("the strip's draws made");
        finished.print("the strip drawn and finished");
    };
    {
        // What any draw costs to finish here: a pixel drawn and finished, the rasteriser's threads woken.
        Figures floor;
        for (int frame = 0; frame < frames; ++frame) {
            drawFrame();
            const Clock::time_point start = Clock::now();
            ofRect(0, 0, 1, 1);
            glFinish();
            floor.add(millisecondsSince(start));
        }
        std::printf(" for comparison:\n");
        floor.print("one pixel drawn and finished");
    }
    for (int zoomed = 0; zoomed < 2; ++zoomed) {
        // Zoomed: eight notches closer around the middle: fewer bars, longer ones, more names.
        if (zoomed)
            for (int i = 0; i < 8; ++i) ofRunnerMouseScrolled(480, 690, 0, 1, 0);
        std::printf("%s:\n", zoomed ? "Zoomed in" : "The whole script");
        measure("playing", [&](int frame) { return 100000 + frame * 1000 / 60; });
        measure("moving about", [&](int frame) { return static_cast<int>(static_cast<long long>(lastMS) * ((frame * 37) % frames) / frames); });
    }
    fs::current_path(LUMARET_BIN_DIR);
    ofRunnerFinish();
    fs::remove_all(folder);
}

void benchmarkShippedShow(int frames) {
    fs::current_path(LUMARET_BIN_DIR);
    PreviewOptions options;
    options.startMS = 57000;
    options.bpm = 120;
    PreviewApp app{options};
    if (!ofRunnerSetup(app)) std::exit(1);
    app.checkPendingLoad();
    app.act(PreviewAction::TogglePause);
    Figures with, without;
    for (int round = 0; round < 2 * 4; ++round) {
        // Alternating in blocks, so that the machine's other work falls on both alike.
        const bool shown = round % 2 == 0;
        if (app.stripShown() != shown) app.act(PreviewAction::ToggleStrip);
        for (int frame = 0; frame < frames / 4; ++frame) {
            const Clock::time_point start = Clock::now();
            ofRunnerUpdate();
            drawFrame();
            (shown ? with : without).add(millisecondsSince(start));
        }
    }
    std::printf("The shipped show in the preview, held at 57 s (update, draw, finished):\n");
    with.print("a frame with the strip");
    without.print("a frame without it");
    ofRunnerFinish();
}
}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(4, std::atoi(argv[1])) : 600;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ofAppOffscreenWindow window;
    ofSetupOpenGL(&window, 960, 720, OF_WINDOW);
    resetProcessState();
    ofSoundSetOutput(ofSoundOutput::Device);
    ofSetLogLevel(OF_LOG_ERROR);
    std::printf("Renderer: %s\n", glGetString(GL_RENDERER));
    benchmarkBigScript(frames);
    benchmarkShippedShow(frames);
    return 0;
}
