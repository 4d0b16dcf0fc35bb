// ColourTable: the seven colour names that scene objects are coloured by, and the two calls that use them.
//
// Objects store only a table index (0 to 6). readColour turns a "colour" attribute into an index when an
// object loads; useColour makes that entry the toolkit's current drawing colour when it draws. Each entry
// keeps a 0/1 flag per channel; full intensity on the 0..255 scale is 200, so "white" draws as (200, 200, 200).
// Failure: a name that is not in the table (misspelt, other letter case, empty) reads as 0, "red" - not as the
// caller's default. An index outside 0..6 is a caller error: readColour never returns one, useColour ignores it.
#pragma once

#include <cstdint>
#include <string>

class ofxXmlSettings;

struct ColourEntry {
    const char* name;       // compared exactly, letter case included
    std::uint8_t r, g, b;   // 0 or 1: whether the channel is lit
    std::uint8_t a;         // always 255; the drawing colour is opaque regardless
};

struct DrawingColour {
    int r, g, b, a;
    bool operator==(const DrawingColour&) const = default;
};

struct ColourTable {
    static constexpr int count = 7;
    static constexpr int fullIntensity = 200;
    static constexpr ColourEntry entries[count] = {
        {"red", 1, 0, 0, 255},    {"green", 0, 1, 0, 255},  {"blue", 0, 0, 1, 255},  {"cyan", 0, 1, 1, 255},
        {"yellow", 1, 1, 0, 255}, {"magenta", 1, 0, 1, 255}, {"white", 1, 1, 1, 255},
    };

    static bool isValid(int index) { return index >= 0 && index < count; }
    // Index of the entry named exactly `name`, or 0 ("red") when there is none.
    static int indexOf(const std::string& name);
    // The colour that useColour sets for a valid index: each lit channel at full intensity, alpha 255.
    static DrawingColour drawingColour(int index);
};

// Reads `attribute` of the tagIndex-th `tag` at the reader's level as a colour name (the name of entry
// defaultIndex when the tag or attribute is absent) and returns its table index.
int readColour(const ofxXmlSettings& reader, const std::string& tag, const std::string& attribute, int defaultIndex,
               int tagIndex);

// Sets the toolkit's current drawing colour to entry `index`; it stays in force until another colour is set.
void useColour(int index);
