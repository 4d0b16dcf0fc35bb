// UTF-8 text to the UTF-16 that Win32's wide-character calls take. Only the Windows side of the toolkit (and
// the Windows start-up dialog) includes this. Invalid UTF-8 sequences become U+FFFD; nothing fails.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring ofWidenUtf8(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (wideLength <= 0) return {};
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), wideLength);
    return wide;
}
