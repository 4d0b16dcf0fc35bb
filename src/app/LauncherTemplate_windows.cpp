/*
 * Serialises a dialog description into the byte layout Win32 reads. One function gathers the
 * launcher's texts, rectangles and ids into plain data; another writes that data front to back
 * through a TemplateWriter, first the dialog header and title, then the controls in list order.
 * The writer only appends, so the order of calls is the format itself: a piece left out or swapped
 * shifts everything after it.
 */
#include "app/LauncherTemplate.h"

#include <windows.h>

#include <cstring>

#include "toolkit/utils/win32_utf8.h"

namespace {
// Predefined window classes, named by their atoms in a template.
constexpr WORD buttonClass = 0x0080;
constexpr WORD staticClass = 0x0082;

// Appends the pieces of a template one after another; every piece fits, however long.
class TemplateWriter {
public:
    // Copies the value's raw bytes, so T must be a plain structure or integer whose memory layout
    // is exactly what the template expects.
    template <typename T>
    void put(const T& value) {
        const auto* bytes = reinterpret_cast<const BYTE*>(&value);
        block.insert(block.end(), bytes, bytes + sizeof value);
    }
    // Fixes the width at two bytes; put(0) would deduce int and write four.
    void putWord(WORD value) { put(value); }
    // A UTF-8 text as UTF-16 with its terminator.
    void putText(const std::string& text) {
        // On Windows a wchar_t is one UTF-16 unit, so a character outside the basic plane goes out
        // as its two surrogates.
        for (const wchar_t unit : ofWidenUtf8(text)) putWord(static_cast<WORD>(unit));
        putWord(0);
    }
    // Adds zero to three bytes, counted from the start of the block. The offsets hold in the
    // finished template because that starts on a DWORD boundary too.
    void alignToDword() {
        while (block.size() % 4 != 0) block.push_back(0);
    }
    // Padding comes first so that the division loses nothing: 50 bytes become 52, giving 13 words,
    // whereas 50 / 4 would make room for only 48.
    std::vector<std::uint32_t> words() {
        alignToDword();
        std::vector<std::uint32_t> result(block.size() / 4);
        std::memcpy(result.data(), block.data(), block.size());
        return result;
    }

private:
    std::vector<BYTE> block;
};

void putControl(TemplateWriter& out, const LauncherControl& control) {
    DWORD style = WS_CHILD | WS_VISIBLE;
    WORD windowClass = buttonClass;
    switch (control.kind) {
        case LauncherControl::Kind::Text:
            // Without SS_NOTIFY in the style, a static leaves mouse clicks to the dialog, which
            // the address lines rely on.
            style |= SS_CENTER;
            windowClass = staticClass;
            break;
        // BS_CHECKBOX does not change its own mark on a click; the dialog procedure sets it from
        // the model.
        case LauncherControl::Kind::CheckBox: style |= BS_CHECKBOX; break;
        case LauncherControl::Kind::Button: style |= BS_PUSHBUTTON; break;
    }
    // Each item must start on a DWORD boundary, and texts vary in length. An item with empty text
    // takes 18 + 2 + 2 + 2 + 2 = 26 bytes, so the next one needs 2 bytes of padding.
    out.alignToDword();
    DLGITEMTEMPLATE item{};
    item.style = style;
    item.dwExtendedStyle = 0;
    item.x = static_cast<short>(control.rect.x);
    item.y = static_cast<short>(control.rect.y);
    item.cx = static_cast<short>(control.rect.w);
    item.cy = static_cast<short>(control.rect.h);
    item.id = static_cast<WORD>(control.id);
    out.put(item);
    // Says that the next word is a class atom, not the first character of a class name.
    out.putWord(0xFFFF);
    out.putWord(windowClass);
    out.putText(control.text);
    out.putWord(0);  // no creation data
}
}  // namespace

LauncherDialogContent launcherDialogContent() {
    LauncherDialogContent content;
    content.title = launcherLayout::title;
    content.width = launcherLayout::dialogWidth;
    content.height = launcherLayout::dialogHeight;
    for (int i = 0; i < 6; ++i) {
        const LinkLine& line = linkLines()[static_cast<size_t>(i)];
        content.controls.push_back({LauncherControl::Kind::Text, launcherLayout::textLine(i), line.id, line.text});
    }
    content.controls.push_back({LauncherControl::Kind::CheckBox, launcherLayout::fullscreenBox,
                                launcherFullscreenBoxId, launcherLayout::fullscreenText});
    content.controls.push_back({LauncherControl::Kind::Button, launcherLayout::startButton, IDOK, launcherLayout::startText});
    content.controls.push_back({LauncherControl::Kind::Button, launcherLayout::quitButton, IDCANCEL, launcherLayout::quitText});
    return content;
}

std::vector<std::uint32_t> launcherDialogTemplate(const LauncherDialogContent& content) {
    TemplateWriter out;
    // No control has a tab stop and neither button is the default one.
    DLGTEMPLATE dialog{};
    dialog.style = WS_POPUP | WS_BORDER | DS_SYSMODAL;
    // Must equal the number of items written below, since Windows reads that many; the launcher
    // has 6 + 1 + 2 = 9.
    dialog.cdit = static_cast<WORD>(content.controls.size());
    dialog.x = 0;
    dialog.y = 0;
    dialog.cx = static_cast<short>(content.width);
    dialog.cy = static_cast<short>(content.height);
    out.put(dialog);
    out.putWord(0);  // no menu
    out.putWord(0);  // the default dialog class
    out.putText(content.title);
    for (const LauncherControl& control : content.controls) putControl(out, control);
    return out.words();
}
