// Opening a music file on Windows: through the wide-character call, from UTF-8.
#include "toolkit/sound/sound_file_open.h"

#include "toolkit/utils/win32_utf8.h"

SNDFILE* openSoundFileForReading(const std::string& path, SF_INFO& info) {
    return sf_wchar_open(ofWidenUtf8(path).c_str(), SFM_READ, &info);
}
