// Benchmark of the map graphics on this machine's renderer: reading the world map file, and drawing a map
// frame (the world map, eight flight arcs through the dashed-line shader, the logo) into a 960 by 720 buffer,
// with the heap allocations of the steady-state frames. Built, not run by CTest. Run from anywhere: it reads
// bin/data.
//
//   bench_map [frames]     (default 200)
#include "toolkit/gl/ofGL.h"

#include <optional>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "map/ImageLibrary.h"
#include "map/Launch.h"
#include "map/MarkerSet.h"
#include "map/VectorImage.h"
#include "map/VesmarLogo.h"
#include "support/AllocationCounter.h"
#include "toolkit/app/ofAppOffscreenWindow.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/gl/ofFbo.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/ColourTable.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Loads the file once and parses it 50 times, so the reported time is the mean of parsing from
// memory, without the disk.
void benchmarkReading() {
    ofBuffer file;
    file.load("data/images/world.vec");
    const int rounds = 50;
    size_t points = 0, paths = 0;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        // Both counts are set afresh in each round, so the printed figures describe one parse and
        // not the sum of 50.
        std::vector<VectorPath> read = parseVectorImage(file.getText());
        paths = read.size();
        points = 0;
        for (const VectorPath& path : read) points += path.size();
    }
    double ms = millisecondsSince(start) / rounds;
    // Bytes per millisecond divided by 1000 are megabytes per second: 2,000,000 bytes in 10 ms
    // give 200 MB/s.
    std::printf("Reading world.vec (%zu bytes): %zu paths, %zu points, %.2f ms (%.1f MB/s)\n", file.size(), paths,
                points, ms, file.size() / ms / 1000);
}

// Builds a one-scene show in memory, draws the same run of frames twice and measures only the
// second. frames must be above zero, since it divides both the times and the result; main sees to
// that.
void benchmarkDrawing(int frames) {
    ofxXmlSettings config;
    config.loadFromString(std::string("<images>"
                                      "<image name=\"world\" filename=\"images/world.vec\"/>"
                                      "<image name=\"logoElement\" filename=\"images/logo_element.vec\"/>"
                                      "</images><markers>") +
                          [] {
                              // The marker tags are spliced in from a file while the string is
                              // being built. The path is relative, so main must have changed the
                              // working directory first.
                              ofBuffer markers;
                              markers.load("data/markers.xml.inc");
                              return markers.getText();
                          }() +
                          "</markers><scene>"
                          "<object type=\"launch\" startMarker=\"NewYork\" endMarker=\"Helsinki\"/>"
                          "<object type=\"launch\" startMarker=\"Tokyo\" endMarker=\"Helsinki\" style=\"crazy\"/>"
                          "<object type=\"launch\" startMarker=\"SaoPaulo\" endMarker=\"Helsinki\"/>"
                          "<object type=\"launch\" startMarker=\"CapeTown\" endMarker=\"Helsinki\" style=\"solid\"/>"
                          "<object type=\"launch\" startMarker=\"Mumbai\" endMarker=\"Helsinki\"/>"
                          "<object type=\"launch\" startMarker=\"LosAngeles\" endMarker=\"Helsinki\"/>"
                          "<object type=\"launch\" startMarker=\"Cairo\" endMarker=\"Helsinki\" style=\"crazy\"/>"
                          "<object type=\"launch\" startMarker=\"Beijing\" endMarker=\"Helsinki\"/>"
                          "<object type=\"vesmarLogo\" posX=\"480\" posY=\"620\" scaleX=\"0.5\" scaleY=\"0.5\"/>"
                          "</scene>");
    ImageLibrary library;
    MarkerSet markers;
    ofShader dashes;
    // The global pointers are aimed at these locals before anything is loaded or drawn through
    // them, and are cleared again at the end of the function.
    imageLibrary = &library;
    markerSet = &markers;
    dashedLineShader = &dashes;
    imageLibrary->load(config);
    markerSet->load(config);
    dashes.load("shaders/dashed_line.vert", "shaders/dashed_line.frag");
    // Enters the scene tag, so that the indices given to load below count the objects inside it.
    config.pushTag("scene");
    std::vector<std::unique_ptr<Launch>> launches;
    // Indices 0 to 7 are the launch objects and 8 is the logo, in the order of the XML above.
    // Adding or moving an object there means changing these numbers too.
    for (int i = 0; i < 8; ++i) {
        launches.push_back(std::make_unique<Launch>());
        launches.back()->load(config, i);
    }
    VesmarLogo logo;
    logo.load(config, 8);

    ofFbo stage;
    stage.allocate(960, 720);
    const VectorImage* world = imageLibrary->find("world");
    // Draws one whole frame at show time t. Blending is turned on after the clear and off before
    // the buffer is released, so each frame starts from the same state.
    auto frame = [&](float t) {
        stage.begin();
        ofClear(0, 0, 0, 0);
        ofEnableBlendMode(OF_BLENDMODE_ADD);
        useColour(1);
        imageLibrary->draw("world");
        for (auto& launch : launches) launch->draw(t);
        logo.draw(t);
        ofDisableBlendMode();
        stage.end();
        // Waits until the renderer has finished. Without it the clock could stop while drawing is
        // still queued, and the time would be too low.
        glFinish();
    };
    // Warm-up over the same times, so that the renderer has built its state variants (the landing discs).
    for (int i = 0; i < frames; ++i) frame(2 + 6.0f * i / frames);
    std::size_t allocations = 0;
    std::optional<AllocationCounter> counter;
    // The counter starts only after the warm-up, so allocations made by the first frames stay out
    // of the figure.
    counter.emplace();
    Clock::time_point start = Clock::now();
    // With 200 frames t goes from 2 in steps of 0.03 and ends at 7.97. The 6.0f keeps the division
    // in floating point.
    for (int i = 0; i < frames; ++i) frame(2 + 6.0f * i / frames);  // through the flights and the landings
    double ms = millisecondsSince(start) / frames;
    // The count is taken and the counter ended before printing, so that printf cannot add to it.
    // The optional is what allows ending it before the function does.
    allocations = counter->count();
    counter.reset();
    // The draw calls shown are the number of paths in the world image, or 0 if it was not found.
    std::printf("Map frame at 960x720 (world map: %zu draw calls; 8 arcs; logo), %d frames, renderer %s\n",
                world ? world->paths.size() : 0, frames, glGetString(GL_RENDERER));
    std::printf("  %8.2f ms/frame, heap allocations over %d frames: %zu\n", ms, frames, allocations);
    // The objects behind these pointers are destroyed on return, so the pointers must not be left
    // aimed at them.
    imageLibrary = nullptr;
    markerSet = nullptr;
    dashedLineShader = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number; the check at the drawing call turns that, or a
    // negative count, into 200.
    const int frames = argc > 1 ? std::atoi(argv[1]) : 200;
    std::filesystem::current_path(LUMARET_BIN_DIR);
    // The window outlives both benchmarks, so the shader and buffer made while drawing are
    // destroyed before it is.
    ofAppOffscreenWindow window;
    ofSetupOpenGL(&window, 960, 720, OF_WINDOW);
    ofSetLogLevel(OF_LOG_WARNING);
    benchmarkReading();
    benchmarkDrawing(frames > 0 ? frames : 200);
    return 0;
}
