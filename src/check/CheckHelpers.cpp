/*
 * Answers small questions about the script's elements for the checks: what was read from them, how
 * to name them in a finding, and when an object is active. Nothing here adds findings or changes
 * its input.
 */
#include "check/Checks.h"

#include <algorithm>

#include "timeline/Object.h"

const std::vector<AttributeRead>& readsOf(const ReadRecord& reads, const ElementKey& key) {
    // Static, because a reference to it is returned and must outlive the call.
    static const std::vector<AttributeRead> none;
    auto found = reads.find(key);
    return found == reads.end() ? none : found->second;
}

// The result points into `reads`, so it lasts only as long as that vector stays unchanged.
const AttributeRead* findRead(const std::vector<AttributeRead>& reads, const std::string& attribute) {
    for (const AttributeRead& read : reads) {
        if (read.attribute == attribute) return &read;
    }
    return nullptr;
}

namespace {
bool hasAttribute(const OutlineElement& element, const std::string& attribute) {
    for (const std::string& name : element.attributes) {
        if (name == attribute) return true;
    }
    return false;
}
}  // namespace

bool isTimeAttribute(const ElementKey& key, std::string_view attribute) {
    if (key.tag == "scene") return attribute == "startTime";
    if (key.tag == "object") return attribute == "startTime" || attribute == "endTime" || attribute == "landTime";
    return false;
}

std::string describeObject(const OutlineObject& object) {
    std::string description = object.type;
    // The name is quoted only when the script wrote the attribute and the object exists.
    if (object.object && hasAttribute(object.element, "name")) description += " " + quotedText(object.object->name);
    return description;
}

std::string describeScene(const OutlineScene& scene) {
    return hasAttribute(scene.element, "name") ? "scene " + quotedText(scene.name) : "scene";
}

std::optional<std::pair<double, double>> scriptWindow(const OutlineScene& scene, const Object& object) {
    const double sceneStart = scene.startTime;
    const double sceneEnd = static_cast<float>(scene.startTime + scene.length);
    // Also turns away a scene of zero length before the division below.
    if (!(sceneStart < sceneEnd)) return std::nullopt;
    // Local seconds per script second. A scene at 10 s with length 4 and actionLength 8 has scale
    // 2, so an object from 2 to 6 is active from 11 to 13.
    const double scale = static_cast<float>(scene.actionLength / scene.length);
    double start = sceneStart;
    double end = sceneEnd;
    if (scale > 0) {
        start = std::max(start, sceneStart + object.startTime / scale);
        end = std::min(end, sceneStart + object.endTime / scale);
    } else if (scale < 0) {
        // Local time runs down from 0: the object's end is met first.
        start = std::max(start, sceneStart + object.endTime / scale);
        end = std::min(end, sceneStart + object.startTime / scale);
    } else if (!(object.startTime <= 0 && 0 < object.endTime)) {
        return std::nullopt;  // local time stays at 0
    }
    // An object wholly outside its scene ends up here with its bounds crossed or equal.
    if (!(start < end)) return std::nullopt;
    return std::make_pair(start, end);
}
