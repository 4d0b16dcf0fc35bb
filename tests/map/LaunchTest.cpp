/*
 * Checks a launch without reading pixels: how attributes and markers become an arc, how elapsed
 * time becomes progress, disc and flash, and what drawing reports to the frame. The tests that
 * load a launch install a marker set first, because the arc is built from marker positions during
 * the load. Timing is checked on launchMoment as a plain function and then through draw, whose
 * flash lands in the global frameEffects, so that state is reset before each draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "map/Launch.h"
#include "map/MapTestSupport.h"
#include "timeline/FrameEffects.h"

namespace {

// Both ends lie at y 500 and y grows downward, so the default peak 200 above them is at (300, 300)
// and the middle vertex of the plain arc at y 400, halfway to it.
const char* kMarkers = R"(<marker name="Start" posX="100" posY="500"/><marker name="End" posX="500" posY="500"/>)";

TEST(Launch, LoadsItsAttributesAndBuildsTheArc) {
    InstalledMarkers markers(kMarkers);
    Launch launch;
    ASSERT_TRUE(loadObject(launch, R"(<object type="launch" startMarker="Start" endMarker="End" flightTime="3"
        size="2" colour="red" style="solid" arcPeakOffsetX="0" arcPeakOffsetY="100"/>)"));
    EXPECT_EQ(launch.flightTime, 3.0f);
    EXPECT_EQ(launch.size, 2.0f);
    // Colour and style are held as indices: red is 0 and solid is 1, where an object without these
    // attributes has 6 and 0.
    EXPECT_EQ(launch.colour, 0);
    EXPECT_EQ(launch.style, 1);
    EXPECT_EQ(launch.endPoint, (ofVec3f{500, 500, 0}));
    EXPECT_EQ(launch.vertexCount(), 41);
    // The peak offset lifts the middle vertex by half its value: 500 - 100 / 2 = 450.
    EXPECT_NEAR(launch.arc().vertices[20].y, 450.0f, 1e-3f);
}

TEST(Launch, DefaultsAndIntegerAttributes) {
    InstalledMarkers markers(kMarkers);
    struct Case {
        const char* what;
        const char* attributes;
        float flightTime, size;
        int colour, style, vertexCount;
        float middleY;
    };
    // The last row tells cutting from rounding: 100.9 read as 100 puts the middle at 500 - 50 =
    // 450, while 101 would give 449.5, well outside the tolerance.
    const Case cases[] = {
        {"defaults", "", 5, 1, 6, 0, 41, 400},
        {"whole seconds: 2.5 gives 2", R"(flightTime="2.5" size="3.9")", 2, 3, 6, 0, 41, 400},
        {"unreadable integers keep the defaults", R"(flightTime="soon" size="big")", 5, 1, 6, 0, 41, 400},
        {"style names are exact: Solid is normal", R"(style="Solid")", 5, 1, 6, 0, 41, 400},
        {"crazy has 121 points", R"(style="crazy")", 5, 1, 6, 2, 121, 400},
        {"a decimal peak offset is read as its whole part", R"(arcPeakOffsetY="100.9")", 5, 1, 6, 0, 41, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch launch;
        ASSERT_TRUE(loadObject(launch, std::string(R"(<object type="launch" startMarker="Start" endMarker="End" )") +
                                           c.attributes + "/>"));
        EXPECT_EQ(launch.flightTime, c.flightTime);
        EXPECT_EQ(launch.size, c.size);
        EXPECT_EQ(launch.colour, c.colour);
        EXPECT_EQ(launch.style, c.style);
        EXPECT_EQ(launch.vertexCount(), c.vertexCount);
        // Index 20 is the middle of 41 points only; among 121 points it lies near the start, so
        // middleY does not apply there.
        if (c.vertexCount == 41) {
            EXPECT_NEAR(launch.arc().vertices[20].y, c.middleY, 1e-3f);
        }
    }
}

TEST(Launch, EmptyMarkerNamesFailTheLoad) {
    InstalledMarkers markers(kMarkers);
    const char* objects[] = {
        R"(<object type="launch" endMarker="End"/>)",
        R"(<object type="launch" startMarker="Start"/>)",
        R"(<object type="launch" startMarker="" endMarker="End"/>)",
    };
    for (const char* object : objects) {
        SCOPED_TRACE(object);
        Launch launch;
        EXPECT_FALSE(loadObject(launch, object));
        // A refused load must leave no vertices behind.
        EXPECT_EQ(launch.vertexCount(), 0);
    }
}

TEST(Launch, UnknownMarkersAreTheOrigin) {
    InstalledMarkers markers(kMarkers);
    Launch launch;
    // Marker names match by exact case, so "start" is as unknown as "Nowhere". With both ends at
    // the origin the arc goes 100 up and 100 back, hence the length of 200.
    ASSERT_TRUE(loadObject(launch, R"(<object type="launch" startMarker="start" endMarker="Nowhere"/>)"));
    EXPECT_NEAR(launch.arc().length, 200.0f, 1e-3f);
    EXPECT_EQ(launch.endPoint, (ofVec3f{}));
    // Looking up an unknown name must not add it to the set.
    EXPECT_FALSE(markerSet->contains("Nowhere"));
}

// Progress is elapsed / flightTime and runs on past 1, as in 20 / 4 = 5. With s seconds since the
// arrival, the disc is size * min(s / 1.5, 1) and the flash (1 - 3 * s) * size * 0.25 until s
// reaches 1/3. At 4.1 of 4 seconds with size 2 the flash is 0.7 * 2 * 0.25 = 0.35.
TEST(LaunchMoment, FlightArrivalAndLanding) {
    struct Case {
        const char* what;
        float elapsed, flightTime, size;
        float progress, discScale, flash;
    };
    // A negative size needs its row long after the arrival: at s = 2 the factor 1 - 3 * 2 is -5,
    // and times -1 * 0.25 it would turn into a positive flash of 1.25.
    const Case cases[] = {
        {"start", 0, 4, 1, 0, 0, 0},
        {"half way", 2, 4, 1, 0.5f, 0, 0},
        {"exactly at the arrival: no flash, no disc", 4, 4, 1, 1, 0, 0},
        {"a tenth after the arrival", 4.1f, 4, 2, 4.1f / 4, 2 * 0.1f / 1.5f, (1 - 3 * 0.1f) * 2 * 0.25f},
        {"a third after the arrival: the flash is over", 4 + 1.0f / 3, 4, 1, (4 + 1.0f / 3) / 4, (1.0f / 3) / 1.5f, 0},
        {"one and a half after: full disc", 5.5f, 4, 3, 5.5f / 4, 3, 0},
        {"long after: the disc stays", 20, 4, 3, 5, 3, 0},
        {"size 0: neither flash nor disc", 4.1f, 4, 0, 4.1f / 4, 0, 0},
        {"size below 0 counts as 0: no flash at the arrival", 4.1f, 4, -1, 4.1f / 4, 0, 0},
        {"size below 0 counts as 0: no flash long after", 6, 4, -1, 6.0f / 4, 0, 0},
        {"size below 0 counts as 0: no disc", 20, 4, -3, 5, 0, 0},
        {"flight time 0 counts as arrived", 0, 0, 1, 1, 0, 0},
        {"flight time 0, a tenth in", 0.1f, 0, 1, 1, 0.1f / 1.5f, 0.7f * 0.25f},
        {"negative flight time counts as arrived", 0.1f, -2, 1, 1, 0.1f / 1.5f, 0.7f * 0.25f},
        {"NaN flight time counts as arrived", 0.1f, NAN, 1, 1, 0.1f / 1.5f, 0.7f * 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchMoment m = launchMoment(c.elapsed, c.flightTime, c.size);
        // Plain division by a flight time of 0 would give 0 / 0 or 0.1 / 0 here.
        EXPECT_TRUE(std::isfinite(m.progress));
        EXPECT_NEAR(m.progress, c.progress, 1e-5f);
        EXPECT_NEAR(m.discScale, c.discScale, 1e-5f);
        EXPECT_NEAR(m.flash, c.flash, 1e-5f);
    }
}

TEST(Launch, DrawAddsTheFlashOnlyWhileActiveAndJustArrived) {
    InstalledMarkers markers(kMarkers);
    Launch launch;
    ASSERT_TRUE(loadObject(launch, R"(<object type="launch" startTime="1" endTime="10" startMarker="Start"
        endMarker="End" flightTime="2" size="2"/>)"));
    struct Case {
        float t;
        float flash;
    };
    // Start time 1 plus flight time 2 puts the arrival at t = 3. At 3.1 the flash is 0.35, and at
    // 3.5 its third of a second is over.
    const Case cases[] = {{0.5f, 0}, {2, 0}, {3, 0}, {3.1f, (1 - 3 * 0.1f) * 2 * 0.25f}, {3.5f, 0}, {10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // Each row must measure its own draw, not a flash left by the row before.
        frameEffects = FrameEffects{};
        launch.draw(c.t);
        EXPECT_NEAR(frameEffects.flashStrength, c.flash, 1e-5f);
    }
    // The effects are global and would otherwise carry over into later tests of the same process.
    frameEffects = FrameEffects{};
}

TEST(Launch, NotLoadedDrawsNothing) {
    Launch launch;
    frameEffects = FrameEffects{};
    launch.draw(100);
    EXPECT_EQ(frameEffects.flashStrength, 0.0f);
}

}  // namespace
