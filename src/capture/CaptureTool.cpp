#include "capture/CaptureTool.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/ProcessState.h"
#include "app/testApp.h"
#include "capture/CaptureOptions.h"
#include "capture/CaptureSession.h"
#include "capture/CheckSummary.h"
#include "capture/FfmpegVideoSink.h"
#include "capture/FrameGrid.h"
#include "capture/PngSequenceSink.h"
#include "capture/ProgressBar.h"
#include "capture/ShaderGate.h"
#include "capture/ShowEnd.h"
#include "capture/StopSignals.h"
#include "check/ScriptCheck.h"
#include "toolkit/app/ofAppOffscreenWindow.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/sound/ofSoundPlayer.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofLog.h"

namespace {

namespace fs = std::filesystem;

// The video of the captured range, with the music of config.xml cut to the same range. The music goes to the
// encoder only when the production could load it: what it cannot play is not put under the pictures either.
VideoSettings videoSettings(const CaptureOptions& options, const testApp& app, int pass, const std::string& passLog) {
    VideoSettings video;
    video.outputFile = options.videoFile;
    video.fps = options.fps;
    video.encoding = options.encoding;
    video.pass = pass;
    video.passLogPrefix = passLog;
    // Asked once the app is set up: the music is the one its show names.
    video.music = [&app] {
        VideoMusic chosen;
        if (!app.content || app.content->settings.audioFilename.empty()) return chosen;
        chosen.file = ofToDataPath(app.content->settings.audioFilename);
        if (!app.music.isLoaded()) chosen.problem = "could not be loaded as music";
        return chosen;
    };
    // The sound starts with the first frame written: the first frame of the clock (k / fps in whole
    // milliseconds) at or after --from.
    const long long firstMS = firstGridFrameMS(options.fps, options.fromMS.value_or(0));
    video.audioStartSeconds = firstMS / 1000.0;
    if (options.toMS) video.audioSeconds = (*options.toMS - firstMS) / 1000.0 + 1.0 / options.fps;
    return video;
}

// The working directory of the call, restored when it returns (the tool runs inside the show's folder).
class WorkingDirectory {
public:
    WorkingDirectory() { before = fs::current_path(error); }
    ~WorkingDirectory() {
        std::error_code ignored;
        if (!error) fs::current_path(before, ignored);
    }
    // The folder for messages: the absolute path when it can be known.
    fs::path shown() const { return error ? fs::path(".") : before; }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::error_code error;
    fs::path before;
};

// Names of files to write are the user's, from where the tool was started.
void anchorOutputNames(CaptureOptions& options) {
    auto anchor = [](std::string& name) {
        std::error_code error;
        if (!name.empty()) {
            const fs::path absolute = fs::absolute(name, error);
            if (!error) name = absolute.string();
        }
    };
    for (StillRequest& still : options.stills) anchor(still.file);
    anchor(options.framesDirectory);
    anchor(options.videoFile);
}

// A private folder for the two passes' analysis (x264's statistics), removed with everything in it.
class PassLogFolder {
public:
    PassLogFolder() {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/lumaret-passes-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~PassLogFolder() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    PassLogFolder(const PassLogFolder&) = delete;
    PassLogFolder& operator=(const PassLogFolder&) = delete;
    bool made() const { return !path.empty(); }
    std::string prefix() const { return path + "/pass"; }

private:
    std::string path;
};

// One run of the production through the frames of `options`; `pass` and `passLog` as in VideoSettings. Returns
// the tool's exit status.
int captureRun(const CaptureOptions& options, std::optional<double> showEnd, int pass, const std::string& passLog,
               std::chrono::steady_clock::time_point started, std::FILE* errors) {
    // A fresh start, as a new process of the production would have.
    resetProcessState();
    // The music clock is stepped frame by frame; nothing is played.
    ofSoundSetOutput(ofSoundOutput::Manual);
    // One window for the process: it owns the frame buffer that the GL context draws the window into.
    static ofAppOffscreenWindow window;
    ofSetupOpenGL(&window, options.width, options.height, OF_WINDOW);
    // A program that does not load would make every picture flat: nothing is written then.
    if (const std::vector<std::string> failures = shaderFailures(); !failures.empty()) {
        for (const std::string& failure : failures) std::fprintf(errors, "lumaret-capture: %s\n", failure.c_str());
        std::fprintf(errors, "lumaret-capture: the show's shaders do not load, its pictures would come out flat: "
                     "nothing is written\n");
        return 1;
    }

    auto app = std::make_unique<testApp>();
    // The stage drawn at the frame's own 4:3 picture (1440x1080 in a 1920x1080 frame), never chosen by the
    // machine's speed: the same command gives the same frames.
    app->stageScaleRequest.kind = StageScaleRequest::Kind::Native;
    std::unique_ptr<FrameSink> frames;
    if (!options.framesDirectory.empty()) frames = std::make_unique<PngSequenceSink>(options.framesDirectory, errors);
    if (!options.videoFile.empty())
        frames = std::make_unique<FfmpegVideoSink>(videoSettings(options, *app, pass, passLog), errors);
    ProgressBar progress(errors, frames != nullptr && isatty(fileno(errors)) != 0);
    CaptureSession session(options, window, frames.get(), errors, &progress);
    if (showEnd) session.setShowEnd(firstMillisecondAt(*showEnd));
    window.setFrameDriver(&session);
    window.setMaxFrames(-1);

    // From here on a stop signal ends the run between two frames, so the output can be tidied up.
    StopSignals stopSignals;
    // The runner keeps the app, and with it the music the sink asks about, until the next run.
    ofRunApp(std::move(app));
    window.setFrameDriver(nullptr);
    return session.finish(started);
}

}  // namespace

int runCaptureTool(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* errors) {
    const auto started = std::chrono::steady_clock::now();
    ParsedOptions parsed = parseCaptureOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(errors, "lumaret-capture: %s\n%s", parsed.error.c_str(), captureUsage());
        return 2;
    }
    if (parsed.helpRequested) {
        std::fputs(captureUsage(), out);
        return 0;
    }
    CaptureOptions options = parsed.options;

    // The show's folder: the one holding data/, or data/ itself (without --dir, the working directory's, the one
    // beside the program or the installed show); the production reads it as data/ of the working directory.
    WorkingDirectory workingDirectory;
    const fs::path given = options.showFolder.empty() ? fs::path(".") : fs::path(options.showFolder);
    const std::optional<fs::path> root = ofFindShowRoot(options.showFolder);
    if (!root) {
        const fs::path shown = options.showFolder.empty() ? workingDirectory.shown() : given;
        std::fprintf(errors, "lumaret-capture: %s\n", ofNoDataFolderMessage(shown, "--dir").c_str());
        return 2;
    }
    if (*root != fs::path(".")) {
        anchorOutputNames(options);
        std::error_code error;
        fs::current_path(*root, error);
        if (error) {
            std::fprintf(errors, "lumaret-capture: could not enter %s: %s\n", root->string().c_str(),
                         error.message().c_str());
            return 2;
        }
    }
    // What the checker finds, before anything is rendered; it also tells where the show ends. It captures the
    // log while it loads; whoever captured it before gets it back.
    std::vector<std::string>* logCapture = ofGetLogCapture();
    const CheckReport report = checkDataFolder(".");
    ofSetLogCapture(logCapture);
    printCheckSummary(report, errors);
    const std::optional<double> showEnd =
        report.configFound ? std::optional<double>(report.summary.seconds) : std::nullopt;
    const CaptureTimesVerdict verdict = checkCaptureTimes(options, showEnd);
    for (const std::string& line : verdict.errors) std::fprintf(errors, "lumaret-capture: %s\n", line.c_str());
    if (!verdict.errors.empty()) return 1;
    for (const std::string& line : verdict.notices) std::fprintf(errors, "lumaret-capture: %s\n", line.c_str());

    if (!options.encoding.twoPass) return captureRun(options, showEnd, 0, "", started, errors);
    // Two passes over the same frames: the production is deterministic (its clock is the frame number, its random
    // numbers seeded), so the second run draws every frame the first one analysed. Stills are written once.
    PassLogFolder passLog;
    if (!passLog.made()) {
        std::fprintf(errors, "lumaret-capture: could not make a folder for the two passes: %s\n", std::strerror(errno));
        return 1;
    }
    CaptureOptions analysis = options;
    analysis.stills.clear();
    std::fprintf(errors, "lumaret-capture: pass 1 of 2 (analysis)\n");
    const int status = captureRun(analysis, showEnd, 1, passLog.prefix(), started, errors);
    if (status != 0) return status;
    std::fprintf(errors, "lumaret-capture: pass 2 of 2\n");
    return captureRun(options, showEnd, 2, passLog.prefix(), started, errors);
}
