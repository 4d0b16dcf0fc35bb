// VesmarLogo: the group's logo, sixteen copies of the library drawing "logoElement" on a fixed grid, each in
// one of the table's colours. The copies flicker into view one by one in a shuffled order, hold, and flicker
// out one by one in grid order.
//
// Scene-local seconds; position in stage units, element offsets in the logo's own units (scaled with it).
// Without a "logoElement" drawing in the library nothing shows, silently.
#pragma once

#include "timeline/Object.h"
#include "toolkit/utils/ofVec.h"

struct LogoElement {
    float appearOrder;  // its first flash starts at 0.1 s times this
    float vanishOrder;  // it is gone 0.1 s times this after activeLength
    ofVec3f offset;
    int colourIndex;    // ColourTable index
};

inline constexpr int logoElementCount = 16;

// The grid, in table order; appearOrder is a permutation of 0..15, vanishOrder is the row number.
inline constexpr LogoElement logoLayout[logoElementCount] = {
    {3, 0, {-80, -50, 0}, 0},   {9, 1, {-30, -50, 0}, 0},  {12, 2, {30, -50, 0}, 2},  {10, 3, {80, -50, 0}, 2},
    {2, 4, {-130, 0, 0}, 0},    {11, 5, {-80, 0, 0}, 0},   {14, 6, {-30, 0, 0}, 0},   {1, 7, {30, 0, 0}, 2},
    {7, 8, {80, 0, 0}, 2},      {4, 9, {130, 0, 0}, 2},    {0, 10, {-130, 50, 0}, 0}, {6, 11, {-80, 50, 0}, 4},
    {13, 12, {-30, 50, 0}, 0},  {15, 13, {30, 50, 0}, 2},  {5, 14, {80, 50, 0}, 2},   {8, 15, {130, 50, 0}, 2},
};

// Whether `element` shows `u` seconds after the logo's start. With A its appear time and E its vanish time, it
// shows during [A, A + 0.06), [A + 0.12, E - 0.12) and [E - 0.06, E): a flash, a hold, a last flash. When the
// hold is empty only the flashes remain, also where A lies after E.
bool logoElementVisible(const LogoElement& element, float u, float activeLength);

class VesmarLogo : public Object {
public:
    VesmarLogo();
    ~VesmarLogo() override;
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;

    ofVec3f position;
    float scaleX = 1;
    float scaleY = 1;
    float activeLength = 5;  // seconds from the start until row 0, the first to leave, is gone
};
