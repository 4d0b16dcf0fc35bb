// ScriptCheck: checks one show folder the way lumaret-check does, and writes the report. Other programs (a
// preview that checks at every load) call checkDataFolder and read the findings.
//
// `folder` is the show's folder in either form (ofFindDataRoot): the folder holding data/, or data/ itself. The
// check makes the folder holding data/ the working directory while it runs (the production's loaders read
// "data/..." relative to it) and goes back afterwards when it can: a working directory that no longer exists
// cannot be returned to, and the check then leaves the process in the show's folder. It loads everything
// through the production's own loaders (no window, no GL) into a show of its own, which it drops when done: the
// process-wide content names point where they pointed before. Nothing here throws.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "check/Finding.h"

// What the production would play, for the one-line summary of a clean show.
struct ShowSummary {
    size_t scenes = 0;          // scenes the production keeps
    double seconds = 0;         // when the show ends
    std::string musicFile;      // as config.xml names it
    bool musicLoaded = false;
    double musicSeconds = 0;
};

struct CheckReport {
    bool configFound = false;          // whether the folder holds data/config.xml (in either form)
    std::filesystem::path showFolder;  // the folder holding data/, as the caller named it
    // Errors first, then warnings (Finding.h); each file named as the caller would reach it, the show folder in
    // front ("bin/data/config.xml", "bin/data/images/world.vec").
    std::vector<Finding> findings;
    ShowSummary summary;

    size_t count(Severity severity) const;
};

CheckReport checkDataFolder(const std::filesystem::path& folder);

// 0: nothing found; 1: warnings only; 2: errors (the show loses scenes); 3: no data/config.xml.
int checkExitStatus(const CheckReport& report);

// "bin/data/config.xml: 14 scenes, 98 s, music "audio/music.mp3" (98 s): nothing to report".
std::string checkSummaryLine(const CheckReport& report);

// One finding a line ("bin/data/config.xml:12: warning: MESSAGE"), or the summary line when there is none; with
// `quiet` only the number of findings.
void writeCheckReport(const CheckReport& report, bool quiet, std::FILE* out);
