#include "app/Configuration.h"

#include "app/ProcessState.h"
#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "show/ObjectFactory.h"
#include "timeline/SceneList.h"
#include "toolkit/ofLog.h"
#include "toolkit/ofxXmlSettings.h"

void loadConfiguration(CombineSettings& combine, const std::string& fileName) {
    ofLog(OF_LOG_WARNING, "Loading settings..");
    ofxXmlSettings reader;
    reader.loadFile(fileName);

    imageLibrary->load(reader);
    markerSet->load(reader);
    sceneList->load(reader, createObject);

    if (!reader.pushTag("appSettings")) return;
    audioFilename = reader.getAttribute("misc", "audioFilename", audioFilename);
    reader.readFloat("misc", "backgroundBrightness", backgroundBrightness);
    reader.readFloat("misc", "backgroundNoiseBrightness", backgroundNoiseBrightness);
    reader.readFloat("misc", "borderBrightness", borderBrightness);
    reader.readFloat("shaderCombineSettings", "cleanStrength", combine.cleanStrength);
    reader.readFloat("shaderCombineSettings", "cleanSaturation", combine.cleanSaturation);
    reader.readFloat("shaderCombineSettings", "blurStrength", combine.blurStrength);
    reader.readFloat("shaderCombineSettings", "blurSaturation", combine.blurSaturation);
    reader.popTag();
}

std::string musicFileName(const std::string& fileName) {
    ofxXmlSettings reader;
    reader.loadFile(fileName);
    if (!reader.pushTag("appSettings")) return audioFilename;
    return reader.getAttribute("misc", "audioFilename", audioFilename);
}
