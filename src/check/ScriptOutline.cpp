#include "check/ScriptOutline.h"

#include <tinyxml2.h>

#include "toolkit/ofDataPath.h"
#include "toolkit/ofLog.h"
#include "toolkit/ofxXmlSettings.h"

namespace {
OutlineElement elementAt(const ofxXmlSettings& reader, const std::string& tag, int which) {
    return {{reader.getLineNumber(tag, which), tag, which}, reader.getAttributeNames(tag, which)};
}

// Enters the first `tag` at the reader's level when there is one, without the reader's notice for a missing tag.
bool enterIfPresent(ofxXmlSettings& reader, const std::string& tag, int& line) {
    if (reader.getNumTags(tag) == 0) return false;
    line = reader.getLineNumber(tag);
    return reader.pushTag(tag);
}

float seconds(const ofxXmlSettings& reader, const char* attribute, float defaultValue, int which) {
    return static_cast<float>(reader.getAttribute("scene", attribute, static_cast<double>(defaultValue), which));
}

void readImages(ofxXmlSettings& reader, ScriptOutline& outline) {
    if (!enterIfPresent(reader, "images", outline.imagesLine)) return;
    for (int i = 0, n = reader.getNumTags("image"); i < n; ++i) {
        outline.images.push_back({elementAt(reader, "image", i), reader.getAttribute("image", "name", std::string(), i),
                                  reader.getAttribute("image", "filename", std::string(), i)});
    }
    reader.popTag();
}

void readMarkers(ofxXmlSettings& reader, ScriptOutline& outline) {
    if (!enterIfPresent(reader, "markers", outline.markersLine)) return;
    for (int i = 0, n = reader.getNumTags("marker"); i < n; ++i) {
        outline.markers.push_back({elementAt(reader, "marker", i), reader.getAttribute("marker", "name", std::string(), i)});
    }
    reader.popTag();
}

void readScenes(ofxXmlSettings& reader, ScriptOutline& outline) {
    if (!enterIfPresent(reader, "scenes", outline.scenesLine)) return;
    for (int i = 0, n = reader.getNumTags("scene"); i < n; ++i) {
        OutlineScene scene;
        scene.element = elementAt(reader, "scene", i);
        scene.name = reader.getAttribute("scene", "name", std::string("not set"), i);
        scene.startTime = seconds(reader, "startTime", scene.startTime, i);
        scene.length = seconds(reader, "length", scene.length, i);
        scene.actionLength = seconds(reader, "actionLength", scene.length, i);
        reader.pushTag("scene", i);
        for (int j = 0, m = reader.getNumTags("object"); j < m; ++j) {
            OutlineObject object;
            object.element = elementAt(reader, "object", j);
            object.type = reader.getAttribute("object", "type", std::string("none"), j);
            scene.objects.push_back(std::move(object));
        }
        reader.popTag();
        outline.scenes.push_back(std::move(scene));
    }
    reader.popTag();
}

void readSettings(ofxXmlSettings& reader, ScriptOutline& outline) {
    if (!enterIfPresent(reader, "appSettings", outline.appSettingsLine)) return;
    if (reader.getNumTags("misc") > 0) {
        outline.miscLine = reader.getLineNumber("misc");
        outline.settings.push_back(elementAt(reader, "misc", 0));
    }
    if (reader.getNumTags("shaderCombineSettings") > 0) {
        outline.settings.push_back(elementAt(reader, "shaderCombineSettings", 0));
    }
    reader.popTag();
}

int parseErrorLine(const std::string& fileName) {
    tinyxml2::XMLDocument document;
    document.LoadFile(ofToDataPath(fileName).c_str());
    return document.ErrorLineNum();
}
}  // namespace

ScriptOutline readScriptOutline(const std::string& fileName) {
    ScriptOutline outline;
    // The reader's own notice about a document it cannot read is the production's to give, not the outline's.
    const ofLogLevel threshold = ofGetLogLevel();
    ofSetLogLevel(OF_LOG_SILENT);
    ofxXmlSettings reader;
    const bool loaded = reader.loadFile(fileName);
    ofSetLogLevel(threshold);
    if (!loaded) {
        outline.wellFormed = false;
        outline.errorLine = parseErrorLine(fileName);
        return outline;
    }
    readImages(reader, outline);
    readMarkers(reader, outline);
    readScenes(reader, outline);
    readSettings(reader, outline);
    return outline;
}
