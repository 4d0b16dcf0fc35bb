// TimelineSource: the timeline strip's script (TimelineScript) from the show on screen, and its findings from the
// checker's report.
//
// The scenes and objects are the production's own, as its loaders read them (sceneList); the lines of their tags
// and the music's tempo come from reading config.xml's text once more (quietly), matched in document order: an
// object tag of a type the production does not know made no object, and the tags after a failed load made none
// either.
#pragma once

#include <string>
#include <vector>

#include "check/ScriptCheck.h"
#include "preview/TimelineScript.h"

class SceneList;

// The script of `scenes` (null: an empty script), `config` the text of config.xml they were read from. Without a
// tempo in the script, `fallbackBpm` (above 0) gives one: 4 beats a bar from 0 s.
TimelineScript timelineScriptOf(const SceneList* scenes, const std::string& config, double fallbackBpm = 0);

// The findings of `report` that stand in config.xml, with their lines.
std::vector<TimelineFindingSource> timelineFindingsOf(const CheckReport& report);
