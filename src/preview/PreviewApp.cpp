#include "preview/PreviewApp.h"

#include <algorithm>

#include "app/ProcessState.h"
#include "check/Finding.h"
#include "timeline/SceneList.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofRandom.h"
#include "type/VectorFont.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto pollInterval = std::chrono::milliseconds(100);

std::vector<SceneSpan> sceneSpans() {
    std::vector<SceneSpan> spans;
    if (!sceneList) return spans;
    for (const auto& scene : sceneList->scenes) spans.push_back({scene->startTime, scene->length});
    return spans;
}
}  // namespace

PreviewApp::PreviewApp(const PreviewOptions& options) : options(options) {}

void PreviewApp::setup() {
    setupFrame();
    reload();
    if (options.loopFromMS && options.loopToMS) previewClock.setLoop(*options.loopFromMS, *options.loopToMS);
    previewClock.seek(options.startMS.value_or(options.loopFromMS.value_or(0)));
    scriptTime = previewClock.scriptTime();
    lastPoll = fpsWindowStart = Clock::now();
}

LoadOutcome PreviewApp::reload() {
    const LoadOutcome outcome = showLoader.load(*this);
    watcher.watch(showLoader.watchedFiles());
    previewClock.setScript(sceneSpans());
    // New music starts where the show stands.
    if (outcome.musicLoaded) musicFollower.restart();
    moveMusicToClock();
    scriptTime = previewClock.scriptTime();
    checkPending = true;
    return outcome;
}

void PreviewApp::checkPendingLoad() {
    if (!checkPending) return;
    checkPending = false;
    showLoader.check();
}

void PreviewApp::pollFiles() {
    const Clock::time_point now = Clock::now();
    if (now - lastPoll < pollInterval) return;
    lastPoll = now;
    if (!watcher.poll().empty()) reload();
}

void PreviewApp::update() {
    checkPendingLoad();
    pollFiles();
    running = true;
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
    moveMusicToClock();
    scriptTime = previewClock.scriptTime();
}

void PreviewApp::moveMusicToClock() {
    if (!running) return;
    switch (musicFollower.next(previewClock.moves())) {
        case MusicFollower::Move::Start: music.play(previewClock.timeMS()); break;
        case MusicFollower::Move::Seek: music.setPositionMS(previewClock.timeMS()); break;
        case MusicFollower::Move::Nothing: break;
    }
    if (music.isPaused() != previewClock.isPaused()) music.setPaused(previewClock.isPaused());
}

void PreviewApp::act(PreviewAction action) {
    switch (action) {
        case PreviewAction::Quit: ofExit(0); return;
        case PreviewAction::Reload: reload(); return;
        case PreviewAction::ToggleOverlay: overlayVisible = !overlayVisible; return;
        default: break;
    }
    previewClock.apply(action);
    moveMusicToClock();
    scriptTime = previewClock.scriptTime();
}

void PreviewApp::seekTo(int ms) {
    previewClock.seek(ms);
    moveMusicToClock();
    scriptTime = previewClock.scriptTime();
}

void PreviewApp::keyPressed(int key) { act(previewActionForKey(key, ofGetKeyModifiers())); }

void PreviewApp::holdRandomWhilePaused() {
    if (!previewClock.isPaused()) {
        heldRandomState.reset();
        return;
    }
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
    facts.bpm = options.bpm;
    if (sceneList) {
        for (size_t i = 0; i < sceneList->scenes.size(); ++i) {
            const Scene& scene = *sceneList->scenes[i];
            if (scene.isActive(scriptTime)) facts.runningScenes.push_back(sceneLabel(static_cast<int>(i) + 1, scene.name));
        }
    }
    facts.loop = previewClock.loop();
    const CheckReport& report = showLoader.checkReport();
    facts.errorCount = report.count(Severity::Error);
    facts.warningCount = report.count(Severity::Warning);
    for (size_t i = 0; i < report.findings.size() && i < 2; ++i) facts.findings.push_back(formatFinding(report.findings[i]));
    for (const LoadProblem& problem : showLoader.decision().problems()) facts.failure.push_back(formatProblem(problem));
    facts.keptLastGood = !facts.failure.empty() && showLoader.decision().showingGoodLoad();
    return overlayLines(facts);
}

void PreviewApp::draw() {
    holdRandomWhilePaused();
    testApp::draw();
    if (overlayVisible) drawOverlay(overlay(), overlayText, vectorFont, ofGetWidth());
    countFrame();
}

void PreviewApp::countFrame() {
    ++framesInWindow;
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - fpsWindowStart).count();
    if (seconds < 0.5) return;
    framesPerSecond = static_cast<float>(framesInWindow / seconds);
    framesInWindow = 0;
    fpsWindowStart = now;
}
