/*
 * Checks the edit distance between two names and the suggestion drawn from a list of known names.
 * A suggestion is the listed spelling itself, and an empty result means there is none. Both lists
 * serve several cases, so changing a name can alter which one is nearest.
 */
#include "check/Suggestion.h"

#include <gtest/gtest.h>

namespace {
const std::vector<std::string_view> colours = {"red", "green", "blue", "cyan", "yellow", "magenta", "white"};
const std::vector<std::string_view> markers = {"Home", "Away", "Helsinki", "Tampere"};
}  // namespace

TEST(Suggestion, EditDistanceCountsSwapsOnceAndCaseOnlyWhenAsked) {
    struct Case {
        const char* a;
        const char* b;
        bool ignoreCase;
        size_t distance;
    };
    // "Hmoe" to "Home" is one swap, not two replacements. "ca" to "abc" costs 3, not 2, because a
    // swapped pair is not edited again by inserting "b" between its letters.
    const Case cases[] = {
        {"", "", false, 0},        {"kitten", "sitting", false, 3}, {"Hmoe", "Home", false, 1},
        {"ab", "ba", false, 1},    {"Yellow", "yellow", false, 1},  {"Yellow", "yellow", true, 0},
        {"abc", "", false, 3},     {"", "abc", false, 3},           {"ca", "abc", false, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(editDistance(c.a, c.b, c.ignoreCase), c.distance) << c.a << " / " << c.b;
}

TEST(Suggestion, KeywordsAreSuggestedOnlyForSlipsPreferringTheSameLettersInAnotherCase) {
    EXPECT_EQ(similarName("Yellow", colours), "yellow");
    // Counting case, "BLUE" is four replacements from "blue"; ignoring it, the distance is 0.
    EXPECT_EQ(similarName("BLUE", colours), "blue");
    EXPECT_EQ(similarName("bleu", colours), "blue");
    EXPECT_EQ(similarName("magneta", colours), "magenta");
    // A far guess misleads: nothing for a colour that is none of them, or for no text at all.
    EXPECT_EQ(similarName("purple", colours), "");
    EXPECT_EQ(similarName("", colours), "");
    EXPECT_EQ(similarName("x", {}), "");
}

TEST(Suggestion, SimilarNameOnlyForSlipsOfTheKeyboard) {
    EXPECT_EQ(similarName("Hmoe", markers), "Home");
    EXPECT_EQ(similarName("home", markers), "Home");
    EXPECT_EQ(similarName("Helsinky", markers), "Helsinki");
    // One missing letter at the end is still a slip.
    EXPECT_EQ(similarName("Tamper", markers), "Tampere");
    EXPECT_EQ(similarName("Nowhere", markers), "");
    EXPECT_EQ(similarName("Paris", markers), "");
    EXPECT_EQ(similarName("Home", markers), "");  // nothing to suggest for a name that is there
    EXPECT_EQ(similarName("Home", {}), "");
}
