// StageResample: carries the picture between the stage's own pixels and the glow's 960 by 720 buffers.
//
// When the stage is drawn at more pixels than 960 by 720, the glow (noise and both blurs) is still computed at
// 960 by 720, from the clean scene boxed down (every scene pixel counted once, so the light and its spread are
// those of the picture drawn at 960 by 720), and the glow is enlarged back (linear filtering) to the stage's
// pixels for the combine pass, which reads it at the same pixel as the clean scene. At 960 by 720 both steps hand
// back the buffer they were given, so that picture is the same as without them.
// allocate once per stage size; per frame no allocation. Nothing fails: without frame buffers nothing is drawn.
#pragma once

#include <memory>

#include "app/PostProcessing.h"
#include "toolkit/gl/ofFbo.h"
#include "toolkit/gl/ofShader.h"

class StageResample {
public:
    // Makes the two buffers for a stage of `size` pixels (none at 960 by 720) and, once, the boxing program.
    void allocate(StageSize size);

    // The clean scene at 960 by 720: `scene` itself at that size, else the scene boxed down into a buffer of
    // this object's.
    ofFbo& glowSource(ofFbo& scene);
    // The blurred picture at the stage's pixels: `blurred` itself at 960 by 720, else `blurred` enlarged.
    ofFbo& glowAtStagePixels(ofFbo& blurred);

private:
    StageSize size;
    // Both null at 960 by 720.
    std::unique_ptr<ofFbo> boxedDown;
    std::unique_ptr<ofFbo> enlarged;
    ofShader boxFilter;
};
