// Camera: pans and zooms the stage for everything drawn after it in the same frame.
//
// Units: stage pixels (960 by 720, y downward) for the centre, a plain factor for the zoom. While active the
// camera sets the viewport of the current render target so that stage point (posX, posY) lands on the centre
// of the picture, magnified by zoom, displaced by the shake waiting in the frame effects (up to 10 pixels per
// unit of shake, drawn from the program's one random generator; no draw at all without shake). It then
// publishes its zoom and consumes the shake. Loading never fails beyond the base.
//
// A camera with any of "toPosX", "toPosY", "toZoom" glides: over its window it moves from (posX, posY, zoom) to the
// "to" values (a missing one stays at its start value), eased by "easing" ("linear", "smooth" the default, "in",
// "out"; CameraGlide.h). Each frame it draws exactly as a still camera with that frame's values would, shake
// included.
#pragma once

#include "timeline/CameraGlide.h"
#include "timeline/Object.h"

// A viewport as handed to ofViewport: x and y of the top-left corner measured from the target's top edge,
// width and height, all in buffer pixels.
struct ViewportRect {
    float x;
    float y;
    float w;
    float h;
};

// The viewport that centres stage point (posX, posY) at the given zoom, moved by the jitter (jitterX, jitterY).
ViewportRect cameraViewport(float posX, float posY, float zoom, float jitterX, float jitterY);

class Camera : public Object {
public:
    Camera();
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;

    // The view at scene-local time t: the still view, or the glide's at its eased progress.
    CameraView viewAt(float t) const;

    float posX;
    float posY;
    float zoom;
    bool glides = false;  // whether any "to" value was given
    CameraView to;        // where the glide ends; the start values when it does not glide
    Easing easing = Easing::smooth;
};
