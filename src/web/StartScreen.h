// StartScreen: the start-up dialog as a part of the page (the element with id "start"), for the browser.
//
// It shows what the desktop's dialog shows, laid out by launcherLayout and launcherScale in the page's own font,
// and turns clicks and keys into calls on a LauncherModel: "Demo" or Enter starts, "Fullscreen?" toggles the box,
// "Die" or Escape ends, a click on an address opens it in a new tab, and the hand cursor shows over addresses.
// When the model closes, the screen hides and hands its answers to the handler given to show. The click on "Demo"
// is the user's gesture the browser wants before sound or full screen: the handler runs inside it.
#pragma once

#include <functional>
#include <optional>

#include "app/LauncherModel.h"

class StartScreen {
public:
    using Handler = std::function<void(const LauncherChoice&)>;

    // Shows the screen with the box set from `initial.fullscreen`; `closed` gets the answers.
    void show(const LauncherChoice& initial, Handler closed);
    bool isShown() const { return model.has_value(); }

    // The reactions, in dialog units (also what the page's events come to).
    void click(double x, double y);
    void move(double x, double y);
    void key(const char* key);

private:
    void build();
    void close();

    std::optional<LauncherModel> model;
    Handler handler;
    DialogScale scale;
    bool built = false;
};
