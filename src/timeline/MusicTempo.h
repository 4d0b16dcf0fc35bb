// MusicTempo: the music's grid of bars and beats, and times written on it as "BAR:BEAT".
//
// A script may name its music's tempo in `<appSettings><music bpm="120" beatsPerBar="4" firstBeat="0"/>`;
// firstBeat is the music's seconds of bar 1, beat 1. A time written "17:2.5" is bar 17, beat 2.5: both counted
// from 1, the beat may be fractional, and it means that point of the music wherever a scene starts and whatever
// its time scale (SceneClock turns it into a scene's local seconds).
//
// Units: music seconds (the script clock) as doubles; beats and bars as counts. A tempo without a bpm above 0 is
// unknown: nothing can be placed on it (secondsOf gives nothing, formatBarBeat gives "").
// Failure: texts that are not a bar and beat give std::nullopt; reading a script without the tag (or with a bpm
// that is not a positive number) gives the unknown tempo. Nothing here logs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class ofxXmlSettings;

// A point of the music as written: bar and beat, both from 1; the beat may be fractional.
struct BarBeat {
    long long bar = 1;
    double beat = 1;
};

// "BAR:BEAT": digits, a colon, a decimal beat ("17:2.5", "3:1", "9:.5" is not one: the beat needs a digit before
// any point), blanks around allowed. Bar and beat must be 1 or more; a beat beyond the bar's last is read (it
// lands in a later bar) and left for the checker to question.
std::optional<BarBeat> parseBarBeat(std::string_view text);

// Whether `text` is written in the bar-and-beat form at all (holds a colon after a number), whether or not it parses:
// for telling "17:" or "0:1" from seconds.
bool looksLikeBarBeat(std::string_view text);

struct MusicTempo {
    double bpm = 0;           // beats per minute; 0 (or below) when the tempo is unknown
    int beatsPerBar = 4;
    double firstBeat = 0;     // music seconds of bar 1, beat 1

    bool isKnown() const { return bpm > 0 && beatsPerBar > 0; }
    double secondsPerBeat() const { return 60.0 / bpm; }

    // Music seconds of a bar and beat; nothing when the tempo is unknown.
    std::optional<double> secondsOf(const BarBeat& point) const;
    // Music seconds of a "BAR:BEAT" text; nothing when the tempo is unknown or the text is not a bar and beat.
    std::optional<double> secondsOf(std::string_view text) const;

    // Beats since bar 1, beat 1 (fractional; negative before it).
    double beatsAt(double seconds) const;
    // The bar and beat at music seconds (bar below 1 before the first beat; bars clamped to +-2^40).
    BarBeat barBeatAt(double seconds) const;
    // Music seconds of the beat nearest to `seconds`, on a grid of `subdivisions` steps a beat (1: whole beats,
    // 2: half beats...). `seconds` itself when the tempo is unknown.
    double nearestBeat(double seconds, int subdivisions = 1) const;

    // The shortest "BAR:BEAT" whose reading gives back `seconds` as the program holds times (a 32-bit float), with
    // at most six decimals in the beat; "" when the tempo is unknown, the time lies before bar 1 or no such text
    // is that close.
    std::string formatBarBeat(double seconds) const;
};

// The tempo that `reader`'s document names in "appSettings" / "music", read at the document's top level (where
// the reader is again on return). The unknown tempo when there is no such tag or no bpm above 0; a beatsPerBar
// below 1 counts as 4.
MusicTempo readMusicTempo(ofxXmlSettings& reader);

// A scene's clock: its script-time start and its time scale ("actionLength" / "length"). Local seconds are what
// the scene's objects are timed in.
struct SceneClock {
    double startTime = 0;
    double timeScale = 1;

    // Local seconds of music seconds, as the scene computes them each frame (in 32-bit floats).
    float localTime(double musicSeconds) const;
    // Music seconds of local seconds (the inverse; infinite or NaN for a scale of 0).
    double musicTime(double localSeconds) const;
};
