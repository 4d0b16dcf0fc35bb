// Benchmark: the script checker on shows made to be large in one way each, to show that its time grows with the
// content and not with its square: many unknown objects (the warnings of both load passes are matched), many
// scenes (gaps are found by one sweep), and one large image file named by many tags (each file is read once).
// Prints figures; asserts nothing.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "check/ScriptCheck.h"
#include "toolkit/utils/ofLog.h"

namespace fs = std::filesystem;

namespace {
const char* header = "<images><image name=\"square\" filename=\"images/square.vec\"/></images>\n"
                     "<markers><marker name=\"Home\" posX=\"100\" posY=\"100\"/></markers>\n";
const char* square = "bs(0,0,0)\nbs(10,0,0)\nbs(10,10,0)\nbs(0,10,0)\n\nend\n";

// A show folder under `root` with the shipped font, a small image and `config` as data/config.xml.
fs::path makeShow(const fs::path& root, const std::string& name, const std::string& config) {
    const fs::path show = root / name;
    fs::create_directories(show / "data" / "images");
    fs::create_directories(show / "data" / "fonts");
    fs::copy_file(fs::path(LUMARET_BIN_DIR) / "data" / "fonts" / "font.vec", show / "data" / "fonts" / "font.vec");
    std::ofstream(show / "data" / "images" / "square.vec") << square;
    std::ofstream(show / "data" / "config.xml") << config;
    return show;
}

void measure(const char* what, int count, const char* unit, const fs::path& show) {
    const auto start = std::chrono::steady_clock::now();
    const CheckReport report = checkDataFolder(show);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-40s %7d %-7s %8.1f ms  %9.2f us each  (%zu findings)\n", what, count, unit, seconds * 1e3,
                seconds * 1e6 / count, report.findings.size());
}

std::string unknownObjects(int count) {
    std::string config = header;
    config += "<scenes><scene startTime=\"0\" length=\"10\">\n<object type=\"image\" image=\"square\" baseMarker=\"Home\"/>\n";
    for (int i = 0; i < count; ++i) config += "<object type=\"obj\"/>\n";
    return config + "</scene></scenes>\n";
}

std::string manyScenes(int count) {
    std::string config = header;
    config += "<scenes>\n";
    // Every other second is left uncovered: half the scenes end in a gap.
    for (int i = 0; i < count; ++i) {
        config += "<scene startTime=\"" + std::to_string(i) + "\" length=\"" + (i % 2 ? "0.5" : "1") +
                  "\"><object type=\"image\" image=\"square\" baseMarker=\"Home\"/></scene>\n";
    }
    return config + "</scenes>\n";
}

std::string imageNamedByTags(int tags) {
    std::string config = "<images>\n";
    for (int i = 0; i < tags; ++i) config += "<image name=\"big" + std::to_string(i) + "\" filename=\"images/big.vec\"/>\n";
    config += "</images>\n<markers><marker name=\"Home\"/></markers>\n"
              "<scenes><scene startTime=\"0\" length=\"10\"><object type=\"image\" image=\"big0\" baseMarker=\"Home\"/>"
              "</scene></scenes>\n";
    return config;
}
}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / ("lumaret-bench-check-" + std::to_string(::getpid()));
    fs::create_directories(root);
    std::vector<std::string> dropped;
    ofSetLogCapture(&dropped);

    for (int count : {15000, 60000, 240000}) {
        measure("unknown objects in one scene", count, "objects",
                makeShow(root, "unknown" + std::to_string(count), unknownObjects(count)));
        dropped.clear();
    }
    for (int count : {2000, 8000, 32000}) {
        measure("scenes, half of them ending in a gap", count, "scenes",
                makeShow(root, "scenes" + std::to_string(count), manyScenes(count)));
        dropped.clear();
    }
    // A file just under the 16 MiB a content file may have, named by 50 and by 200 tags.
    std::string big;
    for (int i = 0; big.size() < (size_t{16} << 20) - 64; ++i) big += "bs(" + std::to_string(i % 900) + ",1,0)\n";
    big += "\nend\n";
    for (int tags : {50, 200}) {
        const fs::path show = makeShow(root, "image" + std::to_string(tags), imageNamedByTags(tags));
        std::ofstream(show / "data" / "images" / "big.vec") << big;
        measure("tags naming one 16 MiB image file", tags, "tags", show);
        dropped.clear();
    }
    ofSetLogCapture(nullptr);
    fs::remove_all(root);
    return 0;
}
