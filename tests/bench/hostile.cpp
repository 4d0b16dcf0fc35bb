// Benchmark: loading scripts of growing size made of bad and many tags, to show that the time per tag stays flat
// (the XML reader walks siblings once per level, not once per lookup). Prints figures; asserts nothing.
#include <chrono>
#include <cstdio>
#include <string>

#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "show/ObjectFactory.h"
#include "timeline/SceneList.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/VectorFont.h"

namespace {

// Calls make with 0 to count - 1 in order and joins the results, so the lambdas below can number
// their tags or ignore the index. A count of 0 gives an empty string.
template <typename Make>
std::string repeated(int count, Make&& make) {
    std::string text;
    for (int i = 0; i < count; ++i) text += make(i);
    return text;
}

// Runs work once and divides the elapsed time by count, so count must be above zero and match what
// work really handles.
template <typename Work>
void measure(const char* what, int count, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-44s %7d tags  %8.1f ms  %6.2f us per tag\n", what, count, seconds * 1e3, seconds * 1e6 / count);
}

}  // namespace

int main() {
    std::vector<std::string> dropped;
    // Log lines are captured in dropped while the cases run, so dropped has to outlive the
    // capture.
    ofSetLogCapture(&dropped);
    for (int count : {1000, 10000, 100000}) {
        ofxXmlSettings reader;
        // The text is built and parsed before measure starts, so the figure covers the loading
        // alone.
        reader.loadFromString("<scenes>" + repeated(count, [](int i) {
            return "<scene startTime=\"" + std::to_string(i) + "\"><object type=\"bogus\"/><object type=\"fade\"/></scene>";
        }) + "</scenes>");
        SceneList list;
        // A tag here is a whole scene: count 1000 loads 1000 scenes holding 2000 objects, and the
        // time is divided by 1000.
        measure("scenes of one unknown and one fade", count, [&] { list.load(reader, createObject); });

        reader.loadFromString("<scenes><scene>" + repeated(count, [](int) {
            return std::string("<object type=\"nothing\"/>");
        }) + "</scene></scenes>");
        measure("unknown objects in one scene", count, [&] { list.load(reader, createObject); });

        reader.loadFromString("<markers>" + repeated(count, [](int) { return std::string("<marker name=\"a\"/>"); }) +
                              "</markers><images>" +
                              repeated(count, [](int) { return std::string("<image filename=\"x\"/>"); }) + "</images>");
        MarkerSet markers;
        ImageLibrary images;
        // Both loads share one timing, hence 2 * count: 1000 markers and 1000 images are divided
        // by 2000.
        measure("duplicate markers and nameless images", 2 * count, [&] {
            markers.load(reader);
            images.load(reader);
        });

        const std::string font = repeated(count, [](int) { return std::string("bad line\n"); }) + "\n";
        measure("bad font lines", count, [&] { VectorFont::fromBytes(font, "bench.vec"); });
        // Emptied after each size, so captured lines do not pile up into the next, larger round.
        dropped.clear();
    }
    ofSetLogCapture(nullptr);
    return 0;
}
