/*
 * Scans the arguments for the shared options, prints the answer and leaves exiting to the caller.
 */
#include "app/ProgramInfo.h"

std::string programVersionLine(const std::string& program) { return program + " " + programVersion(); }

std::optional<int> answerVersionOrHelp(const std::vector<std::string>& arguments, const std::string& program,
                                       const std::string& usage, std::FILE* out) {
    // The first match wins, even where another option's value would stand: "--scale --help" prints
    // the help.
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        if (argument == "--version") {
            std::fprintf(out, "%s\n", programVersionLine(program).c_str());
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            // `usage` must bring its own final newline, as none is added before the option lines.
            std::fprintf(out, "%s  --help     print this help and exit\n  --version  print the version and exit\n",
                         usage.c_str());
            return 0;
        }
    }
    return std::nullopt;
}
