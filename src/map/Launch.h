// Launch: a flight between two markers. A dashed line grows along an arc from the start marker to the end
// marker during the flight time; after the arrival the frame flashes briefly and a disc grows at the end marker.
//
// Times are scene-local seconds; positions stage units. The arc is built once by load into vertex and distance
// arrays; each frame draws it with one call through dashedLineShader, which is told how far along the arc the
// line has got ("max") and the dash pattern of the style. load fails (silently) when a marker name is empty;
// unknown marker names put that end at the stage origin; an unknown style reads as "normal". "flightTime" is whole
// seconds; a "landTime" (scene-local seconds or "BAR:BEAT") instead names the moment of the landing, and the flight
// lasts from the start to it, fractions of a second included.
#pragma once

#include <string>

#include "map/LaunchArc.h"
#include "timeline/Object.h"
#include "toolkit/gl/ofShader.h"

struct LaunchStyle {
    const char* name;  // the "style" keyword, compared exactly
    float lineWidth;
    float gap;         // length of each drawn piece, stage units at zoom 1 (the shader keeps s mod (dash + gap) < gap)
    float dash;        // length of each hole; 0 draws an unbroken line
    ArcShape shape;
};

inline constexpr LaunchStyle launchStyles[] = {
    {"normal", 1.0f, 6.0f, 5.0f, ArcShape::single},
    {"solid", 1.0f, 10.0f, 0.0f, ArcShape::single},
    {"crazy", 1.0f, 6.0f, 5.0f, ArcShape::looped},
};

// Index of the style named exactly `name`, or 0 ("normal").
int launchStyleIndex(const std::string& name);

// What a launch shows `elapsed` seconds after its start.
struct LaunchMoment {
    float progress;   // fraction of the arc reached; passes 1 after the arrival
    float discScale;  // the landing disc's radius is 15 times this; 0 before the arrival
    float flash;      // flash strength to add to this frame; 0 when none
};

// A flight time of 0 or below (or NaN) counts as a flight that has already arrived: the whole arc shows from
// the start and the landing begins at once, with no infinite or undefined progress. A size below 0 counts as 0:
// no flash and no disc.
LaunchMoment launchMoment(float elapsed, float flightTime, float size);

class Launch : public Object {
public:
    Launch();
    ~Launch() override;
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;

    const LaunchArc& arc() const { return path; }
    int vertexCount() const { return static_cast<int>(path.vertices.size()); }

    ofVec3f endPoint;
    float flightTime = 5;
    float size = 1;
    int colour = 6;  // "white"
    int style = 0;   // index into launchStyles

private:
    LaunchArc path;
};

// The program's one dashed-line program, which every launch draws its arc through: points into the show on screen,
// which loads it with its other shaders (null before a show is loaded: arcs are then drawn solid).
extern ofShader* dashedLineShader;
