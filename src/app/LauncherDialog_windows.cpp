// The start-up dialog on Windows: a modal Win32 dialog built at run time from an in-memory template.
//
// The template (LauncherTemplate) has no font of its own, so its units are those of the system font (a quarter of
// its average character width across, an eighth of its height down), the units of launcherLayout. The answers
// live in a LauncherModel while the dialog is open; the dialog procedure reads and changes them through
// `activeModel`.
#include "app/LauncherDialog.h"

#include <windows.h>

#include "app/LauncherTemplate.h"
#include "toolkit/utils/ofLaunchBrowser.h"
#include "toolkit/utils/ofLog.h"

namespace {
LauncherModel* activeModel = nullptr;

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
    SendMessageW(GetDlgItem(dialog, launcherFullscreenBoxId), BM_SETCHECK, marked ? BST_CHECKED : BST_UNCHECKED, 0);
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
                case launcherFullscreenBoxId:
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
    const std::vector<std::uint32_t> dialogTemplate = launcherDialogTemplate(launcherDialogContent());
    const INT_PTR ended = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                  reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()), nullptr,
                                                  &dialogProcedure, 0);
    activeModel = nullptr;
    if (ended == -1) {
        ofLog(OF_LOG_ERROR, "the start-up dialog could not be shown (Windows error %lu)",
              static_cast<unsigned long>(GetLastError()));
    }
    // Without the dialog the answers stay "Die", with the check box as it was.
    if (model.isOpen()) model.quit();
    choice = model.answers();
}
