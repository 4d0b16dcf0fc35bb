#include "preview/ShowLoader.h"

#include <algorithm>
#include <chrono>

#include "app/PostProcessing.h"
#include "app/ProcessState.h"
#include "app/ShowContent.h"
#include "app/testApp.h"
#include "check/Finding.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Files are named from the show's folder (the working directory), as the script checker names them.
const std::string configPath = ofToDataPath("config.xml");

bool readable(const std::string& path) {
    ofBuffer file;
    return file.load(path) && file.size() > 0;
}

struct ImageFile {
    std::string filename;
    int line;
};

// What config.xml holds for this purpose: whether it parses, and the image files it names (the tags the library
// reads: with a name and a filename).
struct ConfigFacts {
    bool wellFormed = false;
    LoadProblem parseProblem;
    std::vector<ImageFile> images;
};

ConfigFacts readConfigFactsQuietly() {
    ConfigFacts facts;
    ofxXmlSettings reader;
    facts.wellFormed = reader.loadFile("config.xml");
    if (!facts.wellFormed) {
        facts.parseProblem = readable(configPath)
                                 ? xmlParseProblem(configPath, reader.getErrorLineNumber(), reader.getErrorText())
                                 : LoadProblem{configPath, 0, "could not be read"};
        return facts;
    }
    if (!reader.pushTag("images")) return facts;
    const int count = reader.getNumTags("image");
    for (int i = 0; i < count; ++i) {
        const std::string name = reader.getAttribute("image", "name", std::string(), i);
        const std::string filename = reader.getAttribute("image", "filename", std::string(), i);
        if (!name.empty() && !filename.empty()) facts.images.push_back({filename, reader.getLineNumber("image", i)});
    }
    reader.popTag();
    return facts;
}

// The production's own load reports the same problems of the document once; this reading says nothing.
ConfigFacts readConfigFacts() {
    const ofLogLevel threshold = ofGetLogLevel();
    ofSetLogLevel(OF_LOG_ERROR);
    ConfigFacts facts = readConfigFactsQuietly();
    ofSetLogLevel(threshold);
    return facts;
}

void addProgramProblem(std::vector<LoadProblem>& problems, const ofShader& program) {
    if (program.isLoaded()) return;
    LoadProblem problem = shaderLogProblem(ofToDataPath(program.getFailedFile()), program.getFailureLog());
    // The passes share their vertex file: one broken file is told once.
    if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(problem);
}

// The failures of a load, from what it read.
std::vector<LoadProblem> problemsOfLoad(const ShowContent& load, const ConfigFacts& facts) {
    std::vector<LoadProblem> problems;
    if (!facts.wellFormed) problems.push_back(facts.parseProblem);
    if (!readable(testApp::fontFile)) problems.push_back({testApp::fontFile, 0, "could not be read"});
    for (const ImageFile& image : facts.images) {
        if (!readable(ofToDataPath(image.filename)))
            problems.push_back({configPath, image.line, "image file \"" + image.filename + "\" could not be read"});
    }
    const ofShader* programs[] = {&load.dashedLineShader, &load.addNoiseShader, &load.verticalBlurShader,
                                  &load.horizontalBlurShader, &load.combineShader};
    for (const ofShader* program : programs) addProgramProblem(problems, *program);
    return problems;
}

// The files the production's loaders are about to read, as they look before the reading; config.xml as it
// looked before its facts were read.
std::vector<WatchedFile> filesOfLoad(const ConfigFacts& facts, const ofFileSignature& configAsRead) {
    std::vector<WatchedFile> files = {{configPath, configAsRead}};
    std::vector<std::string> paths = {testApp::fontFile};
    for (const char* shader : shaderFiles::all) paths.push_back(ofToDataPath(shader));
    for (const ImageFile& image : facts.images) paths.push_back(ofToDataPath(image.filename));
    for (const std::string& path : paths) files.push_back({path, ofGetFileSignature(path)});
    return files;
}

bool watches(const std::vector<WatchedFile>& files, const std::string& path) {
    return std::any_of(files.begin(), files.end(), [&](const WatchedFile& file) { return file.path == path; });
}

// Runs the checker with the script clock held aside: it loads a show of its own, which it drops when done, and
// starts from the start-up clock. Its files are named from where the preview was started.
CheckReport runChecker(const std::filesystem::path& showFolder) {
    const ScriptState clock = currentScriptState();
    CheckReport report = checkDataFolder(".");
    restoreScriptState(clock);
    report.showFolder = showFolder;
    for (Finding& finding : report.findings) finding.file = pathFromStart(showFolder, finding.file);
    return report;
}
}  // namespace

std::string pathFromStart(const std::filesystem::path& showFolder, const std::string& file) {
    const std::filesystem::path path(file);
    if (!path.is_relative()) return file;
    return (showFolder / path).lexically_normal().string();
}

ShowLoader::ShowLoader(std::filesystem::path showFolder) : showFolder(std::move(showFolder)) {}

std::string ShowLoader::checkerCannotCheck() const {
    if (report.configFound || !checkedOnce) return {};
    return "error: " + ofNoDataFolderMessage(showFolder, "");
}

double ShowLoader::check() {
    const Clock::time_point start = Clock::now();
    report = runChecker(showFolder);
    checkedOnce = true;
    const double elapsed = millisecondsSince(start);
    if (!report.configFound) {
        ofLog(OF_LOG_NOTICE, "lumaret-preview: checker (%.0f ms): %s", elapsed, checkerCannotCheck().c_str());
        return elapsed;
    }
    const size_t errors = report.count(Severity::Error), warnings = report.count(Severity::Warning);
    if (errors + warnings == 0) {
        ofLog(OF_LOG_NOTICE, "lumaret-preview: checker (%.0f ms): %s", elapsed, checkSummaryLine(report).c_str());
        return elapsed;
    }
    ofLog(OF_LOG_NOTICE, "lumaret-preview: checker (%.0f ms): %zu error%s, %zu warning%s; the first:", elapsed, errors,
          errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
    for (size_t i = 0; i < report.findings.size() && i < 2; ++i)
        ofLog(OF_LOG_NOTICE, "lumaret-preview: %s", formatFinding(report.findings[i]).c_str());
    return elapsed;
}

LoadOutcome ShowLoader::load(testApp& app) {
    LoadOutcome outcome;
    Clock::time_point start = Clock::now();
    const ofFileSignature configAsRead = ofGetFileSignature(configPath);
    const ConfigFacts facts = readConfigFacts();
    std::vector<WatchedFile> files = filesOfLoad(facts, configAsRead);
    std::unique_ptr<ShowContent> fresh = app.readContent();
    const std::string musicName = fresh->settings.audioFilename;
    const std::string musicPath = ofToDataPath(musicName);
    outcome.problems = problemsOfLoad(*fresh, facts);
    for (LoadProblem& problem : outcome.problems) problem.file = shownPath(problem.file);
    outcome.verdict = verdicts.decide(outcome.problems);
    if (outcome.verdict == ReloadVerdict::Show) {
        app.showContent(std::move(fresh));
    } else {
        // Whatever the shown load named is watched too, so that a save of it is seen; this load did not read it.
        files.push_back({musicPath});
        for (const WatchedFile& file : watched)
            if (!watches(files, file.path)) files.push_back({file.path});
    }
    outcome.loadMS = millisecondsSince(start);

    if (outcome.verdict == ReloadVerdict::Show) {
        // What the new show names against the music as it was decoded, and its file as it is now against the file
        // as it was then: a change that came while loads were rejected counts as much as one that came just now.
        const ofFileSignature musicFile = ofGetFileSignature(musicPath);
        if (!musicLoadedOnce || musicName != loadedMusicName || musicFile != loadedMusicFile) {
            start = Clock::now();
            app.loadMusic();
            musicLoadedOnce = true;
            loadedMusicName = musicName;
            loadedMusicPath = musicPath;
            loadedMusicFile = musicFile;
            outcome.musicLoaded = true;
            outcome.musicMS = millisecondsSince(start);
        }
        files.push_back({musicPath, loadedMusicFile});
    }
    watched = std::move(files);

    const double totalMS = outcome.loadMS + outcome.musicMS;
    if (outcome.problems.empty()) {
        ofLog(OF_LOG_NOTICE, "lumaret-preview: loaded in %.0f ms%s", totalMS, outcome.musicLoaded ? " with the music" : "");
    } else {
        ofLog(OF_LOG_WARNING, "lumaret-preview: %s in %.0f ms:",
              outcome.verdict == ReloadVerdict::KeepLast ? "reload failed, the last good show stays" : "load failed",
              totalMS);
        for (const LoadProblem& problem : outcome.problems)
            ofLog(OF_LOG_WARNING, "lumaret-preview: %s", formatProblem(problem).c_str());
    }
    return outcome;
}
