// lumaret-capture: runs the production offscreen and writes stills or a frame sequence (see CaptureOptions.h).
#include <cstdio>
#include <string>
#include <vector>

#include "app/ProgramInfo.h"
#include "capture/CaptureOptions.h"
#include "capture/CaptureTool.h"
#include "toolkit/app/ofAppOffscreenWindow.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto answered = answerVersionOrHelp(arguments, "lumaret-capture", captureUsage(), stdout)) return *answered;
    const int status = runCaptureTool(arguments, stdout, stderr);
    // GL ends here, while the driver is still whole: the window and the app are destroyed during exit().
    ofOffscreenContextEnd();
    return status;
}
