// MarkerSet: named positions on the stage, read from the "markers" section of config.xml.
//
// Names compare byte by byte, letter case included. The first definition of a name stands; later ones are
// reported ("Duplicate marker ('%s') ignored") and skipped. Looking up an unknown name gives the stage
// origin and leaves the set unchanged.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "toolkit/utils/ofVec.h"

class ofxXmlSettings;

class MarkerSet {
public:
    // Replaces the set with the "markers" section at the reader's level; false when there is none.
    bool load(ofxXmlSettings& reader);
    ofVec3f position(const std::string& name) const;
    bool contains(const std::string& name) const { return markers.count(name) != 0; }
    size_t size() const { return markers.size(); }

private:
    std::map<std::string, ofVec3f> markers;
};

// The program's one marker set: points into the show on screen (null before a show is loaded).
extern MarkerSet* markerSet;
