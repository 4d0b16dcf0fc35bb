/*
 * Keeps one table that pairs type keywords with the functions making their objects; createObject
 * searches it and objectTypes lists it, so a new row reaches both.
 */
#include "show/ObjectFactory.h"

#include "map/Image.h"
#include "map/Launch.h"
#include "map/ScalingImage.h"
#include "map/VesmarLogo.h"
#include "timeline/Camera.h"
#include "timeline/Fade.h"
#include "timeline/Shake.h"
#include "type/Text.h"

namespace {

// Gives each class a function of the table's one pointer type; std::make_unique<T> itself returns
// a unique_ptr<T>, which does not fit.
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

std::vector<std::string_view> objectTypes() {
    std::vector<std::string_view> types;
    // The views point at string literals, so they outlive the returned vector.
    for (const Keyword& keyword : keywords) types.emplace_back(keyword.type);
    return types;
}
