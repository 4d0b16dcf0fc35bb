/*
 * Finds the list entry closest to a mistyped text and returns it only if it is near enough.
 * similarName takes the best candidate from nearest, which measures every name twice with
 * editDistance, once without and once with letter case.
 */
#include "check/Suggestion.h"

#include <algorithm>
#include <limits>

namespace {
char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct Candidate {
    size_t index = 0;
    size_t caseless = std::numeric_limits<size_t>::max();
    size_t exact = std::numeric_limits<size_t>::max();
};

Candidate nearest(std::string_view text, const std::vector<std::string_view>& names) {
    Candidate best;
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t caseless = editDistance(text, names[i], true);
        const size_t exact = editDistance(text, names[i], false);
        // Strict comparisons keep the earlier name on a full tie.
        if (caseless < best.caseless || (caseless == best.caseless && exact < best.exact)) best = {i, caseless, exact};
    }
    return best;
}
}  // namespace

size_t editDistance(std::string_view a, std::string_view b, bool ignoreCase) {
    auto same = [ignoreCase](char x, char y) { return ignoreCase ? lowered(x) == lowered(y) : x == y; };
    // Three rows of the table: the one before the previous is needed for swapped neighbours.
    std::vector<size_t> beforePrevious(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // For "bleu" against "blue", plain edits cost 2; this step takes the 0 of "bl" against
            // "bl" and adds 1.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
                current[j] = std::min(current[j], beforePrevious[j - 2] + 1);
            }
        }
        // After both swaps the row just filled is in previous, and current holds an old row that
        // the next pass overwrites.
        std::swap(beforePrevious, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::string similarName(std::string_view text, const std::vector<std::string_view>& names) {
    if (names.empty()) return {};
    const Candidate best = nearest(text, names);
    // Integer division: 4 bytes allow 1 edit, 6 allow 2.
    const size_t allowed = std::max<size_t>(1, text.size() / 3);
    // An exact distance of 0 means the text is itself in the list.
    if (best.exact == 0 || best.caseless > allowed) return {};
    return std::string(names[best.index]);
}
