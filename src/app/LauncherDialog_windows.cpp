// The start-up dialog on Windows: a modal Win32 dialog built at run time from an in-memory template.
//
// The template has no font of its own, so its units are those of the system font (a quarter of its average
// character width across, an eighth of its height down), the units of launcherLayout. The answers live in a
// LauncherModel while the dialog is open; the dialog procedure reads and changes them through `activeModel`.
#include "app/LauncherDialog.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "toolkit/ofLaunchBrowser.h"

namespace {
LauncherModel* activeModel = nullptr;

constexpr WORD fullscreenBoxId = 20;
constexpr size_t templateBytes = 1024;
constexpr int maxTextUnits = 50;  // per text, the terminator included

// Writes the pieces of a dialog template one after another into a zero-filled block. A piece that would run
// past the block's end is not written, and the template counts as failed.
class TemplateWriter {
public:
    TemplateWriter(BYTE* block, size_t size) : start(block), cursor(block), end(block + size) {}

    bool ok() const { return !overflowed; }

    void putBytes(const void* bytes, size_t count) {
        if (overflowed || count > static_cast<size_t>(end - cursor)) {
            overflowed = true;
            return;
        }
        std::memcpy(cursor, bytes, count);
        cursor += count;
    }
    template <typename T>
    void put(const T& value) {
        putBytes(&value, sizeof value);
    }
    void putWord(WORD value) { put(value); }
    // A text in the program's narrow character set as UTF-16, cut to maxTextUnits with its terminator.
    void putText(const char* text) {
        WCHAR wide[maxTextUnits] = {};
        const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, maxTextUnits);
        if (length == 0) wide[0] = 0;  // too long or unconvertible: an empty text rather than a broken one
        wide[maxTextUnits - 1] = 0;
        const size_t units = std::wcslen(reinterpret_cast<wchar_t*>(wide)) + 1;
        putBytes(wide, units * sizeof(WCHAR));
    }
    void alignToDword() {
        const auto offset = static_cast<size_t>(cursor - start);
        const size_t padding = ((offset + 3) & ~size_t{3}) - offset;
        const BYTE zeros[4] = {};
        putBytes(zeros, padding);
    }

private:
    BYTE* start;
    BYTE* cursor;
    BYTE* end;
    bool overflowed = false;
};

// Predefined window classes, named by their atoms in a template.
constexpr WORD buttonClass = 0x0080;
constexpr WORD staticClass = 0x0082;

void putControl(TemplateWriter& out, DWORD style, const DialogRect& r, WORD id, WORD windowClass, const char* text) {
    out.alignToDword();
    DLGITEMTEMPLATE item{};
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.dwExtendedStyle = 0;
    item.x = static_cast<short>(r.x);
    item.y = static_cast<short>(r.y);
    item.cx = static_cast<short>(r.w);
    item.cy = static_cast<short>(r.h);
    item.id = id;
    out.put(item);
    out.putWord(0xFFFF);
    out.putWord(windowClass);
    out.putText(text);
    out.putWord(0);  // no creation data
}

// Fills the block: the dialog, the six text lines, the check box, then the two buttons. No control has a tab
// stop and neither button is the default one. The text lines come before the buttons, so looking up id 1 or 2
// finds the address line, not the button of the same id.
// False when the texts (settings of the build) do not fit the block.
bool writeTemplate(BYTE* block, size_t size) {
    TemplateWriter out(block, size);
    DLGTEMPLATE dialog{};
    dialog.style = WS_POPUP | WS_BORDER | DS_SYSMODAL;
    dialog.cdit = 9;
    dialog.x = 0;
    dialog.y = 0;
    dialog.cx = launcherLayout::dialogWidth;
    dialog.cy = launcherLayout::dialogHeight;
    out.put(dialog);
    out.putWord(0);  // no menu
    out.putWord(0);  // the default dialog class
    out.putText(launcherLayout::title);
    for (int i = 0; i < 6; ++i) {
        const LinkLine& line = linkLines()[static_cast<size_t>(i)];
        putControl(out, SS_CENTER, launcherLayout::textLine(i), static_cast<WORD>(line.id), staticClass,
                   line.text.c_str());
    }
    putControl(out, BS_CHECKBOX, launcherLayout::fullscreenBox, fullscreenBoxId, buttonClass,
               launcherLayout::fullscreenText);
    putControl(out, BS_PUSHBUTTON, launcherLayout::startButton, IDOK, buttonClass, launcherLayout::startText);
    putControl(out, BS_PUSHBUTTON, launcherLayout::quitButton, IDCANCEL, buttonClass, launcherLayout::quitText);
    return out.ok();
}

void centreOverParent(HWND dialog) {
    HWND parent = GetParent(dialog);
    if (parent == nullptr) parent = GetDesktopWindow();
    RECT parentRect{}, dialogRect{}, room{};
    GetWindowRect(parent, &parentRect);
    GetWindowRect(dialog, &dialogRect);
    CopyRect(&room, &parentRect);
    OffsetRect(&dialogRect, -dialogRect.left, -dialogRect.top);
    int left = 0, top = 0;
    centredOrigin(DialogRect{room.left, room.top, room.right - room.left, room.bottom - room.top}, dialogRect.right,
                  dialogRect.bottom, left, top);
    SetWindowPos(dialog, HWND_TOP, left, top, 0, 0, SWP_NOSIZE);
}

void showFullscreenMark(HWND dialog) {
    const bool marked = activeModel != nullptr && activeModel->fullscreenMarked();
    SendMessageW(GetDlgItem(dialog, fullscreenBoxId), BM_SETCHECK, marked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The address line under the mouse cursor (its row of linkLines), or -1.
int linkLineUnderCursor(HWND dialog) {
    POINT cursor{};
    if (!GetCursorPos(&cursor)) return -1;
    for (int i = 0; i < 6; ++i) {
        const LinkLine& line = linkLines()[static_cast<size_t>(i)];
        if (!line.isLink) continue;
        HWND control = GetDlgItem(dialog, line.id);
        RECT r{};
        if (control != nullptr && GetWindowRect(control, &r) && PtInRect(&r, cursor)) return i;
    }
    return -1;
}

void close(HWND dialog, bool start) {
    if (activeModel != nullptr) {
        if (start) activeModel->start();
        else activeModel->quit();
    }
    EndDialog(dialog, start ? IDOK : IDCANCEL);
}

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            centreOverParent(dialog);
            showFullscreenMark(dialog);
            SetForegroundWindow(dialog);
            return TRUE;
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, linkLineUnderCursor(dialog) >= 0 ? IDC_HAND : IDC_ARROW));
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_LBUTTONDOWN: {
            // The text lines are plain statics that let clicks through to the dialog, which hit-tests them here.
            const int line = linkLineUnderCursor(dialog);
            if (line >= 0) ofLaunchBrowser(linkLines()[static_cast<size_t>(line)].text);  // the dialog stays open
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case fullscreenBoxId:
                    if (HIWORD(wParam) == BN_CLICKED && activeModel != nullptr) {
                        activeModel->toggleFullscreen();
                        showFullscreenMark(dialog);
                    }
                    return TRUE;
                case IDOK:  // "Demo" or Enter
                    close(dialog, true);
                    return TRUE;
                case IDCANCEL:  // "Die", Escape, or a request to close
                    close(dialog, false);
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_CTLCOLORSTATIC: {
            // The text lines and the check box: white on black.
            HDC context = reinterpret_cast<HDC>(wParam);
            SetTextColor(context, RGB(255, 255, 255));
            SetBkMode(context, TRANSPARENT);
            return reinterpret_cast<INT_PTR>(GetStockObject(BLACK_BRUSH));
        }
        default:
            return FALSE;
    }
}
}  // namespace

bool openLauncherDisplay() { return true; }

void runLauncher(LauncherChoice& choice) {
    LauncherModel model(choice);
    activeModel = &model;
    // Without the template block, nothing is shown and the answers stay "Die" with the check box as it was.
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, templateBytes);
    if (block != nullptr) {
        auto* bytes = static_cast<BYTE*>(GlobalLock(block));
        if (bytes != nullptr && writeTemplate(bytes, templateBytes)) {
            DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes), nullptr,
                                    &dialogProcedure, 0);
        }
        if (bytes != nullptr) GlobalUnlock(block);
        GlobalFree(block);
    }
    activeModel = nullptr;
    if (model.isOpen()) model.quit();  // the dialog could not be shown
    choice = model.answers();
}
