// ofLaunchBrowser on Windows: the shell's "open" verb on the address, in a normally shown window.
#include "toolkit/utils/ofLaunchBrowser.h"

#include <windows.h>
#include <shellapi.h>

#include "toolkit/utils/win32_utf8.h"

bool ofLaunchBrowser(const std::string& address) {
    // The shell may hand the address to a COM-based handler; it asks for COM on the calling thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring wide = ofWidenUtf8(address);
    HINSTANCE result = ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (SUCCEEDED(com)) CoUninitialize();
    // Values above 32 mean success; lower ones are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}
