// Fuzz target: the vector image file. Parses the bytes into paths, draws them through NullGraphics, and checks
// the number reading of every "bs(" and "bc(" line against the C library's sscanf, which the format follows
// (support/ScanfReference.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "NullGraphics.h"
#include "map/ScanFloat.h"
#include "map/VectorImage.h"
#include "support/ScanfReference.h"
#include "toolkit/utils/ofFileBuffer.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& line = {}) {
    std::fprintf(stderr, "fuzz_image: %s\n", what);
    if (!line.empty()) std::fprintf(stderr, "line: %.200s\n", line.c_str());
    std::abort();
}

bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b); }

// The pattern's numbers as scanFloatList reads them and as sscanf reads the line up to its first zero byte (and
// its first "nan(", where glibc releases differ).
void compareWithSscanf(const std::string& line) {
    const std::string reference = lineForScanfReference(line);
    const bool single = line.compare(0, 3, "bs(") == 0;
    const bool curve = line.compare(0, 3, "bc(") == 0;
    if (!single && !curve) return;
    const int count = single ? 2 : 6;
    float ours[6] = {0, 0, 0, 0, 0, 0};
    float theirs[6] = {0, 0, 0, 0, 0, 0};
    const int oursRead = scanFloatList(line, single ? "bs(" : "bc(", ours, count);
    int theirsRead = single ? std::sscanf(reference.c_str(), "bs(%f,%f", &theirs[0], &theirs[1])
                            : std::sscanf(reference.c_str(), "bc(%f,%f,%f,%f,%f,%f", &theirs[0], &theirs[1], &theirs[2],
                                          &theirs[3], &theirs[4], &theirs[5]);
    if (theirsRead < 0) theirsRead = 0;  // EOF before the first conversion: no number read
    // Bytes after a zero byte are invisible to sscanf; the reader must stop there too.
    if (oursRead != theirsRead) fail("number count differs from sscanf", line);
    for (int i = 0; i < oursRead; ++i)
        if (!sameFloat(ours[i], theirs[i])) fail("number differs from sscanf", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<VectorPath> paths = parseVectorImage(text);

    // Appending reads the same paths after those already held.
    std::vector<VectorPath> twice = paths;
    appendVectorImagePaths(text, twice);
    if (twice.size() != 2 * paths.size()) fail("appending a file gave other paths than parsing it");

    VectorImage image;
    image.paths = paths;
    nullGraphicsReset();
    image.drawPaths();
    size_t drawable = 0;
    for (const VectorPath& path : paths) {
        if (path.empty()) fail("an empty path was kept");
        if (path.size() >= 2) ++drawable;
    }
    if (nullGraphics().polylines != drawable) fail("drawPaths drew another number of paths");

    ofBuffer lines;
    lines.set(text);
    if (!text.empty()) {
        std::string line = lines.getFirstLine();
        for (;;) {
            compareWithSscanf(line);
            if (lines.isLastLine()) break;
            line = lines.getNextLine();
        }
    }
    return 0;
}
