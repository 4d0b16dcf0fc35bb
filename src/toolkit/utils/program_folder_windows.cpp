// ofProgramFolder on Windows: the file name of the module that started the process, as UTF-16, so a folder
// named in any language is found. Long paths ("\\?\" names beyond MAX_PATH) are read with a growing buffer.
#include <windows.h>

#include <string>

#include "toolkit/utils/ofProgramFolder.h"

std::filesystem::path ofProgramFolder() {
    std::wstring name(MAX_PATH, L'\0');
    // The longest name Windows gives a file; past it the answer cannot be known.
    constexpr size_t longestName = 32768;
    while (name.size() <= longestName) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        // A name that fills the buffer exactly was cut short (the call gives no other sign on every version).
        if (length < name.size()) {
            name.resize(length);
            const std::filesystem::path program(name);
            return program.is_absolute() ? program.parent_path() : std::filesystem::path();
        }
        name.resize(name.size() * 2);
    }
    return {};
}
