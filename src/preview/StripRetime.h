// StripRetime: a retime dragged on the strip (TimelineRetime) as the attribute texts to write into config.xml, and
// its words while it is dragged. Pure logic.
//
// Each time is written in the form its attribute has: "BAR:BEAT" stays "BAR:BEAT" (when the tempo is known), seconds
// stay seconds, and a time tied to its neighbours ("after", "end") becomes a bar and beat when the tempo is known,
// seconds otherwise (the author moved it away from them). A scene's times are script seconds, an object's the local
// seconds of its scene (its start and time scale); a bar and beat is that point of the music wherever its scene
// is. What each part changes:
//   - a scene's bar: its startTime; its start: startTime and length (the end stays); its end: length; a new
//     length takes a written actionLength with it at the scene's time scale, so that its objects keep their pace;
//   - an object's start: startTime; the end of its window: endTime;
//   - a launch's landing: landTime (added when the launch had none: the flight then lasts to the dropped time).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preview/ConfigAttributes.h"
#include "preview/Timeline.h"
#include "preview/TimelineScript.h"

struct RetimeEdit {
    ScriptElement element;
    int line = 0;  // where the strip found the element (its tag must still be there)
    std::vector<AttributeChange> changes;
    std::string what;   // "scene 2 world", "launch oslo in scene 2 world"
    std::string error;  // why the retime cannot be written (the document no longer holds the element there)
};

// The edit that carries out `retime` in `document` (config.xml as the script on the strip was read from).
RetimeEdit retimeEdit(const TimelineScript& script, const TimelineRetime& retime, std::string_view document);

// "scene 2 world: start 32 s -> 33.5 s (17:3)": the retime as it is being dragged.
std::string timelineRetimeText(const TimelineScript& script, const TimelineRetime& retime);

// Seconds as an attribute's text: rounded to the microsecond, with the fewest decimals that read back as the same
// 32-bit float.
std::string secondsAttribute(double seconds);
