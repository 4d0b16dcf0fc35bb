// The post-processing chain: noise texture, five 960 by 720 frame buffers, four full-frame passes
// (noise, vertical blur, horizontal blur, combine) and the letterboxed output into the window.
//
// Buffer 0 holds the clean scene (4 samples), 1 the scene with noise, 2 and 3 the blurred copies, 4 the final
// picture. Every pass enters its target, runs its program on one quadrilateral that covers the buffer with
// texture coordinates equal to its pixel positions, and leaves the target. A program that did not load
// leaves its pass drawing the bare quadrilateral in the current colour; nothing here stops the run.
// Everything per frame is allocation-free.
#pragma once

#include "toolkit/gl/ofFbo.h"
#include "toolkit/gl/ofImage.h"
#include "toolkit/gl/ofShader.h"

constexpr int stageWidth = 960;
constexpr int stageHeight = 720;
constexpr int frameBufferCount = 5;
constexpr int noiseSize = 256;

// Fills `noise` with the next 256 × 256 × 3 draws of the generator (each trunc(256 r / 32768)), as a
// normalised 2D texture with repeat wrapping; rectangle-texture mode is on again afterwards.
void createNoiseTexture(ofImage& noise);

// Allocates the five buffers in index order: 960 by 720, RGBA 8 bits, no depth or stencil, 4 samples for
// buffer 0 only.
void allocateFrameBuffers(ofFbo (&buffers)[frameBufferCount]);

// The shader files, by data-folder name: the dashed-line program's two, the passes' common vertex file and each
// pass's fragment file.
namespace shaderFiles {
inline constexpr const char* dashedLineVertex = "shaders/dashed_line.vert";
inline constexpr const char* dashedLineFragment = "shaders/dashed_line.frag";
inline constexpr const char* passVertex = "shaders/post.vert";
inline constexpr const char* addNoise = "shaders/post_add_noise.frag";
inline constexpr const char* verticalBlur = "shaders/post_vertical_blur.frag";
inline constexpr const char* horizontalBlur = "shaders/post_horizontal_blur.frag";
inline constexpr const char* combine = "shaders/post_combine.frag";
inline constexpr const char* all[] = {dashedLineVertex, dashedLineFragment, passVertex, addNoise,
                                      verticalBlur, horizontalBlur, combine};
// The programs, each a vertex file and a fragment file, in the order they are loaded.
struct Program {
    const char* vertex;
    const char* fragment;
};
inline constexpr Program programs[] = {{dashedLineVertex, dashedLineFragment}, {passVertex, addNoise},
                                       {passVertex, verticalBlur},           {passVertex, horizontalBlur},
                                       {passVertex, combine}};
}  // namespace shaderFiles

// Logs "Loading shaders.." at warning level, then loads the dashed-line program and the four pass programs
// from their files under "shaders/".
void loadShaderPrograms(ofShader& dashedLine, ofShader& addNoise, ofShader& verticalBlur,
                        ofShader& horizontalBlur, ofShader& combine);

// The uniforms of the combine pass.
struct CombineInputs {
    float cleanStrength;
    float cleanSaturation;
    float blurStrength;
    float blurSaturation;
    float flashStrength;
    float globalFade;
    float backgroundBrightness;
    float backgroundNoiseBrightness;
};

// The passes, each from `source` (or its listed inputs) into `target`.
void runNoisePass(ofFbo& target, ofShader& program, ofFbo& source, const ofImage& noise);
void runVerticalBlurPass(ofFbo& target, ofShader& program, ofFbo& source);
void runHorizontalBlurPass(ofFbo& target, ofShader& program, ofFbo& source);
void runCombinePass(ofFbo& target, ofShader& program, ofFbo& clean, ofFbo& blurred, const ofImage& noise,
                    const CombineInputs& inputs);

// Where the 4:3 picture goes in a window of w by h pixels: top-left corner and size in window pixels, from
// the top-left corner, possibly fractional. Computed in 32-bit floats as the production does.
struct OutputRect {
    float x, y, w, h;
};
OutputRect letterboxRect(int windowWidth, int windowHeight);

// Draws `shown` into the current target (the window) in white over letterboxRect; the rest keeps the
// background colour.
void drawLetterboxed(ofFbo& shown, int windowWidth, int windowHeight);
