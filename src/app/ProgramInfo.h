// What every program tells about itself: its version, on --version, and how to use it, on --help.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The build's version: "1.0.0" for a release, "1.0.0+3.gabc1234" past its tag, "1.0.0~412.gabc1234" before it,
// ".dirty" with uncommitted changes (cmake/ProgramVersion.cmake writes it at build time).
const char* programVersion();

// "lumaret-check 1.0.0": the line --version prints.
std::string programVersionLine(const std::string& program);

// Answers the options every program shares, before its own parsing: --version prints the version line, --help
// (or -h) prints `usage` and the lines of these two options, both to `out`; the exit status (0) then, nothing when the command line holds neither.
// Only the arguments before a "--" count, so a folder named "--help" after it is still a folder.
std::optional<int> answerVersionOrHelp(const std::vector<std::string>& arguments, const std::string& program,
                                       const std::string& usage, std::FILE* out);
