#include "toolkit/gl/ofViewportPixels.h"

#include <climits>

int ofTruncateToInt(float value) {
    // 2^31 is exactly representable as a float; INT_MAX is not, so the bounds are tested on the open side.
    constexpr float twoTo31 = 2147483648.0f;
    if (!(value == value)) return 0;
    if (value >= twoTo31) return INT_MAX;
    if (value < -twoTo31) return INT_MIN;
    return static_cast<int>(value);
}

ofPixelRect ofViewportPixels(float x, float y, float w, float h, float targetHeight) {
    return {ofTruncateToInt(x), ofTruncateToInt(targetHeight - (y + h)), ofTruncateToInt(w), ofTruncateToInt(h)};
}
