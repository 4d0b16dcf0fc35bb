// The limits that keep hostile content from exhausting memory, the stack or the start-up: the file size limit
// of the file buffer, the refusal of anything that is not a regular file, the XML reader's nesting limit, and
// very long lines, which the line readers take in one linear pass.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tinyxml2.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "map/ImageLibrary.h"
#include "map/VectorImage.h"
#include "support/TestSupport.h"
#include "toolkit/sound/sound_backend.h"
#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/xml/ofXmlNesting.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/VectorFont.h"

namespace {

std::string nested(int depth, const std::string& inside) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    text += inside;
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

TEST(FileSizeLimit, AFileAtTheLimitIsReadAndOneByteMoreIsRefusedWithAWarning) {
    ScratchFolder folder;
    const auto atLimit = folder.write("at_limit.vec", "");
    const auto overLimit = folder.write("over_limit.vec", "");
    // Sparse files: the test costs no disk space, the reader still sees every byte.
    std::filesystem::resize_file(atLimit, ofBufferMaxFileSize);
    std::filesystem::resize_file(overLimit, ofBufferMaxFileSize + 1);
    LogCapture log;

    ofBuffer buffer;
    EXPECT_TRUE(buffer.load(atLimit.string()));
    EXPECT_EQ(buffer.size(), ofBufferMaxFileSize);
    EXPECT_EQ(log.lines().size(), 0u);

    EXPECT_FALSE(buffer.load(overLimit.string()));
    EXPECT_EQ(buffer.size(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "OF: OF_LOG_WARNING: ofBuffer: '" + overLimit.string() + "' is larger than 16 MiB, not read");
}

TEST(FileSizeLimit, AnOversizedFontOrConfigurationLeavesTheDefaultsAndTheRunGoesOn) {
    ScratchFolder folder;
    const auto font = folder.write("font.vec", "size,1,1\n\n");
    const auto config = folder.write("config.xml", "<markers><marker name=\"A\"/></markers>");
    std::filesystem::resize_file(font, ofBufferMaxFileSize + 100);
    std::filesystem::resize_file(config, ofBufferMaxFileSize + 100);
    LogCapture log;

    const VectorFont refused(font.string());
    EXPECT_EQ(refused.getSize(), (ofVec3f{10, 10, 0}));
    EXPECT_NE(refused.glyph(' '), nullptr);

    ofxXmlSettings reader;
    EXPECT_FALSE(reader.loadFile(config.string()));
    EXPECT_EQ(reader.getNumTags("markers"), 0);
    EXPECT_EQ(log.count("is larger than 16 MiB, not read"), 2);
}

TEST(NonRegularFiles, FoldersPipesAndDevicesAreUnreadableAndNeverBlock) {
    ScratchFolder folder;
    const auto pipe = folder.path() / "pipe.vec";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directories(folder.path() / "folder.vec");
    LogCapture log;
    for (const std::string& path : {pipe.string(), (folder.path() / "folder.vec").string(), std::string("/dev/zero"),
                                   std::string("/dev/null")}) {
        ofBuffer buffer;
        EXPECT_FALSE(buffer.load(path)) << path;
        EXPECT_EQ(buffer.size(), 0u) << path;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(NonRegularFiles, MusicNamedAsAPipeIsUnreadableInsteadOfWaitingForAWriter) {
    ScratchFolder folder;
    const auto pipe = folder.path() / "music.mp3";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    DecodedSound sound;
    EXPECT_FALSE(decodeSoundFile(pipe.string(), sound));
    EXPECT_FALSE(decodeSoundFile("/dev/zero", sound));
    EXPECT_EQ(sound.frames(), 0);
}

TEST(NonRegularFiles, AnImageNamingADeviceIsAnEntryWithoutPaths) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(
        R"(<images><image name="zero" filename="/dev/zero"/><image name="here" filename="/"/></images>)"));
    ImageLibrary library;
    EXPECT_TRUE(library.load(reader));
    ASSERT_NE(library.find("zero"), nullptr);
    EXPECT_TRUE(library.find("zero")->paths.empty());
    ASSERT_NE(library.find("here"), nullptr);
    EXPECT_TRUE(library.find("here")->paths.empty());
}

TEST(ImageDataLimit, TagsPastTheLimitAreReportedAndTheirFilesNotRead) {
    ScratchFolder folder(true);
    // One path of one point, then NUL bytes up to the file size limit (a sparse file).
    const auto big = folder.write("data/images/big.vec", "bs(1,2,0)\n\nend\n");
    std::filesystem::resize_file(big, ofBufferMaxFileSize);
    std::string tags;
    for (int i = 0; i < 10; ++i) tags += "<image name=\"big\" filename=\"images/big.vec\"/>";
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString("<images>" + tags + "</images>"));
    LogCapture log;
    ImageLibrary library;
    EXPECT_TRUE(library.load(reader));
    ASSERT_NE(library.find("big"), nullptr);
    const size_t filesRead = imageLibraryMaxBytes / ofBufferMaxFileSize;
    EXPECT_EQ(library.find("big")->paths.size(), filesRead);
    EXPECT_EQ(log.count("OF: OF_LOG_WARNING: ImageLibrary: image files past 32 MiB in all, 'images/big.vec' not read"),
              static_cast<int>(10 - filesRead));
}

TEST(XmlNesting, OurLimitComesBeforeTheLibrarysAndDeeperDocumentsAreRefusedWithAWarning) {
    // Whatever tinyxml2 version the build links, our limit is the one in force.
    EXPECT_LT(ofXmlMaxOpenElements + 1, TINYXML2_MAX_ELEMENT_DEPTH);
    LogCapture log;
    ofxXmlSettings reader;
    // 98 open elements, and an empty one inside, are read; within the limit the innermost element is reached
    // level by level.
    ASSERT_TRUE(reader.loadFromString(nested(98, "<scenes/>")));
    for (int level = 0; level < 98; ++level) ASSERT_TRUE(reader.pushTag("a")) << level;
    EXPECT_EQ(reader.getNumTags("scenes"), 1);
    EXPECT_EQ(log.lines().size(), 0u);

    // One more open element, far more, and more than any parser's stack would take.
    for (const std::string& text : {nested(98, "<scenes></scenes>"), nested(99, "<scenes/>"), nested(498, ""),
                                    nested(1000, ""), nested(300000, "")}) {
        EXPECT_FALSE(reader.loadFromString("<markers/>\n" + text + "<markers/>")) << text.size();
        EXPECT_EQ(reader.getNumTags("markers"), 0) << text.size();
        EXPECT_EQ(reader.getErrorLineNumber(), 2) << text.size();
    }
    ASSERT_EQ(log.count("OF: OF_LOG_WARNING: ofxXmlSettings: could not read 'string': "
                        "the elements are nested more than 98 deep, from line 2"),
              5);
}

TEST(XmlNesting, OnlyTagsCountAndTheLineIsTheTagsThatOpensOneTooMany) {
    // Text, comments, CDATA, declarations and attribute values that hold "<" or ">" open nothing; empty
    // elements are never open; end tags close.
    const std::string noise = "<!-- <a><a> --><![CDATA[<a>]]><?pi <a> ?><!DOCTYPE x><b k=\"<a>\" j='/>'/>text\n";
    struct Case {
        std::string text;
        int line;
    };
    const Case cases[] = {
        {noise + nested(98, noise), 0},
        {nested(60, "") + nested(60, "") + nested(98, "<e/>"), 0},
        {noise + nested(98, "\n<a\nname=\"x/>y\"\n></a>"), 3},
        {noise + noise + nested(99, ""), 3},
        {"<a k=\"unterminated>" + nested(200, ""), 0},  // not well-formed: the parser reports it
    };
    for (const Case& c : cases) EXPECT_EQ(ofXmlNestingTooDeep(c.text), c.line) << c.text.substr(0, 120);
}

TEST(LongLines, AFontStrokeOfAMillionBytesIsReadWhole) {
    std::string line = "A";
    for (int i = 0; i < 100000; ++i) line += ",1,2,3,4,5";
    const VectorFont font = VectorFont::fromBytes(line + "\n\n", "long.vec");
    ASSERT_NE(font.glyph('A'), nullptr);
    ASSERT_EQ(font.glyph('A')->strokes.size(), 1u);
    // 500,000 values make 250,000 points.
    EXPECT_EQ(font.glyph('A')->strokes[0].size(), 250000u);
}

TEST(LongLines, AnImageLineOfAMillionDigitsIsOneNumber) {
    const std::string digits(1000000, '7');
    const std::vector<VectorPath> paths = parseVectorImage("bs(" + digits + ",-" + digits + ",0)\n\nend");
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].size(), 1u);
    EXPECT_EQ(paths[0][0].x, INFINITY);
    EXPECT_EQ(paths[0][0].y, INFINITY);
}

}  // namespace
