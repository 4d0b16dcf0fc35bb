// A production with tens of thousands of bad tags or lines: every one is reported once, loading goes on, and
// no text of the content is ever taken as a format.
#include <gtest/gtest.h>

#include <string>

#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "show/ObjectFactory.h"
#include "support/TestSupport.h"
#include "timeline/SceneList.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/VectorFont.h"

namespace {

// Large enough to show a lost or repeated report, and below 2^24, so every index is exact as a
// float start time.
constexpr int manyTags = 30000;

// Joins make(0) to make(count - 1) in order; a count of 0 gives an empty text. With a `make` that
// returns std::to_string(i), a count of 3 gives "012".
template <typename Make>
std::string repeated(int count, Make&& make) {
    std::string text;
    for (int i = 0; i < count; ++i) text += make(i);
    return text;
}

// Bad and good objects alternate, so a reader that gave up at the first bad one would lose the
// rest: 60,000 tags must give 30,000 objects and 30,000 warnings.
TEST(LogUnderHostileContent, EachUnknownObjectIsReportedOnceAndTheSceneLoads) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString("<scenes><scene>" + repeated(manyTags, [](int i) {
        return "<object type=\"bogus" + std::to_string(i) + "\"/><object type=\"fade\"/>";
    }) + "</scene></scenes>"));
    LogCapture log;
    SceneList list;
    EXPECT_TRUE(list.load(reader, createObject));
    ASSERT_EQ(list.scenes.size(), 1u);
    EXPECT_EQ(list.scenes[0]->objects.size(), static_cast<size_t>(manyTags));
    // An ASSERT, since the loop below indexes the lines up to manyTags - 1. The number in each
    // sampled message equals its line's index, which also shows the order.
    ASSERT_EQ(log.lines().size(), static_cast<size_t>(manyTags));
    for (int i : {0, 1, manyTags / 2, manyTags - 1})
        EXPECT_EQ(log.lines()[i], "OF: OF_LOG_WARNING: Unknown scene object 'bogus" + std::to_string(i) + "', ignoring");
}

TEST(LogUnderHostileContent, TensOfThousandsOfScenesLoadInDocumentOrder) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString("<scenes>" + repeated(manyTags, [](int i) {
        return "<scene startTime=\"" + std::to_string(i) + "\"><object type=\"nothing\"/><object type=\"shake\"/></scene>";
    }) + "</scenes>"));
    LogCapture log;
    SceneList list;
    EXPECT_TRUE(list.load(reader, createObject));
    ASSERT_EQ(list.scenes.size(), static_cast<size_t>(manyTags));
    // The start time is the scene's index in the document, so the last scene must hold 29,999.
    EXPECT_EQ(list.scenes.back()->startTime, static_cast<float>(manyTags - 1));
    EXPECT_EQ(list.scenes.back()->objects.size(), 1u);
    EXPECT_EQ(log.count("Unknown scene object 'nothing', ignoring"), manyTags);
    // Back at the top level: each step into a scene was undone, and the reader can go on to
    // another section.
    EXPECT_EQ(reader.getPushLevel(), 0);
}

TEST(LogUnderHostileContent, DuplicateMarkersAndNamelessImagesAreEachReportedOnce) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(
        "<markers>" + repeated(manyTags, [](int) { return std::string("<marker name=\"same\" posX=\"1\"/>"); }) +
        "</markers><images>" +
        repeated(manyTags, [](int i) { return "<image filename=\"f" + std::to_string(i) + "\"/>"; }) + "</images>"));
    LogCapture log;
    MarkerSet markers;
    ImageLibrary images;
    // Images load before markers, which is why the last log line checked below is a marker's.
    EXPECT_TRUE(images.load(reader));
    EXPECT_TRUE(markers.load(reader));
    EXPECT_EQ(markers.size(), 1u);
    EXPECT_EQ(images.size(), 0u);
    // The first marker named "same" is kept and the other 29,999 are reported. The images have a
    // filename but no name, so none becomes an entry.
    EXPECT_EQ(log.count("Duplicate marker ('same') ignored"), manyTags - 1);
    EXPECT_EQ(log.count("Couldn't load image 'f"), manyTags);
    EXPECT_EQ(log.lines().back(), "OF: OF_LOG_WARNING: Duplicate marker ('same') ignored");
}

TEST(LogUnderHostileContent, EachBadFontLineIsReportedWithItsOwnNumber) {
    // The bad lines are numbered from 1 to 30,000. The empty line that closes the text would be
    // 30,001 and is not reported.
    const std::string text = repeated(manyTags, [](int) { return std::string("bad line\n"); }) + "\n";
    LogCapture log;
    const VectorFont font = VectorFont::fromBytes(text, "fonts/bad.vec");
    ASSERT_EQ(log.lines().size(), static_cast<size_t>(manyTags));
    EXPECT_EQ(log.lines().front(), "OF: OF_LOG_WARNING: Error in font file 'fonts/bad.vec', line 1");
    EXPECT_EQ(log.lines().back(),
              "OF: OF_LOG_WARNING: Error in font file 'fonts/bad.vec', line " + std::to_string(manyTags));
}

// Conversions in content text would read arguments that were never passed (or write, with %n).
TEST(LogUnderHostileContent, ContentTextIsPrintedVerbatimAndNeverUsedAsAFormat) {
    // Used as a format, this would not come out unchanged: "%%" alone would shrink to "%", and the
    // last conversion would pad to 99,999,999 characters. It has no character that XML would need
    // escaped in an attribute.
    const std::string specifiers = "%s%n%x%d%%%p%99999999s";
    ofxXmlSettings reader;
    // Each tag is made to fail so that its text reaches the log: the image has no name, the marker
    // appears twice because only a duplicate is reported, and the object's type is unknown.
    ASSERT_TRUE(reader.loadFromString(
        "<images><image filename=\"" + specifiers + "\"/></images><markers><marker name=\"" + specifiers +
        "\"/><marker name=\"" + specifiers + "\"/></markers><scenes><scene><object type=\"" + specifiers +
        "\"/></scene></scenes>"));
    LogCapture log;
    ImageLibrary images;
    MarkerSet markers;
    SceneList list;
    // The order of these calls fixes the order of the four log lines. Their results are ignored,
    // as the log is what is judged.
    images.load(reader);
    markers.load(reader);
    list.load(reader, createObject);
    VectorFont::fromBytes("xx\n\n", specifiers);
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0], "OF: OF_LOG_WARNING: Couldn't load image '" + specifiers + "'");
    EXPECT_EQ(log.lines()[1], "OF: OF_LOG_WARNING: Duplicate marker ('" + specifiers + "') ignored");
    EXPECT_EQ(log.lines()[2], "OF: OF_LOG_WARNING: Unknown scene object '" + specifiers + "', ignoring");
    EXPECT_EQ(log.lines()[3], "OF: OF_LOG_WARNING: Error in font file '" + specifiers + "', line 1");
}

}  // namespace
