#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include "check/Checks.h"
#include "timeline/Camera.h"
#include "timeline/Shake.h"

namespace {
// The script-time window [first, second) in which an object of a scene is active, or nothing when it never is.
std::optional<std::pair<double, double>> scriptWindow(const OutlineScene& scene, const Object& object) {
    const double sceneStart = scene.startTime;
    const double sceneEnd = static_cast<float>(scene.startTime + scene.length);
    if (!(sceneStart < sceneEnd)) return std::nullopt;
    const double scale = static_cast<float>(scene.actionLength / scene.length);
    double start = sceneStart;
    double end = sceneEnd;
    if (scale > 0) {
        start = std::max(start, sceneStart + object.startTime / scale);
        end = std::min(end, sceneStart + object.endTime / scale);
    } else if (scale < 0) {
        // Local time runs down from 0: the object's end is met first.
        start = std::max(start, sceneStart + object.endTime / scale);
        end = std::min(end, sceneStart + object.startTime / scale);
    } else if (!(object.startTime <= 0 && 0 < object.endTime)) {
        return std::nullopt;  // local time stays at 0
    }
    if (!(start < end)) return std::nullopt;
    return std::make_pair(start, end);
}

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

void checkZooms(const ScriptOutline& outline, FindingList& findings) {
    for (const OutlineScene& scene : outline.scenes) {
        for (const OutlineObject& object : scene.objects) {
            const auto* camera = dynamic_cast<const Camera*>(object.object);
            if (!camera || camera->zoom > 0) continue;
            const std::string zoom = "camera \"zoom\" " + secondsText(camera->zoom);
            if (camera->zoom < 0) {
                findings.add(object.element.line(), zoom + " is below 0: its view cannot be set, so it does not move "
                                                           "what follows, and texts after it are drawn upside down");
            } else {
                findings.add(object.element.line(), zoom + " shrinks everything drawn after it to nothing: it "
                                                           "disappears");
            }
        }
    }
}
}  // namespace

void checkEffects(const CheckContext& context, FindingList& findings) {
    checkShakes(context.show.outline, findings);
    checkZooms(context.show.outline, findings);
}
