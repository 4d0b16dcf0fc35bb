/*
 * Reads time attributes as points of the music or plain numbers, and holds the one pointer through
 * which a loading scene lends its times to its objects' loaders.
 */
#include "timeline/ScriptTimes.h"

#include "toolkit/xml/ofxXmlSettings.h"

namespace {
const SceneTimes outsideAnyScene;
const SceneTimes* loading = &outsideAnyScene;
}  // namespace

const SceneTimes& loadingSceneTimes() { return *loading; }

// Keeps a pointer, not a copy: `times` must outlive this guard, and nested guards must end in
// reverse order.
LoadingSceneTimes::LoadingSceneTimes(const SceneTimes& times) : previous(loading) { loading = &times; }

LoadingSceneTimes::~LoadingSceneTimes() { loading = previous; }

std::string timeText(const ofxXmlSettings& reader, const std::string& tag, const std::string& attribute, int which) {
    return reader.getAttribute(tag, attribute, std::string(), which);
}

void readTime(const ofxXmlSettings& reader, const std::string& tag, const std::string& attribute, float& value,
              int which, const MusicTempo& tempo, const SceneClock& clock) {
    if (tempo.isKnown()) {
        if (const std::optional<double> music = tempo.secondsOf(timeText(reader, tag, attribute, which))) {
            value = clock.localTime(*music);
            return;
        }
    }
    // Also reached by bar texts that do not parse, such as "0:1", whose bar is below 1.
    reader.readFloat(tag, attribute, value, which);
}
