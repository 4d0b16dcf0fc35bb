// ofShaderBuiltins: gives the fixed-function inputs a GLSL 1.20 shader reads the toolkit's own names
// (toolkit-internal, used by ofShader when it loads a program).
//
// The show's shaders are written against the built-ins of GLSL 1.20; the toolkit feeds those inputs itself,
// from its vertex buffers, its matrix stack and its current colour, so the same program runs wherever a
// context has no fixed-function state (OpenGL ES, WebGL). The rewrite, per stage:
//   gl_Vertex                      -> attribute ofVertex (location ofVertexLocation)
//   gl_MultiTexCoord0              -> attribute ofMultiTexCoord0 (location ofTexCoordLocation)
//   gl_ModelViewProjectionMatrix   -> uniform ofModelViewProjectionMatrix; ftransform() -> (that * ofVertex)
//   gl_Color                       -> uniform ofCurrentColor in the vertex stage, varying ofFrontColor in the fragment stage
//   gl_FrontColor                  -> varying ofFrontColor
//   gl_TexCoord[0]                 -> varying ofTexCoord0
// Outputs and fragment inputs that every GLSL has (gl_Position, gl_PointSize, gl_FragColor, gl_FragCoord,
// gl_FrontFacing, gl_PointCoord) stay. The declarations of the names used are put just before the first code outside
// every #if block, after the directives (#version, #extension, #define...), blank lines and comments that lead up
// to it: every directive still starts its line, and every line keeps its number (a file that ends on a directive without
// a line end gets them on a line of its own after it). Comments are left as they are.
// Failure: any other gl_ name (gl_Normal, gl_TexCoord[1], gl_FrontMaterial...) is an input the toolkit does not
// feed; the result then names its line and the built-in, and holds no source.
#pragma once

#include <string>

enum class ofShaderStage { Vertex, Fragment };

constexpr unsigned ofVertexLocation = 0;
constexpr unsigned ofTexCoordLocation = 1;
constexpr const char* ofVertexName = "ofVertex";
constexpr const char* ofTexCoordName = "ofMultiTexCoord0";
constexpr const char* ofModelViewProjectionName = "ofModelViewProjectionMatrix";
constexpr const char* ofCurrentColorName = "ofCurrentColor";

struct ofBuiltinRewrite {
    bool ok = false;
    std::string source;   // the rewritten source, when ok
    int line = 0;         // where the first built-in that is not fed stands, when not ok
    std::string builtin;  // that built-in, as written ("gl_Normal", "gl_TexCoord[1]")
};

ofBuiltinRewrite ofRewriteShaderBuiltins(const std::string& source, ofShaderStage stage);
