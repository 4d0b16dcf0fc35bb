// The start-up dialog's template under Windows (Wine here): texts of any length and outside ASCII reach the
// dialog's windows whole, however long the template grows. The dialog is made hidden and read back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "app/LauncherTemplate.h"

namespace {
INT_PTR CALLBACK quietProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The texts of a dialog made from `content`: its title, then its controls in template order.
std::vector<std::wstring> textsOfDialog(const LauncherDialogContent& content) {
    const std::vector<std::uint32_t> dialogTemplate = launcherDialogTemplate(content);
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                             reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()), nullptr,
                                             &quietProcedure, 0);
    std::vector<std::wstring> texts;
    if (dialog == nullptr) return texts;
    texts.push_back(windowText(dialog));
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        texts.push_back(windowText(child));
    DestroyWindow(dialog);
    return texts;
}

std::wstring widenedAscii(const std::string& text) { return std::wstring(text.begin(), text.end()); }
}  // namespace

TEST(LauncherTemplate, TheProductionsTextsReachTheDialog) {
    const LauncherDialogContent content = launcherDialogContent();
    const std::vector<std::wstring> texts = textsOfDialog(content);
    ASSERT_EQ(texts.size(), content.controls.size() + 1) << "Windows error " << GetLastError();
    EXPECT_EQ(texts[0], L"Vesmar Demo Launcher");
    for (size_t i = 0; i < content.controls.size(); ++i) EXPECT_EQ(texts[i + 1], widenedAscii(content.controls[i].text));
}

TEST(LauncherTemplate, LongAndNonAsciiTextsReachTheDialogWhole) {
    // UTF-8 in, UTF-16 out: "Tampere, Suomi – äöå ÄÖÅ € 日本 🎶" (a character outside the basic plane too).
    const std::string utf8 = "Tampere, Suomi \xE2\x80\x93 \xC3\xA4\xC3\xB6\xC3\xA5 \xC3\x84\xC3\x96\xC3\x85 \xE2\x82\xAC "
                             "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB6";
    const std::wstring utf16 = L"Tampere, Suomi \u2013 \u00E4\u00F6\u00E5 \u00C4\u00D6\u00C5 \u20AC \u65E5\u672C \xD83C\xDFB6";
    LauncherDialogContent content = launcherDialogContent();
    content.title = utf8;
    // Six lines of 50 to 300 characters: far past 49 characters each, and the template far past 1024 bytes.
    std::vector<std::wstring> expected = {utf16};
    for (size_t i = 0; i < content.controls.size(); ++i) {
        std::string& text = content.controls[i].text;
        if (i == 1) {
            text = utf8;
            expected.push_back(utf16);
            continue;
        }
        if (i < 6) text = "https://corvessa.example/" + std::string(25 + 55 * i, static_cast<char>('a' + i));
        expected.push_back(widenedAscii(text));
    }
    ASSERT_GT(launcherDialogTemplate(content).size() * 4, 1024u);
    EXPECT_EQ(textsOfDialog(content), expected) << "Windows error " << GetLastError();
}
