/*
 * Makes one object from its tag through the caller's factory and lets it join the list only once
 * it has loaded.
 */
#include "timeline/ObjectCreator.h"

#include "toolkit/utils/ofLog.h"
#include "toolkit/xml/ofxXmlSettings.h"

bool loadSceneObject(ofxXmlSettings& reader, int index, std::vector<std::unique_ptr<Object>>& objects,
                     const ObjectCreator& create) {
    const std::string type = reader.getAttribute("object", "type", "none", index);
    std::unique_ptr<Object> object = create(type);
    if (!object) {
        ofLog(OF_LOG_WARNING, "Unknown scene object '%s', ignoring", type.c_str());
        // True keeps the scene's loop going, so the tags after this one are still read.
        return true;
    }
    if (!object->load(reader, index)) return false;
    objects.push_back(std::move(object));
    return true;
}
