// Shader programs from files and images with normalised textures, through the offscreen window.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/OffscreenTestSupport.h"
#include "support/TestSupport.h"
#include "toolkit/gl/ofFbo.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/gl/ofImage.h"
#include "toolkit/gl/ofShader.h"

namespace {

// Loads shader programs from files written to a scratch folder, draws a quad with them into a
// small frame buffer and reads the pixels back to see which inputs reached the program. The tests
// of failed loads also compare the log with the file and message that the shader object keeps.
// Tests call offscreenWindow before they load a shader or make a texture, and name shader files
// relative to the data folder. The colour 10, 20, 30 that drawQuad sets marks a quad drawn without
// a program. The last test checks an image's texture directly, without a shader.
const char* passThroughVertex =
    "#version 120\n"
    "void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }\n";

// Draws a 8 by 8 quad into a fresh buffer with `shader` active between `setInputs` and the end.
TexturePixels drawQuad(ofShader& shader, const std::function<void()>& setInputs = [] {}) {
    offscreenWindow(8, 8);
    ofFbo fbo;
    fbo.allocate(8, 8);
    fbo.begin();
    // Pixels that the quad misses stay black, which the test with a moved quad relies on.
    ofClear(0, 0, 0, 255);
    // Three different values, so mixed-up channels would show. It comes before setInputs, which
    // may set another colour.
    ofSetColor(10, 20, 30);
    shader.begin();
    // Runs while the program is active, since GL sets uniforms on the program in use. Changes to
    // the transform or colour made here are in force for the draw below.
    setInputs();
    // Positions and texture coordinates both run from 0 to 8, in the pixel units by which a
    // rectangle texture is read.
    ofDrawTexturedRect(0, 0, 8, 8, 0, 0, 8, 8);
    shader.end();
    fbo.end();
    return readTexture(fbo.getTextureReference());
}

TEST(Shader, MissingFilesAreLoggedAndTheProgramDoesNothing) {
    ScratchFolder folder(true);
    // The only file written, so the other names in the cases cannot be read.
    folder.write("data/shaders/ok.vert", passThroughVertex);
    struct Case {
        const char* vertex;
        const char* fragment;
        // The expected log lines in order, one for each unreadable file. The text after the last
        // space of the first line is also taken as the name of the blamed file, so the paths must
        // not contain spaces.
        std::vector<const char*> lines;
    };
    // In the second case both files are missing and both are logged: a vertex file that fails does
    // not keep the fragment file from being tried.
    const Case cases[] = {
        {"shaders/ok.vert", "shaders/missing.frag",
         {"OF: OF_LOG_ERROR: Could not load shader of type GL_FRAGMENT_SHADER from file shaders/missing.frag"}},
        {"shaders/none.vert", "shaders/none.frag",
         {"OF: OF_LOG_ERROR: Could not load shader of type GL_VERTEX_SHADER from file shaders/none.vert",
          "OF: OF_LOG_ERROR: Could not load shader of type GL_FRAGMENT_SHADER from file shaders/none.frag"}},
    };
    for (const Case& c : cases) {
        offscreenWindow(8, 8);
        // Starts after the window call, so that anything logged there does not add to the exact
        // number of lines checked below.
        LogCapture log;
        ofShader shader;
        EXPECT_FALSE(shader.load(c.vertex, c.fragment));
        EXPECT_FALSE(shader.isLoaded());
        // The first file that failed is the one blamed.
        EXPECT_EQ(shader.getFailedFile(), std::string(c.lines[0]).substr(std::string(c.lines[0]).rfind(' ') + 1));
        EXPECT_EQ(shader.getFailureLog(), "could not be read");
        // An ASSERT, because the loop after it indexes the log by the expected count and would
        // read past the end of a shorter log.
        ASSERT_EQ(log.lines().size(), c.lines.size()) << c.fragment;
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(log.lines()[i], c.lines[i]);
        // Not loaded: the quad comes out in the current drawing colour, and uniforms are ignored.
        TexturePixels quad = drawQuad(shader, [&] { shader.setUniform1f("value", 1); });
        EXPECT_EQ(quad.at(4, 4)[0], 10);
        EXPECT_EQ(quad.at(4, 4)[1], 20);
        EXPECT_EQ(quad.at(4, 4)[2], 30);
    }
}

TEST(Shader, CompileAndLinkFailuresLogTheInfoLogWithTheFileName) {
    ScratchFolder folder(true);
    folder.write("data/shaders/ok.vert", passThroughVertex);
    // The undeclared name makes the compile fail and gives the test a word to look for in the
    // compiler's message.
    folder.write("data/shaders/broken.frag", "#version 120\nvoid main() { gl_FragColor = nonsense; }\n");
    // Without a main this file fails at the link and not at the compile, which takes the other
    // failure path.
    folder.write("data/shaders/nomain.frag", "#version 120\nvoid helper() { gl_FragColor = vec4(1.0); }\n");
    offscreenWindow(8, 8);
    {
        LogCapture log;
        ofShader shader;
        EXPECT_FALSE(shader.load("shaders/ok.vert", "shaders/broken.frag"));
        ASSERT_EQ(log.count("OF: OF_LOG_ERROR: "), 1);
        EXPECT_EQ(log.count("shaders/broken.frag"), 1);
        EXPECT_EQ(log.count("nonsense"), 1);  // the compiler's own message is part of the line
        EXPECT_EQ(shader.getFailedFile(), "shaders/broken.frag");
        EXPECT_NE(shader.getFailureLog().find("nonsense"), std::string::npos) << shader.getFailureLog();
        // A good load afterwards forgets the failure.
        folder.write("data/shaders/broken.frag", "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n");
        // The path is the same but its text is new, so this passes only if load reads the file
        // again.
        EXPECT_TRUE(shader.load("shaders/ok.vert", "shaders/broken.frag"));
        EXPECT_EQ(shader.getFailedFile(), "");
        EXPECT_EQ(shader.getFailureLog(), "");
    }
    {
        LogCapture log;
        ofShader shader;
        EXPECT_FALSE(shader.load("shaders/ok.vert", "shaders/nomain.frag"));
        ASSERT_EQ(log.count("OF: OF_LOG_ERROR: "), 1);
        EXPECT_EQ(log.count("shaders/nomain.frag"), 1);
        EXPECT_EQ(log.count("link"), 1);
        // A link joins both files, yet the failure is put down to the fragment file.
        EXPECT_EQ(shader.getFailedFile(), "shaders/nomain.frag");
        // The wording of a linker's message differs between drivers, so only its presence is
        // checked.
        EXPECT_FALSE(shader.getFailureLog().empty());
    }
}

TEST(Shader, AnInputTheToolkitDoesNotFeedFailsTheLoadNamingFileLineAndBuiltIn) {
    ScratchFolder folder(true);
    folder.write("data/shaders/normal.vert", "#version 120\n\nvoid main() {\n  gl_FrontColor = vec4(gl_Normal, 1.0);\n"
                                             "  gl_Position = ftransform();\n}\n");
    folder.write("data/shaders/colour.frag", "#version 120\nvoid main() { gl_FragColor = gl_Color; }\n");
    offscreenWindow(8, 8);
    LogCapture log;
    ofShader shader;
    EXPECT_FALSE(shader.load("shaders/normal.vert", "shaders/colour.frag"));
    EXPECT_EQ(log.count("OF: OF_LOG_ERROR: ofShader: shaders/normal.vert:4: built-in gl_Normal is not fed by the toolkit"), 1);
    EXPECT_EQ(shader.getFailedFile(), "shaders/normal.vert");
    // The same line number and reason as in the log, without the file name, which getFailedFile
    // gives.
    EXPECT_EQ(shader.getFailureLog(), "0:4(1): error: built-in gl_Normal is not fed by the toolkit");
}

// The transform stack and the drawing colour reach a shader through its built-in names.
TEST(Shader, BuiltInInputsComeFromTheToolkitsTransformAndColour) {
    ScratchFolder folder(true);
    folder.write("data/shaders/moved.vert", "#version 120\nvoid main() {\n  gl_FrontColor = gl_Color;\n"
                                            "  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n}\n");
    folder.write("data/shaders/colour.frag", "#version 120\nvoid main() { gl_FragColor = gl_Color; }\n");
    offscreenWindow(8, 8);
    ofShader shader;
    ASSERT_TRUE(shader.load("shaders/moved.vert", "shaders/colour.frag"));
    TexturePixels quad = drawQuad(shader, [] {
        // Replaces the colour that drawQuad set before the program began, so the program must get
        // the colour in force at the draw.
        ofSetColor(200, 100, 50);
        // Translate then scale maps x to 4 + 0.5x, so the quad from 0 to 8 lands on 4 to 8: the
        // pixel at x 2 stays black and the one at x 6 is covered.
        ofTranslate(4, 0);
        ofScale(0.5f, 1);
    });
    EXPECT_EQ(quad.at(2, 4)[0], 0) << "left of the moved quad";
    EXPECT_EQ(quad.at(6, 4)[0], 200);
    EXPECT_EQ(quad.at(6, 4)[1], 100);
    EXPECT_EQ(quad.at(6, 4)[2], 50);
}

TEST(Shader, AMovedProgramWorksWhereItWentAndTheOneItLeftDoesNothing) {
    ScratchFolder folder(true);
    folder.write("data/shaders/ok.vert", passThroughVertex);
    folder.write("data/shaders/value.frag", "#version 120\nuniform float value;\n"
                                            "void main() { gl_FragColor = vec4(value, 0.0, 0.0, 1.0); }\n");
    offscreenWindow(8, 8);
    ofShader first;
    ASSERT_TRUE(first.load("shaders/ok.vert", "shaders/value.frag"));
    ofShader second(std::move(first));
    // An object that has been moved from must no longer count as loaded, or two objects would
    // claim the same program.
    EXPECT_FALSE(first.isLoaded());
    ASSERT_TRUE(second.isLoaded());
    ofShader third;
    // Loaded with a program of its own first, so that the move assignment has something to
    // release.
    ASSERT_TRUE(third.load("shaders/ok.vert", "shaders/value.frag"));
    third = std::move(second);  // the program third held is released, second's goes on in third
    EXPECT_FALSE(second.isLoaded());
    TexturePixels quad = drawQuad(third, [&] { third.setUniform1f("value", 1.0f); });
    EXPECT_EQ(quad.at(4, 4)[0], 255);
    TexturePixels untouched = drawQuad(second, [&] { second.setUniform1f("value", 1.0f); });
    EXPECT_EQ(untouched.at(4, 4)[0], 10) << "the program moved from draws in the current colour";
}

TEST(Shader, FloatAndTextureUniformsReachTheProgram) {
    ScratchFolder folder(true);
    folder.write("data/shaders/ok.vert", passThroughVertex);
    // Each input gets a channel of its own: the float in red, the rectangle texture in green, the
    // normalised one in blue. A wrong channel therefore points to the uniform that failed. In a 2
    // by 2 texture, (0.25, 0.25) is the centre of the first texel.
    folder.write("data/shaders/uniforms.frag",
                 "#version 120\n#extension GL_ARB_texture_rectangle : enable\n"
                 "uniform float value;\nuniform sampler2DRect picture;\nuniform sampler2D pattern;\n"
                 "void main() {\n"
                 "  gl_FragColor = vec4(value, texture2DRect(picture, gl_TexCoord[0].st).g,\n"
                 "                      texture2D(pattern, vec2(0.25, 0.25)).b, 1.0);\n"
                 "}\n");
    offscreenWindow(8, 8);
    ofShader shader;
    ASSERT_TRUE(shader.load("shaders/ok.vert", "shaders/uniforms.frag"));

    ofFbo picture;
    picture.allocate(8, 8);
    picture.begin();
    ofClear(0, 200, 0, 255);
    picture.end();
    const unsigned char blue[2 * 2 * 3] = {0, 0, 150, 0, 0, 150, 0, 0, 150, 0, 0, 150};
    // The switch is global and must be off when the image makes its texture, so that it becomes a
    // GL_TEXTURE_2D for the sampler2D. It is turned on again before drawQuad allocates its frame
    // buffer.
    ofDisableArbTex();
    ofImage pattern;
    pattern.setFromPixels(blue, 2, 2, OF_IMAGE_COLOR);
    ofEnableArbTex();

    TexturePixels quad = drawQuad(shader, [&] {
        shader.setUniform1f("value", 0.5f);
        // The program has no uniform of this name; setting it must leave the other inputs as they
        // are.
        shader.setUniform1f("unused", 1.0f);
        // The two samplers get different numbers, 0 and 1, because GL does not allow samplers of
        // different types to share a texture unit in one draw.
        shader.setUniformTexture("picture", picture.getTextureReference(), 0);
        shader.setUniformTexture("pattern", pattern.getTextureReference(), 1);
    });
    // 0.5 * 255 is 127.5, which may be stored as 127 or 128, hence the tolerance.
    EXPECT_NEAR(quad.at(3, 3)[0], 128, 1);
    EXPECT_EQ(quad.at(3, 3)[1], 200);
    EXPECT_EQ(quad.at(3, 3)[2], 150);
}

TEST(Image, RgbBytesBecomeANormalisedTextureWithRepeatWrapping) {
    offscreenWindow(8, 8);
    // Rows in order, R G B per pixel: row 0 is red then green, row 1 blue then white.
    const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    ofDisableArbTex();
    ofImage image;
    // A row is 2 * 3 = 6 bytes, so row 1 starts at byte 6. With GL's default unpack alignment of 4
    // it would be read from byte 8.
    image.setFromPixels(pixels, 2, 2, OF_IMAGE_COLOR);
    ofEnableArbTex();
    ofTexture& texture = image.getTextureReference();
    // GL does not accept GL_REPEAT for rectangle textures, so this needs the normalised target
    // checked next.
    texture.setTextureWrap(GL_REPEAT, GL_REPEAT);
    EXPECT_EQ(texture.getTarget(), static_cast<GLenum>(GL_TEXTURE_2D));

    TexturePixels stored = readTexture(texture);
    EXPECT_EQ(stored.at(0, 0)[0], 255);
    EXPECT_EQ(stored.at(1, 0)[1], 255);
    EXPECT_EQ(stored.at(0, 1)[2], 255);
    EXPECT_EQ(stored.at(1, 1)[0], 255);

    // Zero is none of the expected values, so a query that writes nothing fails the checks.
    GLint wrapS = 0, wrapT = 0, magFilter = 0;
    glBindTexture(GL_TEXTURE_2D, texture.getId());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(wrapS, GL_REPEAT);
    EXPECT_EQ(wrapT, GL_REPEAT);
    // The test sets only the wrapping, so this is the filter the texture had already.
    EXPECT_EQ(magFilter, GL_LINEAR);
}

}  // namespace
