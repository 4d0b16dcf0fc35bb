// Opening a music file on Linux: file names are bytes, UTF-8 by convention.
#include "toolkit/sound/sound_file_open.h"

SNDFILE* openSoundFileForReading(const std::string& path, SF_INFO& info) { return sf_open(path.c_str(), SFM_READ, &info); }
