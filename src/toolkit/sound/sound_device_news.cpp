/*
 * Formats device events as log lines through ofLog, with one flag as its only state.
 */
#include "toolkit/sound/sound_device_news.h"

#include "toolkit/utils/ofLog.h"

// The flag ignores `device`: after the first call, a different device's name is not logged either.
void logDeviceNeverStartedOnce(const char* device) {
    static bool told = false;
    if (told) return;
    told = true;
    ofLog(OF_LOG_NOTICE, "ofSoundPlayer: the sound device (%s) played nothing in a second; the show plays without sound",
          device);
}

void logDeviceStalled(const char* device) {
    ofLog(OF_LOG_NOTICE, "ofSoundPlayer: the sound device (%s) stopped taking sound; the show runs on without it",
          device);
}

// Dividing by 1000.0 keeps the milliseconds: 83456 prints as 83.456.
void logDeviceReturned(const char* device, long long rejoinedMS) {
    ofLog(OF_LOG_NOTICE, "ofSoundPlayer: the sound device (%s) plays again; the music rejoins the show at %.3f s",
          device, double(rejoinedMS) / 1000.0);
}
