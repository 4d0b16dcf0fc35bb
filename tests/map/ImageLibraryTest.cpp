/*
 * Loads "images" sections from XML strings into an ImageLibrary and checks the entries, their
 * placement, the warnings and the reader's nesting level afterwards. Most tests go through
 * loadImages, which parses the document, runs the load and leaves the results in a LoadedLibrary
 * to be queried. Fixture files are named by absolute path, while relative names are tested against
 * a scratch data folder. Tests that judge the log start capturing before they load.
 */
#include <gtest/gtest.h>

#include <string>

#include "map/ImageLibrary.h"
#include "support/TestSupport.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

// An "images" section whose filenames name fixtures by absolute path.
std::string fixture(const std::string& name) { return testDataPath("map/" + name); }

// The starting values differ from what a good load leaves (true and level 0), so a load that never
// ran cannot pass for one.
struct LoadedLibrary {
    ImageLibrary library;
    bool loaded = false;
    int depthAfter = -1;
};

// Returns through `out` because gtest's ASSERT macros need a void function. A failed ASSERT leaves
// only this helper: the calling test goes on with an empty library.
void loadImages(LoadedLibrary& out, const std::string& document) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(document));
    out.loaded = out.library.load(reader);
    // Read here because the reader ends with this function; the tests query the library after it
    // is gone.
    out.depthAfter = reader.getPushLevel();
}

TEST(ImageLibrary, ReadsEntriesWithPositionAndScale) {
    LoadedLibrary l;
    loadImages(l, R"(<images><image name="curve" filename=")" + fixture("curve_four_lines.vec") +
                      R"(" posX="12.5" posY="-3" scaleX="2" scaleY="0.5"/>
                      <image name="plain" filename=")" + fixture("square.vec") + R"("/></images>)");
    EXPECT_TRUE(l.loaded);
    EXPECT_EQ(l.depthAfter, 0);
    ASSERT_EQ(l.library.size(), 2u);
    const VectorImage* curve = l.library.find("curve");
    ASSERT_NE(curve, nullptr);
    // Paths keep the file's own coordinates: the first point is still (0, 0, 0), not moved to
    // (12.5, -3, 0). Position and scale are stored beside them.
    EXPECT_EQ(curve->paths, (std::vector<VectorPath>{{{0, 0, 0}, {10, -20, 0}}}));
    EXPECT_EQ(curve->position.x, 12.5f);
    EXPECT_EQ(curve->position.y, -3.0f);
    EXPECT_EQ(curve->scale.x, 2.0f);
    EXPECT_EQ(curve->scale.y, 0.5f);
    const VectorImage* plain = l.library.find("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->position.x, 0.0f);
    EXPECT_EQ(plain->scale.y, 1.0f);
    EXPECT_EQ(plain->paths.size(), 1u);
    EXPECT_EQ(l.library.find("Plain"), nullptr);  // letter case counts
}

// The later tag replaces the placement as a whole instead of merging it. It gives only posY, so
// posX falls from 1 back to 0 and scaleX from 3 back to 1, while the paths of both files are kept
// in tag order.
TEST(ImageLibrary, NameUsedTwiceAppendsPathsAndTakesTheLaterPlacement) {
    LoadedLibrary l;
    loadImages(l, R"(<images><image name="shape" filename=")" + fixture("square.vec") + R"(" posX="1" scaleX="3"/>
                      <image name="shape" filename=")" + fixture("triangle.vec") + R"(" posY="7"/></images>)");
    ASSERT_EQ(l.library.size(), 1u);
    const VectorImage* shape = l.library.find("shape");
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->paths.size(), 2u);
    EXPECT_EQ(shape->paths[0].size(), 4u);  // the square first
    EXPECT_EQ(shape->paths[1].size(), 3u);
    EXPECT_EQ(shape->position.x, 0.0f);
    EXPECT_EQ(shape->position.y, 7.0f);
    EXPECT_EQ(shape->scale.x, 1.0f);
}

TEST(ImageLibrary, TagsWithoutNameOrFilenameAreReportedAndSkipped) {
    LogCapture log;
    LoadedLibrary l;
    loadImages(l, R"(<images><image name="noFile"/><image filename="images/nameless.vec"/>
                      <image name="ok" filename=")" + fixture("triangle.vec") + R"("/></images>)");
    EXPECT_EQ(l.library.size(), 1u);
    EXPECT_EQ(l.library.find("noFile"), nullptr);
    // The warning quotes the filename, not the name, so the tag "noFile" is reported with empty
    // quotes.
    EXPECT_EQ(log.count("OF: OF_LOG_WARNING: Couldn't load image ''"), 1);
    EXPECT_EQ(log.count("OF: OF_LOG_WARNING: Couldn't load image 'images/nameless.vec'"), 1);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(ImageLibrary, FilenameIsNeverAFormat) {
    LogCapture log;
    LoadedLibrary l;
    // Leaving out the name is what brings the filename into a warning.
    loadImages(l, R"(<images><image filename="%s%n%d.vec"/></images>)");
    EXPECT_EQ(log.count("Couldn't load image '%s%n%d.vec'"), 1);
}

// A file that is missing or empty is no error: the entry exists with its placement and has no
// paths, so find() succeeds and drawing it is harmless.
TEST(ImageLibrary, MissingOrEmptyFilesGiveEntriesWithoutPathsSilently) {
    LogCapture log;
    LoadedLibrary l;
    loadImages(l, R"(<images><image name="gone" filename=")" + fixture("no_such_file.vec") + R"(" posX="4"/>
                      <image name="empty" filename=")" + fixture("empty.vec") + R"("/></images>)");
    ASSERT_NE(l.library.find("gone"), nullptr);
    EXPECT_TRUE(l.library.find("gone")->paths.empty());
    EXPECT_EQ(l.library.find("gone")->position.x, 4.0f);
    ASSERT_NE(l.library.find("empty"), nullptr);
    EXPECT_TRUE(l.library.find("empty")->paths.empty());
    EXPECT_TRUE(log.lines().empty());
    l.library.draw("gone");  // no GL context: must simply do nothing
}

TEST(ImageLibrary, RelativeFilenamesAreTakenInsideTheDataFolder) {
    ScratchFolder folder(true);
    // Written under data/ but named without it in the tag, since the library looks up relative
    // names from the data folder.
    folder.write("data/images/dot.vec", "bs(1,1,0)\n\nend\n");
    LoadedLibrary l;
    loadImages(l, R"(<images><image name="dot" filename="images/dot.vec"/></images>)");
    ASSERT_NE(l.library.find("dot"), nullptr);
    EXPECT_EQ(l.library.find("dot")->paths.size(), 1u);
}

TEST(ImageLibrary, NoSectionEmptiesTheLibrary) {
    LoadedLibrary l;
    loadImages(l, R"(<images><image name="a" filename=")" + fixture("square.vec") + R"("/></images>)");
    ASSERT_EQ(l.library.size(), 1u);
    ofxXmlSettings other;
    other.loadFromString("<markers/>");
    LogCapture quiet;
    // Without an "images" section load() returns false, yet it still drops the entries of the
    // earlier load and leaves the reader at the top level.
    EXPECT_FALSE(l.library.load(other));
    EXPECT_EQ(l.library.size(), 0u);
    EXPECT_EQ(other.getPushLevel(), 0);
}

}  // namespace
