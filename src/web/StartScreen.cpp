/*
 * Builds the start dialog once as elements of the page, then shows and hides it for each run.
 * Sizes come first: the page measures its own font, the launcher's scale turns dialog units into
 * pixels, and the controls are placed with them. While the dialog is up, browser events reach
 * plain callbacks, which pass them through shownScreen to the methods that drive the model.
 * Closing takes the answers from the model, hides the dialog, stops listening and calls the
 * handler last.
 */
#include "web/StartScreen.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>

namespace {
// The page's text metrics in its start-screen font (CSS pixels).
EM_JS(double, lumaret_text_width, (const char* text), {
    const canvas = globalThis.lumaretMeasure || (globalThis.lumaretMeasure = document.createElement("canvas"));
    const context = canvas.getContext("2d");
    context.font = getComputedStyle(document.getElementById("start")).font;
    return context.measureText(UTF8ToString(text)).width;
});
// A line height of "normal" parses to NaN, which counts as false, so the font size decides: 16px
// gives 20.
EM_JS(double, lumaret_line_height, (), {
    const style = getComputedStyle(document.getElementById("start"));
    return parseFloat(style.lineHeight) || parseFloat(style.fontSize) * 1.25;
});
// The width a check box takes beside its label's text: the box and the gap after it.
EM_JS(double, lumaret_check_mark_width, (), {
    const label = document.createElement("label");
    label.innerHTML = '<input type="checkbox">';
    label.style.cssText = "position:absolute;visibility:hidden;display:flex;gap:0.25em";
    document.getElementById("start").appendChild(label);
    const width = label.getBoundingClientRect().width + parseFloat(getComputedStyle(label).columnGap || "0");
    label.remove();
    return width;
});

// One control of the screen at x, y, w, h pixels: "line" (text), "link" (an address), "box" (the check box and
// its label), "demo" or "die" (the buttons, with that id).
EM_JS(void, lumaret_start_control, (const char* kind, const char* text, int x, int y, int w, int h), {
    const what = UTF8ToString(kind), label = UTF8ToString(text);
    let element;
    if (what === "link") {
        element = document.createElement("a");
        element.href = label;
        element.target = "_blank";
        element.rel = "noopener";
        element.textContent = label;
    } else if (what === "box") {
        element = document.createElement("label");
        const box = document.createElement("input");
        box.type = "checkbox";
        box.id = "fullscreen";
        // The input sits inside its label, so a click on the text ticks the box and also reaches
        // the click callback set on the box.
        element.append(box, label);
        if (!globalThis.lumaretPage.canFillScreen()) {
            box.disabled = true;
            element.classList.add("unavailable");
            element.title = "This page cannot fill the screen here";
        }
    } else if (what === "demo" || what === "die") {
        element = document.createElement("button");
        element.type = "button";
        element.id = what;
        element.textContent = label;
    } else {
        element = document.createElement("div");
        element.textContent = label;
        // An empty line still gets its element, but screen readers pass over it.
        if (!label) element.setAttribute("aria-hidden", "true");
    }
    Object.assign(element.style, {left: x + "px", top: y + "px", width: w + "px", height: h + "px"});
    document.getElementById("start").appendChild(element);
});
// Empties the element, so it has to run before the controls are added.
EM_JS(void, lumaret_start_frame, (const char* title, int w, int h), {
    const screen = document.getElementById("start");
    screen.textContent = "";
    screen.setAttribute("aria-label", UTF8ToString(title));
    Object.assign(screen.style, {width: w + "px", height: h + "px"});
    document.getElementById("front").style.setProperty("--dialog-width", w + "px");
});
// Shows or hides the screen with the box's mark; on showing, the page fits it in.
EM_JS(void, lumaret_start_state, (int shown, int marked), {
    const screen = document.getElementById("start");
    screen.hidden = !shown;
    document.getElementById("fullscreen").checked = !!marked;
    if (!shown) return;
    globalThis.lumaretPage.setState("start");
    globalThis.lumaretPage.fit();
});
// "Demo" takes the focus, as the desktop dialog's Enter is "Demo".
EM_JS(void, lumaret_start_focus, (), { document.getElementById("demo").focus({preventScroll: true}); });
// Whether the element in focus acts on Enter itself (a link or a button), so that Enter is not also "Demo".
EM_JS(int, lumaret_focus_takes_enter, (), {
    const focused = document.activeElement;
    return focused && (focused.tagName === "A" || focused.tagName === "BUTTON") ? 1 : 0;
});

// The screen that the callbacks act on; null while none is shown, and they then do nothing.
StartScreen* shownScreen = nullptr;

EM_BOOL onDemo(int, const EmscriptenMouseEvent*, void*) {
    if (shownScreen) shownScreen->start();
    return EM_FALSE;
}
EM_BOOL onDie(int, const EmscriptenMouseEvent*, void*) {
    if (shownScreen) shownScreen->quit();
    return EM_FALSE;
}
EM_BOOL onBox(int, const EmscriptenMouseEvent*, void*) {
    if (shownScreen) shownScreen->toggleFullscreen();
    // Returning true would cancel the click's default action, and the browser would take the tick
    // back.
    return EM_FALSE;
}
EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    // A held key acts once: its repeats are ignored.
    if (!shownScreen || event->ctrlKey || event->metaKey || event->altKey || event->repeat) return EM_FALSE;
    if (std::strcmp(event->key, "Escape") == 0) {
        if (shownScreen->takesEscape()) shownScreen->quit();
        // Consumed even within the grace time, when it does nothing else.
        return EM_TRUE;
    }
    // With "Die" in focus, Enter must be left to the browser, whose click then arrives at onDie;
    // handling it here would start the show instead.
    if (std::strcmp(event->key, "Enter") == 0 && !lumaret_focus_takes_enter()) {
        shownScreen->start();
        return EM_TRUE;
    }
    return EM_FALSE;
}

// Registers the callbacks, or removes them by passing null. The three selectors need their
// elements in the page, so build comes first.
void listen(bool on) {
    // A click is also what Space and Enter on a button, and Space on the box or a click on its label, come to.
    emscripten_set_click_callback("#demo", nullptr, EM_FALSE, on ? &onDemo : nullptr);
    emscripten_set_click_callback("#die", nullptr, EM_FALSE, on ? &onDie : nullptr);
    emscripten_set_click_callback("#fullscreen", nullptr, EM_FALSE, on ? &onBox : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on ? &onKey : nullptr);
}
}  // namespace

void StartScreen::build() {
    // The average over the 52 letters: a string 364 pixels wide gives 7. The divisor must match
    // the string's length.
    const double charWidth = lumaret_text_width("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 52.0;
    const double lineHeight = lumaret_line_height();
    const DialogScale scale = launcherScale(charWidth, lineHeight, lumaret_check_mark_width(),
                                            [](const std::string& text) { return lumaret_text_width(text.c_str()); });
    const DialogRect whole = scale.toPixels({0, 0, launcherLayout::dialogWidth, launcherLayout::dialogHeight});
    lumaret_start_frame(launcherLayout::title, whole.w, whole.h);
    auto control = [&](const char* kind, const std::string& text, const DialogRect& units) {
        const DialogRect r = scale.toPixels(units);
        lumaret_start_control(kind, text.c_str(), r.x, r.y, r.w, r.h);
    };
    // Tab follows the order of the elements in the page, so the order of these calls is also the
    // keyboard's order.
    for (int i = 0; i < 6; ++i) {
        const LinkLine& line = linkLines()[static_cast<size_t>(i)];
        control(line.isLink ? "link" : "line", line.text, launcherLayout::textLine(i));
    }
    control("box", launcherLayout::fullscreenText, launcherLayout::fullscreenBox);
    control("demo", launcherLayout::startText, launcherLayout::startButton);
    control("die", launcherLayout::quitText, launcherLayout::quitButton);
    built = true;
}

void StartScreen::show(const LauncherChoice& initial, Handler closed, double escapeGraceMS) {
    if (!built) build();
    // With a grace of 1000 at time 5000, Escape counts from 6000 on.
    escapeFromMS = emscripten_get_now() + escapeGraceMS;
    model.emplace(initial);
    handler = std::move(closed);
    shownScreen = this;
    listen(true);
    lumaret_start_state(1, model->fullscreenMarked());
    // Focus comes after the screen is shown, because a hidden element cannot take it.
    lumaret_start_focus();
}

bool StartScreen::takesEscape() const { return emscripten_get_now() >= escapeFromMS; }

void StartScreen::start() {
    // No model means the screen is already closed, so a late press does nothing.
    if (!model) return;
    model->start();
    close();
}

void StartScreen::quit() {
    if (!model) return;
    model->quit();
    close();
}

void StartScreen::toggleFullscreen() {
    if (!model) return;
    model->toggleFullscreen();
    // The browser has already changed the tick by itself; writing the model's mark back keeps the
    // two equal.
    lumaret_start_state(1, model->fullscreenMarked());
}

void StartScreen::close() {
    // Copied out before the model is destroyed below.
    const LauncherChoice answers = model->answers();
    lumaret_start_state(0, answers.fullscreen);
    listen(false);
    shownScreen = nullptr;
    model.reset();
    // By now isShown is false and the callbacks are removed, so the handler finds the screen
    // closed.
    if (handler) handler(answers);
}
