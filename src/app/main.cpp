// Program entry: the start-up dialog, then the window and the show, which ends the process from inside.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/LauncherDialog.h"
#include "app/ProgramInfo.h"
#include "app/testApp.h"
#include "toolkit/app/ofAppGlutWindow.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofLog.h"

namespace {
const char* const usage =
    "usage: lumaret [--help] [--version] [--scale auto|native|N]\n"
    "Plays the show: a start-up dialog asks \"Demo\" or \"Die\" and \"Fullscreen?\", then the show runs with its music\n"
    "until its end, or until Escape. The show is data/ of the working directory, else data/ beside the program,\n"
    "or else the installed one.\n"
    "  --scale S  the stage's pixels: auto (default: as sharp as the machine keeps smooth), native (the\n"
    "             screen's or the window's own), or N times 960x720, N from 1 to 4\n"
    "Without a display it says so and ends; lumaret-capture renders the show offscreen instead.\n";
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto answered = answerVersionOrHelp(arguments, "lumaret", usage, stdout)) return *answered;
    StageScaleRequest scale;
    // Other arguments are left alone, as they always were (a desktop's launcher may hand some over).
    for (size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        if (arguments[i] != "--scale") continue;
        const auto parsed = i + 1 < arguments.size() ? parseStageScale(arguments[i + 1]) : std::nullopt;
        if (!parsed) {
            std::fprintf(stderr, "lumaret: --scale needs %s\n", stageScaleForms);
            return 2;
        }
        scale = *parsed;
        ++i;
    }
    // The show is read from data/ of the working directory, else from data/ beside the program (an unpacked
    // release started from a file manager or a shortcut), or else from the installed show. Without any the
    // run still goes the usual way (and ends at its first update, status 0), but the reason is said first, before
    // the dialog or the missing display.
    const auto root = ofFindShowRoot("");
    std::error_code entered;
    if (root && *root != std::filesystem::path(".")) std::filesystem::current_path(*root, entered);
    if (!root) {
        std::error_code unknown;
        const std::filesystem::path here = std::filesystem::current_path(unknown);
        ofLog(OF_LOG_ERROR, "%s", ofNoDataFolderMessage(unknown ? std::filesystem::path(".") : here).c_str());
    }
    if (!openLauncherDisplay()) {
        std::fprintf(stderr,
                     "lumaret: no display to show the production on (DISPLAY is not set or cannot be opened).\n"
                     "lumaret: lumaret-capture renders it offscreen instead (run it from bin/; --help lists its options).\n");
        return 0;
    }

    LauncherChoice choice;
    runLauncher(choice);
    if (!choice.start) return 0;

    static ofAppGlutWindow window;  // outlives the run, which ends the process from inside
    ofSetupOpenGL(&window, 960, 720, choice.fullscreen ? OF_FULLSCREEN : OF_WINDOW);
    if (choice.fullscreen) ofHideCursor();
    auto app = std::make_unique<testApp>();
    app->stageScaleRequest = scale;
    ofRunApp(std::move(app));
    return 0;
}
