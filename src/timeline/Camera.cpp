#include "timeline/Camera.h"

#include "timeline/FrameEffects.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/utils/ofRandom.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {
constexpr float stageWidth = 960;
constexpr float stageHeight = 720;
constexpr float jitterPixelsPerShake = 10;

}  // namespace

ViewportRect cameraViewport(float posX, float posY, float zoom, float jitterX, float jitterY) {
    const float w = zoom * stageWidth;
    const float h = zoom * stageHeight;
    const float halfWidth = 0.5f * stageWidth;
    const float halfHeight = 0.5f * stageHeight;
    // The y term has the opposite sign to the x term: ofViewport measures y down from the target's top edge,
    // while stage rows, through the buffer's unflipped projection, count up from the buffer's first row.
    const float x = halfWidth + zoom * (halfWidth - posX) - 0.5f * w + jitterX;
    const float y = halfHeight - zoom * (halfHeight - posY) - 0.5f * h + jitterY;
    return {x, y, w, h};
}

Camera::Camera() : posX(480), posY(360), zoom(1) {}

bool Camera::load(ofxXmlSettings& reader, int index) {
    if (!Object::load(reader, index)) return false;
    reader.readFloat("object", "posX", posX, index);
    reader.readFloat("object", "posY", posY, index);
    reader.readFloat("object", "zoom", zoom, index);
    to = {posX, posY, zoom};
    reader.readFloat("object", "toPosX", to.x, index);
    reader.readFloat("object", "toPosY", to.y, index);
    reader.readFloat("object", "toZoom", to.zoom, index);
    easing = easingNamed(reader.getAttribute("object", "easing", std::string(easingNames()[1]), index));
    for (const char* attribute : {"toPosX", "toPosY", "toZoom"}) {
        if (reader.hasAttribute("object", attribute, index)) glides = true;
    }
    return true;
}

CameraView Camera::viewAt(float t) const {
    const CameraView from{posX, posY, zoom};
    if (!glides) return from;
    return glideView(from, to, ease(easing, elapsed(t) / duration()));
}

void Camera::draw(float t) {
    if (!isActive(t)) return;
    const float shake = frameEffects.shake;
    // Two draws, x before y; ofRandom draws nothing when shake is 0, so a still camera leaves the sequence alone.
    const float jitterX = ofRandom(-shake, shake) * jitterPixelsPerShake;
    const float jitterY = ofRandom(-shake, shake) * jitterPixelsPerShake;
    const CameraView at = viewAt(t);
    const ViewportRect view = cameraViewport(at.x, at.y, at.zoom, jitterX, jitterY);
    ofViewport(view.x, view.y, view.w, view.h);
    frameEffects.zoom = at.zoom;
    frameEffects.shake = 0;
}
