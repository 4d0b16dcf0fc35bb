// lumaret-check [--quiet] [DIR]: tells the author of a show everything in DIR/data that the production would
// silently forgive. DIR defaults to the working directory. Exit status: 0 nothing found, 1 findings, 2 no
// data/config.xml (or a command line that cannot be understood).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "check/ScriptCheck.h"

namespace {
void printUsage(std::FILE* out) {
    std::fputs("usage: lumaret-check [--quiet] [DIR]\n"
               "Checks DIR/data (default: ./data) as the production reads it and prints one finding a line:\n"
               "  config.xml:LINE: warning: MESSAGE\n"
               "  --quiet  print only the number of findings\n"
               "Exit status: 0 nothing found, 1 findings, 2 no data/config.xml.\n",
               out);
}
}  // namespace

int main(int argc, char** argv) {
    bool quiet = false;
    std::filesystem::path folder = ".";
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--quiet") == 0 || std::strcmp(argument, "-q") == 0) {
            quiet = true;
        } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            printUsage(stdout);
            return 0;
        } else if (argument[0] == '-' && argument[1] != '\0' && std::strcmp(argument, "--") != 0) {
            std::fprintf(stderr, "lumaret-check: unknown option %s\n", argument);
            printUsage(stderr);
            return 2;
        } else if (std::strcmp(argument, "--") == 0 && i + 1 < argc && !folderGiven) {
            folder = argv[++i];
            folderGiven = true;
        } else if (!folderGiven) {
            folder = argument;
            folderGiven = true;
        } else {
            std::fprintf(stderr, "lumaret-check: one folder at a time\n");
            printUsage(stderr);
            return 2;
        }
    }

    const CheckReport report = checkDataFolder(folder);
    if (!report.configFound) {
        std::fprintf(stderr, "lumaret-check: %s has no data/config.xml\n", folder.string().c_str());
        return checkExitStatus(report);
    }
    writeCheckReport(report, quiet, stdout);
    return checkExitStatus(report);
}
