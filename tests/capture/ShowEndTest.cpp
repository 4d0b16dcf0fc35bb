// Where the show ends, as the checker finds it when it loads the show, in the capture's milliseconds; and what
// that means for a capture's times.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "capture/ShowEnd.h"
#include "check/Checks.h"
#include "check/ScriptClock.h"
#include "timeline/SceneList.h"

namespace {

SceneList scriptOf(const std::vector<std::pair<float, float>>& startAndLength) {
    SceneList list;
    for (const auto& [start, length] : startAndLength) {
        auto scene = std::make_unique<Scene>();
        scene->startTime = start;
        scene->length = length;
        list.scenes.push_back(std::move(scene));
    }
    return list;
}

// The production's own test, one millisecond after the other.
long long firstIdleMillisecond(const SceneList& list, long long limit) {
    for (long long ms = 0; ms < limit; ++ms)
        if (!list.isRunning(scriptClockTime(ms))) return ms;
    return limit;
}

// The millisecond at which the capture sees the show's end: none for a show that outruns the clock.
std::optional<long long> endMillisecond(const SceneList& list) { return firstMillisecondAt(showEnd(list)); }

TEST(ShowEnd, FirstMillisecondWithNoSceneActive) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> scenes;
        long long end;
    };
    const Case cases[] = {
        {"one scene", {{0, 98}}, 98000},
        {"a gap ends the show", {{0, 1}, {2, 1}}, 1000},
        {"back to back", {{0, 1}, {1, 1}}, 2000},
        {"overlapping, in any order", {{1, 1}, {0, 3}, {2.5f, 0.75f}}, 3250},
        {"nothing at 0", {{0.5f, 1}}, 0},
        {"no scene", {}, 0},
        {"a gap no millisecond falls into", {{0, 1.0004f}, {1.0006f, 1}}, 2001},
        {"empty, negative and NaN lengths play no part", {{0, 0}, {0, -5}, {0, nan}, {nan, 3}, {0, 0.1f}}, 100},
        {"a length in float steps", {{0, 0.29f}}, 290},
    };
    for (const Case& c : cases) {
        const SceneList list = scriptOf(c.scenes);
        EXPECT_EQ(endMillisecond(list), c.end) << c.name;
        EXPECT_EQ(firstIdleMillisecond(list, 200000), c.end) << c.name;
    }
    // A script that outruns the clock has no end to tell.
    EXPECT_FALSE(endMillisecond(scriptOf({{0, std::numeric_limits<float>::infinity()}})).has_value());
    EXPECT_FALSE(endMillisecond(scriptOf({{0, 1e30f}})).has_value());
}

TEST(CaptureTimes, PastTheEndFailsOrCutsShort) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> errors;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {{"--still", "97.999", "a.png"}, {}, {}},
        {{"--still", "98", "a.png", "--still", "500", "b.png"},
         {"still at 98 s (a.png) is past the end: the show runs 98 s",
          "still at 500 s (b.png) is past the end: the show runs 98 s"},
         {}},
        {{"--video", "v.mp4", "--from", "200", "--to", "210"}, {"--from 200 is past the end: the show runs 98 s"}, {}},
        {{"--video", "v.mp4", "--from", "10", "--to", "120"}, {},
         {"--to 120 is past the end: the show runs 98 s, so the video stops there"}},
        {{"--frames", "out", "--to", "98"}, {}, {"--to 98 is past the end: the show runs 98 s, so the frames stop there"}},
        {{"--frames", "out", "--to", "97.99"}, {}, {}},
        // Ranges without a frame of the clock before the end: at 60 fps the frames nearest 98 s are 97.983 and 98.
        {{"--video", "v.mp4", "--from", "97.99", "--to", "98"},
         {"--from 97.99 --to 98 is shorter than one frame at 60 fps before the end: the show runs 98 s"}, {}},
        {{"--frames", "out", "--from", "97.99"},
         {"--from 97.99 is shorter than one frame at 60 fps before the end: the show runs 98 s"}, {}},
        {{"--frames", "out", "--fps", "10", "--from", "5.01", "--to", "5.09"},
         {"--from 5.01 --to 5.09 is shorter than one frame at 10 fps"}, {}},
        {{"--video", "v.mp4", "--from", "97.98", "--to", "98"}, {},
         {"--to 98 is past the end: the show runs 98 s, so the video stops there"}},
    };
    for (const Case& c : cases) {
        const CaptureTimesVerdict verdict = checkCaptureTimes(parseCaptureOptions(c.arguments).options, 98.0);
        EXPECT_EQ(verdict.errors, c.errors) << c.arguments[1];
        EXPECT_EQ(verdict.notices, c.notices) << c.arguments[1];
    }
    // A show that ends at once holds no frame for any range; its run ends at the first update, as the production's.
    EXPECT_TRUE(checkCaptureTimes(parseCaptureOptions({"--frames", "out", "--to", "1"}).options, 0.0).errors.empty());
    // Without an end (a script that outruns the clock) nothing is past it.
    const CaptureTimesVerdict endless = checkCaptureTimes(parseCaptureOptions({"--still", "80000", "a.png"}).options, std::nullopt);
    EXPECT_TRUE(endless.errors.empty());
}

}  // namespace
