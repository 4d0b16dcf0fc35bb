#include "map/ImageLibrary.h"

#include "toolkit/ofxXmlSettings.h"

bool ImageLibrary::load(ofxXmlSettings& reader) {
    if (!reader.pushTag("images")) return false;
    reader.popTag();
    return true;
}

void ImageLibrary::draw(const char*) const {}
