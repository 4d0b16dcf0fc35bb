/*
 * Loads a flight between two markers and paints its growing arc, arrival flash and landing disc.
 * load resolves the markers and builds the arc once, so the global marker set must be filled
 * before it runs. draw asks launchMoment for the state at the current time, hands the flash to the
 * shared frame effects, and passes the arc's progress to the dashed-line shader.
 */
#include "map/Launch.h"

#include <algorithm>
#include <iterator>

#include "map/MarkerSet.h"
#include "timeline/FrameEffects.h"
#include "timeline/ScriptTimes.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/ColourTable.h"

ofShader* dashedLineShader = nullptr;

namespace {
constexpr int whiteColour = 6;
constexpr float discRadius = 15;
constexpr float discGrowTime = 1.5f;  // seconds from the arrival until the disc has its full size
}  // namespace

int launchStyleIndex(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(launchStyles)); ++i) {
        if (name == launchStyles[i].name) return i;
    }
    return 0;
}

LaunchMoment launchMoment(float elapsed, float flightTime, float size) {
    LaunchMoment moment{0, 0, 0};
    // The comparison is also false for NaN, so the division below runs only with a positive flight
    // time.
    bool inFlight = flightTime > 0;
    float arrival = inFlight ? flightTime : 0;
    moment.progress = inFlight ? elapsed / flightTime : 1;
    // A size below 0 lands like size 0: the flash formula would otherwise turn positive after the arrival and
    // keep growing until the screen is white.
    size = std::max(size, 0.0f);
    // At the exact moment of arrival there is still no flash or disc. With flight time 5 and size
    // 1, elapsed 5.1 gives progress 1.02, disc scale about 0.067 and flash 0.7 * 0.25 = 0.175.
    if (elapsed > arrival) {
        float sinceArrival = elapsed - arrival;
        moment.discScale = size * std::min(sinceArrival / discGrowTime, 1.0f);
        // A quarter of the size at the arrival, fading to nothing a third of a second later.
        float flash = (1 - 3 * sinceArrival) * size * 0.25f;
        if (flash > 0) moment.flash = flash;
    }
    return moment;
}

Launch::Launch() = default;
Launch::~Launch() = default;

bool Launch::load(ofxXmlSettings& reader, int index) {
    if (!Object::load(reader, index)) return false;
    std::string startMarker = reader.getAttribute("object", "startMarker", std::string(), index);
    std::string endMarker = reader.getAttribute("object", "endMarker", std::string(), index);
    flightTime = static_cast<float>(reader.getAttribute("object", "flightTime", static_cast<int>(flightTime), index));
    // A landing given as a moment (seconds or "BAR:BEAT") sets the flight's length to reach it, fractions kept.
    if (reader.hasAttribute("object", "landTime", index)) {
        const SceneTimes& scene = loadingSceneTimes();
        float landTime = startTime + flightTime;
        readTime(reader, "object", "landTime", landTime, index, scene.tempo, scene.clock);
        // A start at 10 with a landing at 13.5 gives a flight of 3.5 seconds. A landing before the
        // start gives a negative length, which launchMoment treats as already arrived.
        flightTime = landTime - startTime;
    }
    size = static_cast<float>(reader.getAttribute("object", "size", static_cast<int>(size), index));
    colour = readColour(reader, "object", "colour", whiteColour, index);
    style = launchStyleIndex(reader.getAttribute("object", "style", std::string("normal"), index));
    int peakOffsetX = reader.getAttribute("object", "arcPeakOffsetX", 0, index);
    int peakOffsetY = reader.getAttribute("object", "arcPeakOffsetY", 200, index);
    // Leaving here keeps the path empty, and draw shows nothing for an empty path.
    if (startMarker.empty() || endMarker.empty()) return false;

    ofVec3f start = markerSet ? markerSet->position(startMarker) : ofVec3f{};
    endPoint = markerSet ? markerSet->position(endMarker) : ofVec3f{};
    path = buildLaunchArc(start, endPoint, peakOffsetX, peakOffsetY, launchStyles[style].shape);
    return true;
}

void Launch::draw(float t) {
    if (!isActive(t) || path.vertices.empty()) return;
    const LaunchMoment moment = launchMoment(elapsed(t), flightTime, size);
    if (moment.flash > 0) frameEffects.addFlash(moment.flash);
    useColour(colour);

    const LaunchStyle& look = launchStyles[style];
    ofShader* dashes = dashedLineShader;
    if (dashes) {
        dashes->begin();
        dashes->setUniform1f("scale", frameEffects.getZoom());
        // The limit is a distance in the same units as the texture coordinates: an arc 300 long at
        // progress 0.5 is drawn up to 150.
        dashes->setUniform1f("max", path.length * moment.progress);
        dashes->setUniform1f("dashAndGap", look.dash + look.gap);
        dashes->setUniform1f("gap", look.gap);
    }
    ofSetLineWidth(look.lineWidth);
    ofDrawPolyline(path.vertices.data(), path.texCoords.data(), static_cast<size_t>(vertexCount()), false);
    // Line width is shared drawing state, so it goes back to 1 for whatever is drawn next.
    ofSetLineWidth(1);
    // The shader ends before the disc, which would otherwise be drawn through the dash pattern
    // too.
    if (dashes) dashes->end();

    if (moment.discScale > 0) {
        // The disc is white whatever colour the arc has; at size 2 it grows to a radius of 30.
        useColour(whiteColour);
        ofCircle(endPoint.x, endPoint.y, discRadius * moment.discScale);
    }
}
