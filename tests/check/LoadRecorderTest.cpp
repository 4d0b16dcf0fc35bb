/*
 * Checks a recorder that is never handed to the XML reader: while it exists, it picks up the
 * attributes read and the lines logged through the toolkit. Each test makes the recorder before
 * the reads it wants noted and calls finish() before it looks at reads() or warnings(). Merging
 * two records is checked on hand-built data, without a reader.
 */
#include "check/LoadRecorder.h"

#include <gtest/gtest.h>

#include "toolkit/utils/ofLog.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {
const char* document =
    "<section>\n"
    "  <item a=\"1\" b=\"x\"/>\n"
    "  <item a=\"2\"/>\n"
    "</section>\n";

using Kind = ofxXmlRead::Kind;
}  // namespace

TEST(LoadRecorder, RecordsEachAttributeOnceUnderItsElementWithTextAndDefault) {
    LoadRecorder recorder;
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(document));
    ASSERT_TRUE(reader.pushTag("section"));
    reader.getAttribute("item", "a", 5.0, 0);
    reader.getAttribute("item", "b", 7, 0);
    reader.getAttribute("item", "a", 5.0, 0);                       // asked again: recorded once
    reader.getAttribute("item", "c", std::string("fallback"), 1);  // absent attribute: recorded without text
    reader.getAttribute("item", "a", 0.1f, 1);                     // a float default prints as the float
    reader.getAttribute("item", "a", 5.0, 9);                      // absent element: nothing to record
    recorder.finish();

    // The text is kept as the file has it, so b records "x" although it was asked for as an
    // integer.
    const ReadRecord expected = {
        {ElementKey{2, "item", 0}, {{"a", Kind::Double, "1", "5"}, {"b", Kind::Integer, "x", "7"}}},
        {ElementKey{3, "item", 1}, {{"c", Kind::Text, std::nullopt, "fallback"}, {"a", Kind::Double, "2", "0.1"}}},
    };
    EXPECT_EQ(recorder.reads(), expected);
}

TEST(LoadRecorder, TiesEachLoggedLineToTheTagReadJustBeforeIt) {
    LoadRecorder recorder;
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(document));
    ofLog(OF_LOG_WARNING, "before any tag");
    reader.pushTag("section");
    reader.getAttribute("item", "a", 0.0, 0);
    ofLog(OF_LOG_WARNING, "about the first item");
    ofLog(OF_LOG_NOTICE, "below the warning level");
    reader.getAttribute("item", "a", 0.0, 1);
    ofLog(OF_LOG_ERROR, "about the second item");
    reader.pushTag("missing");  // logs its notice inside "section"
    recorder.atLine(42);
    ofLog(OF_LOG_WARNING, "Loading settings..");
    ofLog(OF_LOG_WARNING, "about something that is not a tag");
    recorder.finish();

    const std::vector<std::pair<int, std::string>> expected = {
        {0, "before any tag"},
        {2, "about the first item"},
        {3, "about the second item"},
        {1, "pushTag - <missing> tag not found"},
        {42, "about something that is not a tag"},
    };
    std::vector<std::pair<int, std::string>> logged;
    for (const Finding& f : recorder.warnings()) logged.emplace_back(f.line, f.message);
    EXPECT_EQ(logged, expected);
}

TEST(LoadRecorder, LeavesTheLogAndTheReadersAsItFoundThem) {
    // A level other than the recorder's own VERBOSE, so that the restoring shows.
    ofSetLogLevel(OF_LOG_ERROR);
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(document));
    reader.pushTag("section");
    {
        LoadRecorder recorder;
        EXPECT_EQ(ofGetLogLevel(), OF_LOG_VERBOSE);
        recorder.finish();
        EXPECT_EQ(ofGetLogLevel(), OF_LOG_ERROR);
        reader.getAttribute("item", "a", 0.0, 0);  // after finish: no longer recorded
        EXPECT_TRUE(recorder.reads().empty());
    }
    // Destroying a recorder already finished must not change the level again.
    EXPECT_EQ(ofGetLogLevel(), OF_LOG_ERROR);
    ofSetLogLevel(OF_LOG_NOTICE);
}

TEST(LoadRecorder, MergingAddsOnlyWhatIsNew) {
    ReadRecord into = {{ElementKey{2, "item", 0}, {{"a", Kind::Double, "1", "5"}}}};
    const ReadRecord more = {
        {ElementKey{2, "item", 0}, {{"a", Kind::Double, "1", "5"}, {"b", Kind::Text, std::nullopt, ""}}},
        {ElementKey{7, "scene", 1}, {{"length", Kind::Double, "4", "999"}}},
    };
    mergeReads(into, more);
    // The second record contains all of the first, so the merge must equal it; a repeated "a"
    // would break the match.
    EXPECT_EQ(into, more);
}
