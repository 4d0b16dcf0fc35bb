// Suggestion: the keyword or name an author most likely meant, for a text that matches none.
//
// Distance is the edit distance (insertions, deletions, substitutions of bytes, swaps of neighbours) ignoring letter case, with the
// distance that does count letter case as the tie-break, then list order: "Yellow" gives "yellow", "bleu" gives
// "blue". An empty result means there is nothing to suggest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The nearest of `names` when it is close enough to be a slip of the keyboard (at most a third of the text's
// length, and at least one edit, is allowed; letter case alone counts as no edit); "" otherwise. A far guess
// misleads ("purple" is no slip for "red"): the caller lists the choices instead.
std::string similarName(std::string_view text, const std::vector<std::string_view>& names);

// Edit distance between `a` and `b`, a swap of two neighbouring bytes counting as one edit (the optimal string
// alignment distance); `ignoreCase` compares ASCII letters without their case.
size_t editDistance(std::string_view a, std::string_view b, bool ignoreCase);
