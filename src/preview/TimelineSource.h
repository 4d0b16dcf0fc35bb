// TimelineSource: the timeline strip's script (TimelineScript) from the show on screen, and its findings from the
// checker's report.
//
// The scenes and objects are the production's own, as its loaders read them (sceneList); the lines of their tags
// come from reading config.xml once more (quietly), matched in document order: an object tag of a type the
// production does not know made no object, and the tags after a failed load made none either.
#pragma once

#include <vector>

#include "check/ScriptCheck.h"
#include "preview/TimelineScript.h"

class SceneList;

// The script of `scenes` (null: an empty script); config.xml is read from the data folder.
TimelineScript timelineScriptOf(const SceneList* scenes);

// The findings of `report` that stand in config.xml, with their lines.
std::vector<TimelineFindingSource> timelineFindingsOf(const CheckReport& report);
