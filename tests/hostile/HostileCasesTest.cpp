// Runs every case of tests/data/hostile through the reader it attacks, then through the drawing that follows
// (without a GL context the toolkit draws nothing, but every object computes its frame), and checks the outcome
// that the case states. Built with the sanitizers (scripts/test), this is where a fixed fault stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "app/Configuration.h"
#include "app/ProcessState.h"
#include "app/ShowContent.h"
#include "hostile/HostileCases.h"
#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "map/VectorImage.h"
#include "support/TestSupport.h"
#include "timeline/FrameEffects.h"
#include "timeline/SceneList.h"
#include "toolkit/utils/ofRandom.h"
#include "type/VectorFont.h"

namespace {

// Stroke lines hold x,y pairs after the letter: A has two strokes, of 3 and 2 points, and B has
// one of 6.
const char tinyFont[] = "size,6,9\nspacing,2,3\nA,0,0,3,9,6,0\nA,1,4,5,4\nB,0,0,0,9,5,7,0,5,5,2,0,0\n\n";
// The corners of a 10 by 10 square. The test writes it to data/images/tiny.vec, so a case can name
// a readable image as images/tiny.vec.
const char tinySquare[] = "bs(0,0,0)\nbs(10,0,0)\nbs(10,10,0)\nbs(0,10,0)\n\n";

long warningLines(const LogCapture& log) { return log.count("OF: OF_LOG_WARNING: "); }

// gtest builds a new fixture for each case, so `content` starts empty every time. The test reads
// what was loaded through sceneList, markerSet and imageLibrary, which pointNamesAt ties to
// `content`.
class HostileConfig : public ::testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override {
        resetProcessState();
        // Built from bytes in memory: the path is only the name that warnings would quote, and no
        // such file has to exist.
        content.font = std::make_unique<VectorFont>(VectorFont::fromBytes(tinyFont, "data/fonts/font.vec"));
        pointNamesAt(&content);
    }
    // Runs before the fixture's members are destroyed, so the names let go of `content` while it
    // still exists.
    void TearDown() override {
        pointNamesAt(nullptr);
        resetProcessState();
    }

    ShowContent content;
};

TEST_P(HostileConfig, LoadsAndPlaysAsTheCaseStates) {
    const HostileCase& c = GetParam();
    ScratchFolder folder(true);
    folder.write("data/images/tiny.vec", tinySquare);
    folder.write("data/config.xml", readWholeFile(c.file));
    // Must stand before loadConfiguration, or the warnings of loading would be missed.
    LogCapture log;
    loadConfiguration(content);

    long objects = 0;
    std::vector<float> starts, lengths;
    // Starts and lengths are filled in step, so the same index in both means the same scene. With
    // no scenes both stay empty and only the fixed script times are drawn.
    for (const auto& scene : sceneList->scenes) {
        objects += static_cast<long>(scene->objects.size());
        starts.push_back(scene->startTime);
        lengths.push_back(scene->length);
    }
    // Taken before the first draw: this count is the case's "warnings" value, and comparing it
    // again after the loop shows whether drawing logged anything.
    const long warningsWhileLoading = warningLines(log);
    // A fixed seed makes the random values of the drawing the same on every run, so a failing case
    // fails again.
    ofSeedRandom(12345);
    for (float t : hostileScriptTimes(starts, lengths)) {
        // frameEffects outlives a single draw, so both values are set anew for each time;
        // otherwise what one frame left would carry into the next.
        frameEffects.flashStrength = 0;
        frameEffects.globalFade = 1;
        sceneList->draw(t);
        (void)sceneList->isRunning(t);
    }
    EXPECT_EQ(warningLines(log), warningsWhileLoading) << "drawing must not log";
    expectOutcome(c, {{"scenes", static_cast<long>(sceneList->scenes.size())},
                      {"objects", objects},
                      {"markers", static_cast<long>(markerSet->size())},
                      {"images", static_cast<long>(imageLibrary->size())},
                      {"warnings", warningsWhileLoading}});
}

// gtest wants unique names within a suite, and hostileCaseName keeps only letters and digits:
// a-b.xml and ab.xml would both become abxml and clash.
INSTANTIATE_TEST_SUITE_P(Cases, HostileConfig, ::testing::ValuesIn(hostileCases("config")),
                         [](const auto& info) { return hostileCaseName(info.param); });

class HostileFont : public ::testing::TestWithParam<HostileCase> {};

// The log is captured until the end, so the "warnings" of a font case also include any from
// measuring and drawing, unlike those of a config case.
TEST_P(HostileFont, LoadsMeasuresAndDrawsAsTheCaseStates) {
    const HostileCase& c = GetParam();
    LogCapture log;
    const VectorFont font(c.file.string());
    long glyphs = 0, strokes = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. The count takes in whatever glyph() finds, which can include glyphs the font has
    // without its file, such as the space.
    for (int byte = 0; byte < 256; ++byte) {
        if (const VectorFont::Glyph* g = font.glyph(static_cast<unsigned char>(byte))) {
            ++glyphs;
            strokes += static_cast<long>(g->strokes.size());
        }
    }
    const std::string bytes = readWholeFile(c.file);
    // The text after the last line break is measured and drawn too, so a case can bring its own
    // text: a file ending in "\nxy" gives "xy", one ending with a line break gives the empty text.
    const size_t lastBreak = bytes.find_last_of("\r\n");
    const std::string finalLine = lastBreak == std::string::npos ? bytes : bytes.substr(lastBreak + 1);
    for (std::string_view text : {std::string_view("A|B\nAB~ "), std::string_view(finalLine)}) {
        const ofVec3f extent = font.measure(text);
        // A NaN would fail here as well, since it equals nothing. Width and height are left
        // unchecked.
        EXPECT_EQ(extent.z, 0.0f);
        font.draw(text);
    }
    expectOutcome(c, {{"glyphs", glyphs}, {"strokes", strokes}, {"warnings", warningLines(log)}});
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFont, ::testing::ValuesIn(hostileCases("font")),
                         [](const auto& info) { return hostileCaseName(info.param); });

class HostileImage : public ::testing::TestWithParam<HostileCase> {};

// The parser gets the bytes rather than a path, so the file buffer's size limit plays no part.
// "points" is the sum over all paths, and drawing only has to finish.
TEST_P(HostileImage, ReadsAsTheCaseStates) {
    const HostileCase& c = GetParam();
    const std::vector<VectorPath> paths = parseVectorImage(readWholeFile(c.file));
    long points = 0;
    for (const VectorPath& path : paths) points += static_cast<long>(path.size());
    VectorImage image;
    image.paths = paths;
    image.drawPaths();
    expectOutcome(c, {{"paths", static_cast<long>(paths.size())}, {"points", points}});
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileImage, ::testing::ValuesIn(hostileCases("image")),
                         [](const auto& info) { return hostileCaseName(info.param); });

}  // namespace
