// Reading config.xml: the content sections into the process-wide stores, then the application settings.
//
// The sections are top-level elements side by side; only the first of each name is read, in the order
// "images", "markers", "scenes" (markers before the script, whose flights look them up while they load),
// then "appSettings". Missing parts keep their defaults; nothing here stops the run.
#pragma once

#include <string>

// The combine-pass settings of "shaderCombineSettings", with their defaults.
struct CombineSettings {
    float cleanStrength = 0.75f;
    float cleanSaturation = 0.75f;
    float blurStrength = 1.5f;
    float blurSaturation = 1.5f;
};

// Logs "Loading settings..", reads `fileName` (data-folder rule) into imageLibrary, markerSet and sceneList,
// which must exist, then the "appSettings" values into the process-wide settings and `combine`.
void loadConfiguration(CombineSettings& combine, const std::string& fileName = "config.xml");

// The music file that `fileName`'s "appSettings" names (the current audioFilename when it names none), read
// without loading anything else: for a program that fetches the music ahead of the show.
std::string musicFileName(const std::string& fileName = "config.xml");
