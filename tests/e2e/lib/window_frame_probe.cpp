// Runs the desktop window (freeglut) with an app that does what the show does with its music: it reads the clock
// in update and draws what it read. Each draw notes how old that reading is, which is how far the picture trails
// the clock (the music) when it is swapped; the draws' starts tell the rhythm the pacer holds. After the frames
// asked for, it prints its figures on one line and ends through ofExit, as the end of a script does.
//   window_frame_probe FRAMES FPS
// Output: frames=N fps=F updates_before_first_draw=U age_median_ms=A age_max_ms=M interval_mean_ms=I
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "toolkit/app/ofAppGlutWindow.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/app/ofBaseApp.h"

namespace {
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class FrameAgeProbe : public ofBaseApp {
public:
    FrameAgeProbe(int frames, float fps) : wanted(frames), framesPerSecond(fps) {}

    void setup() override {
        ofSetVerticalSync(false);  // the pacer alone sets the rhythm, as on a machine without swap control
        ofSetFrameRate(framesPerSecond);
    }

    void update() override {
        ++updates;
        clockRead = Clock::now();
        if (static_cast<int>(ages.size()) < wanted) return;
        // The mean, not the median: a late frame is followed by a shorter one while the pacer catches up.
        const double meanInterval = milliseconds(drawStarts.back() - drawStarts.front()) / (drawStarts.size() - 1);
        std::printf("frames=%zu fps=%g updates_before_first_draw=%d age_median_ms=%.3f age_max_ms=%.3f "
                    "interval_mean_ms=%.3f\n",
                    ages.size(), framesPerSecond, updatesBeforeFirstDraw, median(ages),
                    *std::max_element(ages.begin(), ages.end()), meanInterval);
        std::fflush(stdout);
        ofExit(0);
    }

    void draw() override {
        const Clock::time_point now = Clock::now();
        if (ages.empty()) updatesBeforeFirstDraw = updates;
        ages.push_back(milliseconds(now - clockRead));
        drawStarts.push_back(now);
    }

private:
    int wanted;
    float framesPerSecond;
    int updates = 0;
    int updatesBeforeFirstDraw = 0;
    Clock::time_point clockRead{};
    std::vector<double> ages;  // per drawn frame, ms between the clock's reading and the draw that shows it
    std::vector<Clock::time_point> drawStarts;
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_frame_probe FRAMES FPS\n");
        return 2;
    }
    const int frames = std::atoi(argv[1]);
    const float fps = static_cast<float>(std::atof(argv[2]));
    if (frames < 2 || fps <= 0) {
        std::fprintf(stderr, "window_frame_probe: FRAMES must be 2 or more and FPS above 0\n");
        return 2;
    }
    ofAppGlutWindow window;
    window.setWindowTitle("window_frame_probe");
    ofSetupOpenGL(&window, 320, 240, OF_WINDOW);
    return ofRunApp(std::make_unique<FrameAgeProbe>(frames, fps));
}
