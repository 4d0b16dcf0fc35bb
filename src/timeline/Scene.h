// Scene: one "scene" tag of the script, a window on the script clock with its own time line for its objects.
//
// Times are seconds as 32-bit floats. The scene is active from startTime (inclusive) to startTime + length
// (exclusive); a NaN time, and any time in a scene of length 0 or below, is inactive. Inside the window the
// scene-local time is (t - startTime) * timeScale, timeScale being "actionLength" / "length".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "timeline/Object.h"
#include "timeline/ObjectCreator.h"

class ofxXmlSettings;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Fills the scene from the index-th "scene" tag at the reader's level (inside "scenes"), its objects made by
    // `create`. False when an object failed to load; the objects loaded before it stay until the scene is
    // destroyed. The reader is back at the level where it was found, whatever the outcome.
    bool load(ofxXmlSettings& reader, int index, const ObjectCreator& create);

    bool isActive(float t) const;
    // Scene-local time for script time t (meaningful only while active).
    float localTime(float t) const;
    // Draws every object with the scene-local time while the scene is active; each object checks its own window.
    void draw(float t);

    std::string name;
    float startTime;
    float length;
    float timeScale;
    std::vector<std::unique_ptr<Object>> objects;
};
