// The GLSL ES 3.00 translation of shader files for WebGL 2: what it rewrites, what it keeps, what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.h"
#include "toolkit/gl/ofGlslEs3.h"

namespace {

// The translated text after the header that the translation puts in front (up to and with its #line directive).
std::string bodyOf(const ofGlslTranslation& translation) {
    const size_t line = translation.source.find("\n#line ");
    if (line == std::string::npos) return "(no #line directive)";
    return translation.source.substr(translation.source.find('\n', line + 1) + 1);
}

TEST(GlslEs3, RewritesTheDesktopNamesForEachStage) {
    struct Case {
        ofShaderStage stage;
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {ofShaderStage::Vertex, "attribute vec4 ofVertex;", "in vec4 ofVertex;"},
        {ofShaderStage::Vertex, "varying float distanceAlongArc;", "out float distanceAlongArc;"},
        {ofShaderStage::Fragment, "varying float distanceAlongArc;", "in float distanceAlongArc;"},
        {ofShaderStage::Fragment, "uniform sampler2DRect source;", "uniform sampler2D source;"},
        {ofShaderStage::Fragment, "vec4 c = texture2DRect(source, pixel + step);",
         "vec4 c = ofTextureRect(source, pixel + step);"},
        {ofShaderStage::Fragment, "vec3 g = texture2D(noise, pixel / 256.0).rgb;", "vec3 g = texture(noise, pixel / 256.0).rgb;"},
        {ofShaderStage::Fragment, "gl_FragColor = vec4(1.0);", "ofFragColor = vec4(1.0);"},
        {ofShaderStage::Vertex, "gl_Position = ofModelViewProjection * ofVertex;",
         "gl_Position = ofModelViewProjection * ofVertex;"},
        // Names that merely contain a desktop name, and comments, stay as they are.
        {ofShaderStage::Fragment, "float myvarying = texture2DRectangle; // varying texture2D gl_FragData",
         "float myvarying = texture2DRectangle; // varying texture2D gl_FragData"},
        {ofShaderStage::Fragment, "/* gl_TexCoord */ float a; /* attribute", "/* gl_TexCoord */ float a; /* attribute"},
    };
    for (const Case& c : cases) {
        const ofGlslTranslation translation = ofTranslateToGlslEs3(std::string("#version 120\n") + c.line + "\n", c.stage);
        EXPECT_EQ(translation.problem, "") << c.line;
        EXPECT_EQ(bodyOf(translation), std::string(c.expected) + "\n") << c.line;
    }
}

TEST(GlslEs3, HeaderDeclaresWhatTheStageNeedsAndKeepsTheFileLineNumbers) {
    const std::string file =
        "#version 120\n"
        "#extension GL_ARB_texture_rectangle : enable\n"
        "uniform sampler2DRect source;\n"
        "void main() { gl_FragColor = texture2DRect(source, gl_FragCoord.xy); }\n";
    const ofGlslTranslation fragment = ofTranslateToGlslEs3(file, ofShaderStage::Fragment);
    ASSERT_EQ(fragment.problem, "");
    EXPECT_EQ(fragment.source.rfind("#version 300 es\n", 0), 0u) << fragment.source;
    EXPECT_NE(fragment.source.find("out vec4 ofFragColor;\n"), std::string::npos);
    EXPECT_NE(fragment.source.find("precision highp float;\n"), std::string::npos);
    // The rectangle sampler is still read in pixels: the helper divides by the texture's size.
    EXPECT_NE(fragment.source.find("texture(s, pixel / vec2(textureSize(s, 0)))"), std::string::npos);
    // Line 2 of the file was the #extension line: the body starts there, the directive kept as an empty line.
    EXPECT_NE(fragment.source.find("#line 2\n\nuniform sampler2D source;\n"), std::string::npos) << fragment.source;

    const ofGlslTranslation vertex = ofTranslateToGlslEs3("void main() { gl_Position = vec4(0.0); }\n",
                                                          ofShaderStage::Vertex);
    ASSERT_EQ(vertex.problem, "");
    EXPECT_EQ(vertex.source.find("ofFragColor"), std::string::npos);
    EXPECT_NE(vertex.source.find("#line 1\nvoid main()"), std::string::npos) << vertex.source;
}

// Inputs the fuzz target found: a block comment opened on the #version or #extension line lost its start with
// the directive, so what it held was translated, or refused, as code.
TEST(GlslEs3, ACommentOnADirectivesLineStaysOnItsLine) {
    struct Case {
        ofShaderStage stage;
        const char* source;
        const char* expected;  // from the header's #line directive on
    };
    const Case cases[] = {
        {ofShaderStage::Fragment, "#version 120 /* the desktop's; no\n varying gl_Normal here */\nvoid main() { gl_FragColor = vec4(1.0); }\n",
         "#line 1\n/* the desktop's; no\n varying gl_Normal here */\nvoid main() { ofFragColor = vec4(1.0); }\n"},
        {ofShaderStage::Fragment,
         "#version 120\n#extension GL_ARB_texture_rectangle : enable /* for\n the sampler */\nvoid main() { gl_FragColor = vec4(1.0); }\n",
         "#line 2\n/* for\n the sampler */\nvoid main() { ofFragColor = vec4(1.0); }\n"},
        {ofShaderStage::Vertex, "#version/*\ngl_", "#line 1\n/*\ngl_\n"},
        // A line comment stays as well; a directive's line without one goes as before.
        {ofShaderStage::Vertex, "#version 120 // desktop\nvoid main() { gl_Position = vec4(0.0); }\n",
         "#line 1\n// desktop\nvoid main() { gl_Position = vec4(0.0); }\n"},
        {ofShaderStage::Vertex, "#version 120\nvoid main() { gl_Position = vec4(0.0); }\n",
         "#line 2\nvoid main() { gl_Position = vec4(0.0); }\n"},
    };
    for (const Case& c : cases) {
        const ofGlslTranslation translation = ofTranslateToGlslEs3(c.source, c.stage);
        EXPECT_EQ(translation.problem, "") << c.source;
        const size_t header = translation.source.find("\n#line ");
        ASSERT_NE(header, std::string::npos) << translation.source;
        EXPECT_EQ(translation.source.substr(header + 1), c.expected);
    }
}

TEST(GlslEs3, RefusesWhatItDoesNotKnowWithAnErrorAtItsLine) {
    struct Case {
        ofShaderStage stage;
        const char* line3;
        const char* problem;
    };
    const Case cases[] = {
        {ofShaderStage::Fragment, "void main() { gl_FragData[0] = vec4(1.0); }",
         "gl_FragData has no GLSL ES 3.00 form that the toolkit knows"},
        {ofShaderStage::Vertex, "void main() { gl_TexCoord[0] = vec4(0.0); }",
         "gl_TexCoord has no GLSL ES 3.00 form that the toolkit knows"},
        {ofShaderStage::Fragment, "uniform sampler1D ramp;", "sampler1D has no GLSL ES 3.00 form that the toolkit knows"},
        {ofShaderStage::Vertex, "void main() { gl_FragColor = vec4(1.0); }",
         "gl_FragColor has no GLSL ES 3.00 form that the toolkit knows"},
        {ofShaderStage::Fragment, "#extension GL_EXT_gpu_shader4 : enable",
         "extension GL_EXT_gpu_shader4 : enable has no GLSL ES 3.00 form"},
    };
    for (const Case& c : cases) {
        const ofGlslTranslation translation =
            ofTranslateToGlslEs3(std::string("#version 120\n// line 2\n") + c.line3 + "\n", c.stage);
        EXPECT_EQ(translation.line, 3) << c.line3;
        EXPECT_EQ(translation.problem, c.problem);
        // What reaches the compiler fails there, with the problem in its log.
        EXPECT_EQ(translation.source, std::string("#version 300 es\n#line 3\n#error ") + c.problem + "\n");
    }
}

TEST(GlslEs3, EveryShippedShaderTranslates) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMARET_BIN_DATA) + "/shaders")) {
        const std::string name = entry.path().filename().string();
        const ofShaderStage stage = entry.path().extension() == ".vert" ? ofShaderStage::Vertex : ofShaderStage::Fragment;
        const ofBuiltinRewrite rewrite = ofRewriteShaderBuiltins(readWholeFile(entry.path()), stage);
        ASSERT_TRUE(rewrite.ok) << name;
        const ofGlslTranslation translation = ofTranslateToGlslEs3(rewrite.source, stage);
        EXPECT_EQ(translation.problem, "") << name << " line " << translation.line;
        EXPECT_EQ(translation.source.find("gl_FragColor"), std::string::npos) << name;
        ++files;
    }
    EXPECT_GT(files, 0) << "no shader files under bin/data/shaders";
}

}  // namespace
