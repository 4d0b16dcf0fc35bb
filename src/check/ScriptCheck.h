// ScriptCheck: checks one data folder the way lumaret-check does, and writes the report.
//
// `folder` is the folder whose data/ the production would read (its working directory). The check changes the
// working directory to it while it runs and back afterwards, loads everything through the production's own
// loaders (no window, no GL) and leaves the process-wide stores filled with what it loaded.
#pragma once

#include <cstdio>
#include <filesystem>
#include <vector>

#include "check/Finding.h"

struct CheckReport {
    bool configFound = false;       // whether folder/data/config.xml exists as a file
    std::vector<Finding> findings;  // sorted by line
};

CheckReport checkDataFolder(const std::filesystem::path& folder);

// 0: nothing found; 1: findings; 2: no data/config.xml.
int checkExitStatus(const CheckReport& report);

// One finding a line ("config.xml:LINE: warning: MESSAGE"), or with `quiet` only their count.
void writeCheckReport(const CheckReport& report, bool quiet, std::FILE* out);
