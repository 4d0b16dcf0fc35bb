// File signatures on Windows: the volume serial number and file index stand for device and inode, the last
// write time for the content's change and the change time of the file's basic information for the entry's.
// Windows times count 100 ns from 1601; they are turned into nanoseconds since 1970.
#include <windows.h>

#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofFileSignature.h"

namespace {
constexpr long long epochDifference100Ns = 116444736000000000LL;  // 1601-01-01 to 1970-01-01

long long nanoseconds(long long windowsTime) { return (windowsTime - epochDifference100Ns) * 100; }
long long nanoseconds(const FILETIME& time) {
    return nanoseconds(static_cast<long long>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
                                              time.dwLowDateTime));
}
}  // namespace

ofFileSignature ofGetFileSignature(const std::string& path) {
    const std::wstring name = ofPathFromUtf8(path).wstring();
    if (name.empty()) return {};
    // Attributes only, shared every way, so that an editor writing the file at the same moment is not hindered;
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be looked at too.
    HANDLE file = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    FILE_BASIC_INFO basic{};
    const bool basicKnown = GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) != 0;
    CloseHandle(file);
    if (!known) return {};
    ofFileSignature signature;
    signature.exists = true;
    signature.device = information.dwVolumeSerialNumber;
    signature.inode = (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    signature.size = static_cast<long long>((static_cast<unsigned long long>(information.nFileSizeHigh) << 32) |
                                            information.nFileSizeLow);
    signature.modifiedNs = nanoseconds(information.ftLastWriteTime);
    signature.changedNs = basicKnown ? nanoseconds(basic.ChangeTime.QuadPart) : signature.modifiedNs;
    return signature;
}
