// ofViewportPixels: the whole-pixel GL viewport for a viewport given with y measured from a target's top edge.
//
// Units: pixels. The GL rectangle is (x, targetHeight - (y + h), w, h), each value truncated toward zero.
// Values beyond the int range saturate to it and NaN becomes 0, so no content (a camera zoom of 1e30, say)
// can push an out-of-range float into an integer conversion. Pure arithmetic: no GL, no failure.
#pragma once

struct ofPixelRect {
    int x, y, w, h;
};

ofPixelRect ofViewportPixels(float x, float y, float w, float h, float targetHeight);

// `value` truncated toward zero, saturated to the int range; NaN gives 0.
int ofTruncateToInt(float value);
