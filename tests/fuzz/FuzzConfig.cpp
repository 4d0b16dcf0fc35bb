// Fuzz target: a whole config.xml through the configuration reader (the XML settings reader, the "images",
// "markers" and "scenes" loaders and the application settings), then the scene pass at a few script times.
//
// The target works in a scratch folder of its own whose data/ holds a tiny image library; the font is a tiny
// one given as bytes. Drawing goes to NullGraphics, which checks every point handed to it and the balance of
// the transform stack.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "NullGraphics.h"
#include "app/Configuration.h"
#include "app/ProcessState.h"
#include "app/ShowContent.h"
#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "timeline/FrameEffects.h"
#include "timeline/SceneList.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofRandom.h"
#include "type/VectorFont.h"

namespace {

// A few glyphs, the line-break bytes among them, in a cell that is not square.
const char tinyFont[] =
    "## tiny font for the configuration fuzz target\n"
    "size,6,9\n"
    "spacing,2,3\n"
    "A,0,0,3,9,6,0\n"
    "A,1,4,5,4\n"
    "B,0,0,0,9,5,7,0,5,5,2,0,0\n"
    "o,1,1,5,1,5,5,1,5,1,1\n"
    ".,3,0,3,1\n"
    "\n";

// A square of two paths and a one-path triangle, under the names that the shipped script and the seeds use.
const char tinySquare[] = "bs(0,0,0)\nbs(10,0,0)\nbc(0,0,10,10,0,0,0)\nbs(0,10,0)\n\nbs(2,2,0)\nbs(3,3,0)\n\n";
const char tinyTriangle[] = "bs(0,0,0)\nbs(20,0,0)\nbs(10,17,0)\n\n";

std::filesystem::path scratch;
std::vector<std::string> logLines;
ShowContent show;

void writeFile(const std::filesystem::path& path, const char* data, size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

void removeScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_config: %s\n", what);
    std::abort();
}

// Script times to draw: a few fixed ones, including the awkward ones, and the start, middle and last instant
// of the first scenes.
std::vector<float> scriptTimes(const SceneList& list) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> times = {-1.0f, 0.0f, 0.5f, 1.25f, 3.0f, 10.0f, 42.5f, 1e6f, -inf, inf,
                                std::numeric_limits<float>::quiet_NaN()};
    constexpr size_t scenesSampled = 8;
    for (size_t i = 0; i < list.scenes.size() && i < scenesSampled; ++i) {
        const Scene& scene = *list.scenes[i];
        const float end = scene.startTime + scene.length;
        times.push_back(scene.startTime);
        times.push_back(scene.startTime + 0.5f * scene.length);
        times.push_back(std::nextafter(end, -inf));
    }
    return times;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory where there is such a folder: the configuration file is written again for every input.
    std::string folder = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    folder += "/lumaret-fuzz-config-XXXXXX";
    if (!mkdtemp(folder.data())) fail("no scratch folder");
    scratch = folder;
    std::atexit(removeScratch);
    writeFile(scratch / "data/images/world.vec", tinySquare, sizeof tinySquare - 1);
    writeFile(scratch / "data/images/logo_element.vec", tinyTriangle, sizeof tinyTriangle - 1);
    writeFile(scratch / "data/images/tiny.vec", tinySquare, sizeof tinySquare - 1);
    if (chdir(folder.c_str()) != 0) fail("cannot enter the scratch folder");

    show.font = std::make_unique<VectorFont>(VectorFont::fromBytes(tinyFont, "data/fonts/font.vec"));
    // Every line is formatted as in the program, then dropped.
    ofSetLogLevel(OF_LOG_VERBOSE);
    ofSetLogCapture(&logLines);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeFile("data/config.xml", reinterpret_cast<const char*>(data), size);
    resetProcessState();
    ofSeedRandom(12345);
    // Every input is a load of its own, into empty stores, as at the program's set-up.
    show.images = std::make_unique<ImageLibrary>();
    show.markers = std::make_unique<MarkerSet>();
    show.scenes = std::make_unique<SceneList>();
    show.settings = ShowSettings{};
    pointNamesAt(&show);
    loadConfiguration(show);

    for (float t : scriptTimes(*sceneList)) {
        frameEffects.flashStrength = 0;
        frameEffects.globalFade = 1;
        nullGraphicsReset();
        sceneList->draw(t);
        if (nullGraphics().matrixDepth != 0) fail("the scene pass left the transform stack unbalanced");
        (void)sceneList->isRunning(t);
    }
    logLines.clear();
    return 0;
}
