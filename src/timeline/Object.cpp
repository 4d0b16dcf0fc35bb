#include "timeline/Object.h"

#include "toolkit/xml/ofxXmlSettings.h"

Object::Object() : name("not set"), startTime(0), endTime(999) {}

Object::~Object() = default;

bool Object::load(ofxXmlSettings& reader, int index) {
    name = reader.getAttribute("object", "name", name, index);
    reader.readFloat("object", "startTime", startTime, index);
    reader.readFloat("object", "endTime", endTime, index);
    return true;
}

// Both comparisons are false for NaN, so a NaN time is inactive without a separate check.
bool Object::isActive(float t) const { return startTime <= t && t < endTime; }

float Object::elapsed(float t) const { return t - startTime; }

float Object::duration() const { return endTime - startTime; }
