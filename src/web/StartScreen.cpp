#include "web/StartScreen.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "toolkit/utils/ofLaunchBrowser.h"

namespace {
constexpr const char* screenId = "#start";

// The page's text metrics in its start-screen font (CSS pixels).
EM_JS(double, lumaret_text_width, (const char* text), {
    const canvas = globalThis.lumaretMeasure || (globalThis.lumaretMeasure = document.createElement("canvas"));
    const context = canvas.getContext("2d");
    context.font = getComputedStyle(document.getElementById("start")).font;
    return context.measureText(UTF8ToString(text)).width;
});
EM_JS(double, lumaret_line_height, (), {
    const style = getComputedStyle(document.getElementById("start"));
    return parseFloat(style.lineHeight) || parseFloat(style.fontSize) * 1.25;
});

// One box of the screen: an element of `kind` ("line", "link", "box", "button") at x, y, w, h pixels.
EM_JS(void, lumaret_start_box, (const char* kind, const char* text, int x, int y, int w, int h), {
    const element = document.createElement("div");
    element.className = UTF8ToString(kind);
    element.textContent = UTF8ToString(text);
    Object.assign(element.style, {left: x + "px", top: y + "px", width: w + "px", height: h + "px"});
    document.getElementById("start").appendChild(element);
});
EM_JS(void, lumaret_start_frame, (const char* title, int w, int h), {
    const screen = document.getElementById("start");
    screen.textContent = "";
    screen.setAttribute("aria-label", UTF8ToString(title));
    Object.assign(screen.style, {width: w + "px", height: h + "px"});
});
// The screen's visibility, the box's mark and the cursor; the page's state for whoever watches it (tests).
EM_JS(void, lumaret_start_state, (int shown, int marked, int hand), {
    const screen = document.getElementById("start");
    screen.hidden = !shown;
    screen.querySelector(".box").classList.toggle("marked", !!marked);
    screen.style.cursor = hand ? "pointer" : "default";
    if (shown) document.body.dataset.lumaret = "start";
});

StartScreen* shownScreen = nullptr;

EM_BOOL onClick(int, const EmscriptenMouseEvent* event, void*) {
    if (shownScreen) shownScreen->click(event->targetX, event->targetY);
    return EM_TRUE;
}
EM_BOOL onMove(int, const EmscriptenMouseEvent* event, void*) {
    if (shownScreen) shownScreen->move(event->targetX, event->targetY);
    return EM_FALSE;
}
EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (!shownScreen || (std::strcmp(event->key, "Enter") != 0 && std::strcmp(event->key, "Escape") != 0))
        return EM_FALSE;
    shownScreen->key(event->key);
    return EM_TRUE;
}

void listen(bool on) {
    emscripten_set_click_callback(screenId, nullptr, EM_FALSE, on ? &onClick : nullptr);
    emscripten_set_mousemove_callback(screenId, nullptr, EM_FALSE, on ? &onMove : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on ? &onKey : nullptr);
}
}  // namespace

void StartScreen::build() {
    const double charWidth = lumaret_text_width("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 52.0;
    const double lineHeight = lumaret_line_height();
    scale = launcherScale(charWidth, lineHeight, lineHeight, [](const std::string& text) {
        return lumaret_text_width(text.c_str());
    });
    const DialogRect whole = scale.toPixels({0, 0, launcherLayout::dialogWidth, launcherLayout::dialogHeight});
    lumaret_start_frame(launcherLayout::title, whole.w, whole.h);
    auto box = [&](const char* kind, const std::string& text, const DialogRect& units) {
        const DialogRect r = scale.toPixels(units);
        lumaret_start_box(kind, text.c_str(), r.x, r.y, r.w, r.h);
    };
    for (int i = 0; i < 6; ++i) {
        const LinkLine& line = linkLines()[static_cast<size_t>(i)];
        box(line.isLink ? "link" : "line", line.text, launcherLayout::textLine(i));
    }
    box("box", launcherLayout::fullscreenText, launcherLayout::fullscreenBox);
    box("button", launcherLayout::startText, launcherLayout::startButton);
    box("button", launcherLayout::quitText, launcherLayout::quitButton);
    built = true;
}

void StartScreen::show(const LauncherChoice& initial, Handler closed) {
    if (!built) build();
    model.emplace(initial);
    handler = std::move(closed);
    shownScreen = this;
    listen(true);
    lumaret_start_state(1, model->fullscreenMarked(), 0);
}

void StartScreen::click(double x, double y) {
    if (!model) return;
    const double ux = x / scale.x, uy = y / scale.y;
    if (auto address = model->press(ux, uy)) ofLaunchBrowser(*address);
    else if (launcherLayout::startButton.contains(ux, uy)) model->start();
    else if (launcherLayout::quitButton.contains(ux, uy)) model->quit();
    else if (launcherLayout::fullscreenBox.contains(ux, uy)) model->toggleFullscreen();
    if (!model->isOpen()) close();
    else lumaret_start_state(1, model->fullscreenMarked(), model->cursorAt(ux, uy) == LauncherModel::Cursor::Hand);
}

void StartScreen::move(double x, double y) {
    if (!model) return;
    const bool hand = model->cursorAt(x / scale.x, y / scale.y) == LauncherModel::Cursor::Hand;
    lumaret_start_state(1, model->fullscreenMarked(), hand);
}

void StartScreen::key(const char* key) {
    if (!model) return;
    if (std::strcmp(key, "Enter") == 0) model->start();
    else model->quit();
    close();
}

void StartScreen::close() {
    const LauncherChoice answers = model->answers();
    lumaret_start_state(0, answers.fullscreen, 0);
    listen(false);
    shownScreen = nullptr;
    model.reset();
    if (handler) handler(answers);
}
