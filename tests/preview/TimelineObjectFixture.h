// A timeline object as the strip's tests write one: its kind, label, line, window, landing and tag index.
#pragma once

#include <optional>

#include "preview/TimelineScript.h"

inline TimelineObject timelineObject(TimelineKind kind, const char* label, int line, double start, double end,
                                     std::optional<double> landing = std::nullopt, size_t tag = 0) {
    TimelineObject object;
    object.kind = kind;
    object.label = label;
    object.line = line;
    object.start = start;
    object.end = end;
    object.landing = landing;
    object.tag = tag;
    return object;
}
