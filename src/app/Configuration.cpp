/*
 * Fills a show's stores and settings from one XML document, or picks a single value out of it.
 * Both functions parse the document afresh with a reader of their own, so neither depends on the
 * other having run. The full load hands that one reader to each store in turn, then steps into the
 * settings element itself.
 */
#include "app/Configuration.h"

#include "app/ShowContent.h"
#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "show/ObjectFactory.h"
#include "timeline/SceneList.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/xml/ofxXmlSettings.h"

void loadConfiguration(ShowContent& content, const std::string& fileName) {
    ofLog(OF_LOG_WARNING, "Loading settings..");
    ofxXmlSettings reader;
    reader.loadFile(fileName);

    // Must be a named local: its scope covers the three loads below and ends at every return,
    // including the early one. An unnamed temporary would be gone before the images load.
    const LiveShowContent reading(&content);
    content.images->load(reader);
    content.markers->load(reader);
    content.scenes->load(reader, createObject);

    // Without this element the stores stay loaded and the settings keep the values they came with.
    if (!reader.pushTag("appSettings")) return;
    ShowSettings& settings = content.settings;
    settings.audioFilename = reader.getAttribute("misc", "audioFilename", settings.audioFilename);
    reader.readFloat("misc", "backgroundBrightness", settings.backgroundBrightness);
    reader.readFloat("misc", "backgroundNoiseBrightness", settings.backgroundNoiseBrightness);
    reader.readFloat("misc", "borderBrightness", settings.borderBrightness);
    CombineSettings& combine = settings.combine;
    reader.readFloat("shaderCombineSettings", "cleanStrength", combine.cleanStrength);
    reader.readFloat("shaderCombineSettings", "cleanSaturation", combine.cleanSaturation);
    reader.readFloat("shaderCombineSettings", "blurStrength", combine.blurStrength);
    reader.readFloat("shaderCombineSettings", "blurSaturation", combine.blurSaturation);
    reader.popTag();
}

std::string musicFileName(const std::string& fileName) {
    // Taken from a fresh ShowSettings so that the default is written in one place only.
    const std::string byDefault = ShowSettings{}.audioFilename;
    ofxXmlSettings reader;
    reader.loadFile(fileName);
    if (!reader.pushTag("appSettings")) return byDefault;
    return reader.getAttribute("misc", "audioFilename", byDefault);
}
