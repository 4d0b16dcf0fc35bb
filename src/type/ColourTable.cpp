#include "type/ColourTable.h"

#include "toolkit/xml/ofxXmlSettings.h"

int ColourTable::indexOf(const std::string& name) {
    for (int i = 0; i < count; ++i)
        if (name == entries[i].name) return i;
    return 0;
}

DrawingColour ColourTable::drawingColour(int index) {
    const ColourEntry& e = entries[index];
    return {fullIntensity * e.r, fullIntensity * e.g, fullIntensity * e.b, 255};
}

int readColour(const ofxXmlSettings& reader, const std::string& tag, const std::string& attribute, int defaultIndex,
               int tagIndex) {
    // An invalid default has no name; it reads as the empty name and so as red, keeping the result in range.
    const char* defaultName = ColourTable::isValid(defaultIndex) ? ColourTable::entries[defaultIndex].name : "";
    return ColourTable::indexOf(reader.getAttribute(tag, attribute, defaultName, tagIndex));
}
