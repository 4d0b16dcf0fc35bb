// StartScreen: the start-up dialog as a part of the page (the element with id "start"), for the browser.
//
// It is made of the page's own controls, placed by launcherLayout and launcherScale in the page's font: the text
// lines, the two addresses as links that open in a new tab, "Fullscreen?" as a check box with its label, and
// "Demo" and "Die" as buttons; the element is a dialog named by the dialog's title. The browser gives them what
// a web page's controls have: Tab moves through them (the addresses, the box, "Demo", "Die") with a focus ring,
// Space and Enter press a button or follow a link, Space ticks the box, and a screen reader names them. Their
// presses are calls on a LauncherModel: "Demo" starts, "Fullscreen?" toggles the box, "Die" ends; Enter
// anywhere else is "Demo" and Escape is "Die", as in the desktop's dialog, while a key with Ctrl, Cmd or Alt is
// the browser's. Where the page cannot fill the screen (no Fullscreen API, an iframe that does not allow it) the
// box is shown unticked and cannot be ticked. When the model closes, the screen hides and hands its answers to the handler given to show.
// The press of "Demo" is the user's gesture the browser wants before sound or full screen: the handler runs
// inside it.
#pragma once

#include <functional>
#include <optional>

#include "app/LauncherModel.h"

class StartScreen {
public:
    using Handler = std::function<void(const LauncherChoice&)>;

    // Shows the screen with the box set from `initial.fullscreen`, "Demo" in focus; `closed` gets the answers.
    // Escape within `escapeGraceMS` of now is not "Die": it was meant for the show that has just ended.
    void show(const LauncherChoice& initial, Handler closed, double escapeGraceMS = 0);
    // Whether an Escape now is "Die".
    bool takesEscape() const;
    bool isShown() const { return model.has_value(); }

    // What the page's controls come to.
    void start();
    void quit();
    void toggleFullscreen();

private:
    void build();
    void close();

    std::optional<LauncherModel> model;
    Handler handler;
    bool built = false;
    double escapeFromMS = 0;  // emscripten_get_now's milliseconds
};
