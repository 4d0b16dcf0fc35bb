// Reading config.xml: the content sections into a show's stores, then the application settings.
//
// The sections are top-level elements side by side; only the first of each name is read, in the order
// "images", "markers", "scenes" (markers before the script, whose flights look them up while they load),
// then "appSettings". Missing parts keep their defaults; nothing here stops the run.
#pragma once

#include <string>

struct ShowContent;

// The combine-pass settings of "shaderCombineSettings", with their defaults.
struct CombineSettings {
    float cleanStrength = 0.75f;
    float cleanSaturation = 0.75f;
    float blurStrength = 1.5f;
    float blurSaturation = 1.5f;
};

// The application settings of "appSettings", with their defaults.
struct ShowSettings {
    std::string audioFilename = "audio/music.mp3";
    float backgroundBrightness = 0;
    float backgroundNoiseBrightness = 0.1f;
    float borderBrightness = 0.1f;
    CombineSettings combine;
};

// Logs "Loading settings..", reads `fileName` (data-folder rule) into the image library, marker set and scene
// list of `content`, which must exist, then the "appSettings" values into `content.settings` (each read with the
// value it holds as the default). While the document is read the process-wide names point into `content`, since
// objects look up markers and measure text as they load; afterwards they point where they pointed before.
void loadConfiguration(ShowContent& content, const std::string& fileName = "config.xml");

// The music file that `fileName`'s "appSettings" names (the default when it names none), read without loading
// anything else: for a program that fetches the music ahead of the show.
std::string musicFileName(const std::string& fileName = "config.xml");
