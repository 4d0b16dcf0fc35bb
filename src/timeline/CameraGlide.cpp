#include "timeline/CameraGlide.h"

#include <cmath>

const std::vector<std::string_view>& easingNames() {
    static const std::vector<std::string_view> names = {"linear", "smooth", "in", "out"};
    return names;
}

Easing easingNamed(std::string_view name) {
    const std::vector<std::string_view>& names = easingNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<Easing>(i);
    }
    return Easing::smooth;
}

float ease(Easing easing, float p) {
    if (!(p > 0)) p = 0;
    if (p > 1) p = 1;
    switch (easing) {
        case Easing::linear: return p;
        case Easing::in: return p * p;
        case Easing::out: return 1 - (1 - p) * (1 - p);
        case Easing::smooth: break;
    }
    return p * p * (3 - 2 * p);
}

namespace {
float mix(float a, float b, float w) { return a + (b - a) * w; }
}  // namespace

CameraView glideView(const CameraView& from, const CameraView& to, float e) {
    // The ends themselves, not values rounded on the way there, so a glide ends exactly where a still camera would.
    if (e <= 0) return from;
    if (e >= 1) return to;
    const bool logarithmic = from.zoom > 0 && to.zoom > 0 && std::isfinite(from.zoom) && std::isfinite(to.zoom);
    if (!logarithmic || from.zoom == to.zoom) {
        return {mix(from.x, to.x, e), mix(from.y, to.y, e), mix(from.zoom, to.zoom, e)};
    }
    const double zoom = from.zoom * std::pow(static_cast<double>(to.zoom) / from.zoom, static_cast<double>(e));
    // The centre moves with the visible width (1 / zoom), so both edges of the view move linearly together.
    const double w = (1 / zoom - 1.0 / from.zoom) / (1.0 / to.zoom - 1.0 / from.zoom);
    return {static_cast<float>(from.x + (static_cast<double>(to.x) - from.x) * w),
            static_cast<float>(from.y + (static_cast<double>(to.y) - from.y) * w), static_cast<float>(zoom)};
}
