/*
 * Maps a key code and the held modifiers to a PreviewAction, and holds the key list printed in the
 * usage text. The mapping keeps no state and carries nothing out: the meaning of an action that
 * depends on pausing, such as FineBack, is settled later in PreviewClock::apply.
 */
#include "preview/PreviewControls.h"

#include "toolkit/app/ofAppRunner.h"
#include "toolkit/app/ofBaseApp.h"

PreviewAction previewActionForKey(int key, int modifiers) {
    // Shift is read from the flag, not from the letter's case, because control code 26 is the same
    // with and without Shift.
    const bool shift = (modifiers & OF_KEY_MODIFIER_SHIFT) != 0;
    // With Ctrl, a window system hands over the letter's control code (Ctrl+Z is 26) or the letter itself.
    if ((modifiers & OF_KEY_MODIFIER_CONTROL) != 0 && (key == 26 || key == 'z' || key == 'Z'))
        return shift ? PreviewAction::Redo : PreviewAction::Undo;
    // Ctrl with another key still reaches this switch, so Ctrl+R reloads just as R does. Code 26
    // without the Ctrl flag matches no case and gives None.
    switch (key) {
        case ' ': return PreviewAction::TogglePause;
        case OF_KEY_LEFT: return shift ? PreviewAction::FineBack : PreviewAction::SecondBack;
        case OF_KEY_RIGHT: return shift ? PreviewAction::FineOn : PreviewAction::SecondOn;
        case OF_KEY_PAGE_UP: return PreviewAction::PreviousScene;
        case OF_KEY_PAGE_DOWN: return PreviewAction::NextScene;
        case OF_KEY_HOME: return PreviewAction::Home;
        case '[': return PreviewAction::LoopIn;
        case ']': return PreviewAction::LoopOut;
        case 'l': case 'L': return PreviewAction::ToggleLoop;
        case 'r': case 'R': return PreviewAction::Reload;
        case 'h': case 'H': return PreviewAction::ToggleOverlay;
        case 't': case 'T': return PreviewAction::ToggleStrip;
        case 'q': case 'Q': return PreviewAction::Quit;
        default: return PreviewAction::None;
    }
}

// Kept in step with the switch above by hand. The closing newline matters, since previewUsage
// appends the strip's keys directly after it.
const char* previewKeyHelp() {
    return "  Space               pause and resume (picture and music)\n"
           "  Left, Right         one second back, on\n"
           "  Shift+Left, Right   one frame (1/60 s) when paused, a tenth of a second when playing\n"
           "  Page Up, Page Down  the previous, the next scene start\n"
           "  Home                the start\n"
           "  [  ]                set the loop's start, end at the current time (either order)\n"
           "  L                   turn the loop off and on\n"
           "  R                   reload now\n"
           "  H                   hide and show the overlay\n"
           "  T                   hide and show the timeline strip (and its mouse)\n"
           "  Ctrl+Z              undo the strip's latest retime of config.xml (written back)\n"
           "  Ctrl+Shift+Z        redo it\n"
           "  Escape, Q           quit\n";
}
