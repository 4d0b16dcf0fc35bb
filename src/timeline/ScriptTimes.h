// ScriptTimes: how the time attributes of the script are read: seconds as every number, or a point of the music
// written "BAR:BEAT" (MusicTempo.h), or a keyword that ties a time to its neighbours ("after", "end").
//
// A scene's time attributes are script seconds; an object's are the local seconds of its scene (SceneClock), so a
// "BAR:BEAT" lands on that beat of the music wherever the scene starts and whatever its time scale. While a scene
// loads its objects it publishes its times (LoadingSceneTimes), which the objects' loaders read; outside a scene
// load there is no tempo, the clock is the script's and the scene ends at 999 s.
// Failure: a "BAR:BEAT" when the tempo is unknown cannot be placed and is read as a number as before ("17:2" as 17),
// which the checker reports; nothing here logs.
#pragma once

#include <string>

#include "timeline/MusicTempo.h"

class ofxXmlSettings;

struct SceneTimes {
    MusicTempo tempo;
    SceneClock clock;          // music seconds to the scene's local seconds
    float actionLength = 999;  // the scene's end in its local seconds
};

// The times of the scene whose objects are being loaded (the defaults above outside a scene load).
const SceneTimes& loadingSceneTimes();

// Makes `times` the loading scene's for its own lifetime.
class LoadingSceneTimes {
public:
    explicit LoadingSceneTimes(const SceneTimes& times);
    ~LoadingSceneTimes();
    LoadingSceneTimes(const LoadingSceneTimes&) = delete;
    LoadingSceneTimes& operator=(const LoadingSceneTimes&) = delete;

private:
    const SceneTimes* previous;
};

// The text of attribute `attribute` of the `which`-th `tag` at the reader's level; "" when absent.
std::string timeText(const ofxXmlSettings& reader, const std::string& tag, const std::string& attribute, int which);

// Reads a time attribute into `value`, which is kept when the attribute is absent or does not read: a "BAR:BEAT"
// (with a known tempo) as that point of the music in `clock`'s local seconds, anything else as a number.
void readTime(const ofxXmlSettings& reader, const std::string& tag, const std::string& attribute, float& value,
              int which, const MusicTempo& tempo, const SceneClock& clock);
