#include "app/Configuration.h"

#include "app/ProcessState.h"
#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "timeline/SceneList.h"
#include "toolkit/ofLog.h"
#include "toolkit/ofxXmlSettings.h"

namespace {
// Reads a number attribute with the setting's current value as the default, stored as a 32-bit float.
void readSetting(const ofxXmlSettings& reader, const char* tag, const char* attribute, float& setting) {
    setting = static_cast<float>(reader.getAttribute(tag, attribute, static_cast<double>(setting)));
}
}  // namespace

void loadConfiguration(CombineSettings& combine, const std::string& fileName) {
    ofLog(OF_LOG_WARNING, "Loading settings..");
    ofxXmlSettings reader;
    reader.loadFile(fileName);

    imageLibrary->load(reader);
    markerSet->load(reader);
    sceneList->load(reader);

    if (!reader.pushTag("appSettings")) return;
    audioFilename = reader.getAttribute("misc", "audioFilename", audioFilename);
    readSetting(reader, "misc", "backgroundBrightness", backgroundBrightness);
    readSetting(reader, "misc", "backgroundNoiseBrightness", backgroundNoiseBrightness);
    readSetting(reader, "misc", "borderBrightness", borderBrightness);
    readSetting(reader, "shaderCombineSettings", "cleanStrength", combine.cleanStrength);
    readSetting(reader, "shaderCombineSettings", "cleanSaturation", combine.cleanSaturation);
    readSetting(reader, "shaderCombineSettings", "blurStrength", combine.blurStrength);
    readSetting(reader, "shaderCombineSettings", "blurSaturation", combine.blurSaturation);
    reader.popTag();
}
