// Object: the common base of every scene object, a timed entity read from one "object" tag of a scene.
//
// Times are seconds of scene-local time as 32-bit floats. The active window is [startTime, endTime):
// the start is inclusive, the end exclusive, and a NaN time is never active. Missing or unreadable
// attributes take their defaults silently; the base load never fails. Either time may be written "BAR:BEAT" when
// the script names its tempo, and "endTime" may be "end": the end of the scene's action (ScriptTimes.h).
#pragma once

#include <string>

class ofxXmlSettings;

// The "endTime" keyword of an object that lasts as long as its scene.
inline constexpr const char* endOfSceneKeyword = "end";

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Reads "name", "startTime" and "endTime" of the index-th "object" tag at the reader's level (the owning
    // "scene" tag). Subclasses call this first and return false when it does.
    virtual bool load(ofxXmlSettings& reader, int index);

    // The per-frame step at scene-local time t. Concrete classes do nothing at all while !isActive(t).
    virtual void draw(float t) = 0;

    bool isActive(float t) const;
    float elapsed(float t) const;
    float duration() const;

    std::string name;
    float startTime;
    float endTime;
};
