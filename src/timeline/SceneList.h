// SceneList: the script of the production, the "scenes" section of config.xml, and the timeline's entry point.
//
// Times are script seconds (the music position) as 32-bit floats. Scenes are drawn in document order, so
// later scenes draw over earlier ones and frame effects are written in that order. A script that fails to
// load keeps the scenes read before the failure; an empty script is never running.
#pragma once

#include <memory>
#include <vector>

#include "timeline/MusicTempo.h"
#include "timeline/Scene.h"

class ofxXmlSettings;

class SceneList {
public:
    // Replaces the script with the scenes of the first "scenes" tag, their objects made by `create` (the
    // production's kinds are createObject of show/ObjectFactory.h). The reader stands at the document's top
    // level and is there again on return. False when there is no such tag or a scene failed to load; the scenes
    // before the failing one stay, the later ones are not read. The tempo of the document's settings
    // (readMusicTempo) is read first, since times may be written in its bars and beats.
    bool load(ofxXmlSettings& reader, const ObjectCreator& create);
    // Resets the camera values of the frame effects, then draws every active scene at script time t.
    void draw(float t);
    // True while at least one scene is active at t.
    bool isRunning(float t) const;
    // True when a scene is active at one of the times and not at the other: a cut lies between them.
    bool activeScenesDiffer(float a, float b) const;
    // Destroys every scene and its objects.
    void clear();

    std::vector<std::unique_ptr<Scene>> scenes;
    MusicTempo tempo;  // the music's tempo as the script names it; unknown when it names none
};

// The program's one script: points into the show on screen (null before a show is loaded).
extern SceneList* sceneList;
