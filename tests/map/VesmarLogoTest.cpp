/*
 * Checks the logo's timing table, the rule that decides which elements show at a time u, and the
 * reading of the logo's attributes, all without drawing. An element appears at 0.1 times its
 * appear order and is gone at the active length plus 0.1 times its vanish order. It flashes after
 * the first time and before the second, and holds steadily in between. The visibility tests
 * compare whole sets of rows for an active length of 5, then single rows for 0, where the two
 * times can cross.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "map/VesmarLogo.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

// Rows of the layout visible at u.
std::set<int> visibleRows(float u, float activeLength) {
    std::set<int> rows;
    for (int i = 0; i < logoElementCount; ++i)
        if (logoElementVisible(logoLayout[i], u, activeLength)) rows.insert(i);
    return rows;
}

TEST(LogoLayout, AppearOrderIsAPermutationAndVanishOrderTheRow) {
    std::set<float> appear;
    for (int i = 0; i < logoElementCount; ++i) {
        appear.insert(logoLayout[i].appearOrder);
        EXPECT_EQ(logoLayout[i].vanishOrder, static_cast<float>(i));
        EXPECT_EQ(logoLayout[i].offset.z, 0.0f);
    }
    // Two rows sharing an appear order would shrink the set below 16; the bounds below then pin
    // its range to 0 to 15.
    EXPECT_EQ(appear.size(), 16u);
    EXPECT_EQ(*appear.begin(), 0.0f);
    EXPECT_EQ(*appear.rbegin(), 15.0f);
}

TEST(LogoVisibility, WithTheDefaultActiveLength) {
    struct Case {
        const char* what;
        float u;
        std::set<int> rows;
    };
    std::set<int> all;
    for (int i = 0; i < logoElementCount; ++i) all.insert(i);
    std::set<int> allButRows0And1 = all;
    allButRows0And1.erase(0);
    allButRows0And1.erase(1);
    std::set<int> allButRow6 = all;
    allButRow6.erase(6);
    // With the active length 5, row r is gone at 5 + 0.1 * r. At u = 5 row 0 has just ended, row 1
    // (end 5.1) is in the gap before its last flash, and row 2 (end 5.2) still holds.
    const Case cases[] = {
        {"u 0: row 10 flashes on", 0, {10}},
        {"u 0.07: row 10 in its off gap, row 7 not yet on", 0.07f, {}},
        {"u 0.12: row 10 back, row 7 in its first flash", 0.12f, {7, 10}},
        {"u 1.5: the last row flashes on while row 6 (on at 1.4) is in its off gap", 1.5f, allButRow6},
        {"u 3: everything holds", 3, all},
        {"u 5: row 0 is gone, row 1 is off before its last flash", 5, allButRows0And1},
        {"u 6.45: row 15 in its last flash", 6.45f, {15}},
        {"u 6.5: nothing", 6.5f, {}},
        {"u 20: nothing though still active", 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(visibleRows(c.u, 5), c.rows);
    }
}

// Row 13 appears at 1.5 but vanishes at 1.3, so its last flash comes before its first, and neither
// time cancels the other's flash.
TEST(LogoVisibility, WithActiveLengthZeroOnlyFlashesRemainForMostRows) {
    struct Case {
        const char* what;
        int row;
        float u;
        bool visible;
    };
    const Case cases[] = {
        {"row 13 flashes at its appear time 1.5, after its vanish time 1.3", 13, 1.52f, true},
        {"row 13's last flash before its vanish time", 13, 1.27f, true},
        {"row 13 between its flashes", 13, 1.4f, false},
        {"row 4 (appear 0.2, vanish 0.4) has no hold", 4, 0.3f, false},
        {"row 4 first flash", 4, 0.22f, true},
        {"row 4 last flash", 4, 0.36f, true},
        {"row 10 (appear 0, vanish 1.0) holds", 10, 0.5f, true},
        {"row 10 gone at 1.0", 10, 1.0f, false},
        {"row 0 (appear 0.3, vanish 0) flashes at 0.3", 0, 0.31f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(logoElementVisible(logoLayout[c.row], c.u, 0), c.visible);
    }
    // Rows whose hold is not empty: vanish time - 0.12 above appear time + 0.12.
    int holding = 0;
    // Each true comparison adds one. Row 10 counts, as 1.0 - 0.12 is above 0 + 0.12; row 4 does
    // not, as 0.28 is below 0.32.
    for (const LogoElement& e : logoLayout) holding += 0.1f * e.vanishOrder - 0.12f > 0.1f * e.appearOrder + 0.12f;
    EXPECT_EQ(holding, 6);
}

TEST(VesmarLogo, ReadsItsAttributes) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(<scene><object type="vesmarLogo" posX="480" posY="300.5" scaleX="-1"
        scaleY="2" activeLength="0"/><object type="vesmarLogo" scaleX="wide"/></scene>)"));
    // load looks for object tags at the reader's current level, so the scene must be entered
    // first.
    ASSERT_TRUE(reader.pushTag("scene"));
    VesmarLogo logo;
    ASSERT_TRUE(logo.load(reader, 0));
    EXPECT_EQ(logo.position, (ofVec3f{480, 300.5f, 0}));
    EXPECT_EQ(logo.scaleX, -1.0f);
    EXPECT_EQ(logo.scaleY, 2.0f);
    // An explicit 0 is kept and not taken for a missing value, which would give 5.
    EXPECT_EQ(logo.activeLength, 0.0f);
    VesmarLogo defaults;
    ASSERT_TRUE(defaults.load(reader, 1));
    EXPECT_EQ(defaults.position, (ofVec3f{}));
    // The text "wide" is no number, so the scale falls back to its default.
    EXPECT_EQ(defaults.scaleX, 1.0f);
    EXPECT_EQ(defaults.activeLength, 5.0f);
}

}  // namespace
