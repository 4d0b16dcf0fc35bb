/*
 * Loads one scene tag and plays its objects on the scene's own clock. Loading settles the start,
 * length and scale first and publishes them, because the objects' times are converted with them.
 * Drawing turns script time into local time once and hands it to the objects in document order.
 */
#include "timeline/Scene.h"

#include "timeline/ScriptTimes.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {
float readSeconds(const ofxXmlSettings& reader, const char* attribute, float defaultValue, int index) {
    return static_cast<float>(reader.getAttribute("scene", attribute, static_cast<double>(defaultValue), index));
}

// Leaves every tag entered below `level`, so that a loader that failed half-way cannot strand the reader.
void returnToLevel(ofxXmlSettings& reader, int level) {
    while (reader.getPushLevel() > level) reader.popTag();
}
}  // namespace

Scene::Scene() : name("not set"), startTime(0), length(999), timeScale(1) {}

Scene::~Scene() = default;

bool Scene::load(ofxXmlSettings& reader, int index, const ObjectCreator& create, const MusicTempo& tempo,
                 std::optional<float> previousEnd) {
    name = reader.getAttribute("scene", "name", name, index);
    if (timeText(reader, "scene", "startTime", index) == afterPreviousSceneKeyword) {
        if (previousEnd) startTime = *previousEnd;
    } else {
        // Scene starts are script seconds, so the default clock (start 0, scale 1) leaves them
        // unconverted.
        readTime(reader, "scene", "startTime", startTime, index, tempo, SceneClock{});
    }
    length = readSeconds(reader, "length", length, index);
    // Defaults to the length just read, giving a scale of 1; a length of 10 with an actionLength
    // of 20 gives 2, so local time runs twice as fast.
    const float actionLength = readSeconds(reader, "actionLength", length, index);
    // A length of 0 gives an infinite or NaN scale, but such a scene is never active, so it is never used.
    timeScale = actionLength / length;
    const SceneTimes times{tempo, SceneClock{startTime, timeScale}, actionLength};
    // Puts the earlier times back on every return below, failures included.
    const LoadingSceneTimes loadingTimes(times);

    const int level = reader.getPushLevel();
    if (!reader.pushTag("scene", index)) return false;
    const int objectCount = reader.getNumTags("object");
    bool loaded = true;
    for (int j = 0; j < objectCount && loaded; ++j) loaded = loadSceneObject(reader, j, objects, create);
    returnToLevel(reader, level);
    return loaded;
}

bool Scene::isActive(float t) const { return startTime <= t && t < endTime(); }

float Scene::localTime(float t) const {
    const float sinceStart = t - startTime;
    return sinceStart * timeScale;
}

void Scene::draw(float t) {
    if (!isActive(t)) return;
    const float local = localTime(t);
    for (const auto& object : objects) object->draw(local);
}
