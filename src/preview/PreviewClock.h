// PreviewClock: the script clock of the author preview and what its keys do to it, as pure logic.
//
// Times are whole milliseconds of script time, the unit of the music position; the picture is drawn at
// ms / 1000 as a 32-bit float, as the production turns the music position into seconds. While playing the clock
// follows the music; paused, it holds. Every move the music must make too (a seek, the loop's jump, the end of
// the script) is counted by moves, which the music's MusicFollower compares with the count it last followed.
//   - Seeks land between 0 and the script's last frame (the last millisecond at which a scene runs).
//   - The end of the script pauses on the last frame it drew there; resuming from that end goes on at the next
//     scene start after it, or at the loop's start, or at 0. A new script that runs on where that end was (a
//     lengthened last scene) makes it an ordinary pause: resuming plays on into the new material.
//   - The loop runs between its two points in either order; it jumps back when playing reaches its later point
//     (a seek past it plays on), and also when the script ends inside it.
//   - Page Up goes to the latest scene start before the current time (half a second before it while playing, so
//     that a second press goes further back); Page Down to the first one after it.
#pragma once

#include <optional>
#include <vector>

#include "preview/PreviewControls.h"

// A scene's window as the script has it: active while start <= t < start + length, in 32-bit floats.
struct SceneSpan {
    float start;
    float length;
};

struct PreviewLoop {
    std::optional<int> in;  // ms, as set by "["
    std::optional<int> out;  // ms, as set by "]"
    bool enabled = false;
    // On, with two different points.
    bool active() const { return enabled && in && out && *in != *out; }
    int from() const { return *in < *out ? *in : *out; }
    int to() const { return *in < *out ? *out : *in; }
};

class PreviewClock {
public:
    static constexpr int framesPerSecond = 60;

    // The script's scenes, after each load. The time stays where the author put it: drawn at the new script's
    // last frame if it ends earlier, and back at that time after a later load that runs there again (until the
    // author moves the time); a pause at the end of the script stays one only while the new script ends there too.
    void setScript(const std::vector<SceneSpan>& scenes);

    int timeMS() const { return time; }
    // The time the author chose, which timeMS holds inside a shorter script.
    int chosenTimeMS() const { return chosenTime; }
    float scriptTime() const { return static_cast<float>(time) / 1000.0f; }
    bool isPaused() const { return paused; }
    const PreviewLoop& loop() const { return loopPoints; }

    // Whether a scene runs at `ms`, as the production's script decides it.
    bool isRunningAt(int ms) const;
    int lastFrameMS() const { return lastFrame; }
    const std::vector<int>& sceneStartsMS() const { return starts; }

    enum class Step { Followed, LoopedBack, StoppedAtEnd };
    // While playing: the music has reached `musicMS`. Says whether the clock followed it, jumped back to the loop's
    // start or stopped at the end of the script (paused: nothing happens, Followed).
    Step follow(int musicMS);

    // A key's action; Reload, ToggleOverlay, ToggleStrip, Quit and None leave the clock alone.
    void apply(PreviewAction action);

    void setPaused(bool pause);
    void seek(int ms);
    // Sets both loop points and turns the loop on.
    void setLoop(int fromMS, int toMS);

    // How many moves of the time the music has had to make as well, since the clock was made.
    unsigned moves() const { return moveCount; }

private:
    // Moves the time as the script makes it move, leaving the author's time alone.
    void moveTo(int ms);
    void resume();
    void stepFrame(int direction);
    void previousScene();
    void nextScene();
    // The first millisecond after `ms` at which no scene runs.
    int firstIdleAfter(int ms) const;

    struct Window {
        int first, last;  // the first and the last millisecond at which a scene runs
    };
    std::vector<SceneSpan> spans;
    std::vector<Window> windows;  // by their first millisecond
    std::vector<int> starts;
    int lastFrame = 0;
    int time = 0;
    int chosenTime = 0;
    bool clamped = false;  // time is chosenTime held inside a script that ends before it
    bool paused = false;
    bool stoppedAtEnd = false;
    int stoppedBeforeMS = 0;  // while stoppedAtEnd: the millisecond without a scene that ended the script
    unsigned moveCount = 0;
    PreviewLoop loopPoints;
};

// The grid of frames at framesPerSecond: frame k at k * 1000 / 60 ms (whole milliseconds), as the capture tool
// lays out its frames. The first grid time after `ms`, and the last one before it (0 at the least).
int nextFrameMS(int ms);
int previousFrameMS(int ms);
