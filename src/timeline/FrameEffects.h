// FrameEffects: the four values that scene objects set while a frame is drawn and that the post-processing
// reads afterwards. Rebuilt every frame: the scene list resets the camera values, the application resets
// flash and fade before the scene pass.
#pragma once

struct FrameEffects {
    float zoom = 1;           // magnification of the latest camera drawn in this frame
    float shake = 0;          // jitter strength waiting for the next camera
    float flashStrength = 0;  // sum of this frame's flashes, for the combine pass
    float globalFade = 1;     // 1 shows the picture, 0 is black

    void resetCamera() {
        zoom = 1;
        shake = 0;
    }
    void setShake(float strength) { shake = strength; }
    void addFlash(float amount) { flashStrength += amount; }
    void setGlobalFade(float fade) { globalFade = fade; }
    float getZoom() const { return zoom; }
};

// The program's one record of frame effects.
extern FrameEffects frameEffects;
