// ofGlslEs3: the show's shader files, written in GLSL 1.20 for the desktop, as GLSL ES 3.00 for WebGL 2.
//
// The translation works on the text the desktop compiles (the built-ins already given the toolkit's own names by
// ofShaderBuiltins.h) and keeps every line where it was, so the compiler's messages name the file's own lines:
//   - "#version 120" becomes "#version 300 es" followed by the declarations it needs (precision, the fragment
//     output, the rectangle-texture helper) and a #line directive (the comments before "#version" come after
//     the declarations, under a #line of their own); "#extension GL_ARB_texture_rectangle" goes (a comment on
//     either directive's line stays on that line);
//   - attribute and varying become in and out; gl_FragColor becomes the output ofFragColor;
//   - rectangle samplers become 2D samplers, still read in pixels: texture2DRect(s, p) reads s at p divided by
//     its size; texture2D, texture2DProj and textureCube become texture and textureProj.
//   - GLSL 1.20 that GLSL ES 3.00 would refuse: a name of the shader's own that GLSL ES 3.00 keeps for itself
//     (a uniform "texture", a function "round", a variable "sample") takes a prefix (ofGlslEs3NamePrefix) throughout, and
//     an integer literal that is the whole initialiser of a float ("float gain = 2;") becomes a float literal.
//     Other integers where a float is meant ("x * 2", "pow(x, 2)") need the types of expressions; the
//     browser's compiler names their line.
// Comments are left alone. A name that GLSL ES 3.00 lacks and the translation does not know (a gl_ built-in such
// as gl_FragData, a one-dimensional texture, a shadow sampler, an extension...) is refused; nothing is guessed.
// The refused shader's text is then one that fails to compile at that line with an #error naming the problem,
// so the compiler's log, which ofShader reports with the file's name, says where it stands.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/gl/ofShaderBuiltins.h"

struct ofGlslTranslation {
    std::string source;   // the GLSL ES 3.00 text (when refused: the text that fails with the problem)
    int line = 0;         // the line of the file that was refused; 0 when translated
    std::string problem;  // what was refused there; empty when translated
};

ofGlslTranslation ofTranslateToGlslEs3(const std::string& source, ofShaderStage stage);

// Whether `name`, a name of the shader's own (a uniform's), takes ofGlslEs3NamePrefix in the translation.
constexpr const char* ofGlslEs3NamePrefix = "ofUser_";
bool ofGlslEs3Renames(std::string_view name);
