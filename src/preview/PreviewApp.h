// PreviewApp: the production's testApp in the author preview. The same set-up, the same scene pass and chain, the
// same music; on top of them the preview's clock and keys (PreviewClock, PreviewControls), the reload of the show
// when one of its files is saved (FileWatcher, ShowLoader), the overlay (PreviewOverlay) and the timeline strip
// with its mouse (Timeline, TimelineDrawing), both drawn after the chain in the window's pixels. The strip's layout
// is made at each load that goes on screen; a rejected save leaves it as it was, marked stale. A retime dragged on
// the strip is written into config.xml (ScriptWriteBack) and loaded at once, as a save would be; Ctrl+Z and
// Ctrl+Shift+Z undo and redo such writes. Every message names the show's files as paths from the folder the
// preview was started in, as lumaret-check started there names them.
//
// The script time follows the music position while playing, as in the production; a seek moves the music with
// it. Every scene object is drawn from the script time alone, so a seek shows the production's picture at that
// time; only the jitter of a shake differs, because its random numbers follow from the frames drawn before. While
// paused, the generator is set back before every frame, so a paused frame holds still, shake included.
#pragma once

#include <chrono>
#include <optional>

#include "app/testApp.h"
#include "preview/FileWatcher.h"
#include "preview/MusicFollower.h"
#include "preview/OverlayText.h"
#include "preview/PreviewClock.h"
#include "preview/PreviewOptions.h"
#include "preview/PreviewOverlay.h"
#include "preview/ScriptWriteBack.h"
#include "preview/ShowLoader.h"
#include "preview/Timeline.h"
#include "preview/TimelineDrawing.h"

class PreviewApp : public testApp {
public:
    // `showFolder` names the show's folder (the working directory while the preview runs) as it was named from where
    // the preview was started, for the messages.
    explicit PreviewApp(const PreviewOptions& options, const std::filesystem::path& showFolder = ".");

    void setup() override;
    void update() override;
    void draw() override;
    void keyPressed(int key) override;
    void mouseMoved(int x, int y) override;
    void mouseDragged(int x, int y, int button) override;
    void mousePressed(int x, int y, int button) override;
    void mouseReleased(int x, int y, int button) override;
    void mouseScrolled(int x, int y, float scrollX, float scrollY) override;

    // The same as the keys, for tests and benchmarks.
    void act(PreviewAction action);
    // Goes to `ms` of script time (within the script), music included.
    void seekTo(int ms);
    // Loads the show again now (the R key); the checker runs at the next update.
    LoadOutcome reload();
    // Runs the checker now if a load is waiting for it.
    void checkPendingLoad();

    const PreviewClock& clock() const { return previewClock; }
    const ShowLoader& loader() const { return showLoader; }
    bool overlayShown() const { return overlayVisible; }
    bool stripShown() const { return stripVisible; }
    const Timeline& timeline() const { return strip; }
    // The overlay's lines for the frame about to be drawn.
    std::vector<OverlayLine> overlay() const;

private:
    // Brings the music to the clock: started at its time (once the preview runs), moved after each of its moves,
    // paused as it is.
    void moveMusicToClock();
    void pollFiles();
    void holdRandomWhilePaused();
    void countFrame();
    // Brings the strip to the window and the clock, for a mouse event or a frame.
    void followWithStrip();
    TimelineClockFacts clockFacts() const;
    // Carries out what the strip asks for after a mouse event.
    void apply(const TimelineRequest& request);
    // Writes a retime dragged on the strip into config.xml, and loads the result.
    void writeRetime(const TimelineRetime& retime);
    // Logs what a write did and loads the file it wrote (or the one it found changed on disk).
    void afterWrite(const WriteBackOutcome& outcome);

    PreviewOptions options;
    PreviewClock previewClock;
    MusicFollower musicFollower;
    // Set by the first update, which starts the music: the time the set-up takes is not heard.
    bool running = false;
    FileWatcher watcher;
    ShowLoader showLoader;
    OverlayText overlayText;
    bool overlayVisible = true;
    Timeline strip;
    ScriptWriteBack writeBack;
    TimelineDrawing stripDrawing;
    bool stripVisible = true;
    bool lastLoadShown = false;  // whether the latest load went on screen (its findings then go on the strip)
    bool checkPending = false;
    std::chrono::steady_clock::time_point lastPoll;
    std::chrono::steady_clock::time_point fpsWindowStart;
    int framesInWindow = 0;
    float framesPerSecond = 0;
    std::optional<unsigned int> heldRandomState;
    int heldRandomTimeMS = -1;
};
