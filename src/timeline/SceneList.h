// SceneList: the script of the production, the "scenes" section of config.xml.
// (Minimal for now: scenes and their objects come with the timeline.)
#pragma once

class ofxXmlSettings;

class SceneList {
public:
    bool load(ofxXmlSettings& reader);
    void draw(float t);
    bool isRunning(float t) const;
    void clear();
};
