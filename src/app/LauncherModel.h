// The start-up dialog's content and reactions, apart from any window system.
//
// The dialog (LauncherDialog.h) shows the texts and controls of launcherLayout, turns the user's mouse and key
// events into calls on a LauncherModel, and closes when the model says so. Positions here are dialog units:
// the dialog is 130 by 110 of them; launcherScale turns them into pixels for a given font. Nothing here
// touches a display, so tests drive the reactions directly.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

// The two answers of the dialog.
struct LauncherChoice {
    bool start = false;      // true only when the user chose "Demo"
    bool fullscreen = true;  // the "Fullscreen?" check box when the dialog closed
};

// A rectangle with its left and top edges inside and its right and bottom edges outside.
struct DialogRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// One of the six text lines, top to bottom. A link line shows its address, which a click opens.
struct LinkLine {
    std::string text;
    int id = 0;  // 1: the event's address, 2: the group's, 0: plain text
    bool isLink = false;
};

// The six lines: the event's name, its dates, its address, an empty line, the credit line, the group's address.
const std::array<LinkLine, 6>& linkLines();

// Layout in dialog units.
namespace launcherLayout {
inline constexpr int dialogWidth = 130;
inline constexpr int dialogHeight = 110;
inline constexpr const char* title = "Vesmar Demo Launcher";
inline constexpr const char* fullscreenText = "Fullscreen?";
inline constexpr const char* startText = "Demo";
inline constexpr const char* quitText = "Die";
DialogRect textLine(int index);  // 10, 5 + 10 * index, 110 by 10
inline constexpr DialogRect fullscreenBox{40, 75, 50, 10};
inline constexpr DialogRect startButton{10, 90, 50, 15};
inline constexpr DialogRect quitButton{70, 90, 50, 15};
}  // namespace launcherLayout

// Pixels per dialog unit, horizontally and vertically.
struct DialogScale {
    double x = 1.0;
    double y = 1.0;
    DialogRect toPixels(const DialogRect& r) const;
};

// The scale for a font whose average character is `charWidth` by `lineHeight` pixels: a quarter of the
// character width and an eighth of its height, as dialog units are defined, widened where a text (measured
// in pixels by `textWidth`) would not fit its box, and heightened where a box would be lower than a line.
// `checkMarkWidth` is the room the check box's mark takes left of its text.
DialogScale launcherScale(double charWidth, double lineHeight, double checkMarkWidth,
                          const std::function<double(const std::string&)>& textWidth);

// Top-left corner that centres a w by h window on the screen rectangle; halves are truncated toward zero.
void centredOrigin(const DialogRect& screen, int w, int h, int& left, int& top);

// The dialog's answers while it is open, and what each event does to them.
class LauncherModel {
public:
    // `initial.fullscreen` sets the check box; the stored start is false until "Demo".
    explicit LauncherModel(const LauncherChoice& initial = LauncherChoice{});

    enum class Cursor { Arrow, Hand };

    // The link line under a point (dialog units), if any.
    std::optional<int> linkLineAt(double x, double y) const;
    // The mouse cursor to show over a point: the hand over the two addresses, the arrow elsewhere.
    Cursor cursorAt(double x, double y) const;
    // A left button press: the address to open when the press is on a link line. The dialog stays open.
    std::optional<std::string> press(double x, double y) const;

    void toggleFullscreen();
    void start();  // "Demo" or Enter
    void quit();   // "Die", Escape, or a request to close the dialog

    bool isOpen() const { return open; }
    bool fullscreenMarked() const { return choice.fullscreen; }
    const LauncherChoice& answers() const { return choice; }

private:
    LauncherChoice choice;
    bool open = true;
};
