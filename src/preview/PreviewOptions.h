// PreviewOptions: the command line of lumaret-preview.
//
//   lumaret-preview [DIR] [--start SECONDS] [--loop FROM TO] [--size WxH] [--bpm N] [--scale auto|native|N]
// DIR is the show: the folder that holds data/, or data/ itself (default: the working directory). Times are
// decimal seconds, rounded to whole milliseconds; a loop's two times may come in either order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/StageScale.h"

struct PreviewOptions {
    std::filesystem::path folder = ".";
    std::optional<int> startMS;
    std::optional<int> loopFromMS;
    std::optional<int> loopToMS;
    int width = 960;
    int height = 720;
    double bpm = 0;  // 0: no bars and beats in the overlay
    StageScaleRequest scale;  // the pixels the stage is drawn at
};

struct ParsedPreviewOptions {
    PreviewOptions options;
    std::string error;  // empty when the command line is valid
    bool helpRequested = false;
};

ParsedPreviewOptions parsePreviewOptions(const std::vector<std::string>& arguments);

// The usage text of --help, keys included.
std::string previewUsage();
