#include "type/TextWriting.h"

#include <algorithm>
#include <cmath>

namespace {

struct Keyword {
    const char* name;
    int code;
};

constexpr Keyword kWriters[] = {
    {"instant", textWriter::instant}, {"flash", textWriter::flash},       {"flashFast", textWriter::flashFast},
    {"human", textWriter::human},     {"computer", textWriter::computer},
};

constexpr Keyword kAlignments[] = {
    {"topLeft", 0},    {"topMiddle", 1},    {"topRight", 2},    {"middleLeft", 4},  {"middleMiddle", 5},
    {"middleRight", 6}, {"bottomLeft", 8}, {"bottomMiddle", 9}, {"bottomRight", 10},
};

template <size_t N>
int lookUp(const Keyword (&table)[N], const std::string& keyword, int current) {
    for (const Keyword& k : table)
        if (keyword == k.name) return k.code;
    return current;
}

template <size_t N>
std::vector<std::string_view> namesOf(const Keyword (&table)[N]) {
    std::vector<std::string_view> names;
    for (const Keyword& k : table) names.emplace_back(k.name);
    return names;
}

// Bytes shown by a typing writer: the leading tildes, then one byte plus one per elapsed character time.
size_t typedByteCount(std::string_view text, float e, float speedMod, int rate) {
    const size_t tildes = leadingTildeCount(text);
    if (text.size() < tildes + 1) return text.size();  // nothing left to type: all of it shows
    const size_t lastStep = text.size() - tildes - 1;
    const float steps = static_cast<float>(static_cast<double>(e) * rate * static_cast<double>(speedMod));
    // Written so that a NaN step count (an infinite speed factor at e = 0) stays at the first byte.
    const float clamped = steps > 0 ? std::min(steps, static_cast<float>(lastStep)) : 0.0f;
    // The float bound can round above lastStep for very long texts; the count never exceeds the text.
    const size_t typed = std::min(static_cast<size_t>(clamped), lastStep);
    return tildes + typed + 1;
}

}  // namespace

int writerCode(const std::string& keyword, int current) { return lookUp(kWriters, keyword, current); }

int alignmentCode(const std::string& keyword, int current) { return lookUp(kAlignments, keyword, current); }

std::vector<std::string_view> writerKeywords() { return namesOf(kWriters); }

std::vector<std::string_view> alignmentKeywords() { return namesOf(kAlignments); }

size_t leadingTildeCount(std::string_view text) {
    const size_t first = text.find_first_not_of('~');
    return first == std::string_view::npos ? text.size() : first;
}

size_t visibleByteCount(int writer, std::string_view text, float e, float speedMod) {
    switch (writer) {
        case textWriter::flash: {
            const auto phase = static_cast<float>(std::fmod(static_cast<double>(e), 1.0));
            return phase < 0.75f ? text.size() : 0;
        }
        case textWriter::flashFast: {
            const auto phase = static_cast<float>(std::fmod(static_cast<double>(e), 0.25));
            return phase < 0.2f ? text.size() : 0;
        }
        case textWriter::human:
            return typedByteCount(text, e, speedMod, humanTypingRate);
        case textWriter::computer:
            return typedByteCount(text, e, speedMod, computerTypingRate);
        default:
            return text.size();
    }
}
