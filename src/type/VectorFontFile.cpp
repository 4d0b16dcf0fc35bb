// Reading the font file: plain 8-bit text taken line by line, each line a comment, a metric ("size",
// "spacing") or one stroke of one character. Lines are handled as byte ranges with their lengths, so a
// line may hold any byte, zero included, and nothing past its end is ever looked at.
#include <cfloat>
#include <cmath>
#include <string>

#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofNumberPrefix.h"
#include "type/VectorFont.h"

namespace {

// The line split into its first token and the rest, which holds the values.
struct SplitLine {
    std::string_view token;
    std::string_view values;
};

SplitLine splitFirstToken(std::string_view line) {
    // A leading comma is the only way to name the comma itself: the token then runs from the second
    // character to the first space, which is consumed.
    if (line.front() == ',') {
        const size_t space = line.find(' ', 1);
        if (space == std::string_view::npos) return {line.substr(1), {}};
        return {line.substr(1, space - 1), line.substr(space + 1)};
    }
    const size_t start = line.find_first_not_of(" ,");
    if (start == std::string_view::npos) return {{}, {}};  // only blanks and commas: no token at all
    size_t end = line.find_first_of(" ,", start);
    if (end == std::string_view::npos) return {line.substr(start), {}};
    return {line.substr(start, end - start), line.substr(end + 1)};  // the one delimiter is consumed
}

// Calls take(field) for every comma-separated field of `values`; runs of commas are one separator and
// commas at either end are ignored. Returns the number of fields.
template <typename Take>
int forEachField(std::string_view values, Take&& take) {
    int count = 0;
    size_t pos = 0;
    while (true) {
        pos = values.find_first_not_of(',', pos);
        if (pos == std::string_view::npos) return count;
        size_t end = values.find(',', pos);
        if (end == std::string_view::npos) end = values.size();
        take(values.substr(pos, end - pos));
        ++count;
        pos = end;
    }
}

// A float narrowed from a double without undefined behaviour: beyond the float range it saturates to infinity,
// which is what the hardware's rounding gives.
float toFloat(double value) {
    if (value > FLT_MAX) return INFINITY;
    if (value < -FLT_MAX) return -INFINITY;
    return static_cast<float>(value);
}

// The field's longest decimal number prefix after leading white space; 0 when it holds no number.
float fieldValue(std::string_view field) {
    const std::string bounded(field);  // zero-terminated copy, so the number reader stops at the field's end
    double value = 0;
    if (!ofParseDoublePrefix(bounded.c_str(), value)) return 0;
    return toFloat(value);
}

bool equalsIgnoringCase(std::string_view text, std::string_view keyword) {
    if (text.size() != keyword.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != keyword[i]) return false;
    }
    return true;
}

// The first two values of a metric line; false when there are fewer than two.
bool readMetric(std::string_view values, ofVec3f& metric) {
    float read[2] = {0, 0};
    const int count = forEachField(values, [&, i = 0](std::string_view field) mutable {
        if (i < 2) read[i] = fieldValue(field);
        ++i;
    });
    if (count < 2) return false;
    metric = {read[0], read[1], 0};
    return true;
}

}  // namespace

void VectorFont::load(ofBuffer& file, const std::string& path) {
    // The final line is never interpreted: the loop stops as soon as the line just fetched is the last one.
    std::string line = file.getFirstLine();
    int lineNumber = 1;
    while (!file.isLastLine()) {
        if (!interpretLine(line, lineNumber, path)) break;
        line = file.getNextLine();
        ++lineNumber;
    }
    ensureBlank(' ');
    ensureBlank('~');
}

bool VectorFont::interpretLine(std::string_view line, int lineNumber, const std::string& path) {
    if (line.empty()) return true;
    const SplitLine split = splitFirstToken(line);
    if (split.token == "##") return true;
    if (equalsIgnoringCase(split.token, "size")) return readMetric(split.values, size);
    if (equalsIgnoringCase(split.token, "spacing")) return readMetric(split.values, spacing);
    if (split.token.size() == 1) {
        addStroke(static_cast<unsigned char>(split.token.front()), split.values);
        return true;
    }
    ofLog(OF_LOG_WARNING, "Error in font file '%s', line %d", path.c_str(), lineNumber);
    return true;
}

// Values are taken as (x, y) pairs with y measured up from the cell's bottom edge; they are stored flipped with
// the cell height in force now. A last x without its y is dropped.
void VectorFont::addStroke(unsigned char key, std::string_view values) {
    Glyph& g = glyphs[key];
    g.known = true;
    Stroke& stroke = g.strokes.emplace_back();
    float pendingX = 0;
    bool havePendingX = false;
    forEachField(values, [&](std::string_view field) {
        const float v = fieldValue(field);
        if (!havePendingX) {
            pendingX = v;
            havePendingX = true;
        } else {
            stroke.push_back({pendingX, size.y - v, 0});
            havePendingX = false;
        }
    });
}
