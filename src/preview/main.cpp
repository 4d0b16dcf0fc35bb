// lumaret-preview: the production in a window for the show's author, with seeking, pausing, a loop and a reload
// whenever a file of the show is saved. See PreviewOptions.h for the command line and PreviewApp.h for the rest.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/ProgramInfo.h"
#include "preview/PreviewApp.h"
#include "preview/PreviewOptions.h"
#include "toolkit/app/ofAppGlutWindow.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/utils/ofDataPath.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto answered = answerVersionOrHelp(arguments, "lumaret-preview", previewUsage(), stdout)) return *answered;
    const ParsedPreviewOptions parsed = parsePreviewOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lumaret-preview: %s\n%s", parsed.error.c_str(), previewUsage().c_str());
        return 2;
    }
    if (parsed.helpRequested) {
        std::fputs(previewUsage().c_str(), stdout);
        return 0;
    }
    const PreviewOptions& options = parsed.options;
    // "." is the default: the working directory's show, else the one beside the program, or else the installed one.
    const auto root = ofFindShowRoot(options.folder == "." ? std::filesystem::path() : options.folder);
    std::error_code error;
    if (root) std::filesystem::current_path(*root, error);
    if (!root || error) {
        std::fprintf(stderr, "lumaret-preview: %s\n", ofNoDataFolderMessage(options.folder, "").c_str());
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr, "lumaret-preview: no display to show the preview on (DISPLAY is not set);\n"
                             "lumaret-preview: lumaret-capture renders the show offscreen instead.\n");
        return 1;
    }

    static ofAppGlutWindow window;  // outlives the run, which ends the process from inside
    ofSetupOpenGL(&window, options.width, options.height, OF_WINDOW);
    ofSetWindowTitle("lumaret-preview");
    ofRunApp(std::make_unique<PreviewApp>(options, *root));
    return 0;
}
