/*
 * Maps a type keyword to a new scene object through a fixed table, and loads one tag through
 * whichever factory the caller passes. loadSceneObject reads the keyword, asks the factory, loads
 * the result and only then moves it into the list, so the list gains no half-loaded object. A null
 * from the factory means skip and carry on.
 */
#include "timeline/ObjectFactory.h"

#include "map/Image.h"
#include "map/Launch.h"
#include "map/ScalingImage.h"
#include "timeline/Camera.h"
#include "timeline/Fade.h"
#include "timeline/Shake.h"
#include "timeline/VesmarLogo.h"
#include "toolkit/ofLog.h"
#include "toolkit/ofxXmlSettings.h"
#include "type/Text.h"

namespace {

// Gives each class a creator of one signature, so the table can hold plain function pointers.
template <class T>
std::unique_ptr<Object> make() {
    return std::make_unique<T>();
}

struct Keyword {
    const char* type;
    std::unique_ptr<Object> (*create)();
};

// Tried in this order; the first exact match wins.
constexpr Keyword keywords[] = {
    {"vesmarLogo", make<VesmarLogo>},
    {"camera", make<Camera>},
    {"fade", make<Fade>},
    {"image", make<Image>},
    {"launch", make<Launch>},
    {"scalingImage", make<ScalingImage>},
    {"shake", make<Shake>},
    {"text", make<Text>},
};

}  // namespace

std::unique_ptr<Object> createObject(const std::string& type) {
    for (const Keyword& keyword : keywords) {
        if (type == keyword.type) return keyword.create();
    }
    return nullptr;
}

bool loadSceneObject(ofxXmlSettings& reader, int index, std::vector<std::unique_ptr<Object>>& objects,
                     const ObjectCreator& create) {
    // A tag without a type reads as "none", which createObject answers with nullptr.
    const std::string type = reader.getAttribute("object", "type", "none", index);
    std::unique_ptr<Object> object = create(type);
    if (!object) {
        ofLog(OF_LOG_WARNING, "Unknown scene object '%s', ignoring", type.c_str());
        return true;
    }
    if (!object->load(reader, index)) return false;
    objects.push_back(std::move(object));
    return true;
}
