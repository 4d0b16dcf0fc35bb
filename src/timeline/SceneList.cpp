#include "timeline/SceneList.h"

#include "toolkit/ofxXmlSettings.h"

bool SceneList::load(ofxXmlSettings& reader) {
    if (!reader.pushTag("scenes")) return false;
    reader.popTag();
    return true;
}

void SceneList::draw(float) {}

bool SceneList::isRunning(float) const { return false; }

void SceneList::clear() {}
