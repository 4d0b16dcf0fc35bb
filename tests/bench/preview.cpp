// Benchmark of the author preview on the shipped show (bin/data): the time a reload takes, the worst seek, and the
// memory over many reloads. Built, not run by CTest. Run from anywhere: it reads bin/data.
//
//   bench_preview [reloads]     (default 200)
//
// Reload: what a save or the R key does, the production's loaders with the inspection, then the checker, which the
// preview runs one frame later. Seek: every scene start and every quarter second of the show, in an order that jumps
// far back and forth; the seek's own work (clock and music), and the seek with the whole next frame drawn (scene
// pass, chain, output, finished on the GPU). Memory: resident size and heap in use after the first load and along
// the reloads. The music plays on SDL's dummy sound driver, so the device clock's seek runs as on a real machine.
#include "toolkit/gl/ofGL.h"
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/ProcessState.h"
#include "preview/PreviewApp.h"
#include "timeline/SceneList.h"
#include "toolkit/app/ofAppOffscreenWindow.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/sound/ofSoundPlayer.h"
#include "toolkit/utils/ofLog.h"

namespace {
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double residentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapInUseMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

struct Figures {
    double min = 1e300, max = 0, sum = 0;
    std::vector<double> all;
    void add(double v) {
        min = std::min(min, v);
        max = std::max(max, v);
        sum += v;
        all.push_back(v);
    }
    double median() {
        std::sort(all.begin(), all.end());
        return all.empty() ? 0 : all[all.size() / 2];
    }
    void print(const char* what) {
        std::printf("  %-44s min %7.1f  median %7.1f  max %7.1f ms  (%zu)\n", what, min, median(), max, all.size());
    }
};

void drawFrame() {
    ofRunnerDraw();
    glFinish();
}

void benchmarkSeeks(PreviewApp& app) {
    std::vector<int> targets = app.clock().sceneStartsMS();
    for (int ms = 0; ms <= app.clock().lastFrameMS(); ms += 250) targets.push_back(ms);
    // Far jumps both ways: the first half forwards interleaved with the second half backwards.
    std::sort(targets.begin(), targets.end());
    std::vector<int> order;
    for (size_t i = 0, j = targets.size(); i < j;) {
        order.push_back(targets[i++]);
        if (i < j) order.push_back(targets[--j]);
    }
    Figures seekWork, seekAndFrame, playingFrame;
    int worstWork = 0, worstFrame = 0;
    for (int target : order) {
        Clock::time_point start = Clock::now();
        app.seekTo(target);
        const double work = millisecondsSince(start);
        drawFrame();
        const double withFrame = millisecondsSince(start);
        if (work > seekWork.max) worstWork = target;
        if (withFrame > seekAndFrame.max) worstFrame = target;
        seekWork.add(work);
        seekAndFrame.add(withFrame);
        // One ordinary frame after it, for comparison.
        start = Clock::now();
        ofRunnerUpdate();
        drawFrame();
        playingFrame.add(millisecondsSince(start));
    }
    std::printf("Seeks over the shipped show (%zu targets: scene starts and every 0.25 s of 0 to %.3f s):\n",
                order.size(), app.clock().lastFrameMS() / 1000.0);
    seekWork.print("seek (clock and music)");
    seekAndFrame.print("seek and the next frame drawn");
    playingFrame.print("an ordinary frame (update and draw)");
    std::printf("  worst seek: %.2f ms (to %.3f s); worst seek with its frame: %.1f ms (to %.3f s)\n", seekWork.max,
                worstWork / 1000.0, seekAndFrame.max, worstFrame / 1000.0);
}

void benchmarkReloads(PreviewApp& app, int reloads) {
    Figures load, check, total;
    const double residentBefore = residentMiB(), heapBefore = heapInUseMiB();
    std::printf("Reloads of the shipped show (%d), each as a save makes it: load and inspection, then the checker:\n",
                reloads);
    std::printf("  %8s %14s %14s\n", "reloads", "resident MiB", "heap MiB");
    std::printf("  %8d %14.1f %14.1f\n", 0, residentBefore, heapBefore);
    for (int i = 1; i <= reloads; ++i) {
        Clock::time_point start = Clock::now();
        const LoadOutcome outcome = app.reload();
        const double loaded = millisecondsSince(start);
        if (outcome.verdict != ReloadVerdict::Show || !outcome.problems.empty()) {
            std::printf("  reload %d failed\n", i);
            std::exit(1);
        }
        start = Clock::now();
        app.checkPendingLoad();
        const double checked = millisecondsSince(start);
        load.add(loaded);
        check.add(checked);
        total.add(loaded + checked);
        drawFrame();
        if (i == 1 || i % 50 == 0 || i == reloads) std::printf("  %8d %14.1f %14.1f\n", i, residentMiB(), heapInUseMiB());
    }
    load.print("load and inspection (new picture after this)");
    check.print("checker (one frame later)");
    total.print("reload in all");
    std::printf("  growth from reload 1 to %d: resident %+.1f MiB, heap %+.2f MiB\n", reloads,
                residentMiB() - residentBefore, heapInUseMiB() - heapBefore);
}
}  // namespace

int main(int argc, char** argv) {
    const int reloads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(LUMARET_BIN_DIR);
    ofAppOffscreenWindow window;
    ofSetupOpenGL(&window, 960, 720, OF_WINDOW);
    resetProcessState();
    ofSoundSetOutput(ofSoundOutput::Device);

    PreviewApp app{PreviewOptions{}};
    Clock::time_point start = Clock::now();
    if (!ofRunnerSetup(app)) return 1;
    std::printf("First load with the music and the checker: %.0f ms (%zu scenes, renderer %s)\n",
                millisecondsSince(start), sceneList->scenes.size(), glGetString(GL_RENDERER));
    ofSetLogLevel(OF_LOG_WARNING);
    drawFrame();
    app.act(PreviewAction::TogglePause);
    benchmarkSeeks(app);
    benchmarkReloads(app, reloads);
    ofRunnerFinish();
    return 0;
}
