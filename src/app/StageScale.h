// StageScale: how many pixels the stage is drawn at, asked for and chosen.
//
// The stage is 960 by 720 units; its scale is the pixels per unit of the picture drawn (1: 960 by 720). The native
// scale is that of the output's own 4:3 picture (the letterboxed rectangle of the window, the screen, the canvas
// or the capture's size): 1.5 in a 1920x1080 frame, 3 in a 3840x2160 one, never below 1 (a smaller picture is the
// 960 by 720 one shown smaller, as it always was) nor above maxStageScale.
// "auto" chooses from the frames' measured cost (AutoStageScale): the largest scale up to the native one that the
// machine draws within the display's frame period, chosen once after the first second at scale 1 and lowered at
// most once more, never below 1, when frames are then missed for long. The lowering waits for a frame where a
// change of sharpness cannot be seen as a jump (a dark one, or a cut between scenes), at most maxWaitSeconds.
// Pure logic: no clock, no GL.
#pragma once

#include <optional>
#include <string>
#include <vector>

constexpr float maxStageScale = 4;

struct StageScaleRequest {
    enum class Kind { Auto, Native, Fixed };
    Kind kind = Kind::Auto;
    float value = 1;  // the scale, for Fixed
};

// "auto", "native", or a number from 1 to maxStageScale ("1.5"); nothing for anything else.
std::optional<StageScaleRequest> parseStageScale(const std::string& text);
// What the options' help and the error say the value may be.
inline constexpr const char* stageScaleForms = "auto, native or a number from 1 to 4";

// The native scale of an output of width by height pixels: its 4:3 picture's height / 720, within 1 to 4.
float nativeStageScale(int outputWidth, int outputHeight);

// What the program knows cheaply, before drawing it, of the frame about to be drawn.
struct StageMoment {
    float fade = 1;    // the fade level of the frame before it (1 shows the picture, 0 is black)
    bool cut = false;  // a scene started or ended since the frame before it
};

class AutoStageScale {
public:
    // `nativeScale` is the most it chooses; `framePeriod` the display's, in seconds (1/60).
    explicit AutoStageScale(float nativeScale = 1, double framePeriod = 1.0 / 60);

    // The scale the frames are drawn at now.
    float scale() const { return current; }
    // The scale to draw the frame of `moment` at: a lowering that is waiting lands here when the frame is dark
    // or a cut, or when it has waited maxWaitSeconds. Call once before each frame.
    float scaleFor(const StageMoment& moment);
    // Whether a lowering has been decided and waits for its moment.
    bool lowering() const { return phase == Phase::Waiting; }
    // Whether the next frame's cost is being measured: it should then be timed until its drawing has finished.
    bool measuring() const { return phase == Phase::Measuring; }

    // A frame was drawn at scale(): `work` seconds from its start until its drawing finished (when measuring),
    // `interval` seconds since the start of the frame before it. Returns whether scale() changed (the first
    // choice; a lowering changes it in scaleFor).
    bool frameDone(double work, double interval);

    // Share of the frame period a chosen scale may take (headroom for busier scenes than the first second's).
    static constexpr double budgetShare = 0.7;
    // Frames left out at the start of the run and after a change (set-up, first uploads, new buffers).
    static constexpr int settlingFrames = 8;
    // How long frames are measured before the choice, and watched for misses after it.
    static constexpr double measureSeconds = 1.0;
    static constexpr double watchSeconds = 2.0;
    // A frame is missed when it takes this many periods; the scale is lowered when this share of the frames of
    // the last watchSeconds were missed.
    static constexpr double missedPeriods = 1.5;
    static constexpr double missedShare = 0.25;
    // A frame is dark enough for the lowering when the frame before it was faded to this level or below.
    static constexpr float darkFade = 0.1f;
    // The longest a lowering waits for a dark frame or a cut (in frame intervals): smoothness before sharpness.
    static constexpr double maxWaitSeconds = 4.0;

private:
    enum class Phase { Measuring, Watching, Waiting, Settled };
    float scaleWithin(double frameSeconds, float atScale) const;

    float native;
    double period;
    float current = 1;
    float pending = 1;  // the lowered scale, while Waiting
    double waited = 0;
    Phase phase = Phase::Measuring;
    int skipped = 0;
    double elapsed = 0;
    std::vector<double> samples;
};
