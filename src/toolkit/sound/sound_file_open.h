// Inside the sound player: opening a music file, named in UTF-8, for libsndfile to read. On Linux the name
// goes to sf_open as it is (sound_open_posix.cpp); on Windows it is converted to UTF-16 for sf_wchar_open
// (sound_open_windows.cpp), so names outside the system's code page open too. Null when the file cannot be
// opened or has no format libsndfile reads.
#pragma once

#include <sndfile.h>

#include <string>

SNDFILE* openSoundFileForReading(const std::string& path, SF_INFO& info);
