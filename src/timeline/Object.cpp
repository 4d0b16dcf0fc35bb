/*
 * Reads an object's name and window from its tag, placing times on the clock that the loading
 * scene has published, and answers the window questions asked while drawing.
 */
#include "timeline/Object.h"

#include "timeline/ScriptTimes.h"
#include "toolkit/xml/ofxXmlSettings.h"

Object::Object() : name("not set"), startTime(0), endTime(999) {}

Object::~Object() = default;

bool Object::load(ofxXmlSettings& reader, int index) {
    name = reader.getAttribute("object", "name", name, index);
    const SceneTimes& scene = loadingSceneTimes();
    readTime(reader, "object", "startTime", startTime, index, scene.tempo, scene.clock);
    // The keyword is tested first because readTime knows no keywords; actionLength is already in
    // local seconds, so no clock is applied.
    if (timeText(reader, "object", "endTime", index) == endOfSceneKeyword) {
        endTime = scene.actionLength;
    } else {
        readTime(reader, "object", "endTime", endTime, index, scene.tempo, scene.clock);
    }
    return true;
}

// Both comparisons are false for NaN, so a NaN time is inactive without a separate check.
bool Object::isActive(float t) const { return startTime <= t && t < endTime; }

float Object::elapsed(float t) const { return t - startTime; }

float Object::duration() const { return endTime - startTime; }
