/*
 * Loads the script's scenes in document order and plays those active at a given time. The tempo is
 * read before the scenes, and each scene's end is passed to the next, since written start times
 * may depend on either.
 */
#include "timeline/SceneList.h"

#include "timeline/FrameEffects.h"
#include "toolkit/xml/ofxXmlSettings.h"

SceneList* sceneList = nullptr;

bool SceneList::load(ofxXmlSettings& reader, const ObjectCreator& create) {
    clear();
    tempo = readMusicTempo(reader);
    if (!reader.pushTag("scenes")) return false;
    const int sceneCount = reader.getNumTags("scene");
    bool loaded = true;
    std::optional<float> previousEnd;
    for (int i = 0; i < sceneCount && loaded; ++i) {
        auto scene = std::make_unique<Scene>();
        loaded = scene->load(reader, i, create, tempo, previousEnd);
        // Taken before the move below, which leaves `scene` null.
        previousEnd = scene->endTime();
        if (loaded) scenes.push_back(std::move(scene));
    }
    reader.popTag();
    return loaded;
}

void SceneList::draw(float t) {
    // Otherwise a frame without a camera would keep the previous frame's zoom and shake.
    frameEffects.resetCamera();
    for (const auto& scene : scenes) scene->draw(t);
}

bool SceneList::isRunning(float t) const {
    for (const auto& scene : scenes) {
        if (scene->isActive(t)) return true;
    }
    return false;
}

bool SceneList::activeScenesDiffer(float a, float b) const {
    for (const auto& scene : scenes) {
        // Compared scene by scene, so a cut counts even where one scene ends exactly as another
        // starts.
        if (scene->isActive(a) != scene->isActive(b)) return true;
    }
    return false;
}

void SceneList::clear() {
    scenes.clear();
    tempo = MusicTempo{};
}
