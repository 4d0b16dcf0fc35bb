// lumaret-check [--quiet] [DIR] (or --help, --version): tells the author of a show everything in its data folder that the production
// would silently forgive, errors (the show loses scenes) before warnings. DIR is the show's folder (the one
// holding data/) or its data folder; it defaults to the working directory. Exit status: 0 nothing found,
// 1 warnings only, 2 errors, 3 no data/config.xml (or a command line that cannot be understood).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ProgramInfo.h"
#include "check/ScriptCheck.h"
#include "toolkit/utils/ofDataPath.h"

namespace {
constexpr int cannotCheck = 3;

const char* const usage =
    "usage: lumaret-check [--quiet] [DIR]\n"
    "Checks the show in DIR (the folder holding data/, or the data folder itself; default: the working\n"
    "directory) as the production reads it and prints one finding a line, errors first:\n"
    "  DIR/data/config.xml:LINE: error: MESSAGE      the show loses scenes (it ends early, a scene never\n"
    "                                                plays, or the script is not read at all) or its\n"
    "                                                picture (a shader that does not compile or link)\n"
    "  DIR/data/images/map.vec:LINE: warning: MESSAGE  anything else the production silently forgives\n"
    "A show without findings gets one line: its scenes, its length and its music.\n"
    "  --quiet  print only the number of findings\n"
    "Exit status: 0 nothing found, 1 warnings only, 2 errors, 3 no data/config.xml in DIR or a command\n"
    "line that cannot be understood.\n";

void printUsage(std::FILE* out) { std::fputs(usage, out); }
}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = answerVersionOrHelp({argv + 1, argv + argc}, "lumaret-check", usage, stdout)) return *answered;
    bool quiet = false;
    std::filesystem::path folder = ".";
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--quiet") == 0 || std::strcmp(argument, "-q") == 0) {
            quiet = true;
        } else if (argument[0] == '-' && argument[1] != '\0' && std::strcmp(argument, "--") != 0) {
            std::fprintf(stderr, "lumaret-check: unknown option %s\n", argument);
            printUsage(stderr);
            return cannotCheck;
        } else if (std::strcmp(argument, "--") == 0 && i + 1 < argc && !folderGiven) {
            folder = argv[++i];
            folderGiven = true;
        } else if (!folderGiven) {
            folder = argument;
            folderGiven = true;
        } else {
            std::fprintf(stderr, "lumaret-check: one folder at a time\n");
            printUsage(stderr);
            return cannotCheck;
        }
    }

    // Without a folder named, the working directory's show, else the one beside the program, or else the installed one.
    if (!folderGiven) folder = ofFindShowRoot("").value_or(".");
    const CheckReport report = checkDataFolder(folder);
    if (!report.configFound) {
        std::fprintf(stderr, "lumaret-check: error: %s\n", ofNoDataFolderMessage(folder, "").c_str());
        return checkExitStatus(report);
    }
    writeCheckReport(report, quiet, stdout);
    return checkExitStatus(report);
}
