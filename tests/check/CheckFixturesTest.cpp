// Each fixture is the clean fixture show with one fault; lumaret-check must print exactly these lines for it.
#include <gtest/gtest.h>

#include "check/CheckRun.h"
#include "support/TestSupport.h"

namespace {
struct FixtureCase {
    const char* name;
    const char* script;                // scripts/<script> as data/config.xml; "" keeps the base script
    const char* overlay;               // folders/<overlay> laid over the folder; "" for none
    std::vector<std::string> removed;  // files taken out of the folder
    std::vector<std::string> expected; // the whole output, line by line
};

const FixtureCase fixtureCases[] = {
    // The clean show, and faults that only look like faults.
    {"clean_base", "", "", {}, {}},
    {"adjacent_rounding", "adjacent_rounding.xml", "", {}, {}},
    {"tilde_and_space", "tilde_and_space.xml", "", {}, {}},

    // The production's own warnings, at the line of their tag.
    {"unknown_type", "unknown_type.xml", "", {}, {"config.xml:12: warning: Unknown scene object 'Text', ignoring"}},
    {"image_without_file", "image_without_file.xml", "", {}, {"config.xml:4: warning: Couldn't load image ''"}},
    {"duplicate_marker", "duplicate_marker.xml", "", {}, {"config.xml:8: warning: Duplicate marker ('Home') ignored"}},
    {"font_error", "", "font_error", {},
     {"config.xml:0: warning: Error in font file 'data/fonts/font.vec', line 5"}},
    {"music_missing", "music_missing.xml", "", {},
     {"config.xml:15: warning: ofFmodSoundPlayer: Could not load sound file data/audio/missing.ogg"}},
    {"no_scenes", "no_scenes.xml", "", {},
     {"config.xml:0: warning: pushTag - <scenes> tag not found",
      "config.xml:0: warning: the script has no scene that plays: the show ends at once",
      "config.xml:3: warning: image \"square\" is defined but never used"}},

    // Times.
    {"gap", "gap.xml", "", {},
     {"config.xml:13: warning: no scene is active from 4 s until this scene starts at 5 s: the show ends at 4 s"}},
    {"late_start", "late_start.xml", "", {},
     {"config.xml:10: warning: the script starts at 1 s, not at 0: no scene is active at 0, so the show ends at once"}},
    {"zero_length", "zero_length.xml", "", {},
     {"config.xml:13: warning: scene \"empty\" has length 0: it never plays"}},
    {"scene_end_lost", "scene_end_lost.xml", "", {},
     {"config.xml:13: warning: scene \"far\" starting at 100000000 s ends there too in 32-bit floats: it never "
      "plays"}},
    {"outside_action", "outside_action.xml", "", {},
     {"config.xml:12: warning: image is active from 12 s to 999 s, outside its scene's action from 0 s to 10 s: it "
      "never shows"}},
    {"end_before_start", "end_before_start.xml", "", {},
     {"config.xml:12: warning: image \"late\": \"endTime\" 3 is not after \"startTime\" 5: it never shows"}},

    // Names.
    {"colour_case", "colour_case.xml", "", {},
     {"config.xml:11: warning: colour \"Yellow\" is not a colour name: drawn red; did you mean \"yellow\"?"}},
    {"writer_case", "writer_case.xml", "", {},
     {"config.xml:12: warning: writer \"Human\" is not a writer: the text is shown at once; did you mean \"human\"?"}},
    {"align_case", "align_case.xml", "", {},
     {"config.xml:12: warning: align \"middlemiddle\" is not an alignment: the text is aligned top left; did you mean "
      "\"middleMiddle\"?"}},
    {"style_case", "style_case.xml", "", {},
     {"config.xml:12: warning: style \"Solid\" is not a launch style: drawn as \"normal\"; did you mean \"solid\"?"}},
    {"marker_misspelt", "marker_misspelt.xml", "", {},
     {"config.xml:11: warning: marker \"Hmoe\" is not defined: the image is placed at the stage origin; did you mean "
      "\"Home\"?"}},
    {"flight_marker_unknown", "flight_marker_unknown.xml", "", {},
     {"config.xml:12: warning: marker \"Nowhere\" is not defined: the flight starts at the stage origin"}},
    {"image_misspelt", "image_misspelt.xml", "", {},
     {"config.xml:12: warning: image \"sqaure\" is not defined: the object draws nothing; did you mean \"square\"?"}},
    {"image_unused", "image_unused.xml", "", {}, {"config.xml:4: warning: image \"spare\" is defined but never used"}},
    {"image_file_missing", "image_file_missing.xml", "", {},
     {"config.xml:3: warning: image file \"images/sqare.vec\" cannot be read or is empty: image \"square\" draws "
      "nothing from it"}},
    {"image_without_outline", "image_without_outline.xml", "", {},
     {"config.xml:3: warning: image file \"images/no_outline.vec\" holds no closed outline: image \"square\" draws "
      "nothing from it"}},
    {"logo_without_element", "logo_without_element.xml", "", {},
     {"config.xml:12: warning: the logo draws the image \"logoElement\", which is not defined: the logo shows "
      "nothing"}},
    {"flight_without_marker", "flight_without_marker.xml", "", {},
     {"config.xml:9: warning: the script has no scene that plays: the show ends at once",
      "config.xml:12: warning: launch has no \"endMarker\": the production stops loading the script here and drops "
      "this scene and every scene after it"}},
    {"attribute_misspelt", "attribute_misspelt.xml", "", {},
     {"config.xml:11: warning: attribute \"endtime\" of <object> is not read: it is ignored; did you mean "
      "\"endTime\"?"}},

    // Numbers.
    {"not_a_number", "not_a_number.xml", "", {},
     {"config.xml:12: warning: \"posX\" value \"left\" is not a number: the default 480 is used"}},
    {"setting_not_a_number", "setting_not_a_number.xml", "", {},
     {"config.xml:15: warning: \"borderBrightness\" value \"grey\" is not a number: the default 0.1 is used"}},
    {"number_with_comma", "number_with_comma.xml", "", {},
     {"config.xml:11: warning: \"scaleX\" value \"1,5\" is read as 1: the rest is ignored"}},
    {"flight_time_fraction", "flight_time_fraction.xml", "", {},
     {"config.xml:12: warning: \"flightTime\" value \"2.5\" is read as the whole number 2"}},
    {"flight_time_zero", "flight_time_zero.xml", "", {},
     {"config.xml:12: warning: \"flightTime\" 0 is not above 0: the flight shows as arrived from its start"}},
    {"scale_time_negative", "scale_time_negative.xml", "", {},
     {"config.xml:12: warning: \"scaleTime\" -1 is not above 0: the image shows at its end scale from its start"}},

    // Text.
    {"missing_glyph", "missing_glyph.xml", "", {},
     {"config.xml:12: warning: the font does not have \"\xC3\x89\": drawn as nothing"}},
    {"text_missing", "text_missing.xml", "", {},
     {"config.xml:12: warning: text has no \"text\": it shows \"not set\"",
      "config.xml:12: warning: the font does not have \"n\", \"o\", \"t\", \"s\", \"e\": drawn as nothing"}},
    {"font_missing", "", "", {"data/fonts/font.vec"},
     {"config.xml:0: warning: font file \"data/fonts/font.vec\" is missing or empty: every text draws as nothing"}},

    // Music.
    {"music_too_short", "music_too_short.xml", "", {},
     {"config.xml:10: warning: the script runs to 12 s, past the end of the music \"audio/music.wav\" at 10 s: the "
      "rest runs in silence"}},
};

class CheckFixture : public testing::TestWithParam<FixtureCase> {};

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}
}  // namespace

TEST_P(CheckFixture, PrintsExactlyItsFindings) {
    const FixtureCase& fixture = GetParam();
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), fixture.script, fixture.overlay, fixture.removed);
    const ProgramRun run = runProgram(checkProgram(), {folder.path().string()});
    EXPECT_EQ(run.out, joinedLines(fixture.expected));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, fixture.expected.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Scripts, CheckFixture, testing::ValuesIn(fixtureCases),
                         [](const testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

// Every script fixture is used by the table, so a new fixture cannot be left without its expected lines.
TEST(CheckFixtureTable, CoversEveryScriptFixture) {
    for (const auto& entry : std::filesystem::directory_iterator(testDataPath("check/scripts"))) {
        const std::string file = entry.path().filename().string();
        bool used = false;
        for (const FixtureCase& fixture : fixtureCases) used = used || file == fixture.script;
        EXPECT_TRUE(used) << file << " has no row in the table";
    }
}
