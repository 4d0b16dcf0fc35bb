// The preview's clock and keys without a display: pausing, seeks past either end, scene starts, the loop (points
// in either order, across a scene cut, at the end of the script) and the end of the script.
#include <gtest/gtest.h>

#include "preview/MusicFollower.h"
#include "preview/PreviewClock.h"
#include "preview/PreviewControls.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/app/ofBaseApp.h"

namespace {
// Three scenes back to back, 0 to 10 s, cut at 4 and 7.5 s; a fourth one that never runs (length 0).
PreviewClock threeScenes() {
    PreviewClock clock;
    clock.setScript({{0, 4}, {4, 3.5f}, {7.5f, 2.5f}, {20, 0}});
    return clock;
}

// Plays for `ms` of music in frames of 17 ms (until the clock pauses), the music following every seek of the clock
// as the preview makes it; returns the times the clock showed, and counts the loop's jumps in `loopedBack`.
std::vector<int> play(PreviewClock& clock, int ms, int* loopedBack = nullptr) {
    std::vector<int> shown;
    MusicFollower follower;
    follower.next(clock.moves());
    int music = clock.timeMS();
    for (int frame = 0; frame < ms / 17 && !clock.isPaused(); ++frame) {
        music += 17;
        if (clock.follow(music) == PreviewClock::Step::LoopedBack && loopedBack) ++*loopedBack;
        if (follower.next(clock.moves()) == MusicFollower::Move::Seek) music = clock.timeMS();
        shown.push_back(clock.timeMS());
    }
    return shown;
}
}  // namespace

TEST(PreviewClock, TheScriptGivesItsSceneStartsAndLastFrame) {
    PreviewClock clock = threeScenes();
    EXPECT_EQ(clock.sceneStartsMS(), (std::vector<int>{0, 4000, 7500}));
    // The last millisecond at which a scene runs: 9.999 s (10 s itself is outside the last scene).
    EXPECT_EQ(clock.lastFrameMS(), 9999);
    EXPECT_TRUE(clock.isRunningAt(9999));
    EXPECT_FALSE(clock.isRunningAt(10000));
    EXPECT_EQ(clock.scriptTime(), 0.0f);

    // Starts that are not whole milliseconds land on the first millisecond where the scene runs.
    PreviewClock odd;
    odd.setScript({{0, 0.0125f}, {0.0125f, 1}});
    EXPECT_EQ(odd.sceneStartsMS(), (std::vector<int>{0, 13}));
    EXPECT_TRUE(odd.isRunningAt(13));
}

TEST(PreviewClock, SpaceHoldsTheTimeAndTheMusic) {
    PreviewClock clock = threeScenes();
    clock.seek(1000);
    clock.apply(PreviewAction::TogglePause);
    EXPECT_TRUE(clock.isPaused());
    clock.follow(1500);  // the music is held too; should it report more, the paused clock does not move
    EXPECT_EQ(clock.timeMS(), 1000);
    clock.apply(PreviewAction::TogglePause);
    EXPECT_FALSE(clock.isPaused());
    clock.follow(1017);
    EXPECT_EQ(clock.timeMS(), 1017);
}

TEST(PreviewClock, SeeksStepAndStopAtEitherEnd) {
    struct Case {
        bool paused;
        int fromMS;
        PreviewAction action;
        int expectedMS;
    };
    const Case cases[] = {
        {false, 5000, PreviewAction::SecondBack, 4000},
        {false, 5000, PreviewAction::SecondOn, 6000},
        {false, 500, PreviewAction::SecondBack, 0},      // past the start
        {false, 9500, PreviewAction::SecondOn, 9999},    // past the end: the last frame
        {false, 5000, PreviewAction::FineBack, 4900},    // playing: a tenth of a second
        {false, 5000, PreviewAction::FineOn, 5100},
        {true, 5000, PreviewAction::FineOn, 5016},       // paused: the next frame of the 60 Hz grid
        {true, 5016, PreviewAction::FineOn, 5033},
        {true, 5016, PreviewAction::FineBack, 5000},
        {true, 5010, PreviewAction::FineBack, 5000},     // between grid frames: the one before
        {true, 0, PreviewAction::FineBack, 0},
        {true, 9990, PreviewAction::FineOn, 9999},
        {false, 6000, PreviewAction::Home, 0},
    };
    for (const Case& c : cases) {
        PreviewClock clock = threeScenes();
        clock.seek(c.fromMS);
        clock.setPaused(c.paused);
        const unsigned moves = clock.moves();
        clock.apply(c.action);
        EXPECT_EQ(clock.timeMS(), c.expectedMS) << "from " << c.fromMS << (c.paused ? " paused" : " playing")
                                                << ", action " << static_cast<int>(c.action);
        EXPECT_EQ(clock.moves(), moves + 1) << "the music must follow the seek";
        EXPECT_EQ(clock.isPaused(), c.paused) << "a seek neither pauses nor resumes";
    }
}

TEST(PreviewClock, PageUpAndPageDownGoToSceneStarts) {
    struct Case {
        bool paused;
        int fromMS;
        PreviewAction action;
        int expectedMS;
    };
    const Case cases[] = {
        {true, 5000, PreviewAction::NextScene, 7500},
        {true, 4000, PreviewAction::NextScene, 7500},      // from a start: the next one
        {true, 8000, PreviewAction::NextScene, 8000},      // after the last start: stays
        {true, 5000, PreviewAction::PreviousScene, 4000},
        {true, 4000, PreviewAction::PreviousScene, 0},     // paused on a start: the one before
        {true, 0, PreviewAction::PreviousScene, 0},
        {false, 4300, PreviewAction::PreviousScene, 0},    // playing, just after a start: the one before
        {false, 4600, PreviewAction::PreviousScene, 4000},
    };
    for (const Case& c : cases) {
        PreviewClock clock = threeScenes();
        clock.seek(c.fromMS);
        clock.setPaused(c.paused);
        clock.apply(c.action);
        EXPECT_EQ(clock.timeMS(), c.expectedMS) << "from " << c.fromMS << ", action " << static_cast<int>(c.action);
    }
}

TEST(PreviewClock, TheEndOfTheScriptPausesOnItsLastFrameAndSpaceStartsAgain) {
    PreviewClock clock = threeScenes();
    clock.seek(9980);
    const unsigned moves = clock.moves();
    EXPECT_EQ(clock.follow(9997), PreviewClock::Step::Followed);
    EXPECT_EQ(clock.timeMS(), 9997);
    EXPECT_EQ(clock.moves(), moves);
    EXPECT_EQ(clock.follow(10014), PreviewClock::Step::StoppedAtEnd);
    ASSERT_TRUE(clock.isPaused());
    // The frame before the music left the script, as the production's last frame is; the music goes back there.
    EXPECT_EQ(clock.timeMS(), 9997);
    EXPECT_EQ(clock.moves(), moves + 1);

    clock.apply(PreviewAction::TogglePause);
    EXPECT_FALSE(clock.isPaused());
    EXPECT_EQ(clock.timeMS(), 0);

    // A gap in the script ends it there too; resuming goes on at the next scene start.
    PreviewClock gap;
    gap.setScript({{0, 2}, {3, 2}});
    gap.seek(1900);
    play(gap, 600);
    ASSERT_TRUE(gap.isPaused());
    EXPECT_LT(gap.timeMS(), 2000);
    gap.apply(PreviewAction::TogglePause);
    EXPECT_EQ(gap.timeMS(), 3000);
}

TEST(PreviewClock, AfterAReloadThatMovesTheEndSpacePlaysOnFromThere) {
    struct Case {
        const char* what;
        std::vector<SceneSpan> script;  // loaded while paused at the end of threeScenes, at 9997 ms
        int resumedAt;                  // where Space goes on
        bool playsOn;                   // whether music at 10.1 s is followed
    };
    const Case cases[] = {
        {"the same script", {{0, 4}, {4, 3.5f}, {7.5f, 2.5f}}, 0, false},
        {"the last scene lengthened", {{0, 4}, {4, 3.5f}, {7.5f, 4.5f}}, 9997, true},
        {"a scene added right after the end", {{0, 4}, {4, 3.5f}, {7.5f, 2.5f}, {10, 2}}, 9997, true},
        {"a scene added after a gap", {{0, 4}, {4, 3.5f}, {7.5f, 2.5f}, {11, 2}}, 11000, false},
        {"the last scene shortened", {{0, 4}, {4, 3.5f}, {7.5f, 2}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreviewClock clock = threeScenes();
        clock.seek(9997);
        ASSERT_EQ(clock.follow(10014), PreviewClock::Step::StoppedAtEnd);
        clock.setScript(c.script);
        EXPECT_TRUE(clock.isPaused());
        clock.apply(PreviewAction::TogglePause);
        EXPECT_FALSE(clock.isPaused());
        EXPECT_EQ(clock.timeMS(), c.resumedAt);
        if (c.playsOn) {
            EXPECT_EQ(clock.follow(10100), PreviewClock::Step::Followed);
        }
    }
}

TEST(PreviewClock, TheLoopJumpsBackAtItsEndWhicheverPointWasSetFirst) {
    for (bool outFirst : {false, true}) {
        SCOPED_TRACE(outFirst ? "] before [" : "[ before ]");
        PreviewClock clock = threeScenes();
        // The loop crosses the scene cut at 4 s.
        clock.seek(outFirst ? 4500 : 3000);
        clock.apply(outFirst ? PreviewAction::LoopOut : PreviewAction::LoopIn);
        EXPECT_FALSE(clock.loop().active()) << "one point is no loop yet";
        clock.seek(outFirst ? 3000 : 4500);
        clock.apply(outFirst ? PreviewAction::LoopIn : PreviewAction::LoopOut);
        ASSERT_TRUE(clock.loop().active());
        EXPECT_EQ(clock.loop().from(), 3000);
        EXPECT_EQ(clock.loop().to(), 4500);

        clock.seek(3000);
        int told = 0;
        const std::vector<int> shown = play(clock, 1500 * 3, &told);
        int jumps = 0;
        for (size_t i = 1; i < shown.size(); ++i) {
            if (shown[i] < shown[i - 1]) {
                ++jumps;
                EXPECT_EQ(shown[i], 3000);
                EXPECT_LT(shown[i - 1], 4500) << "a frame at or past the loop's end was shown";
            }
        }
        EXPECT_GE(jumps, 2);
        EXPECT_EQ(told, jumps) << "every jump is told as one";

        // L turns it off: playing goes on past 4.5 s, and on again.
        clock.apply(PreviewAction::ToggleLoop);
        EXPECT_FALSE(clock.loop().active());
        clock.seek(4400);
        play(clock, 210);
        EXPECT_GE(clock.timeMS(), 4600);
        clock.apply(PreviewAction::ToggleLoop);
        EXPECT_TRUE(clock.loop().active());
    }
}

TEST(PreviewClock, ASeekPastTheLoopPlaysOnAndALoopPastTheEndOfTheScriptStillLoops) {
    PreviewClock clock = threeScenes();
    clock.setLoop(2000, 3000);
    clock.seek(6000);
    play(clock, 510);
    EXPECT_GE(clock.timeMS(), 6500) << "a seek past the loop's end plays on";

    PreviewClock late = threeScenes();
    late.setLoop(9000, 12000);  // its end lies past the end of the script at 10 s
    late.seek(9800);
    play(late, 500);
    EXPECT_FALSE(late.isPaused());
    EXPECT_LT(late.timeMS(), 9500) << "the end of the script inside the loop jumps back to its start";
}

TEST(PreviewClock, ANewScriptKeepsTheTimeUnlessItEndsEarlier) {
    PreviewClock clock = threeScenes();
    clock.seek(8000);
    clock.setLoop(1000, 2000);
    const unsigned moves = clock.moves();
    clock.setScript({{0, 9}});
    EXPECT_EQ(clock.timeMS(), 8000);
    EXPECT_EQ(clock.moves(), moves);
    EXPECT_TRUE(clock.loop().active());
    clock.setScript({{0, 5}});
    EXPECT_EQ(clock.timeMS(), 4999);
    EXPECT_EQ(clock.moves(), moves + 1);
    clock.setScript({});
    EXPECT_EQ(clock.timeMS(), 0);
}

// A save that loses the scenes after the author's time (one the checker rates an error) draws its last frame; the
// good file saved back brings the time back, paused or playing, until the author moves the time themselves.
TEST(PreviewClock, ASaveThatDropsTheEndDrawsItsLastFrameAndTheGoodSaveBringsTheTimeBack) {
    for (const bool playing : {false, true}) {
        PreviewClock clock = threeScenes();
        clock.seek(8500);
        if (!playing) clock.setPaused(true);
        clock.setScript({{0, 4}, {4, 3.5f}});
        EXPECT_EQ(clock.timeMS(), 7499) << playing;
        // Playing on from there reaches the shorter script's end at once, and stops there.
        if (playing) {
            play(clock, 200);
            EXPECT_TRUE(clock.isPaused());
            EXPECT_EQ(clock.timeMS(), 7499);
        }
        const unsigned moves = clock.moves();
        clock.setScript({{0, 4}, {4, 3.5f}, {7.5f, 2.5f}});
        EXPECT_EQ(clock.timeMS(), 8500) << playing;
        EXPECT_EQ(clock.moves(), moves + 1) << playing;  // the music goes back there too
    }
    // Once the author moves the time inside the shorter script, that is their time.
    PreviewClock moved = threeScenes();
    moved.seek(8500);
    moved.setScript({{0, 4}, {4, 3.5f}});
    moved.apply(PreviewAction::SecondBack);
    moved.setScript({{0, 4}, {4, 3.5f}, {7.5f, 2.5f}});
    EXPECT_EQ(moved.timeMS(), 6499);
}

// The music is started once after it is decoded (moves made before that are part of the start), then moved once
// for each move of the clock, however often it is asked.
TEST(MusicFollower, StartsNewMusicAndFollowsEachMoveOnce) {
    struct Step {
        const char* what;
        bool newMusic;
        unsigned clockMoves;
        MusicFollower::Move expected;
    };
    const Step steps[] = {
        {"the first update", true, 3, MusicFollower::Move::Start},
        {"asked again", false, 3, MusicFollower::Move::Nothing},
        {"a seek", false, 4, MusicFollower::Move::Seek},
        {"asked again after the seek", false, 4, MusicFollower::Move::Nothing},
        {"two seeks before it was asked", false, 6, MusicFollower::Move::Seek},
        {"music decoded anew, a seek with it", true, 7, MusicFollower::Move::Start},
        {"then nothing", false, 7, MusicFollower::Move::Nothing},
    };
    MusicFollower follower;
    EXPECT_FALSE(follower.started());
    for (const Step& step : steps) {
        if (step.newMusic) follower.restart();
        EXPECT_EQ(follower.next(step.clockMoves), step.expected) << step.what;
        EXPECT_TRUE(follower.started()) << step.what;
    }
}

TEST(PreviewControls, KeysMapToTheirActions) {
    struct Case {
        int key;
        int modifiers;
        PreviewAction action;
    };
    const Case cases[] = {
        {' ', 0, PreviewAction::TogglePause},
        {OF_KEY_LEFT, 0, PreviewAction::SecondBack},
        {OF_KEY_RIGHT, 0, PreviewAction::SecondOn},
        {OF_KEY_LEFT, OF_KEY_MODIFIER_SHIFT, PreviewAction::FineBack},
        {OF_KEY_RIGHT, OF_KEY_MODIFIER_SHIFT | OF_KEY_MODIFIER_CONTROL, PreviewAction::FineOn},
        {OF_KEY_PAGE_UP, 0, PreviewAction::PreviousScene},
        {OF_KEY_PAGE_DOWN, OF_KEY_MODIFIER_SHIFT, PreviewAction::NextScene},
        {OF_KEY_HOME, 0, PreviewAction::Home},
        {'[', 0, PreviewAction::LoopIn},
        {']', 0, PreviewAction::LoopOut},
        {'l', 0, PreviewAction::ToggleLoop},
        {'L', OF_KEY_MODIFIER_SHIFT, PreviewAction::ToggleLoop},
        {'r', 0, PreviewAction::Reload},
        {'H', OF_KEY_MODIFIER_SHIFT, PreviewAction::ToggleOverlay},
        {'q', 0, PreviewAction::Quit},
        {'Q', OF_KEY_MODIFIER_SHIFT, PreviewAction::Quit},
        {'x', 0, PreviewAction::None},
        {OF_KEY_UP, 0, PreviewAction::None},
        // Ctrl+Z as its control code (GLUT) or as the letter; with Shift, redo; without Ctrl, nothing.
        {26, OF_KEY_MODIFIER_CONTROL, PreviewAction::Undo},
        {'z', OF_KEY_MODIFIER_CONTROL, PreviewAction::Undo},
        {26, OF_KEY_MODIFIER_CONTROL | OF_KEY_MODIFIER_SHIFT, PreviewAction::Redo},
        {'Z', OF_KEY_MODIFIER_CONTROL | OF_KEY_MODIFIER_SHIFT, PreviewAction::Redo},
        {'z', 0, PreviewAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(previewActionForKey(c.key, c.modifiers), c.action) << "key " << c.key << " modifiers " << c.modifiers;
}
