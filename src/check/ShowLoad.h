// ShowLoad: loads a data folder the way the production's set-up does, without a window or GL, and keeps what
// the checks need to explain it.
//
// The working directory must be the folder whose data/ is checked. The production pass runs the production's
// own loaders in set-up order (the font, config.xml through loadConfiguration into a ShowContent of its own,
// then the music) and records every attribute they read and every warning they log, at the line of its tag.
// A second pass reads every scene once more with each object loaded on its own, so that tags the production
// never reaches (after a scene that fails to load) are checked too; the warnings only that pass gives are added.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ShowContent.h"
#include "check/Finding.h"
#include "check/LoadRecorder.h"
#include "check/ScriptOutline.h"
#include "timeline/SceneList.h"

struct LoadedShow {
    ScriptOutline outline;              // objects point into analysedScenes
    ReadRecord reads;                   // both passes
    std::vector<Finding> warnings;      // the production's own messages, at the line of their tag
    bool fontFileRead = false;          // whether the font file has any bytes to read
    std::string musicFile;              // the music's name as config.xml gives it
    bool musicLoaded = false;
    double musicSeconds = 0;
    std::unique_ptr<SceneList> analysedScenes;
    std::unique_ptr<ShowContent> content;   // the show as the production would play it
};

// Loads "data/" of the working directory into `content` (no shader programs: no GL here). The process-wide
// names point where they pointed before; point them into `content` (LiveShowContent) to use the show.
LoadedShow loadShow();
