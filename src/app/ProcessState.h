// The program's process-wide state: the content stores that every scene object reaches, the dashed-line
// program of the flight arcs, the script clock and the application settings of config.xml.
// The stores are created by testApp::setup and live until the process ends.
#pragma once

#include <memory>
#include <string>

#include "toolkit/ofShader.h"

class VectorFont;
class ImageLibrary;
class MarkerSet;
class SceneList;

extern std::unique_ptr<VectorFont> vectorFont;
extern std::unique_ptr<ImageLibrary> imageLibrary;
extern std::unique_ptr<MarkerSet> markerSet;
extern std::unique_ptr<SceneList> sceneList;
extern ofShader dashedLineShader;

extern float scriptTime;    // seconds: the music position read by the latest update
extern bool startPending;   // the next update starts the music instead of reading its position

// Application settings (config.xml "appSettings"), with their start-up values.
extern std::string audioFilename;
extern float backgroundBrightness;
extern float backgroundNoiseBrightness;
extern float borderBrightness;

// Puts the script clock and the settings back to their start-up values (for tests that run several apps).
void resetProcessState();
