/*
 * Reads named stage positions into a map and answers lookups by name. Loading clears the old set
 * first, so a missing section leaves it empty rather than stale.
 */
#include "map/MarkerSet.h"

#include "toolkit/utils/ofLog.h"
#include "toolkit/xml/ofxXmlSettings.h"

MarkerSet* markerSet = nullptr;

bool MarkerSet::load(ofxXmlSettings& reader) {
    markers.clear();
    if (!reader.pushTag("markers")) return false;
    int count = reader.getNumTags("marker");
    for (int i = 0; i < count; ++i) {
        std::string name = reader.getAttribute("marker", "name", std::string(), i);
        // Unnamed markers are dropped without a log line, unlike duplicates.
        if (name.empty()) continue;
        if (markers.count(name)) {
            ofLog(OF_LOG_WARNING, "Duplicate marker ('%s') ignored", name.c_str());
            continue;
        }
        ofVec3f position;
        position.x = static_cast<float>(reader.getAttribute("marker", "posX", 0.0, i));
        position.y = static_cast<float>(reader.getAttribute("marker", "posY", 0.0, i));
        // The name is moved into the map, so it must not be used after this point; z keeps its
        // default.
        markers.emplace(std::move(name), position);
    }
    reader.popTag();
    return true;
}

ofVec3f MarkerSet::position(const std::string& name) const {
    auto found = markers.find(name);
    return found == markers.end() ? ofVec3f{} : found->second;
}
