// ScriptOutline: the tags of config.xml that the production reads, where they stand and what they hold, read
// the way the production finds them: the first "images", "markers", "scenes" and "appSettings" at the top level,
// the first "misc", "shaderCombineSettings" and "music" inside "appSettings". Elements that the production never reads
// (a misspelt tag, a second section, a tag nested where nothing looks for it) are listed apart.
//
// Lines are source lines (0: absent). Reading the outline logs nothing. A document that the production cannot
// read (too large, unreadable, not well-formed) gives an empty outline with the reason in words and the line
// where parsing failed.
#pragma once

#include <string>
#include <vector>

#include "check/LoadRecorder.h"

class Object;

struct OutlineElement {
    ElementKey key;
    std::vector<std::string> attributes;  // every attribute the tag carries, in document order
    int line() const { return key.line; }
    bool has(const std::string& attribute) const;
};

struct OutlineImage {
    OutlineElement element;
    std::string name;
    std::string filename;
};

struct OutlineMarker {
    OutlineElement element;
    std::string name;
};

struct OutlineObject {
    OutlineElement element;
    std::string type;               // the "type" text, "none" when absent
    std::string image;              // the "image" text, "" when absent (read here for objects of unknown types too)
    const Object* object = nullptr; // the object as its own loader read it; nullptr for an unknown type
    bool loaded = false;            // what the object's load returned
};

struct OutlineScene {
    OutlineElement element;
    std::string name;
    float startTime = 0;  // as the scene loader reads them (in bars and beats, or "after", once the show is loaded)
    float length = 999;
    float actionLength = 999;
    std::vector<OutlineObject> objects;
};

// An element that nothing reads, with everything inside it.
struct StrayElement {
    int line = 0;
    std::string name;
    std::string parent;                  // the element it stands in; "" at the top level
    std::vector<std::string> expected;   // the elements that are read where it stands
    int firstLine = 0;                   // for a second section or setting: where the one that is read stands
    bool holdsScenes = false;            // it stands in "scenes", is a "scenes", or holds a "scene" somewhere inside
};

struct ScriptOutline {
    bool readable = true;    // whether the production reads the document at all
    int errorLine = 0;       // where parsing failed, when not readable (0: the file as a whole)
    std::string errorText;   // why it is not readable, in words

    int imagesLine = 0;
    int markersLine = 0;
    int scenesLine = 0;
    int appSettingsLine = 0;
    int miscLine = 0;
    int musicTempoLine = 0;  // <music> of "appSettings", which names the tempo

    std::vector<OutlineImage> images;
    std::vector<OutlineMarker> markers;
    std::vector<OutlineScene> scenes;
    std::vector<OutlineElement> settings;  // "misc", "shaderCombineSettings" and "music", when present
    std::vector<StrayElement> strays;      // in document order
};

// Reads the outline of `fileName` (data-folder rule).
ScriptOutline readScriptOutline(const std::string& fileName = "config.xml");
