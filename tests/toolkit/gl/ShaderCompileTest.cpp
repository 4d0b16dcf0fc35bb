// What the shader readers hand the GL compiler, compiled in the offscreen context (Mesa: GLSL 1.20, and GLSL ES
// 3.00 through the desktop context's ES compatibility, as the browser would compile it): directives after
// #version, text before it, and GLSL 1.20 that GLSL ES 3.00 would refuse as it stands.
#include <gtest/gtest.h>

#include "toolkit/gl/ofGL.h"

#include <algorithm>
#include <string>
#include <utility>

#include "support/OffscreenTestSupport.h"
#include "toolkit/gl/ofGlslEs3.h"
#include "toolkit/gl/ofShaderBuiltins.h"

namespace {

size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// The compiler's log; "" when `source` compiles.
std::string compilerErrors(const std::string& source, ofShaderStage stage) {
    offscreenWindow(8, 8);
    const GLuint shader = glCreateShader(stage == ofShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE, length = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    if (compiled == GL_TRUE) return "";
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log.empty() ? "(failed without a log)" : log;
}

// What may stand between #version and the code: the declarations go where every directive still starts its
// line and every line keeps its number, on the desktop and in the browser's translation alike. Each shader
// compiles, and the same shader with a mistake in it is reported at the mistake's line.
TEST(ShaderCompile, DirectivesAfterTheVersionKeepTheirPlaceAndEveryLineItsNumber) {
    const char* leads[] = {
        "#define GAIN 1.6\n",
        "#ifdef GL_ES\nprecision mediump float;\n#endif\n",
        "#ifndef GL_ES\n#define TILE 256.0\n#else\n#define TILE 128.0\n#endif\n",
        "#extension GL_ARB_texture_rectangle : enable\n#define GAIN 1.6\n",
        "#pragma optimize(on)\n",
        "// a comment\n\n/* a block\n   comment */\n#define GAIN 1.6 /* beside */\n",
        "/* a comment that ends where the code begins */ ",
        "\n\n",
    };
    struct Stage {
        ofShaderStage stage;
        const char* body;  // {} stands where a mistake goes
    };
    const Stage stages[] = {
        {ofShaderStage::Vertex, "void main() {\n    gl_FrontColor = gl_Color{};\n    gl_Position = ftransform();\n}\n"},
        {ofShaderStage::Fragment, "void main() {\n    gl_FragColor = gl_Color{};\n}\n"},
    };
    for (const char* lead : leads) {
        for (const Stage& stage : stages) {
            const std::string head = std::string("#version 120\n") + lead;
            const int mistakeLine = static_cast<int>(lineCount(head)) + 2;
            for (bool mistaken : {false, true}) {
                std::string body = stage.body;
                body.replace(body.find("{}"), 2, mistaken ? " * mistake" : "");
                const std::string source = head + body;
                SCOPED_TRACE(source);
                const ofBuiltinRewrite desktop = ofRewriteShaderBuiltins(source, stage.stage);
                ASSERT_TRUE(desktop.ok);
                EXPECT_EQ(lineCount(desktop.source), lineCount(source));
                const ofGlslTranslation browser = ofTranslateToGlslEs3(desktop.source, stage.stage);
                ASSERT_EQ(browser.problem, "");
                for (const std::string& compiled : {desktop.source, browser.source}) {
                    const std::string errors = compilerErrors(compiled, stage.stage);
                    if (!mistaken) EXPECT_EQ(errors, "") << compiled;
                    else EXPECT_EQ(errors.rfind("0:" + std::to_string(mistakeLine) + "(", 0), 0u) << errors << "\n" << compiled;
                }
            }
        }
    }
}

// Comments and blank lines may come before #version; the compiler still names the file's own lines.
TEST(ShaderCompile, WhatPrecedesTheVersionMovesNoLine) {
    const char* leads[] = {"", "// a comment\n", "\n\n", "/* a block\n   comment */\n", "// one\n/* two */\n\n"};
    for (const char* lead : leads) {
        const std::string head = std::string(lead) + "#version 120\nuniform float gain;\n";
        const int mistakeLine = static_cast<int>(lineCount(head)) + 2;
        const std::string file = head + "void main() {\n    gl_FragColor = vec4(gain * mistake);\n}\n";
        const ofGlslTranslation translation = ofTranslateToGlslEs3(file, ofShaderStage::Fragment);
        ASSERT_EQ(translation.problem, "") << file;
        const std::string errors = compilerErrors(translation.source, ofShaderStage::Fragment);
        EXPECT_EQ(errors.rfind("0:" + std::to_string(mistakeLine) + "(", 0), 0u)
            << "a mistake on line " << mistakeLine << ":\n" << errors << "\n" << translation.source;
    }
}

// GLSL 1.20 that GLSL ES 3.00 would refuse as it stands: it compiles on the desktop, and its translation in the
// browser. Integers stay where an integer is meant.
TEST(ShaderCompile, NamesGlslEsKeepsForItselfAndIntegerFloatInitialisersAreTranslated) {
    struct Case {
        ofShaderStage stage;
        const char* source;
        const char* translated;  // a line the translation holds
    };
    const Case cases[] = {
        {ofShaderStage::Fragment,
         "#version 120\nuniform sampler2D texture;\nvarying vec2 uv;\n"
         "void main() {\n    gl_FragColor = texture2D(texture, uv);\n}\n",
         "    ofFragColor = texture(ofUser_texture, uv);\n"},
        {ofShaderStage::Fragment,
         "#version 120\nuniform float gain;\nvoid main() {\n    float base = 2;\n"
         "    const float bias = -1, tile = 0x10;\n    float shade = base * gain + bias, edge = 010, none;\n"
         "    int count = 3; float weights[3]; weights[1] = 0.5; ivec2 cell = ivec2(3, count);\n"
         "    for (float f = 0; f < 2.0; f += 1.0) shade += f * 1e1 + weights[cell.x - 2] + float(count);\n"
         "    gl_FragColor = vec4(shade, edge, tile, 1.0); // float not = 2;\n}\n",
         "    float shade = base * gain + bias, edge = 8.0, none;\n"},
        {ofShaderStage::Vertex,
         "#version 120\nfloat round(float x) { return floor(x + 0.5); }\nvarying float sample;\n"
         "void main() {\n    float flat = round(0.4), layout = 1.0;\n    sample = flat + layout;\n"
         "    gl_Position = ftransform();\n}\n",
         "    float ofUser_flat = ofUser_round(0.4), ofUser_layout = 1.0;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const ofBuiltinRewrite desktop = ofRewriteShaderBuiltins(c.source, c.stage);
        ASSERT_TRUE(desktop.ok);
        EXPECT_EQ(compilerErrors(desktop.source, c.stage), "");
        const ofGlslTranslation browser = ofTranslateToGlslEs3(desktop.source, c.stage);
        ASSERT_EQ(browser.problem, "");
        EXPECT_EQ(compilerErrors(browser.source, c.stage), "") << browser.source;
        EXPECT_NE(browser.source.find(c.translated), std::string::npos) << browser.source;
    }
    // The float initialisers of the second case, and a comment left as it was.
    const ofGlslTranslation floats = ofTranslateToGlslEs3(cases[1].source, ofShaderStage::Fragment);
    for (const char* line : {"    float base = 2.0;\n", "    const float bias = -1.0, tile = 16.0;\n",
                             "    for (float f = 0.0; f < 2.0; f += 1.0)", "// float not = 2;\n"})
        EXPECT_NE(floats.source.find(line), std::string::npos) << line << "\n" << floats.source;
}

// A uniform that the translation renamed is still found by the name the program asks for.
TEST(ShaderCompile, ARenamedUniformIsFoundUnderItsTranslatedName) {
    const std::string vertex = "#version 120\nvoid main() { gl_Position = ftransform(); }\n";
    const std::string fragment = "#version 120\nuniform float sample;\nuniform float gain;\n"
                                 "void main() { gl_FragColor = vec4(sample * gain); }\n";
    offscreenWindow(8, 8);
    const GLuint program = glCreateProgram();
    for (const auto& [source, stage] : {std::pair{vertex, ofShaderStage::Vertex}, std::pair{fragment, ofShaderStage::Fragment}}) {
        const std::string translated = ofTranslateToGlslEs3(ofRewriteShaderBuiltins(source, stage).source, stage).source;
        ASSERT_EQ(compilerErrors(translated, stage), "") << translated;
        const GLuint shader = glCreateShader(stage == ofShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
        const char* text = translated.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, GL_TRUE);
    for (const char* name : {"sample", "gain"}) {
        const std::string translated = ofGlslEs3Renames(name) ? std::string(ofGlslEs3NamePrefix) + name : name;
        EXPECT_GE(glGetUniformLocation(program, translated.c_str()), 0) << name;
    }
    EXPECT_TRUE(ofGlslEs3Renames("sample"));
    EXPECT_FALSE(ofGlslEs3Renames("gain"));
    glDeleteProgram(program);
}

}  // namespace
