// Program entry: the start-up dialog, then the window and the show, which ends the process from inside.
#include <cstdio>
#include <memory>

#include "app/LauncherDialog.h"
#include "app/testApp.h"
#include "toolkit/ofAppGlutWindow.h"
#include "toolkit/ofAppRunner.h"

int main() {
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
    ofRunApp(std::make_unique<testApp>());
    return 0;
}
