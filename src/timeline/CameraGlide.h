// CameraGlide: the view of a camera that moves over its window, from (posX, posY, zoom) to the "to" values, eased.
//
// Units: stage pixels for the centre, a plain factor for the zoom, progress 0 at the window's start to 1 at its end.
// The zoom changes in its logarithm (equal ratios in equal times: 1 to 2.8 does not crawl at its end), and while it
// changes the centre follows the zoom's progress rather than the time's: the edges of the visible part of the stage
// then move in step, so the glide zooms about one fixed point of the stage and the picture moves at one speed on
// screen. A zoom of 0 or below at either end has no logarithm; such a glide changes its zoom and centre along the
// eased progress alone. No failure: an unknown easing name reads as the default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class Easing { linear, smooth, in, out };

// The "easing" keywords in the order of the Easing values; compared exactly.
const std::vector<std::string_view>& easingNames();
// The easing that `name` names; `smooth` (the default) for any other text.
Easing easingNamed(std::string_view name);
// Eased progress for progress p, clamped to 0..1 first: linear p; smooth 3p^2 - 2p^3 (at rest at both ends); in p^2
// (leaves at rest); out 1 - (1 - p)^2 (arrives at rest). A NaN p counts as 0.
float ease(Easing easing, float p);

struct CameraView {
    float x = 480;
    float y = 360;
    float zoom = 1;
};

// The view at eased progress e (0: `from`, 1: `to`).
CameraView glideView(const CameraView& from, const CameraView& to, float e);
