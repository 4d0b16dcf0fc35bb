/*
 * Loads marker tags from XML strings into a local set and checks what can be looked up afterwards.
 * Each test parses its own text, so no marker set is shared between them. Lookups and the size are
 * read after load.
 */
#include <gtest/gtest.h>

#include "map/MarkerSet.h"
#include "support/TestSupport.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

TEST(Markers, FirstDefinitionStandsAndDuplicatesAreReported) {
    LogCapture log;
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(<markers>
        <marker name="A" posX="100" posY="200"/><marker name="A" posX="300" posY="400"/>
        <marker name="B" posX="5"/><marker posX="9"/><marker name="" posX="9"/></markers>)"));
    MarkerSet markers;
    ASSERT_TRUE(markers.load(reader));
    // The reader must come back to the level it was on, or whoever reads from it next would search
    // inside the wrong tag.
    EXPECT_EQ(reader.getPushLevel(), 0);
    EXPECT_EQ(markers.position("A"), (ofVec3f{100, 200, 0}));
    EXPECT_EQ(markers.position("B"), (ofVec3f{5, 0, 0}));
    // Five tags leave two entries: the second A, the tag without a name and the one with an empty
    // name add nothing.
    EXPECT_EQ(markers.size(), 2u);
    EXPECT_EQ(log.count("Duplicate marker ('A') ignored"), 1);
}

TEST(Markers, UnknownNamesGiveTheOriginWithoutChangingTheSet) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(<markers><marker name="Tampere" posX="1" posY="1"/></markers>)"));
    MarkerSet markers;
    markers.load(reader);
    // Names match by exact case. The size check below would catch a lookup that inserts the name
    // it misses.
    EXPECT_EQ(markers.position("tampere"), (ofVec3f{}));
    EXPECT_EQ(markers.position("not set"), (ofVec3f{}));
    EXPECT_EQ(markers.size(), 1u);
    EXPECT_FALSE(markers.contains("tampere"));
}

TEST(Markers, NoSectionGivesAnEmptySet) {
    LogCapture log;
    ofxXmlSettings reader;
    reader.loadFromString("<images/>");
    MarkerSet markers;
    EXPECT_FALSE(markers.load(reader));
    EXPECT_EQ(markers.size(), 0u);
}

}  // namespace
