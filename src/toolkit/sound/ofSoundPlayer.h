// ofSoundPlayer: plays the music and tells its position, which is the script clock.
//
// Use: loadSound (the whole file is decoded into memory), setPan, play; then getPositionMS every frame.
// Pan runs from -1 (left) to 1 (right), 0 is the centre. Positions are whole milliseconds.
// A tool that steers the music (the author preview) moves it with setPositionMS and holds it with setPaused.
// Where the position comes from is a process-wide choice (ofSoundSetOutput):
//   - Device: the sound device; with no device, a silent clock that runs in real time from play.
//   - Manual: the position set with ofSoundSetManualPositionMS (the capture tool steps it frame by frame);
//     nothing is heard.
// After the music's last frame the position keeps growing in real time (silence is played), so a script that
// outlasts the music still runs to its end.
// Players that load the same file, unchanged, while another still holds it share its decoded samples: a tool that
// loads the show's music a second time (the script checker inside the author preview) does not decode it again.
// Failure: a file that cannot be loaded logs "ofFmodSoundPlayer: Could not load sound file <path>" at error
// level; play then still starts the clock, so the show runs on in silence.
#pragma once

#include <memory>
#include <string>

enum class ofSoundOutput { Device, Manual };

void ofSoundSetOutput(ofSoundOutput output);
ofSoundOutput ofSoundGetOutput();
void ofSoundSetManualPositionMS(int positionMS);

class ofSoundPlayer {
public:
    ofSoundPlayer();
    ~ofSoundPlayer();
    ofSoundPlayer(const ofSoundPlayer&) = delete;
    ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;

    // Decodes the whole file `fileName` (data-folder rule) into memory. `stream` is accepted and ignored.
    bool loadSound(const std::string& fileName, bool stream = false);
    void unloadSound();
    bool isLoaded() const;

    void setPan(float pan);
    void setVolume(float volume);
    void setLoop(bool loop);

    // Starts playing once from `fromMS` (0: the beginning) and starts the clock there.
    void play(int fromMS = 0);
    void stop();

    // While playing: carries on from `positionMS`, which getPositionMS reports at once (paused or not). Past the end
    // of the music the position keeps counting in silence. Nothing before play, nor on the manual clock.
    void setPositionMS(int positionMS);
    // While playing: holds the sound and the position (true) or carries on from there (false). Play and stop
    // end a pause.
    void setPaused(bool paused);
    bool isPaused() const;

    // Playback position in whole milliseconds; 0 before play.
    int getPositionMS() const;
    // Length of the decoded music in seconds (0 when nothing is loaded).
    double getDurationSeconds() const;
    // Whether the current playback reaches a sound device (false on the silent and manual clocks).
    bool isAudible() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};
