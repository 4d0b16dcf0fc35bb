/*
 * Lookups and wording that the checks share. readsOf finds the attribute reads of one element and
 * findRead picks one of them by name, while the describe functions name an object or a scene for a
 * message.
 */
#include "check/Checks.h"

#include "timeline/Object.h"

const std::vector<AttributeRead>& readsOf(const ReadRecord& reads, const ElementKey& key) {
    // Static, so the reference returned for an unknown key stays valid after the call.
    static const std::vector<AttributeRead> none;
    auto found = reads.find(key);
    return found == reads.end() ? none : found->second;
}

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

std::string describeObject(const OutlineObject& object) {
    std::string description = object.type;
    // With a null object pointer the type stands alone, even if the element carries a name.
    if (object.object && hasAttribute(object.element, "name")) description += " " + quotedText(object.object->name);
    return description;
}

std::string describeScene(const OutlineScene& scene) {
    return hasAttribute(scene.element, "name") ? "scene " + quotedText(scene.name) : "scene";
}
