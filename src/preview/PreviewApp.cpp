/*
 * Runs the show under a preview clock that can pause, seek and loop, and loads it again when its
 * files change. Each update runs the check left over from the last load, polls the files, lets the
 * clock follow the playing music, then brings the music to the clock and copies the clock's time
 * into scriptTime. Keys and mouse gestures change the clock through act and apply, which repeat
 * those last two steps at once. Retimes, undo and redo go through writeBack, and a successful
 * write comes back into the show by the same reload as a save from outside.
 */
#include "preview/PreviewApp.h"

#include <algorithm>
#include <cstdio>

#include "app/ProcessState.h"
#include "check/Finding.h"
#include "preview/StripRetime.h"
#include "preview/TimelineSource.h"
#include "timeline/SceneList.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofRandom.h"
#include "type/VectorFont.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto pollInterval = std::chrono::milliseconds(100);

// Empty while there is no scene list, so the clock can be given its spans after any load.
std::vector<SceneSpan> sceneSpans() {
    std::vector<SceneSpan> spans;
    if (!sceneList) return spans;
    for (const auto& scene : sceneList->scenes) spans.push_back({scene->startTime, scene->length});
    return spans;
}
}  // namespace

// The strip and writeBack are built from showLoader's shown path, so showLoader must be declared
// before both in the class: members are initialised in declaration order.
PreviewApp::PreviewApp(const PreviewOptions& options, const std::filesystem::path& showFolder)
    : options(options),
      showLoader(showFolder),
      strip(showLoader.shownPath(configFile)),
      writeBack(configFile, showLoader.shownPath(configFile)) {}

void PreviewApp::setup() {
    setupFrame();
    // Comes before the loop and the seek so that the clock already has the scenes' spans. No music
    // plays yet, because running is still false.
    reload();
    if (options.loopFromMS && options.loopToMS) previewClock.setLoop(*options.loopFromMS, *options.loopToMS);
    // An explicit start wins, then the loop's start, then 0: with only a loop from 5000 to 9000
    // the show starts at 5000.
    previewClock.seek(options.startMS.value_or(options.loopFromMS.value_or(0)));
    // The reload set scriptTime before the seek, so it is taken again.
    scriptTime = previewClock.scriptTime();
    // Both timers start after the load, which keeps the loading time out of the first frame rate.
    lastPoll = fpsWindowStart = Clock::now();
}

// The one way in for new files: setup, the reload key, the poll and finished writes all come here.
// The strip's script and the text to edit are replaced only when the load is shown.
LoadOutcome PreviewApp::reload() {
    const LoadOutcome outcome = showLoader.load(*this);
    lastLoadShown = outcome.verdict == ReloadVerdict::Show;
    if (lastLoadShown) {
        // The bytes the strip is made from are the ones its retimes edit.
        ofBuffer config;
        config.load(configFile);
        // Must precede setScript, which is built from writeBack.text().
        writeBack.loaded(config.getText());
        strip.setScript(timelineScriptOf(sceneList, writeBack.text(), options.bpm));
    }
    strip.setStale(outcome.verdict == ReloadVerdict::KeepLast);
    // Done after a rejected load too, so that the next save is noticed.
    watcher.watch(showLoader.watchedFiles());
    previewClock.setScript(sceneSpans());
    // New music starts where the show stands.
    if (outcome.musicLoaded) musicFollower.restart();
    moveMusicToClock();
    scriptTime = previewClock.scriptTime();
    // The check waits for the next update instead of lengthening the load.
    checkPending = true;
    return outcome;
}

void PreviewApp::checkPendingLoad() {
    if (!checkPending) return;
    // Several loads between two updates share one check, of the latest state.
    checkPending = false;
    showLoader.check();
    // A rejected save's findings are about files the strip does not show.
    if (lastLoadShown) strip.setFindings(timelineFindingsOf(showLoader.checkReport()));
}

void PreviewApp::pollFiles() {
    const Clock::time_point now = Clock::now();
    if (now - lastPoll < pollInterval) return;
    // Counted from now and not from the last due time, so a slow frame does not bring a burst of
    // polls.
    lastPoll = now;
    // However many files have settled, they make a single reload.
    if (!watcher.poll().empty()) reload();
}

void PreviewApp::update() {
    // Runs before the poll, so a load made by this update is checked in the next one.
    checkPendingLoad();
    pollFiles();
    // From here on moveMusicToClock acts; the first update therefore starts the music.
    running = true;
    // Music decoded anew but not yet started has no position worth following: it would pull the
    // clock away from where the show stands.
    if (musicFollower.started() && !previewClock.isPaused()) {
        switch (previewClock.follow(music.getPositionMS())) {
            case PreviewClock::Step::LoopedBack:
                ofLog(OF_LOG_NOTICE, "lumaret-preview: loop back to %s", clockText(previewClock.timeMS()).c_str());
                break;
            case PreviewClock::Step::StoppedAtEnd:
                ofLog(OF_LOG_NOTICE, "lumaret-preview: the script ends; paused at %s",
                      clockText(previewClock.timeMS()).c_str());
                break;
            case PreviewClock::Step::Followed: break;
        }
    }
    // Carries a loop back or a stop at the end over to the music in the same update.
    moveMusicToClock();
    scriptTime = previewClock.scriptTime();
}

void PreviewApp::moveMusicToClock() {
    // Must come before next(), which counts a move as made. Asked too early, it would use up the
    // Start and the music would never be played.
    if (!running) return;
    switch (musicFollower.next(previewClock.moves())) {
        case MusicFollower::Move::Start: music.play(previewClock.timeMS()); break;
        case MusicFollower::Move::Seek: music.setPositionMS(previewClock.timeMS()); break;
        case MusicFollower::Move::Nothing: break;
    }
    // Comes after the move, so that music started while the clock is paused is paused right away.
    if (music.isPaused() != previewClock.isPaused()) music.setPaused(previewClock.isPaused());
}

// The cases that return leave the clock alone or refresh it through reload; every other action is
// the clock's.
void PreviewApp::act(PreviewAction action) {
    switch (action) {
        case PreviewAction::Quit: ofExit(0); return;
        case PreviewAction::Reload: reload(); return;
        case PreviewAction::ToggleOverlay: overlayVisible = !overlayVisible; return;
        case PreviewAction::ToggleStrip: stripVisible = !stripVisible; return;
        case PreviewAction::Undo: afterWrite(writeBack.undo()); return;
        case PreviewAction::Redo: afterWrite(writeBack.redo()); return;
        default: break;
    }
    previewClock.apply(action);
    moveMusicToClock();
    scriptTime = previewClock.scriptTime();
}

void PreviewApp::seekTo(int ms) {
    previewClock.seek(ms);
    moveMusicToClock();
    // Set at once, so that a draw before the next update already shows the new time.
    scriptTime = previewClock.scriptTime();
}

void PreviewApp::keyPressed(int key) { act(previewActionForKey(key, ofGetKeyModifiers())); }

// Called before the strip handles the mouse or is drawn, because the window and the clock may have
// changed since it was last told.
void PreviewApp::followWithStrip() {
    strip.setWindowSize(ofGetWidth(), ofGetHeight());
    strip.setPlayhead(previewClock.timeMS());
}

TimelineClockFacts PreviewApp::clockFacts() const {
    return {previewClock.timeMS(), previewClock.isPaused(), previewClock.loop()};
}

// Carries out what a gesture asked for; each part is optional. The loop is set before the seek, so
// the seek has the last word on the time.
void PreviewApp::apply(const TimelineRequest& request) {
    if (request.loopMS) {
        previewClock.setLoop(request.loopMS->first, request.loopMS->second);
        // Read back from the clock, so the log shows the loop as it was set and not as it was
        // requested.
        const PreviewLoop& loop = previewClock.loop();
        ofLog(OF_LOG_NOTICE, "lumaret-preview: loop %s - %s", clockText(loop.from()).c_str(), clockText(loop.to()).c_str());
    }
    if (request.paused) previewClock.setPaused(*request.paused);
    if (request.seekMS) previewClock.seek(*request.seekMS);
    if (request.retime) writeRetime(*request.retime);
    moveMusicToClock();
    scriptTime = previewClock.scriptTime();
    strip.setPlayhead(previewClock.timeMS());
    // Plainly, as the checker prints its findings: an editor's list of messages jumps to the line.
    if (!request.sourceLine.empty()) {
        std::printf("%s\n", request.sourceLine.c_str());
        std::fflush(stdout);
    }
}

void PreviewApp::writeRetime(const TimelineRetime& retime) {
    // The strip's script and this text come from the same shown load, so the tag indices in one
    // fit the other.
    const RetimeEdit edit = retimeEdit(strip.layout().script(), retime, writeBack.text());
    if (!edit.error.empty()) {
        const std::string message = showLoader.shownPath(configFile) + ": warning: " + edit.what +
                                    " is not written: " + edit.error + "; reloading it";
        std::printf("%s\n", message.c_str());
        std::fflush(stdout);
        strip.setNotice("not written: " + edit.error);
        // Nothing is written; the files are read again instead of editing a text that does not
        // fit.
        reload();
        return;
    }
    afterWrite(writeBack.edit(edit.element, edit.changes, edit.what));
}

void PreviewApp::afterWrite(const WriteBackOutcome& outcome) {
    // As the strip's clicks are logged: a line an editor's list of messages jumps to.
    std::printf("%s\n", outcome.message.c_str());
    std::fflush(stdout);
    // Tested first: the file on disk is newer than the text held here, so it is loaded and the
    // edit is dropped.
    if (outcome.changedOnDisk) {
        reload();
        strip.setNotice("config.xml changed on disk: reloaded, nothing written");
        return;
    }
    // Loads the written file now instead of waiting for the poll to notice it.
    if (outcome.written) reload();
    else if (!outcome.message.empty()) strip.setNotice(outcome.message);
}

void PreviewApp::mouseMoved(int x, int y) {
    if (!stripVisible) return;
    followWithStrip();
    strip.move(static_cast<float>(x), static_cast<float>(y));
}

void PreviewApp::mouseDragged(int x, int y, int) {
    if (!stripVisible) return;
    followWithStrip();
    const bool shift = (ofGetKeyModifiers() & OF_KEY_MODIFIER_SHIFT) != 0;
    apply(strip.drag(static_cast<float>(x), static_cast<float>(y), clockFacts(), shift));
}

void PreviewApp::mousePressed(int x, int y, int button) {
    if (!stripVisible) return;
    followWithStrip();
    const bool shift = (ofGetKeyModifiers() & OF_KEY_MODIFIER_SHIFT) != 0;
    const bool alt = (ofGetKeyModifiers() & OF_KEY_MODIFIER_ALT) != 0;
    // Steady time, good only for comparing presses with one another and unaffected when the
    // system's time is set.
    const long long nowMS =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    apply(strip.press(static_cast<float>(x), static_cast<float>(y), button, shift, nowMS, clockFacts(), alt));
}

// A release ends a gesture even when T hid the strip during it: a scrub's pause does not stay behind.
void PreviewApp::mouseReleased(int x, int y, int) {
    if (!stripVisible && !strip.dragging()) return;
    followWithStrip();
    const bool shift = (ofGetKeyModifiers() & OF_KEY_MODIFIER_SHIFT) != 0;
    apply(strip.release(static_cast<float>(x), static_cast<float>(y), clockFacts(), shift));
}

void PreviewApp::mouseScrolled(int x, int y, float, float scrollY) {
    if (!stripVisible) return;
    followWithStrip();
    strip.scroll(static_cast<float>(x), static_cast<float>(y), scrollY,
                 (ofGetKeyModifiers() & OF_KEY_MODIFIER_SHIFT) != 0);
}

// Keeps a paused picture still: every frame drawn at one paused time starts from the same random
// state. Must run before the show draws.
void PreviewApp::holdRandomWhilePaused() {
    if (!previewClock.isPaused()) {
        // Forgotten while playing, so that the next pause holds its own state.
        heldRandomState.reset();
        return;
    }
    // Paused at 5000, the first frame stores the state and later ones restore it. A seek to 6000
    // while paused stores a new one for that time.
    if (heldRandomState && heldRandomTimeMS == previewClock.timeMS()) {
        ofSeedRandom(*heldRandomState);
    } else {
        heldRandomState = ofRandomState();
        heldRandomTimeMS = previewClock.timeMS();
    }
}

std::vector<OverlayLine> PreviewApp::overlay() const {
    OverlayFacts facts;
    facts.timeMS = previewClock.timeMS();
    facts.paused = previewClock.isPaused();
    facts.framesPerSecond = framesPerSecond;
    facts.tempo = strip.layout().script().tempo;
    if (sceneList) {
        for (size_t i = 0; i < sceneList->scenes.size(); ++i) {
            const Scene& scene = *sceneList->scenes[i];
            // Tested with scriptTime, the time copied from the clock for the show, and not with
            // timeMS.
            if (scene.isActive(scriptTime)) facts.runningScenes.push_back(sceneLabel(static_cast<int>(i) + 1, scene.name));
        }
    }
    facts.loop = previewClock.loop();
    const CheckReport& report = showLoader.checkReport();
    facts.errorCount = report.count(Severity::Error);
    facts.warningCount = report.count(Severity::Warning);
    // Only the first two findings are spelled out; the counts above cover the whole report.
    for (size_t i = 0; i < report.findings.size() && i < 2; ++i) facts.findings.push_back(formatFinding(report.findings[i]));
    facts.cannotCheck = showLoader.checkerCannotCheck();
    if (stripVisible && strip.hover().what == TimelineHit::What::Finding) facts.hovered = strip.hoverText();
    for (const LoadProblem& problem : showLoader.decision().problems()) facts.failure.push_back(formatProblem(problem));
    // Needs the failures gathered just above: the note makes sense only when a load failed and a
    // good one is still showing.
    facts.keptLastGood = !facts.failure.empty() && showLoader.decision().showingGoodLoad();
    return overlayLines(facts);
}

void PreviewApp::draw() {
    holdRandomWhilePaused();
    // The show goes first, then the overlay, then the strip, each over what was drawn before.
    testApp::draw();
    if (overlayVisible) drawOverlay(overlay(), overlayText, vectorFont, ofGetWidth());
    if (stripVisible) {
        followWithStrip();
        stripDrawing.draw(strip, previewClock.timeMS(), previewClock.loop(), overlayText, vectorFont);
    }
    countFrame();
}

void PreviewApp::countFrame() {
    ++framesInWindow;
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - fpsWindowStart).count();
    // The last rate stands until half a second has gathered: 30 frames in 0.5 s give 60. The
    // division below can therefore never be by zero.
    if (seconds < 0.5) return;
    framesPerSecond = static_cast<float>(framesInWindow / seconds);
    framesInWindow = 0;
    fpsWindowStart = now;
}
