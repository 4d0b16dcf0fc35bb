#include "type/Text.h"

#include <algorithm>
#include <string_view>

#include "timeline/FrameEffects.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/ColourTable.h"
#include "type/TextWriting.h"
#include "type/VectorFont.h"

Text::Text() = default;

Text::~Text() = default;

bool Text::load(ofxXmlSettings& reader, int index) {
    if (!Object::load(reader, index)) return false;
    text = reader.getAttribute("object", "text", std::string("not set"), index);
    std::replace(text.begin(), text.end(), '|', '\n');
    extent = vectorFont ? vectorFont->measure(std::string_view(text)) : ofVec3f{};
    reader.readFloat("object", "posX", position.x, index);
    reader.readFloat("object", "posY", position.y, index);
    reader.readFloat("object", "size", size, index);
    colour = readColour(reader, "object", "colour", colour, index);
    writer = writerCode(reader.getAttribute("object", "writer", std::string("instant"), index), writer);
    reader.readFloat("object", "speedMod", speedMod, index);
    align = alignmentCode(reader.getAttribute("object", "align", std::string("topLeft"), index), align);
    return true;
}

// The offsets scale the extent by `size` itself, not by the zoom-compensated scale: the block is placed on the
// stage, and the camera moves and magnifies the stage as a whole.
ofVec3f Text::anchor() const {
    float x = position.x;
    float y = position.y;
    switch (horizontalAlignment(align)) {
        case 1: x = x - extent.x * 0.5f * size; break;
        case 2: x = x - extent.x * size; break;
    }
    switch (verticalAlignment(align)) {
        case 1: y = y - extent.y * 0.5f * size; break;
        case 2: y = y - extent.y * size; break;
    }
    return {x, y, position.z};
}

float Text::glyphScale(float zoom) const {
    return static_cast<float>(static_cast<double>(size) / static_cast<double>(zoom));
}

void Text::draw(float t) {
    if (!isActive(t)) return;
    const float e = elapsed(t);
    useColour(colour);  // outside the push: the colour stays set for whatever is drawn next
    ofPushMatrix();
    ofTranslate(anchor());
    const float zoom = frameEffects.getZoom();
    // A zero zoom comes with a camera viewport of no size, so there is nothing to see; skip the division.
    if (zoom != 0 && vectorFont) {
        const float s = glyphScale(zoom);
        ofScale(s, s, 1);
        const size_t shown = visibleByteCount(writer, text, e, speedMod);
        if (shown > 0) vectorFont->draw(std::string_view(text).substr(0, shown));
    }
    ofPopMatrix();
}
