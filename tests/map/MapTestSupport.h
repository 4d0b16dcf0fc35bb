// Helpers of the map tests: a marker set installed as the program's own for one test, and objects loaded
// from the "object" tags of a one-scene script.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "map/MarkerSet.h"
#include "toolkit/xml/ofxXmlSettings.h"

// Installs the "marker" tags `markers` as the process-wide marker set while it lives.
class InstalledMarkers {
public:
    explicit InstalledMarkers(const std::string& markers) : previous(markerSet) {
        ofxXmlSettings reader;
        EXPECT_TRUE(reader.loadFromString("<markers>" + markers + "</markers>"));
        installed.load(reader);
        markerSet = &installed;
    }
    ~InstalledMarkers() { markerSet = previous; }

private:
    MarkerSet installed;
    MarkerSet* previous;
};

// Loads the index-th "object" tag of `objects` into `object`, the reader standing in the scene as a scene's
// loader leaves it; returns what load returned.
template <typename T>
bool loadObject(T& object, const std::string& objects, int index = 0) {
    ofxXmlSettings reader;
    EXPECT_TRUE(reader.loadFromString("<scene>" + objects + "</scene>"));
    EXPECT_TRUE(reader.pushTag("scene"));
    return object.load(reader, index);
}
