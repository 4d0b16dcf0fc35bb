// The runner's order of calls and its exit routine, through the offscreen window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/OffscreenTestSupport.h"
#include "support/TestSupport.h"
#include "toolkit/app/ofBaseApp.h"
#include "toolkit/gl/ofGraphics.h"

namespace {

// Records the runner's calls; ends the run from update number `endAtUpdate` (1-based) when it is set.
struct RecordingApp : ofBaseApp {
    std::string calls;
    int updates = 0;
    int endAtUpdate = 0;
    int endStatus = 0;
    void setup() override { calls += "S"; }
    void update() override {
        calls += "U";
        // The counter is raised before the comparison, so the first update is number 1, and an
        // endAtUpdate left at 0 does not match it.
        if (++updates == endAtUpdate) ofExit(endStatus);
    }
    void draw() override { calls += "D"; }
};

TEST(Runner, CallsSetupThenUpdateThenDrawAndUpdatePerFrame) {
    ofAppOffscreenWindow& window = offscreenWindow(16, 12);
    window.setMaxFrames(3);
    RecordingApp app;
    EXPECT_EQ(window.runApp(app), 0);
    // One S for setup, then a UD pair for each of the three frames: the update comes first in a
    // frame, and setup is not repeated.
    EXPECT_EQ(app.calls, "SUDUDUD");
    EXPECT_EQ(window.getFramesDrawn(), 3);
}

TEST(Runner, ExitStopsTheRunWithoutAnotherDrawAndLogsTheTermination) {
    struct Case {
        int endAtUpdate;
        int status;
        const char* calls;
    };
    // An update that ends the run gets no draw after it. With endAtUpdate 3, updates 1 and 2 are
    // each followed by a draw and the third is not, which gives S UD UD U. The last case exits
    // with 3 to show that runApp returns the status given to ofExit.
    for (const Case& c : {Case{1, 0, "SU"}, Case{3, 0, "SUDUDU"}, Case{2, 3, "SUDU"}}) {
        ofAppOffscreenWindow& window = offscreenWindow(16, 12);
        // Ten frames is more than the largest endAtUpdate, 3, so it is ofExit and not the frame
        // limit that ends these runs.
        window.setMaxFrames(10);
        RecordingApp app;
        app.endAtUpdate = c.endAtUpdate;
        app.endStatus = c.status;
        LogCapture log;
        EXPECT_EQ(window.runApp(app), c.status) << c.calls;
        EXPECT_EQ(app.calls, c.calls);
        EXPECT_EQ(log.count("OF: OF_LOG_VERBOSE: OF app is being terminated!"), 1) << c.calls;
    }
}

TEST(Runner, KeyPressesReachTheAppWithTheModifiersHeld) {
    struct KeyApp : ofBaseApp {
        std::vector<std::pair<int, int>> keys;  // key, modifiers as the app saw them
        // The modifiers are read inside the callback, because they are state that belongs to the
        // key being delivered and the next key replaces them.
        void keyPressed(int key) override { keys.push_back({key, ofGetKeyModifiers()}); }
        void update() override {
            // Keys are sent from update because the runner has an app to give them to only during
            // the run. The check keeps the second frame from sending them again.
            if (keys.empty()) {
                ofRunnerKeyPressed(OF_KEY_RIGHT, OF_KEY_MODIFIER_SHIFT);
                // Zero modifiers right after a shifted key shows that shift is not carried over.
                ofRunnerKeyPressed(' ', 0);
            }
        }
    };
    ofAppOffscreenWindow& window = offscreenWindow(16, 12);
    window.setMaxFrames(2);
    KeyApp app;
    window.runApp(app);
    const std::vector<std::pair<int, int>> expected = {{OF_KEY_RIGHT, OF_KEY_MODIFIER_SHIFT}, {' ', 0}};
    EXPECT_EQ(app.keys, expected);
    // After the run, with no app to receive it, a key goes nowhere.
    ofRunnerKeyPressed('x', 0);
    // The app object is still alive here, so a key delivered after the run would show up as a
    // third entry.
    EXPECT_EQ(app.keys.size(), 2u);
}

TEST(Runner, MouseEventsReachTheAppWithTheModifiersOfTheirButtons) {
    struct MouseApp : ofBaseApp {
        std::vector<std::string> events;
        // Puts the event and the modifiers in force during its callback into one string, for
        // example "press 5,6 b2 m1", so one vector comparison checks order, arguments and
        // modifiers together.
        void note(const std::string& what) { events.push_back(what + " m" + std::to_string(ofGetKeyModifiers())); }
        void mouseMoved(int x, int y) override { note("move " + std::to_string(x) + "," + std::to_string(y)); }
        void mouseDragged(int x, int y, int b) override {
            note("drag " + std::to_string(x) + "," + std::to_string(y) + " b" + std::to_string(b));
        }
        void mousePressed(int x, int y, int b) override {
            note("press " + std::to_string(x) + "," + std::to_string(y) + " b" + std::to_string(b));
        }
        void mouseReleased(int x, int y, int b) override {
            note("release " + std::to_string(x) + "," + std::to_string(y) + " b" + std::to_string(b));
        }
        void mouseScrolled(int x, int y, float sx, float sy) override {
            // The casts give "0,-1"; std::to_string on a float would add six decimals.
            note("wheel " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(static_cast<int>(sx)) +
                 "," + std::to_string(static_cast<int>(sy)));
        }
        void update() override {
            if (!events.empty()) return;
            ofRunnerMouseMoved(3, 4);
            ofRunnerMousePressed(5, 6, 2, OF_KEY_MODIFIER_SHIFT);
            ofRunnerMouseDragged(7, 8, 2);  // the drag keeps the press's modifiers
            // The release passes 0, which must replace the shift held since the press: the drag
            // reports m1 and the release m0.
            ofRunnerMouseReleased(9, 10, 2, 0);
            ofRunnerMouseScrolled(1, 2, 0, -1, OF_KEY_MODIFIER_CONTROL);
        }
    };
    ofAppOffscreenWindow& window = offscreenWindow(16, 12);
    window.setMaxFrames(2);
    MouseApp app;
    window.runApp(app);
    // The texts hold the modifier values as numbers: shift appears as m1 and control as m2.
    const std::vector<std::string> expected = {"move 3,4 m0", "press 5,6 b2 m1", "drag 7,8 b2 m1", "release 9,10 b2 m0",
                                               "wheel 1,2 0,-1 m2"};
    EXPECT_EQ(app.events, expected);
    // After the run nothing reaches the app.
    ofRunnerMousePressed(1, 1, 0, 0);
    ofRunnerMouseScrolled(1, 1, 0, 1, 0);
    EXPECT_EQ(app.events.size(), expected.size());
}

TEST(Runner, SetupSeesTheWindowSize) {
    struct SizeApp : ofBaseApp {
        int w = 0, h = 0;
        void setup() override {
            // Read in setup, so the size has to be in place before the runner's first call into
            // the app.
            w = ofGetWidth();
            h = ofGetHeight();
        }
    };
    // Width and height differ, so a swap of the two would fail.
    ofAppOffscreenWindow& window = offscreenWindow(33, 21);
    window.setMaxFrames(1);
    SizeApp app;
    window.runApp(app);
    EXPECT_EQ(app.w, 33);
    EXPECT_EQ(app.h, 21);
}

TEST(Runner, ClearsTheWindowToTheBackgroundColourBeforeEveryDraw) {
    struct BackgroundApp : ofBaseApp {
        int frame = 0;
        void draw() override {
            // Draws a white dot each frame; the next frame must not show the previous one's dot.
            ofSetColor(255);
            // The dots span x 2 to 6 and then 10 to 14, so they do not overlap and each can be
            // checked alone.
            ofCircle(frame == 0 ? 4.0f : 12.0f, 4, 2);
            // Set after the circle, the colour shows only from the next frame's clear: frame 0
            // sets 25, which frame 1 is cleared to, and the 50 set in frame 1 is not seen.
            ofBackground(25 * (frame + 1));
            ++frame;
        }
    };
    ofAppOffscreenWindow& window = offscreenWindow(16, 12);
    window.setMaxFrames(2);
    BackgroundApp app;
    window.runApp(app);
    Picture picture = readWindow(window);
    EXPECT_EQ(picture.at(4, 4), (Rgb{25, 25, 25}));  // the first frame's dot was cleared away
    EXPECT_EQ(picture.at(12, 4), (Rgb{255, 255, 255}));
    // A pixel that neither dot touches.
    EXPECT_EQ(picture.at(8, 10), (Rgb{25, 25, 25}));
}

}  // namespace
