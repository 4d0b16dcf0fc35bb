#include "preview/ShowContent.h"

#include "app/ProcessState.h"
#include "app/testApp.h"
#include "map/ImageLibrary.h"
#include "map/Launch.h"
#include "map/MarkerSet.h"
#include "timeline/SceneList.h"
#include "type/VectorFont.h"

ShowContent::ShowContent() = default;
ShowContent::~ShowContent() = default;
ShowContent::ShowContent(ShowContent&&) noexcept = default;
ShowContent& ShowContent::operator=(ShowContent&&) noexcept = default;

ShowContent takeShowContent(testApp& app) {
    ShowContent content;
    content.font = std::move(vectorFont);
    content.images = std::move(imageLibrary);
    content.markers = std::move(markerSet);
    content.scenes = std::move(sceneList);
    content.dashedLine = std::move(dashedLineShader);
    content.addNoise = std::move(app.addNoiseShader);
    content.verticalBlur = std::move(app.verticalBlurShader);
    content.horizontalBlur = std::move(app.horizontalBlurShader);
    content.combine = std::move(app.combineShader);
    content.audioFilename = audioFilename;
    content.backgroundBrightness = backgroundBrightness;
    content.backgroundNoiseBrightness = backgroundNoiseBrightness;
    content.borderBrightness = borderBrightness;
    content.combineSettings = {app.cleanStrength, app.cleanSaturation, app.blurStrength, app.blurSaturation};
    return content;
}

void putShowContent(testApp& app, ShowContent&& content) {
    vectorFont = std::move(content.font);
    imageLibrary = std::move(content.images);
    markerSet = std::move(content.markers);
    sceneList = std::move(content.scenes);
    dashedLineShader = std::move(content.dashedLine);
    app.addNoiseShader = std::move(content.addNoise);
    app.verticalBlurShader = std::move(content.verticalBlur);
    app.horizontalBlurShader = std::move(content.horizontalBlur);
    app.combineShader = std::move(content.combine);
    audioFilename = content.audioFilename;
    backgroundBrightness = content.backgroundBrightness;
    backgroundNoiseBrightness = content.backgroundNoiseBrightness;
    borderBrightness = content.borderBrightness;
    app.cleanStrength = content.combineSettings.cleanStrength;
    app.cleanSaturation = content.combineSettings.cleanSaturation;
    app.blurStrength = content.combineSettings.blurStrength;
    app.blurSaturation = content.combineSettings.blurSaturation;
}
