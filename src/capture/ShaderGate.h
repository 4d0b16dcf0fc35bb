// ShaderGate: whether the show's shader programs load in the capture's GL context. A program that does not load
// turns its pass into a flat picture, and a video of that can run its whole length without a sign: the capture
// refuses to start instead.
#pragma once

#include <string>
#include <vector>

// Loads each program of the show (data-folder names, in the production's order) once; for each that does not load,
// where and why, as "data/shaders/post_combine.frag:27: <the compiler's words>" (without ":LINE" when its log names
// none), a file that several programs share told once. Empty when all load. Needs the capture's context
// (ofSetupOpenGL); the toolkit logs each failure as it would in the show.
std::vector<std::string> shaderFailures();
