#include "app/LauncherDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <memory>
#include <string>

#include "toolkit/utils/ofLaunchBrowser.h"

namespace {
const Fl_Font textFont = FL_HELVETICA;
const Fl_Fontsize textSize = 14;

// One line of plain text, white on black, centred in its box. Its text is drawn as it is: FLTK's "@" symbol
// codes in label strings do not apply, since an address may contain "@".
class TextLine : public Fl_Widget {
public:
    TextLine(const DialogRect& r, std::string text) : Fl_Widget(r.x, r.y, r.w, r.h), text(std::move(text)) {}

    void draw() override {
        fl_rectf(x(), y(), w(), h(), FL_BLACK);
        fl_color(FL_WHITE);
        fl_font(textFont, textSize);
        fl_draw(text.c_str(), x(), y(), w(), h(), FL_ALIGN_CENTER, nullptr, 0);
    }

private:
    std::string text;
};

class LauncherWindow : public Fl_Window {
public:
    LauncherWindow(LauncherModel& model, const DialogScale& scale)
        : Fl_Window(scale.toPixels({0, 0, launcherLayout::dialogWidth, launcherLayout::dialogHeight}).w,
                    scale.toPixels({0, 0, launcherLayout::dialogWidth, launcherLayout::dialogHeight}).h,
                    launcherLayout::title),
          model(model),
          scale(scale) {
        box(FL_BORDER_BOX);  // a thin border, since there is no title bar
        for (int i = 0; i < 6; ++i) {
            add(new TextLine(scale.toPixels(launcherLayout::textLine(i)), linkLines()[static_cast<size_t>(i)].text));
        }
        DialogRect r = scale.toPixels(launcherLayout::fullscreenBox);
        fullscreenBox = new Fl_Check_Button(r.x, r.y, r.w, r.h, launcherLayout::fullscreenText);
        fullscreenBox->color(FL_BLACK);
        fullscreenBox->labelcolor(FL_WHITE);
        fullscreenBox->box(FL_FLAT_BOX);
        fullscreenBox->value(model.fullscreenMarked());
        fullscreenBox->callback(&LauncherWindow::onToggle, this);
        add(fullscreenBox);
        r = scale.toPixels(launcherLayout::startButton);
        auto* start = new Fl_Button(r.x, r.y, r.w, r.h, launcherLayout::startText);
        start->callback([](Fl_Widget*, void* self) { static_cast<LauncherWindow*>(self)->close(true); }, this);
        add(start);
        r = scale.toPixels(launcherLayout::quitButton);
        auto* quit = new Fl_Button(r.x, r.y, r.w, r.h, launcherLayout::quitText);
        quit->callback([](Fl_Widget*, void* self) { static_cast<LauncherWindow*>(self)->close(false); }, this);
        add(quit);
        // No control takes keyboard focus, so Enter and Escape always reach the dialog itself.
        for (int i = 0; i < children(); ++i) child(i)->visible_focus(0);
        // A request to close the window (or an Escape nobody took) counts as "Die".
        callback([](Fl_Widget*, void* self) { static_cast<LauncherWindow*>(self)->close(false); }, this);
        end();
        clear_border();
        set_modal();
    }

    int handle(int event) override {
        switch (event) {
            case FL_ENTER:
            case FL_MOVE:
                Fl_Window::handle(event);
                updateCursor();
                return 1;
            case FL_LEAVE:
                cursor(FL_CURSOR_DEFAULT);
                return Fl_Window::handle(event);
            case FL_PUSH:
                if (Fl::event_button() == FL_LEFT_MOUSE) {
                    if (auto address = model.press(unitsX(Fl::event_x()), unitsY(Fl::event_y()))) {
                        ofLaunchBrowser(*address);  // the dialog stays open, its answers unchanged
                        return 1;
                    }
                }
                return Fl_Window::handle(event);
            case FL_KEYBOARD:
            case FL_SHORTCUT:
                if (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) {
                    close(true);
                    return 1;
                }
                if (Fl::event_key() == FL_Escape) {
                    close(false);
                    return 1;
                }
                return Fl_Window::handle(event);
            default:
                return Fl_Window::handle(event);
        }
    }

private:
    double unitsX(int px) const { return px / scale.x; }
    double unitsY(int py) const { return py / scale.y; }

    void updateCursor() {
        bool hand = model.cursorAt(unitsX(Fl::event_x()), unitsY(Fl::event_y())) == LauncherModel::Cursor::Hand;
        cursor(hand ? FL_CURSOR_HAND : FL_CURSOR_DEFAULT);
    }

    // The check box does not decide its own mark: the model toggles, and the mark follows the model.
    static void onToggle(Fl_Widget*, void* data) {
        auto* self = static_cast<LauncherWindow*>(data);
        self->model.toggleFullscreen();
        self->fullscreenBox->value(self->model.fullscreenMarked());
    }

    void close(bool start) {
        if (start) model.start();
        else model.quit();
        hide();
    }

    LauncherModel& model;
    DialogScale scale;
    Fl_Check_Button* fullscreenBox = nullptr;
};

// Asks the window manager, if there is one, to keep the dialog above other windows (EWMH).
void keepAbove(Fl_Window& window) {
    Window xid = fl_xid(&window);
    if (!xid) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xid;
    event.xclient.message_type = XInternAtom(fl_display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(fl_display, "_NET_WM_STATE_ABOVE", False));
    event.xclient.data.l[3] = 1;  // from a normal application
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XRaiseWindow(fl_display, xid);
    XFlush(fl_display);
}

DialogScale scaleForFont() {
    fl_font(textFont, textSize);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    double charWidth = fl_width(alphabet) / 52.0;
    double checkMarkWidth = textSize + 8.0;
    return launcherScale(charWidth, fl_height(), checkMarkWidth, [](const std::string& text) {
        fl_font(textFont, textSize);
        return fl_width(text.c_str());
    });
}
}  // namespace

bool openLauncherDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    fl_open_display(display);
    return true;
}

void runLauncher(LauncherChoice& choice) {
    LauncherModel model(choice);
    {
        auto window = std::make_unique<LauncherWindow>(model, scaleForFont());
        DialogRect screen{0, 0, DisplayWidth(fl_display, fl_screen), DisplayHeight(fl_display, fl_screen)};
        int left = 0, top = 0;
        centredOrigin(screen, window->w(), window->h(), left, top);
        window->position(left, top);
        window->show();
        keepAbove(*window);
        while (window->shown() && model.isOpen()) Fl::wait();
        window->hide();
    }
    // The connection stays open: closing it could leave the X server without clients for a moment, and a
    // server that resets then (Xvfb does by default) would refuse the show's window a moment later.
    Fl::flush();
    choice = model.answers();
}
