// Scene: one "scene" tag of the script, a window on the script clock with its own time line for its objects.
//
// Times are seconds as 32-bit floats. The scene is active from startTime (inclusive) to startTime + length
// (exclusive); a NaN time, and any time in a scene of length 0 or below, is inactive. Inside the window the
// scene-local time is (t - startTime) * timeScale, timeScale being "actionLength" / "length". "startTime" may be
// a "BAR:BEAT" of the script's tempo, or "after": where the document's previous scene ends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "timeline/MusicTempo.h"
#include "timeline/Object.h"
#include "timeline/ObjectCreator.h"

class ofxXmlSettings;

// The "startTime" keyword of a scene that follows the one before it in the document.
inline constexpr const char* afterPreviousSceneKeyword = "after";

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Fills the scene from the index-th "scene" tag at the reader's level (inside "scenes"), its objects made by
    // `create`. False when an object failed to load; the objects loaded before it stay until the scene is
    // destroyed. The reader is back at the level where it was found, whatever the outcome. Times written in bars
    // and beats are placed on `tempo`; "after" starts at `previousEnd` (the start stays 0 without one).
    bool load(ofxXmlSettings& reader, int index, const ObjectCreator& create, const MusicTempo& tempo = {},
              std::optional<float> previousEnd = std::nullopt);
    // Where the scene ends on the script clock: startTime + length as a 32-bit float.
    float endTime() const { return startTime + length; }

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
