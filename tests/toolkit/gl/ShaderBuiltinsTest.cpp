// The renaming of the fixed-function inputs of GLSL 1.20 shaders to the toolkit's own names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/TestSupport.h"
#include "toolkit/gl/ofShaderBuiltins.h"

namespace {

// Feeds short GLSL sources to ofRewriteShaderBuiltins and compares what comes back. Tables of
// cases cover the exact text of a successful rewrite, where its declarations land among directives
// and comments, and the line and name reported when an input is refused; the last test sends
// shader files from disk through the same call. Nothing is compiled here, so the checks are of
// text alone. lineCount counts line ends, so a last line without one is not counted.
size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(ShaderBuiltins, FedInputsTakeTheToolkitsNamesAndEveryLineKeepsItsNumber) {
    struct Case {
        // The stage decides what a name turns into: gl_Color becomes the uniform ofCurrentColor in
        // a vertex shader but the varying ofFrontColor in a fragment shader.
        ofShaderStage stage;
        const char* source;
        // Compared character for character, including the space after each declaration.
        // Declarations come as attributes, then uniforms, then varyings, each once and only if the
        // source needs it.
        const char* expected;
    };
    // The first source never names gl_Vertex, yet its ftransform() becomes a product of matrix and
    // vertex and so calls for both declarations. The parentheses keep that product whole inside a
    // larger expression.
    const Case cases[] = {
        {ofShaderStage::Vertex,
         "#version 120\n// passes\nvoid main() {\n    gl_TexCoord[0] = gl_MultiTexCoord0;\n    gl_Position = ftransform();\n}\n",
         "#version 120\n// passes\n"
         "attribute vec4 ofVertex; attribute vec4 ofMultiTexCoord0; uniform mat4 ofModelViewProjectionMatrix; "
         "varying vec4 ofTexCoord0; void main() {\n    ofTexCoord0 = ofMultiTexCoord0;\n"
         "    gl_Position = (ofModelViewProjectionMatrix * ofVertex);\n}\n"},
        {ofShaderStage::Vertex,
         "#version 120\nvarying float d;\nvoid main() {\n  d = gl_MultiTexCoord0.s;\n  gl_FrontColor = gl_Color;\n"
         "  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n}\n",
         "#version 120\n"
         "attribute vec4 ofVertex; attribute vec4 ofMultiTexCoord0; uniform mat4 ofModelViewProjectionMatrix; "
         "uniform vec4 ofCurrentColor; varying vec4 ofFrontColor; varying float d;\nvoid main() {\n"
         "  d = ofMultiTexCoord0.s;\n  ofFrontColor = ofCurrentColor;\n"
         "  gl_Position = ofModelViewProjectionMatrix * ofVertex;\n}\n"},
        // Fragment stage: the colour is what the vertex stage passed; directives and comments stay above the
        // declarations; comments are not read for built-ins; gl_FragColor and gl_FragCoord are kept.
        {ofShaderStage::Fragment,
         "#version 120\n#extension GL_ARB_texture_rectangle : enable\n/* gl_Normal\n */ uniform sampler2DRect s;\n"
         "void main() { gl_FragColor = texture2DRect(s, gl_TexCoord [ 0 ].st + gl_FragCoord.xy) * gl_Color; }\n",
         "#version 120\n#extension GL_ARB_texture_rectangle : enable\n"
         "/* gl_Normal\n */ varying vec4 ofFrontColor; varying vec4 ofTexCoord0; uniform sampler2DRect s;\n"
         "void main() { gl_FragColor = texture2DRect(s, ofTexCoord0.st + gl_FragCoord.xy) * ofFrontColor; }\n"},
        // Names that merely contain a built-in's letters, and a function called like ftransform, stay.
        {ofShaderStage::Vertex, "void main() { float my_gl_Vertex = 1.0; gl_Position = vec4(ftransformed(my_gl_Vertex)); }\n",
         "void main() { float my_gl_Vertex = 1.0; gl_Position = vec4(ftransformed(my_gl_Vertex)); }\n"},
    };
    for (const Case& c : cases) {
        const ofBuiltinRewrite result = ofRewriteShaderBuiltins(c.source, c.stage);
        // Stops the whole test at the first refusal, since result.source would have nothing worth
        // comparing.
        ASSERT_TRUE(result.ok) << c.source << "\nfailed at line " << result.line << " on " << result.builtin;
        EXPECT_EQ(result.source, c.expected);
        // Measured against the input, not the table, so an expected text that itself gained or
        // lost a line end is caught too. Equal counts let a compiler's line numbers fit the file
        // as written.
        EXPECT_EQ(lineCount(result.source), lineCount(c.source));
    }
}

// Inputs the fuzz target found: the declarations went into a comment that a directive's line opened or that a
// line closing one reopened, or onto the end of a directive the file ends with.
TEST(ShaderBuiltins, TheDeclarationsStandInCodeWhereverTheDirectivesAndCommentsEnd) {
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"#version 120 /* the desktop's GLSL;\n   the browser gets a translation */\nvoid main() { gl_Position = gl_Vertex; }\n",
         "#version 120 /* the desktop's GLSL;\n   the browser gets a translation */\n"
         "attribute vec4 ofVertex; void main() { gl_Position = ofVertex; }\n"},
        {"#version 120 /* a\n */ void main() { gl_Position = gl_Vertex; }\n",
         "#version 120 /* a\n */ attribute vec4 ofVertex; void main() { gl_Position = ofVertex; }\n"},
        {"#version 120\n/* a\n*/ /* b\n#extension GL_ARB_texture_rectangle : enable\n*/\nvoid main() { gl_Position = gl_Vertex; }\n",
         "#version 120\n/* a\n*/ /* b\n#extension GL_ARB_texture_rectangle : enable\n*/\n"
         "attribute vec4 ofVertex; void main() { gl_Position = ofVertex; }\n"},
        // A file that ends on a directive without a line end gets the declarations on a last line of their own.
        {"#version 120 gl_Vertex", "#version 120 ofVertex\nattribute vec4 ofVertex; "},
    };
    for (const Case& c : cases) {
        const ofBuiltinRewrite result = ofRewriteShaderBuiltins(c.source, ofShaderStage::Vertex);
        ASSERT_TRUE(result.ok) << c.source;
        // Line counts are not compared here because the last case gains a line end: a directive
        // runs to the end of its line, so declarations put on that line would become part of it.
        EXPECT_EQ(result.source, c.expected);
    }
}

TEST(ShaderBuiltins, AnInputTheToolkitDoesNotFeedIsNamedWithItsLine) {
    struct Case {
        ofShaderStage stage;
        const char* source;
        int line;
        const char* builtin;
    };
    // The first refused name in the source is the one reported. The second case holds two and
    // gives gl_TexCoord[1], index included; in the third gl_TexCoord[0] is accepted, so
    // gl_MultiTexCoord1 is named. gl_Vertex and ftransform are refused only in the fragment stage.
    const Case cases[] = {
        {ofShaderStage::Vertex, "#version 120\nvoid main() {\n  gl_Position = ftransform() + vec4(gl_Normal, 0.0);\n}\n", 3, "gl_Normal"},
        {ofShaderStage::Vertex, "void main() {\n  gl_TexCoord[1] = gl_MultiTexCoord1;\n}\n", 2, "gl_TexCoord[1]"},
        {ofShaderStage::Vertex, "void main() { gl_TexCoord[0] = gl_MultiTexCoord1; }\n", 1, "gl_MultiTexCoord1"},
        {ofShaderStage::Fragment, "// x\n/* y\n*/\nvoid main() { gl_FragColor = gl_SecondaryColor; }\n", 4, "gl_SecondaryColor"},
        {ofShaderStage::Fragment, "void main() {\n gl_FragColor = gl_Vertex;\n}\n", 2, "gl_Vertex"},
        {ofShaderStage::Fragment, "void main() {\n\n gl_FragColor = ftransform();\n}\n", 3, "ftransform"},
        {ofShaderStage::Vertex, "uniform mat4 m;\nvoid main() { gl_Position = gl_ProjectionMatrix * gl_Vertex; }\n", 2, "gl_ProjectionMatrix"},
    };
    for (const Case& c : cases) {
        const ofBuiltinRewrite result = ofRewriteShaderBuiltins(c.source, c.stage);
        EXPECT_FALSE(result.ok) << c.source;
        EXPECT_EQ(result.line, c.line) << c.source;
        EXPECT_EQ(result.builtin, c.builtin) << c.source;
        // A refusal hands back no half-renamed text that a caller could go on to compile.
        EXPECT_TRUE(result.source.empty());
    }
}

// Every shader the show ships goes through the renaming.
TEST(ShaderBuiltins, TheShippedShadersNeedNothingTheToolkitDoesNotFeed) {
    // The names are listed by hand, so a new shader is covered only once it is added to the loop
    // for its stage.
    for (const char* name : {"dashed_line.vert", "post.vert"}) {
        // LUMARET_BIN_DATA has to be a string literal, as it is joined to "/shaders/" at compile
        // time.
        const ofBuiltinRewrite result = ofRewriteShaderBuiltins(readWholeFile(std::string(LUMARET_BIN_DATA "/shaders/") + name), ofShaderStage::Vertex);
        EXPECT_TRUE(result.ok) << name << ": line " << result.line << " " << result.builtin;
    }
    for (const char* name : {"dashed_line.frag", "post_add_noise.frag", "post_combine.frag", "post_vertical_blur.frag",
                             "post_horizontal_blur.frag"}) {
        const ofBuiltinRewrite result = ofRewriteShaderBuiltins(readWholeFile(std::string(LUMARET_BIN_DATA "/shaders/") + name), ofShaderStage::Fragment);
        EXPECT_TRUE(result.ok) << name << ": line " << result.line << " " << result.builtin;
        // A plain text search, so gl_Color left in a comment, which the renaming does not touch,
        // fails this as well.
        EXPECT_EQ(result.source.find("gl_Color"), std::string::npos) << name;
    }
}

}  // namespace
