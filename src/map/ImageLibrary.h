// ImageLibrary: the named vector drawings of the "images" section of config.xml.
// (Minimal for now: the loader and drawing come with the map graphics.)
#pragma once

#include <string>

class ofxXmlSettings;

class ImageLibrary {
public:
    bool load(ofxXmlSettings& reader);
    void draw(const char* name) const;
};
