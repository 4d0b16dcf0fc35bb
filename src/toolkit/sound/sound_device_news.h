// The lines a sound device's clock logs about its device, in the same words on every platform (SDL's device on
// the desktop, Web Audio in the browser), so that a log reads the same wherever the show ran. `device` names the
// device as the line shows it: SDL's driver ("pulseaudio", "disk"), "Web Audio". All at notice level.
#pragma once

// The device has played nothing a second after play: the show plays on the silent clock. Told once per process.
void logDeviceNeverStartedOnce(const char* device);
// The device stopped taking sound while it played: the show runs on in real time without it.
void logDeviceStalled(const char* device);
// The device plays again: the music rejoins the show at `rejoinedMS`.
void logDeviceReturned(const char* device, long long rejoinedMS);
