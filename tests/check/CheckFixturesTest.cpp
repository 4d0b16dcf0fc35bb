// Each fixture is the clean fixture show with one fault; lumaret-check must print exactly these lines for it, and
// exit with 2 when one is an error, 1 when all are warnings, 0 for the one-line summary of a clean show.
#include <gtest/gtest.h>

#include "check/CheckRun.h"
#include "support/TestSupport.h"

namespace {
// One row of the table, filled by position: the order of the fields is the order of the braces in
// every row, so a new field belongs at the end or every row has to change. The three pointers must
// not be null, since the test turns the script and the overlay into std::string and prints the
// name; "" is the way to leave the script or the overlay out.
struct FixtureCase {
    // Becomes the last part of the test's name, so gtest needs it unique within the table and made
    // of letters, digits and underscores only.
    const char* name;
    // Written with its extension, as in "gap.xml", because CoversEveryScriptFixture compares it
    // with the bare file names in the scripts folder.
    const char* script;                // scripts/<script> as data/config.xml; "" keeps the base script
    // Laid down after the script, so a data/config.xml inside an overlay would replace the one the
    // script put there.
    const char* overlay;               // folders/<overlay> laid over the folder; "" for none
    // Paths relative to the show's folder, as in "data/fonts/font.vec". They are removed last,
    // after the script and the overlay are in place. A path that names nothing is no error, so a
    // slip here shows only as output that differs from the expected lines.
    std::vector<std::string> removed;  // files taken out of the folder
    // Written without line feeds, which joinedLines adds, and in the order the checker prints
    // them: the comparison is of the whole text, so two swapped lines fail. The expected exit
    // status is read from these lines too, which is why a row has no field for it.
    std::vector<std::string> expected; // the whole output, line by line
};

// Failure messages name the case, not its bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

// The summary shared by the rows whose show still has one scene of 10 s; a row with more scenes
// spells out its own, as adjacent_rounding does with "3 scenes". It holds neither ": error: " nor
// ": warning: ", so a row that expects it also expects exit status 0.
constexpr const char* clean = "data/config.xml: 1 scene, 10 s, music \"audio/music.wav\" (10 s): nothing to report";

// Neighbouring literals join into one string, so a long finding may be split over source lines;
// only a comma starts the next expected line, and a forgotten one would merge two findings.
// Findings without a line number stand before the numbered ones of the same file, as in no_scenes.
// In text_missing the shown "not set" gives "n", "o", "t", "s", "e": the second t is not repeated
// and the blank is not reported. The two escaped bytes in missing_glyph are one character in
// UTF-8, reported as one glyph.
const FixtureCase fixtureCases[] = {
    // The clean show, and faults that only look like faults: one line that sums the show up.
    {"clean_base", "", "", {}, {clean}},
    {"adjacent_rounding", "adjacent_rounding.xml", "", {},
     {"data/config.xml: 3 scenes, 10 s, music \"audio/music.wav\" (10 s): nothing to report"}},
    {"tilde_and_space", "tilde_and_space.xml", "", {}, {clean}},
    {"shake_before_camera", "shake_before_camera.xml", "", {},
     {"data/config.xml: 2 scenes, 10 s, music \"audio/music.wav\" (10 s): nothing to report"}},

    // The production's own warnings, at the line of their tag (a font line at the font file's line).
    {"unknown_type", "unknown_type.xml", "", {}, {"data/config.xml:12: warning: Unknown scene object 'Text', ignoring; did you mean \"text\"?"}},
    {"image_without_file", "image_without_file.xml", "", {}, {"data/config.xml:4: warning: Couldn't load image ''"}},
    {"duplicate_marker", "duplicate_marker.xml", "", {}, {"data/config.xml:8: warning: Duplicate marker ('Home') ignored"}},
    {"font_error", "", "font_error", {},
     {"data/fonts/font.vec:5: warning: the line is neither a stroke (one character, then numbers), a \"size\" or "
      "\"spacing\" line nor a \"##\" comment: the font skips it"}},
    {"music_missing", "music_missing.xml", "", {},
     {"data/config.xml:15: warning: ofFmodSoundPlayer: Could not load sound file data/audio/missing.ogg"}},
    {"no_scenes", "no_scenes.xml", "", {},
     {"data/config.xml: error: the script has no scene that plays: the show ends at once",
      "data/config.xml: warning: pushTag - <scenes> tag not found",
      "data/config.xml:3: warning: image \"square\" is defined but never used"}},

    // Tags that nothing reads.
    {"scene_tag_misspelt", "scene_tag_misspelt.xml", "", {},
     {"data/config.xml:13: error: <secne> inside <scenes> is not read: it is ignored, with everything in it; did you "
      "mean <scene>?"}},
    {"second_scenes", "second_scenes.xml", "", {},
     {"data/config.xml:14: error: a second <scenes> is not read (the one at line 9 is): everything in it is ignored"}},
    {"object_tag_unknown", "object_tag_unknown.xml", "", {},
     {"data/config.xml:12: warning: <obj> inside <scene> is not read: it is ignored, with everything in it; <scene> "
      "holds <object>"}},

    // Times.
    {"gap", "gap.xml", "", {},
     {"data/config.xml:13: error: no scene is active from 4 s until this scene starts at 5 s: the show ends at 4 s"}},
    {"late_start", "late_start.xml", "", {},
     {"data/config.xml:10: error: the script starts at 1 s, not at 0: no scene is active at 0, so the show ends at "
      "once"}},
    {"zero_length", "zero_length.xml", "", {}, {"data/config.xml:13: error: scene \"empty\" has length 0: it never plays"}},
    {"scene_end_lost", "scene_end_lost.xml", "", {},
     {"data/config.xml:13: error: scene \"far\" starting at 100000000 s ends there too in 32-bit floats: it never "
      "plays"}},
    {"scene_without_length", "scene_without_length.xml", "", {},
     {"data/config.xml:10: warning: scene \"only\" has no \"length\": it lasts 999 s",
      "data/config.xml:10: warning: the script runs to 999 s, past the end of the music \"audio/music.wav\" at 10 s: "
      "the rest runs in silence"}},
    {"outside_action", "outside_action.xml", "", {},
     {"data/config.xml:12: warning: image is active from 12 s to 999 s, outside its scene's action from 0 s to 10 s: "
      "it never shows"}},
    {"end_before_start", "end_before_start.xml", "", {},
     {"data/config.xml:12: warning: image \"late\": \"endTime\" 3 is not after \"startTime\" 5: it never shows"}},

    // Names: a slip gets its suggestion, a far miss the list of what is allowed.
    {"colour_case", "colour_case.xml", "", {},
     {"data/config.xml:11: warning: colour \"Yellow\" is not a colour name: drawn red; did you mean \"yellow\"?"}},
    {"colour_far", "colour_far.xml", "", {},
     {"data/config.xml:11: warning: colour \"purple\" is not a colour name: drawn red; the colours are \"red\", "
      "\"green\", \"blue\", \"cyan\", \"yellow\", \"magenta\", \"white\""}},
    {"writer_case", "writer_case.xml", "", {},
     {"data/config.xml:12: warning: writer \"Human\" is not a writer: the text is shown at once; did you mean "
      "\"human\"?"}},
    {"align_case", "align_case.xml", "", {},
     {"data/config.xml:12: warning: align \"middlemiddle\" is not an alignment: the text is aligned top left; did you "
      "mean \"middleMiddle\"?"}},
    {"style_case", "style_case.xml", "", {},
     {"data/config.xml:12: warning: style \"Solid\" is not a launch style: drawn as \"normal\"; did you mean "
      "\"solid\"?"}},
    {"marker_misspelt", "marker_misspelt.xml", "", {},
     {"data/config.xml:11: warning: marker \"Hmoe\" is not defined: the image is placed at the stage origin; did you "
      "mean \"Home\"?"}},
    {"flight_marker_unknown", "flight_marker_unknown.xml", "", {},
     {"data/config.xml:12: warning: marker \"Nowhere\" is not defined: the flight starts at the stage origin"}},
    {"image_misspelt", "image_misspelt.xml", "", {},
     {"data/config.xml:12: warning: image \"sqaure\" is not defined: the object draws nothing; did you mean "
      "\"square\"?"}},
    {"image_unused", "image_unused.xml", "", {}, {"data/config.xml:4: warning: image \"spare\" is defined but never used"}},
    {"logo_without_element", "logo_without_element.xml", "", {},
     {"data/config.xml:12: warning: the logo draws the image \"logoElement\", which is not defined: the logo shows "
      "nothing"}},
    {"flight_without_marker", "flight_without_marker.xml", "", {},
     {"data/config.xml:9: error: the script has no scene that plays: the show ends at once",
      "data/config.xml:12: error: launch has no \"endMarker\": the production stops loading the script here and drops "
      "this scene and every scene after it"}},
    {"attribute_misspelt", "attribute_misspelt.xml", "", {},
     {"data/config.xml:11: warning: attribute \"endtime\" of <object> is not read: it is ignored; did you mean "
      "\"endTime\"?"}},

    // Image files, at their own lines.
    {"image_file_missing", "image_file_missing.xml", "", {},
     {"data/config.xml:3: warning: image file \"images/sqare.vec\" cannot be read or is empty: image \"square\" draws "
      "nothing from it"}},
    {"image_without_outline", "image_without_outline.xml", "", {},
     {"data/config.xml:3: warning: image file \"images/no_outline.vec\" holds no closed outline: image \"square\" "
      "draws nothing from it"}},
    {"image_line_unreadable", "image_line_unreadable.xml", "", {},
     {"data/config.xml:3: warning: image file \"images/cut_short.vec\" holds no closed outline: image \"square\" draws "
      "nothing from it",
      "data/images/cut_short.vec:4: warning: line \"bs(10 ,10,0)\" is not a point: \"bs(\" takes two numbers and "
      "\"bc(\" six, each after a comma with no blank before it; the reading of the file stops here, and the outline "
      "it is in and every line after it are lost"}},
    {"image_line_not_a_point", "image_line_not_a_point.xml", "", {},
     {"data/images/blank_before_point.vec:4: warning: line \" bs(10,10,0)\" is read as a separator, not a point (a "
      "point line begins with \"bs(\" or \"bc(\" exactly): the outline ends here"}},
    {"image_last_outline_lost", "image_last_outline_lost.xml", "", {},
     {"data/config.xml:3: warning: image file \"images/no_final_line.vec\" holds no closed outline: image \"square\" "
      "draws nothing from it",
      "data/images/no_final_line.vec:2: warning: the outline that starts here is lost: a file keeps its last outline "
      "only when a blank line and one more line follow it (the last line of a file is never read)"}},

    // Numbers.
    {"not_a_number", "not_a_number.xml", "", {},
     {"data/config.xml:12: warning: \"posX\" value \"left\" is not a number: the default 480 is used"}},
    {"setting_not_a_number", "setting_not_a_number.xml", "", {},
     {"data/config.xml:15: warning: \"borderBrightness\" value \"grey\" is not a number: the default 0.1 is used"}},
    {"number_with_comma", "number_with_comma.xml", "", {},
     {"data/config.xml:11: warning: \"scaleX\" value \"1,5\" is read as 1: the rest is ignored"}},
    {"flight_time_fraction", "flight_time_fraction.xml", "", {},
     {"data/config.xml:12: warning: \"flightTime\" value \"2.5\" is read as the whole number 2"}},
    {"flight_time_zero", "flight_time_zero.xml", "", {},
     {"data/config.xml:12: warning: \"flightTime\" 0 is not above 0: the flight shows as arrived from its start"}},
    {"landing_before_start", "landing_before_start.xml", "", {},
     {"data/config.xml:12: warning: \"landTime\" 2.5 is not after \"startTime\" 3: the flight shows as arrived from "
      "its start"}},
    {"launch_size_negative", "launch_size_negative.xml", "", {},
     {"data/config.xml:12: warning: \"size\" -1 is below 0: the flight lands as with size 0, without a flash and "
      "without a disc"}},
    {"scale_time_negative", "scale_time_negative.xml", "", {},
     {"data/config.xml:12: warning: \"scaleTime\" -1 is not above 0: the image shows at its end scale from its "
      "start"}},

    // Frame effects that do not take.
    {"shake_after_camera", "shake_after_camera.xml", "", {},
     {"data/config.xml:12: warning: shake has no camera after it in the script while it is active: it moves nothing "
      "(a shake jitters the next camera drawn, so it goes before the camera it should move)"}},
    {"camera_zoom_zero", "camera_zoom_zero.xml", "", {},
     {"data/config.xml:11: warning: camera \"zoom\" 0 shrinks everything drawn after it to nothing: it disappears"}},

    // Text.
    {"missing_glyph", "missing_glyph.xml", "", {},
     {"data/config.xml:12: warning: the font does not have \"\xC3\x89\": drawn as nothing"}},
    {"text_missing", "text_missing.xml", "", {},
     {"data/config.xml:12: warning: text has no \"text\": it shows \"not set\"",
      "data/config.xml:12: warning: the font does not have \"n\", \"o\", \"t\", \"s\", \"e\": drawn as nothing"}},
    {"font_missing", "", "", {"data/fonts/font.vec"},
     {"data/config.xml: warning: font file \"data/fonts/font.vec\" is missing or empty: every text draws as "
      "nothing"}},

    // Music.
    {"music_too_short", "music_too_short.xml", "", {},
     {"data/config.xml:10: warning: the script runs to 12 s, past the end of the music \"audio/music.wav\" at 10 s: "
      "the rest runs in silence"}},
    {"music_past_far", "music_past_far.xml", "", {},
     {"data/config.xml:10: warning: the script runs to 1e+20 s, past the end of the music \"audio/music.wav\" at "
      "10 s: the rest runs in silence"}},
    // The music's time: bars and beats, scenes and objects that follow, glides.
    {"tempo_clean", "tempo_clean.xml", "", {},
     {"data/config.xml: 2 scenes, 10 s, music \"audio/music.wav\" (10 s): nothing to report"}},
    {"bar_beat_without_tempo", "bar_beat_without_tempo.xml", "", {},
     {"data/config.xml:12: error: \"startTime\" \"2:3\" is a bar and beat, but the script names no tempo: the time "
      "cannot be placed and reads as 2 s; name it in <appSettings> as <music bpm=\"120\" beatsPerBar=\"4\" "
      "firstBeat=\"0\"/>",
      "data/config.xml:12: warning: \"posX\" value \"1:2\" is read as 1: the rest is ignored"}},
    {"bar_beat_malformed", "bar_beat_malformed.xml", "", {},
     {"data/config.xml:12: warning: \"startTime\" \"0:1\" is not a bar and beat (bar and beat count from 1, as in "
      "\"17:2.5\"): it reads as 0 s",
      "data/config.xml:12: warning: \"endTime\" \"2:5\" has beat 5 in a bar of 4 beats: it is \"3:1\""}},
    {"after_first_scene", "after_first_scene.xml", "", {},
     {"data/config.xml:10: warning: scene \"only\" starts \"after\" the scene before it, but it is the first scene: "
      "it starts at 0 s"}},
    {"black_stretch", "black_stretch.xml", "", {},
     {"data/config.xml:10: warning: nothing is drawn from 4 s to 6 s while scene \"first\" plays: the picture is "
      "black"}},
    {"landing_off_beat", "landing_off_beat.xml", "", {},
     {"data/config.xml:12: warning: launch lands at 2.51 s, 10 ms after the beat \"2:2\" (2.5 s): meant to be on it? "
      "\"landTime\" \"2:2\" lands it there"}},
    {"glide_misspelt", "glide_misspelt.xml", "", {},
     {"data/config.xml:11: warning: easing \"smoth\" is not an easing: the glide eases \"smooth\"; did you mean "
      "\"smooth\"?",
      "data/config.xml:11: warning: attribute \"toZom\" of <object> is not read: it is ignored; did you mean "
      "\"toZoom\"?"}},
    {"easing_without_glide", "easing_without_glide.xml", "", {},
     {"data/config.xml:11: warning: camera has an \"easing\" but no \"toPosX\", \"toPosY\" or \"toZoom\": it does "
      "not glide"}},
    // The cause (a type the factory does not know) before its knock-on (an image nothing else draws).
    {"unknown_type_knock_on", "unknown_type_knock_on.xml", "", {},
     {"data/config.xml:11: warning: Unknown scene object 'imagee', ignoring; did you mean \"image\"?",
      "data/config.xml:11: warning: image \"square\" (line 3) is named only by this ignored object: it is never used",
      "data/config.xml:12: warning: Unknown scene object 'sprite', ignoring; the types are \"vesmarLogo\", "
      "\"camera\", \"fade\", \"image\", \"launch\", \"scalingImage\", \"shake\", \"text\""}},
};

// Holds no state of its own: it only gives the test GetParam(), and gtest makes a new instance for
// each row. The folder is built in the test body, so what one row overwrites or removes cannot
// reach another.
class CheckFixture : public testing::TestWithParam<FixtureCase> {};

// Turns the expected lines into the text the program should print, with a line feed after the last
// line as well: {"a", "b"} gives "a\nb\n". The comparison therefore also fails when the output
// lacks its final line feed. An empty list gives an empty text.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}
}  // namespace

// Errors (2) over warnings (1) over nothing (0), read from the expected lines.
int expectedExitStatus(const std::vector<std::string>& lines) {
    // Stays 0 when no line carries a severity, which is the case for the one-line summary of a
    // clean show and would be for an empty list.
    int status = 0;
    // Goes through all lines without stopping early, because the order of the findings follows
    // their place in the files, not their severity: in bar_beat_without_tempo the error comes
    // first, yet an error after a warning must count just the same.
    for (const std::string& line : lines) {
        // The colons and blanks around the word pick out the severity field, so a message that
        // merely mentions an error does not count. An error sets 2 whatever came before; a warning
        // sets 1 only from 0. For no_scenes, the first line gives 2 and the two warnings after it
        // leave it at 2; for text_missing, the first warning gives 1 and the second changes
        // nothing.
        if (line.find(": error: ") != std::string::npos) status = 2;
        else if (line.find(": warning: ") != std::string::npos && status == 0) status = 1;
    }
    // One of 0, 1 or 2. The checker's status 3, for a folder without a configuration, has no row
    // here, since it could not be told from these lines; CheckCommandTest.cpp covers it.
    return status;
}

// Run from the show's folder without arguments, as an author would: files are named "data/...".
TEST_P(CheckFixture, PrintsExactlyItsFindings) {
    // The row is read by reference and not changed; gtest keeps it for as long as the test runs.
    const FixtureCase& fixture = GetParam();
    // A folder for this row alone, needed because the steps below overwrite and delete files: the
    // shared test data is only copied from.
    ScratchFolder folder;
    // Base show first, then the row's script, overlay and removals, each step acting on the result
    // of the one before. With script, overlay and removals all empty, as in clean_base, the base
    // show is checked as it is.
    assembleCheckFolder(folder.path(), fixture.script, fixture.overlay, fixture.removed);
    // No environment or memory limit is given, so the checker inherits the environment of the test
    // program and runs without an address space limit set here.
    const ProgramRun run = runProgram(checkProgram(), {}, folder.path());
    // Compares the whole output, not a search for each line: an extra finding, a missing one or a
    // changed word fails the row. A deliberate change to a message in the checker therefore needs
    // the same change in the table.
    EXPECT_EQ(run.out, joinedLines(fixture.expected));
    // Findings belong on standard output even when they are errors, so the error stream has to
    // stay empty for every row. A program that could not be started may leave both streams empty;
    // the checks before and after this one catch that.
    EXPECT_EQ(run.err, "");
    // Checked apart from the text, since the checker could print the right findings and still exit
    // with the wrong status. For gap, the single error line asks for 2; for colour_case, the
    // single warning asks for 1.
    EXPECT_EQ(run.exitStatus, expectedExitStatus(fixture.expected));
}

// Makes one test per row. The function at the end names it after the row, as in
// "Scripts/CheckFixture.PrintsExactlyItsFindings/gap", so a single row can be chosen with a
// filter. Without it gtest would number the rows, and a row inserted in the middle would rename
// those after it.
INSTANTIATE_TEST_SUITE_P(Scripts, CheckFixture, testing::ValuesIn(fixtureCases),
                         [](const testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

// Every script fixture is used by the table, so a new fixture cannot be left without its expected lines.
TEST(CheckFixtureTable, CoversEveryScriptFixture) {
    // Looks at the folder itself, not at folders inside it, and throws, which fails the test, when
    // the folder does not exist. The check runs one way, from files to rows: a row that names a
    // missing script fails in its own test instead, where the copy throws. Overlays under
    // check/folders are not covered.
    for (const auto& entry : std::filesystem::directory_iterator(testDataPath("check/scripts"))) {
        // The name without its folder but with its extension, the same form as the table's script
        // field.
        const std::string file = entry.path().filename().string();
        // Starts again for each file, so a row found for one script does not vouch for the next.
        bool used = false;
        // Compares text, not pointers, as one side is a std::string. Once true it stays true, and
        // several rows may share a script. Rows that keep the base script hold "", which no file
        // name equals.
        for (const FixtureCase& fixture : fixtureCases) used = used || file == fixture.script;
        // An EXPECT rather than an ASSERT, so one run names every script that lacks a row instead
        // of stopping at the first.
        EXPECT_TRUE(used) << file << " has no row in the table";
    }
}
