// Frame pacing: due times one period apart, a fresh rhythm after a stall, no pacing at rate 0.
#include <gtest/gtest.h>

#include "toolkit/app/ofFramePacer.h"

namespace {
using namespace std::chrono;
using Clock = ofFramePacer::Clock;

Clock::time_point at(double ms) { return Clock::time_point{} + hours(1) + duration_cast<Clock::duration>(duration<double, std::milli>(ms)); }
double msOf(Clock::time_point t) { return duration<double, std::milli>(t - at(0)).count(); }
}  // namespace

TEST(FramePacer, DueTimesFollowOnePeriodApartWhateverEachFrameTook) {
    ofFramePacer pacer;
    pacer.setFrameRate(50);  // 20 ms
    struct Step {
        double frameEndMS;  // when the frame's work ended
        double wakeMS;      // when the loop should go on
    };
    // A short frame, a long one within its period, one ending just on time: the rhythm holds at 20 ms.
    const Step steps[] = {{3, 23}, {25, 43}, {62, 63}, {63, 83}, {90, 103}};
    for (const Step& step : steps) {
        EXPECT_NEAR(msOf(pacer.frameDone(at(step.frameEndMS))), step.wakeMS, 1e-3) << "frame ending at " << step.frameEndMS;
    }
}

TEST(FramePacer, AStallLongerThanAPeriodStartsTheRhythmAgain) {
    ofFramePacer pacer;
    pacer.setFrameRate(50);
    EXPECT_NEAR(msOf(pacer.frameDone(at(0))), 20, 1e-3);
    // 500 ms later instead of 20: no burst of catch-up frames, the next one is a period from now.
    EXPECT_NEAR(msOf(pacer.frameDone(at(520))), 540, 1e-3);
    EXPECT_NEAR(msOf(pacer.frameDone(at(541))), 560, 1e-3);
}

TEST(FramePacer, SixtyFramesPerSecondByDefaultAndNoneAtRateZero) {
    ofFramePacer pacer;
    EXPECT_NEAR(duration<double>(pacer.period()).count(), 1.0 / 60, 1e-9);
    pacer.setFrameRate(0);
    EXPECT_EQ(pacer.frameDone(at(5)), at(5));
    pacer.setFrameRate(-3);
    EXPECT_EQ(pacer.frameDone(at(7)), at(7));
}

TEST(FramePacer, ChangingTheRateOrRestartingForgetsTheRhythm) {
    ofFramePacer pacer;
    pacer.setFrameRate(50);
    pacer.frameDone(at(0));
    pacer.setFrameRate(100);  // 10 ms from the next frame's own end
    EXPECT_NEAR(msOf(pacer.frameDone(at(4))), 14, 1e-3);
    pacer.restart();
    EXPECT_NEAR(msOf(pacer.frameDone(at(8))), 18, 1e-3);
}
