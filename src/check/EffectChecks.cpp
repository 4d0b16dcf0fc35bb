#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include "check/Checks.h"
#include "timeline/Camera.h"
#include "timeline/Shake.h"

namespace {
// A union of half-open windows, merged as they are added, that tells whether a window meets any of them.
class WindowUnion {
public:
    void add(double start, double end) {
        auto next = windows.upper_bound(start);
        if (next != windows.begin()) {
            auto before = std::prev(next);
            if (before->second >= start) {
                start = before->first;
                end = std::max(end, before->second);
                next = windows.erase(before);
            }
        }
        while (next != windows.end() && next->first <= end) {
            end = std::max(end, next->second);
            next = windows.erase(next);
        }
        windows.emplace(start, end);
    }
    bool meets(double start, double end) const {
        auto next = windows.lower_bound(end);  // windows that start at or after `end` miss it
        if (next == windows.begin()) return false;
        return std::prev(next)->second > start;
    }

private:
    std::map<double, double> windows;  // start -> end, disjoint
};

struct EffectObject {
    const OutlineObject* object;
    std::optional<std::pair<double, double>> window;
};

// A shake jitters the next camera drawn in the same frame: one with no camera after it in the script that is
// active at the same time moves nothing. Walked from the end of the script, gathering the cameras seen so far.
void checkShakes(const ScriptOutline& outline, FindingList& findings) {
    std::vector<EffectObject> effects;
    for (const OutlineScene& scene : outline.scenes) {
        for (const OutlineObject& object : scene.objects) {
            const bool effect = dynamic_cast<const Camera*>(object.object) || dynamic_cast<const Shake*>(object.object);
            if (effect) effects.push_back({&object, scriptWindow(scene, *object.object)});
        }
    }
    WindowUnion laterCameras;
    std::vector<int> lonelyShakes;
    for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect) {
        if (!effect->window) continue;
        const auto [start, end] = *effect->window;
        if (dynamic_cast<const Camera*>(effect->object->object)) {
            laterCameras.add(start, end);
        } else if (static_cast<const Shake*>(effect->object->object)->shakeStrength != 0 &&
                   !laterCameras.meets(start, end)) {
            lonelyShakes.push_back(effect->object->element.line());
        }
    }
    for (auto line = lonelyShakes.rbegin(); line != lonelyShakes.rend(); ++line) {
        findings.add(*line, "shake has no camera after it in the script while it is active: it moves nothing (a shake "
                            "jitters the next camera drawn, so it goes before the camera it should move)");
    }
}

void checkZoom(int line, const char* attribute, float value, FindingList& findings) {
    if (value > 0) return;
    const std::string zoom = std::string("camera \"") + attribute + "\" " + secondsText(value);
    if (value < 0) {
        findings.add(line, zoom + " is below 0: its view cannot be set, so it does not move what follows, and texts "
                                  "after it are drawn upside down");
    } else {
        findings.add(line, zoom + " shrinks everything drawn after it to nothing: it disappears");
    }
}

void checkZooms(const ScriptOutline& outline, FindingList& findings) {
    for (const OutlineScene& scene : outline.scenes) {
        for (const OutlineObject& object : scene.objects) {
            const auto* camera = dynamic_cast<const Camera*>(object.object);
            if (!camera) continue;
            const int line = object.element.line();
            checkZoom(line, "zoom", camera->zoom, findings);
            if (camera->glides && camera->to.zoom != camera->zoom) checkZoom(line, "toZoom", camera->to.zoom, findings);
            if (!camera->glides && object.element.has("easing")) {
                findings.add(line, "camera has an \"easing\" but no \"toPosX\", \"toPosY\" or \"toZoom\": it does "
                                   "not glide");
            }
        }
    }
}
}  // namespace

void checkEffects(const CheckContext& context, FindingList& findings) {
    checkShakes(context.show.outline, findings);
    checkZooms(context.show.outline, findings);
}
