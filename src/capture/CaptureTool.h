// The capture tool as a function: parses the command line, finds the show (--dir, or the working directory),
// prints what lumaret-check finds in it, fails at once on times past the show's end, then runs testApp in the
// offscreen window and writes the requested pictures. The working directory is the same again on return.
// Messages go to `errors`, help to `out`. Returns the exit status: 0 done; 1 a time past the end, a still not
// reached or a file not written; 2 wrong options or no show; 128 + the signal's number after SIGINT,
// SIGTERM or SIGHUP.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

int runCaptureTool(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* errors);
