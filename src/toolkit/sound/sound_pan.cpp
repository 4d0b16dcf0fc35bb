// The pan law shared by the playing clocks of every platform.
#include <algorithm>

#include "toolkit/sound/sound_backend.h"

void panGains(float pan, float& left, float& right) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    left = pan > 0 ? 1.0f - pan : 1.0f;
    right = pan < 0 ? 1.0f + pan : 1.0f;
}
