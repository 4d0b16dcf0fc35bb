// TimelineScript: the show's shape as the preview's timeline strip shows it, read once per load: every scene's window
// on the script clock, the objects inside it, and where the checker's findings stand.
//
// Times are script seconds (doubles: the strip maps them to pixels, it never decides activity with them). Lines are
// config.xml's source lines, as the checker reports them (0: not known). Labels are ready to show: a scene as the
// overlay names it ("4 world"), an object by its kind and name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "timeline/MusicTempo.h"

// The kinds of object the strip tells apart by the shape and colour of their marks.
enum class TimelineKind { Camera, Launch, Fade, Shake, Text, Picture };

struct TimelineObject {
    TimelineKind kind = TimelineKind::Picture;
    std::string label;
    int line = 0;
    double start = 0;  // within its scene's window
    double end = 0;
    std::optional<double> landing;  // a launch's arrival, when it falls inside its scene's window
    std::string easing;             // a camera glide's easing ("smooth"...); empty for any other object
    size_t tag = 0;                 // its tag's index among the object tags of its scene (config.xml's order)
    bool isGlide() const { return !easing.empty(); }
};

struct TimelineScene {
    std::string label;
    int line = 0;
    double start = 0;
    double end = 0;  // start + length; a scene that never runs (length 0 or below, NaN) has end == start
    std::vector<TimelineObject> objects;
    double timeScale = 1;  // local seconds per script second, as the scene has it
    bool runs() const { return end > start; }
};

struct TimelineFinding {
    double time = 0;
    bool error = false;
    int line = 0;
    std::string text;  // as the checker prints it
};

// What the checker found, before it is placed on the strip.
struct TimelineFindingSource {
    int line = 0;  // in config.xml; 0 or another file: not on the strip
    bool error = false;
    std::string text;
};

struct TimelineScript {
    std::vector<TimelineScene> scenes;  // in document order
    std::vector<TimelineFinding> findings;
    MusicTempo tempo;  // the music's, as the script names it (or the preview's --bpm); unknown: seconds
};

// The findings that stand on the line of a scene or an object, at that scene's or object's start; the others
// (other files, the settings, the document as a whole) are left to the overlay.
std::vector<TimelineFinding> placeFindings(const TimelineScript& script, const std::vector<TimelineFindingSource>& found);
