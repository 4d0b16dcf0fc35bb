// lumaret-capture: runs the production offscreen and writes stills or a frame sequence (see CaptureOptions.h).
#include <cstdio>
#include <string>
#include <vector>

#include "capture/CaptureTool.h"

int main(int argc, char** argv) {
    return runCaptureTool(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
