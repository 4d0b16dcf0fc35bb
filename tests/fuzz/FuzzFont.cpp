// Fuzz target: the font file. Loads the bytes as a font, then measures and draws a few texts through
// NullGraphics, and checks that draw lays the text out exactly as the layout walk does.
//
// The texts are fixed ones plus the file's final line, which loading never interprets, so the fuzzer chooses
// a text of its own without changing what the font holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "NullGraphics.h"
#include "toolkit/utils/ofLog.h"
#include "type/VectorFont.h"

namespace {

std::vector<std::string> logLines;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_font: %s\n", what);
    std::abort();
}

std::string everyByte() {
    std::string bytes;
    for (int c = 1; c < 256; ++c) bytes.push_back(static_cast<char>(c));
    return bytes;
}

bool sameFloat(float a, float b) { return a == b || (a != a && b != b); }

void exercise(const VectorFont& font, std::string_view text) {
    const ofVec3f extent = font.measure(text);
    // The zero-terminated form stops at the first zero byte, as the view form does.
    const std::string terminated(text);
    const ofVec3f fromC = font.measure(terminated.c_str());
    if (!sameFloat(extent.x, fromC.x) || !sameFloat(extent.y, fromC.y) || extent.z != 0)
        fail("measure of a text and of its zero-terminated copy differ");

    nullGraphicsReset();
    font.draw(text);
    if (nullGraphics().matrixDepth != 0) fail("draw left the transform stack unbalanced");
    size_t strokesWithLines = 0;
    font.layout(text, [&](const VectorFont::Glyph& glyph, float, float) {
        for (const VectorFont::Stroke& stroke : glyph.strokes)
            if (stroke.size() >= 2) ++strokesWithLines;
    });
    if (nullGraphics().polylines != strokesWithLines) fail("draw and layout disagree on the strokes drawn");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ofSetLogLevel(OF_LOG_VERBOSE);
    ofSetLogCapture(&logLines);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const VectorFont font = VectorFont::fromBytes(bytes, "fuzz.vec");
    if (!font.glyph(' ') || !font.glyph('~')) fail("the space or the tilde is missing after loading");

    static const std::string allBytes = everyByte();
    const size_t lastBreak = bytes.find_last_of("\r\n");
    const std::string_view finalLine =
        lastBreak == std::string::npos ? std::string_view(bytes) : std::string_view(bytes).substr(lastBreak + 1);
    const std::string_view texts[] = {"", "A", "~~Hi|there\nX", "||\n|", allBytes, finalLine};
    for (std::string_view text : texts) exercise(font, text);
    logLines.clear();
    return 0;
}
