// The capture tool as a function: parses the command line, runs testApp in the offscreen window on data/ of
// the working directory and writes the requested pictures. Messages go to `errors`, help to `out`.
// Returns the exit status: 0 done, 1 a still not reached or a file not written, 2 wrong options.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

int runCaptureTool(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* errors);
