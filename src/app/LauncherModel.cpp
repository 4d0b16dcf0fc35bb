/*
 * Holds the dialog's geometry and answers without any window. A font's measurements become a
 * scale, toPixels applies that scale to a box, and mouse points come back in dialog units to be
 * tested against the same layout boxes. Cursor shape and clicks share one hit test, so the hand
 * shows just where a press yields an address. The first start or quit closes the model and fixes
 * its answers.
 */
#include "app/LauncherModel.h"

#include <algorithm>
#include <cmath>

// The dates line and the two addresses are settings of the build (CMake cache variables).
#if !defined(LUMARET_EVENT_DATES) || !defined(LUMARET_EVENT_URL) || !defined(LUMARET_GROUP_URL)
#error "LUMARET_EVENT_DATES, LUMARET_EVENT_URL and LUMARET_GROUP_URL come from the build"
#endif

// A row's index here is also its index for launcherLayout::textLine, so a text, its box and its
// click area move together.
const std::array<LinkLine, 6>& linkLines() {
    static const std::array<LinkLine, 6> lines{{
        {"Corvessa 2012", 0, false},
        {LUMARET_EVENT_DATES, 0, false},
        {LUMARET_EVENT_URL, 1, true},
        {"", 0, false},
        {"Lumaret by Vesmar", 0, false},
        {LUMARET_GROUP_URL, 2, true},
    }};
    return lines;
}

DialogRect launcherLayout::textLine(int index) { return DialogRect{10, 5 + 10 * index, 110, 10}; }

DialogRect DialogScale::toPixels(const DialogRect& r) const {
    // Edges are scaled, not sizes, so neighbouring boxes stay flush.
    int left = static_cast<int>(std::lround(r.x * x));
    int top = static_cast<int>(std::lround(r.y * y));
    int right = static_cast<int>(std::lround((r.x + r.w) * x));
    int bottom = static_cast<int>(std::lround((r.y + r.h) * y));
    // At 1.75 pixels per unit a box from 10 to 60 runs from 18 to 105 and is 87 wide, while 50 *
    // 1.75 alone would round to 88.
    return DialogRect{left, top, right - left, bottom - top};
}

DialogScale launcherScale(double charWidth, double lineHeight, double checkMarkWidth,
                          const std::function<double(const std::string&)>& textWidth) {
    DialogScale scale{charWidth / 4.0, lineHeight / 8.0};
    // Room a text needs in its box: the text, plus a little space on either side.
    const double padding = charWidth;
    // The scale can only grow here, so the widest demand wins in any order. With charWidth 8, a
    // 300-pixel text in a 110-unit box needs 308 / 110 = 2.8, which replaces the initial 2.
    auto widen = [&](const DialogRect& box, const std::string& text, double extra) {
        scale.x = std::max(scale.x, (textWidth(text) + padding + extra) / box.w);
    };
    for (int i = 0; i < 6; ++i) widen(launcherLayout::textLine(i), linkLines()[static_cast<size_t>(i)].text, 0);
    widen(launcherLayout::fullscreenBox, launcherLayout::fullscreenText, checkMarkWidth);
    widen(launcherLayout::startButton, launcherLayout::startText, padding);
    widen(launcherLayout::quitButton, launcherLayout::quitText, padding);
    // The lowest boxes (10 units) must hold one line of text.
    scale.y = std::max(scale.y, lineHeight / 10.0);
    return scale;
}

void centredOrigin(const DialogRect& screen, int w, int h, int& left, int& top) {
    left = screen.x + (screen.w - w) / 2;
    top = screen.y + (screen.h - h) / 2;
}

LauncherModel::LauncherModel(const LauncherChoice& initial) : choice{false, initial.fullscreen} {}

std::optional<int> LauncherModel::linkLineAt(double x, double y) const {
    for (int i = 0; i < 6; ++i) {
        if (linkLines()[static_cast<size_t>(i)].isLink && launcherLayout::textLine(i).contains(x, y)) return i;
    }
    return std::nullopt;
}

LauncherModel::Cursor LauncherModel::cursorAt(double x, double y) const {
    return linkLineAt(x, y) ? Cursor::Hand : Cursor::Arrow;
}

std::optional<std::string> LauncherModel::press(double x, double y) const {
    if (auto line = linkLineAt(x, y)) return linkLines()[static_cast<size_t>(*line)].text;
    return std::nullopt;
}

void LauncherModel::toggleFullscreen() {
    if (open) choice.fullscreen = !choice.fullscreen;
}

void LauncherModel::start() {
    // Later closing requests change nothing: quit after start leaves the answer true.
    if (!open) return;
    choice.start = true;
    open = false;
}

void LauncherModel::quit() {
    if (!open) return;
    choice.start = false;
    open = false;
}
