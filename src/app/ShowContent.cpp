/*
 * Holds a show's content and switches the process-wide names between shows; LiveShowContent does
 * so for one scope.
 */
#include "app/ShowContent.h"

#include "map/ImageLibrary.h"
#include "map/Launch.h"
#include "map/MarkerSet.h"
#include "timeline/SceneList.h"
#include "type/VectorFont.h"

ShowContent::ShowContent()
    : images(std::make_unique<ImageLibrary>()),
      markers(std::make_unique<MarkerSet>()),
      scenes(std::make_unique<SceneList>()) {}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// declares those classes.
ShowContent::~ShowContent() = default;

void pointNamesAt(ShowContent* content) {
    vectorFont = content ? content->font.get() : nullptr;
    imageLibrary = content ? content->images.get() : nullptr;
    markerSet = content ? content->markers.get() : nullptr;
    sceneList = content ? content->scenes.get() : nullptr;
    dashedLineShader = content ? &content->dashedLineShader : nullptr;
}

// The initialisers save the old names before the body repoints them, so nested guards must end in
// reverse order.
LiveShowContent::LiveShowContent(ShowContent* content)
    : font(vectorFont), images(imageLibrary), markers(markerSet), scenes(sceneList), dashedLine(dashedLineShader) {
    pointNamesAt(content);
}

LiveShowContent::~LiveShowContent() {
    vectorFont = font;
    imageLibrary = images;
    markerSet = markers;
    sceneList = scenes;
    dashedLineShader = dashedLine;
}
