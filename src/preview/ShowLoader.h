// ShowLoader: (re)loads the show of data/ in the working directory into the running application, runs the script
// checker on it, and keeps the last good show when the new one fails (ReloadDecision).
//
// A load: the production's loaders (testApp::readContent) read the files into a new show beside the one on
// screen; the new show is inspected for the failures that keep the last good show, and then goes on screen whole
// or is dropped whole. The checker
// (lumaret-check's own code) is a step of its own, check, which the preview runs right after every load, one frame
// later, so that the new picture does not wait for it. The music is decoded again when a load goes on screen and
// its name changed, or its file looks different from when it was last decoded (the first load always decodes
// it), however many loads were rejected in between; a music file that cannot be read is no failure: the show
// goes on in silence, as in the production, and the checker reports it. Every load logs one line: what happened, how long
// it took, and for a failure each problem with its file and line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "check/ScriptCheck.h"
#include "preview/FileWatcher.h"
#include "preview/ReloadDecision.h"
#include "toolkit/utils/ofFileSignature.h"

class testApp;

struct LoadOutcome {
    ReloadVerdict verdict = ReloadVerdict::Show;
    std::vector<LoadProblem> problems;
    bool musicLoaded = false;  // the music was decoded anew (playback has to start again)
    double loadMS = 0;         // the production's loaders and the inspection
    double musicMS = 0;        // decoding the music
};

// `file` (named from the show's folder, "data/config.xml") as a path from where the preview was started:
// `showFolder` is the show's folder as it was named there ("bin", "../show", or "." for the working directory).
// Files named from the root stay as they are.
std::string pathFromStart(const std::filesystem::path& showFolder, const std::string& file);

class ShowLoader {
public:
    // The show is the working directory's; `showFolder` is how messages name it (see pathFromStart): every file
    // of a problem or a finding is named as the checker started from there would name it.
    explicit ShowLoader(std::filesystem::path showFolder = ".");

    // `file` as messages name it.
    std::string shownPath(const std::string& file) const { return pathFromStart(showFolder, file); }

    // Loads the show into `app`.
    LoadOutcome load(testApp& app);
    // Runs the checker on the files as they are now (it reads a show of its own; the one on screen and the script
    // clock stay as they are); returns its time in milliseconds.
    double check();

    const ReloadDecision& decision() const { return verdicts; }
    // What the checker found at its latest run.
    const CheckReport& checkReport() const { return report; }
    // What lumaret-check says when it finds no data/config.xml to check ("error: no data/config.xml in bin: ...");
    // empty when the latest run checked the show.
    std::string checkerCannotCheck() const;
    // The files whose change calls for a load: config.xml, the font, the shader files, the image files and the
    // music that the shown load and a failed load after it named, by their paths from the working directory,
    // with how the latest load found each file it read (the music: as it was decoded).
    const std::vector<WatchedFile>& watchedFiles() const { return watched; }
    const std::string& musicPath() const { return loadedMusicPath; }

private:
    std::filesystem::path showFolder;
    ReloadDecision verdicts;
    CheckReport report;
    bool checkedOnce = false;
    std::vector<WatchedFile> watched;
    bool musicLoadedOnce = false;
    std::string loadedMusicName;
    std::string loadedMusicPath;
    ofFileSignature loadedMusicFile;  // the music file as it was when decoded
};
