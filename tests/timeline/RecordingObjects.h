// Test-only scene objects: a recorder that notes every draw call with the frame effects it saw, and an object
// whose load fails, plus a factory that knows them besides the production's keywords.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "show/ObjectFactory.h"
#include "timeline/FrameEffects.h"
#include "timeline/Object.h"
#include "timeline/ObjectCreator.h"
#include "toolkit/xml/ofxXmlSettings.h"

struct DrawCall {
    std::string object;
    float localTime;
    bool active;
    FrameEffects effects;  // the frame effects as the object found them
};

class RecordingObject : public Object {
public:
    explicit RecordingObject(std::vector<DrawCall>& calls) : calls(calls) { ++alive; }
    ~RecordingObject() override { --alive; }
    void draw(float t) override { calls.push_back({name, t, isActive(t), frameEffects}); }

    // How many recorders exist right now, to see that failed loads destroy what they created.
    static inline int alive = 0;

private:
    std::vector<DrawCall>& calls;
};

class FailingObject : public Object {
public:
    bool load(ofxXmlSettings& reader, int index) override {
        Object::load(reader, index);
        // Enters a tag and fails without leaving it, the worst a broken loader can do to the reader.
        reader.pushTag("object", index);
        return false;
    }
    void draw(float) override {}
};

// The production's factory extended with "recorder" and "failing".
inline ObjectCreator testObjectCreator(std::vector<DrawCall>& calls) {
    return [&calls](const std::string& type) -> std::unique_ptr<Object> {
        if (type == "recorder") return std::make_unique<RecordingObject>(calls);
        if (type == "failing") return std::make_unique<FailingObject>();
        return createObject(type);
    };
}

// The names of the recorded calls, in order.
inline std::vector<std::string> callNames(const std::vector<DrawCall>& calls) {
    std::vector<std::string> names;
    for (const DrawCall& call : calls) names.push_back(call.object);
    return names;
}
