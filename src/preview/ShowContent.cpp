/*
 * Moves a whole show between the live stores, programs and settings and a ShowContent value.
 * Taking, putting back and loading beside the live show all go through one exchange, so a field
 * added to ShowContent has to be swapped there too.
 */
#include "preview/ShowContent.h"

#include <utility>

#include "app/ProcessState.h"
#include "app/testApp.h"
#include "map/ImageLibrary.h"
#include "map/Launch.h"
#include "map/MarkerSet.h"
#include "timeline/SceneList.h"
#include "type/VectorFont.h"

// Defaulted here rather than in the header, which only forward-declares the four classes held by
// unique_ptr; destroying those pointers needs the complete types included above.
ShowContent::ShowContent() = default;
ShowContent::~ShowContent() = default;
ShowContent::ShowContent(ShowContent&&) noexcept = default;
ShowContent& ShowContent::operator=(ShowContent&&) noexcept = default;

void exchangeShowContent(testApp& app, ShowContent& content) {
    using std::swap;
    swap(vectorFont, content.font);
    swap(imageLibrary, content.images);
    swap(markerSet, content.markers);
    swap(sceneList, content.scenes);
    swap(dashedLineShader, content.dashedLine);
    swap(app.addNoiseShader, content.addNoise);
    swap(app.verticalBlurShader, content.verticalBlur);
    swap(app.horizontalBlurShader, content.horizontalBlur);
    swap(app.combineShader, content.combine);
    swap(audioFilename, content.audioFilename);
    swap(backgroundBrightness, content.backgroundBrightness);
    swap(backgroundNoiseBrightness, content.backgroundNoiseBrightness);
    swap(borderBrightness, content.borderBrightness);
    swap(app.cleanStrength, content.combineSettings.cleanStrength);
    swap(app.cleanSaturation, content.combineSettings.cleanSaturation);
    swap(app.blurStrength, content.combineSettings.blurStrength);
    swap(app.blurSaturation, content.combineSettings.blurSaturation);
}

ShowContent takeShowContent(testApp& app) {
    ShowContent content;
    exchangeShowContent(app, content);
    return content;
}

void putShowContent(testApp& app, ShowContent&& content) {
    // The local takes ownership, so after the exchange it holds the replaced show and frees it on
    // return, instead of handing it back through the caller's object.
    ShowContent live = std::move(content);
    exchangeShowContent(app, live);
}

ShowContent loadShowContentBeside(testApp& app) {
    // Besides emptying the stores, this leaves the three brightnesses at 0 and the audio filename
    // empty, as a new ShowContent has them.
    ShowContent live = takeShowContent(app);
    // A load starts from the start-up settings, not from those of the show it replaces.
    resetSettings();
    const CombineSettings defaults;
    app.cleanStrength = defaults.cleanStrength;
    app.cleanSaturation = defaults.cleanSaturation;
    app.blurStrength = defaults.blurStrength;
    app.blurSaturation = defaults.blurSaturation;
    app.loadContent();
    // Until here the stores hold the new load and the local holds the old show; this swap reverses
    // both.
    exchangeShowContent(app, live);
    return live;  // now the new load; the show that was live is live again
}
