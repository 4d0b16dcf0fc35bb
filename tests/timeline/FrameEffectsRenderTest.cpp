// Camera, Fade and Shake drawn through the offscreen window: a scene pass into a 960 by 720 stage buffer as the
// application runs it, read back as pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "show/ObjectFactory.h"
#include "support/OffscreenTestSupport.h"
#include "support/TestSupport.h"
#include "timeline/FrameEffects.h"
#include "timeline/Object.h"
#include "timeline/SceneList.h"
#include "toolkit/gl/ofFbo.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/gl/ofShader.h"
#include "toolkit/utils/ofNumberText.h"
#include "toolkit/utils/ofRandom.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

// The literals 480 and 360 in the tests are the centre of this stage.
constexpr int stageWidth = 960;
constexpr int stageHeight = 720;

// Test-only object: a filled disc of one colour at a stage position while active.
class Dot : public Object {
public:
    // The base class reads the common attributes first, and its failure is passed on before the
    // dot's own are read. A missing colour channel stays at 255, so a script names only the
    // channels it switches off: green="0" blue="0" makes a red dot.
    bool load(ofxXmlSettings& reader, int index) override {
        if (!Object::load(reader, index)) return false;
        x = static_cast<float>(reader.getAttribute("object", "x", 0.0, index));
        y = static_cast<float>(reader.getAttribute("object", "y", 0.0, index));
        radius = static_cast<float>(reader.getAttribute("object", "radius", 4.0, index));
        red = reader.getAttribute("object", "red", 255, index);
        green = reader.getAttribute("object", "green", 255, index);
        blue = reader.getAttribute("object", "blue", 255, index);
        return true;
    }
    void draw(float t) override {
        if (!isActive(t)) return;
        ofSetColor(red, green, blue);
        ofCircle(x, y, radius);
    }

private:
    float x = 0, y = 0, radius = 4;
    int red = 255, green = 255, blue = 255;
};

// Adds the "dot" type in front of the real factory. Cameras, fades and shakes in the scripts are
// therefore built by createObject, as outside the tests.
std::unique_ptr<Object> createWithDots(const std::string& type) {
    if (type == "dot") return std::make_unique<Dot>();
    return createObject(type);
}

// Gives each test its own stage buffer and scene list, with the global frameEffects reset on both
// sides so that no zoom, shake or fade leaks between tests. A test loads a script with loadScript,
// then calls drawFrame for each moment it wants to look at.
class FrameEffectsRender : public testing::Test {
protected:
    void SetUp() override {
        // The window has to come before the allocation, since creating the buffer needs a GL
        // context. It can be smaller than the stage because the scenes are drawn into the buffer
        // and read back from there.
        offscreenWindow(64, 48);
        stage.allocate(stageWidth, stageHeight);
        frameEffects = FrameEffects{};
    }
    void TearDown() override { frameEffects = FrameEffects{}; }

    // Wraps the scenes in the root tag and builds their objects through createWithDots. A test
    // that loads a second script calls list.clear() first, so that only the new scenes are drawn.
    // A failing ASSERT here leaves only this helper, not the calling test.
    void loadScript(const std::string& scenes) {
        ofxXmlSettings reader;
        ASSERT_TRUE(reader.loadFromString("<scenes>" + scenes + "</scenes>"));
        ASSERT_TRUE(list.load(reader, createWithDots));
    }
    // The application's scene pass at script time t: clear to transparent black, add light, reset flash and fade.
    TexturePixels drawFrame(float t) {
        stage.begin();
        ofClear(0, 0, 0, 0);
        ofEnableBlendMode(OF_BLENDMODE_ADD);
        // Only flash and fade are reset here; list.draw itself puts zoom and shake back to their
        // starting values. The fade reset matters because a Fade outside its window writes
        // nothing, so the value of the previous frame would otherwise stay in force.
        frameEffects.flashStrength = 0;
        frameEffects.globalFade = 1;
        list.draw(t);
        ofDisableBlendMode();
        stage.end();
        return readTexture(stage.getTextureReference());
    }

    ofFbo stage;
    SceneList list;
};

// Takes the same coordinates as the scripts, with y counted downwards, and leaves out alpha.
Rgb colourAt(const TexturePixels& pixels, int x, int y) {
    const unsigned char* p = pixels.at(x, y);
    return {p[0], p[1], p[2]};
}

const Rgb black{0, 0, 0};
const Rgb red{255, 0, 0};
const Rgb green{0, 255, 0};
const Rgb blue{0, 0, 255};
const Rgb white{255, 255, 255};

// The camera puts stage point P at 480 + 2 * (P.x - 240), 360 + 2 * (P.y - 180) on screen. The
// second scene has no camera of its own, yet its dot at (300, 200) must appear at (600, 400),
// because the view set by the camera stays in force for the rest of the frame.
TEST_F(FrameEffectsRender, ZoomedCameraShowsItsCentreInTheMiddleAndLeavesEarlierObjectsAlone) {
    loadScript(R"(
        <scene>
            <object type="dot" x="100" y="600" green="0" blue="0"/>
            <object type="camera" posX="240" posY="180" zoom="2"/>
            <object type="dot" x="240" y="180" red="0" blue="0"/>
            <object type="dot" x="250" y="180" red="0" green="0" radius="2"/>
        </scene>
        <scene><object type="dot" x="300" y="200"/></scene>)");
    const TexturePixels picture = drawFrame(0);

    // Drawn before the camera: at its own place, unmagnified.
    EXPECT_EQ(colourAt(picture, 100, 600), red);
    EXPECT_EQ(colourAt(picture, 100 + 6, 600), black);
    // Stage point (240, 180) lands on the centre, magnified twice: the radius-4 disc reaches 8 pixels out.
    EXPECT_EQ(colourAt(picture, 480, 360), green);
    EXPECT_EQ(colourAt(picture, 480 - 6, 360), green);
    EXPECT_EQ(colourAt(picture, 480 - 10, 360), black);
    EXPECT_EQ(colourAt(picture, 240, 180), black);
    // Ten stage pixels to the right become twenty.
    EXPECT_EQ(colourAt(picture, 500, 360), blue);
    // The camera also moves what later scenes draw in the same frame.
    EXPECT_EQ(colourAt(picture, 480 + 2 * 60, 360 + 2 * 20), white);
    EXPECT_EQ(colourAt(picture, 300, 200), black);
}

// The defaults are the stage centre at zoom 1, which makes the offset 480 - 1 * 480 = 0 in x and
// likewise 0 in y.
TEST_F(FrameEffectsRender, DefaultCameraShowsTheStageUnchanged) {
    loadScript(R"(<scene><object type="camera"/><object type="dot" x="123" y="456"/></scene>)");
    const TexturePixels picture = drawFrame(0);
    EXPECT_EQ(colourAt(picture, 123, 456), white);
    EXPECT_EQ(colourAt(picture, 123 + 6, 456), black);
}

TEST_F(FrameEffectsRender, FadeFromOneToZeroHalvesTheCombinedPictureAtItsMidpoint) {
    // A combine pass reduced to its fade: the stage picture times "globalFade".
    ScratchFolder folder(true);
    folder.write("data/shaders/fade.vert",
                 "#version 120\nvoid main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }\n");
    folder.write("data/shaders/fade.frag",
                 "#version 120\n#extension GL_ARB_texture_rectangle : enable\n"
                 "uniform sampler2DRect scene;\nuniform float globalFade;\n"
                 "void main() { gl_FragColor = vec4(texture2DRect(scene, gl_TexCoord[0].st).rgb * globalFade, 1.0); }\n");
    ofShader combine;
    ASSERT_TRUE(combine.load("shaders/fade.vert", "shaders/fade.frag"));
    ofFbo output;
    output.allocate(stageWidth, stageHeight);

    loadScript(R"(<scene length="10">
        <object type="dot" x="480" y="360" radius="50"/>
        <object type="fade" startTime="2" endTime="4" startFade="1" endFade="0"/>
    </scene>)");
    // At 2 the fade is 1 and at 3 it is 0.5, so white becomes 127.5, which the tolerance of 1 lets
    // round either way. The window excludes its end: at 4 the fade no longer writes, and the
    // picture is back at full brightness instead of black. At 1 it has not begun.
    const struct {
        float t;
        int expected;
    } cases[] = {{2, 255}, {3, 128}, {4, 255}, {1, 255}};
    for (const auto& c : cases) {
        // The returned pixels aren't needed: the call is made for what it leaves behind, the
        // picture in stage and the fade in frameEffects, which the combine pass reads next.
        drawFrame(c.t);
        output.begin();
        ofClear(0, 0, 0, 255);
        ofSetColor(255);
        combine.begin();
        combine.setUniformTexture("scene", stage.getTextureReference(), 0);
        combine.setUniform1f("globalFade", frameEffects.globalFade);
        stage.draw(0, 0, stageWidth, stageHeight);
        combine.end();
        output.end();
        const TexturePixels picture = readTexture(output.getTextureReference());
        EXPECT_NEAR(picture.at(480, 360)[0], c.expected, 1) << "at " << c.t;
        // A place without a dot must stay black at every fade.
        EXPECT_EQ(picture.at(100, 100)[0], 0) << "at " << c.t;
    }
}

TEST_F(FrameEffectsRender, ShakeWithAFixedSeedRepeatsFrameForFrame) {
    const std::string shaken = R"(<scene>
        <object type="shake" shakeStrength="2"/>
        <object type="camera"/>
        <object type="dot" x="480" y="360" radius="20"/>
        <object type="dot" x="200" y="100" radius="10"/>
    </scene>)";
    // Seeds once and then draws three frames in a row, so the frames use successive parts of one
    // random sequence. Two runs match only if every frame takes the same amount of random numbers
    // in the same order.
    const auto runFrames = [&](unsigned int seed) {
        ofSeedRandom(seed);
        std::vector<std::vector<unsigned char>> frames;
        for (int frame = 0; frame < 3; ++frame) frames.push_back(drawFrame(frame * 0.02f).rgba);
        return frames;
    };
    loadScript(shaken);
    const auto first = runFrames(12345);
    const auto second = runFrames(12345);
    ASSERT_EQ(first.size(), second.size());
    // Compared as a bool, so a failure names the frame instead of listing pixel bytes.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i] == second[i]) << "frame " << i;
    // The shake does move the picture, with new jitter in every frame.
    EXPECT_FALSE(first[0] == first[1]);
    // The same camera and dots without the shake: a picture equal to first[0] would mean that the
    // jitter had not reached the view.
    list.clear();
    loadScript(R"(<scene>
        <object type="camera"/>
        <object type="dot" x="480" y="360" radius="20"/>
        <object type="dot" x="200" y="100" radius="10"/>
    </scene>)");
    EXPECT_FALSE(runFrames(12345)[0] == first[0]);
}

TEST_F(FrameEffectsRender, ShakeOfZeroLeavesThePictureStill) {
    loadScript(R"(<scene>
        <object type="camera"/>
        <object type="dot" x="480" y="360" radius="20"/>
    </scene>)");
    const TexturePixels still = drawFrame(0);
    list.clear();
    loadScript(R"(<scene>
        <object type="shake" shakeStrength="0"/>
        <object type="camera"/>
        <object type="dot" x="480" y="360" radius="20"/>
    </scene>)");
    ofSeedRandom(7);
    const TexturePixels zeroShake = drawFrame(0);
    // Taken before reseeding, this is the first number the frame left unused. It must equal the
    // first number of a fresh sequence, which shows that a shake of zero consumes none and can't
    // alter the jitter of later cameras.
    const int next = ofRandomRaw();
    ofSeedRandom(7);
    EXPECT_EQ(next, ofRandomRaw());
    EXPECT_TRUE(still.rgba == zeroShake.rgba);
}

// A grid of small dots over the whole stage: any move of the view by a pixel changes the picture.
std::string dotGrid() {
    // Columns run from 30 to 930 and rows from 30 to 690, which makes 16 by 12 dots. The 16 values
    // of x % 256 all differ (270 gives 14, 930 gives 162), so a sideways shift by a whole cell
    // still shows up as a change of colour.
    std::string dots;
    for (int y = 30; y < stageHeight; y += 60) {
        for (int x = 30; x < stageWidth; x += 60) {
            dots += "<object type=\"dot\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                    "\" radius=\"3\" green=\"" + std::to_string(x % 256) + "\"/>";
        }
    }
    return dots;
}

// Kept in double so that the reference values are rounded to float just once, when stillCamera
// writes them.
struct StillView {
    double x, y, zoom;
};

// What a generator of per-frame cameras writes for a linear move at progress p: the zoom in equal ratios, the
// centre moving with the visible width (1 / zoom), worked out here in double precision and written in full.
StillView linearStep(const StillView& from, const StillView& to, double p) {
    // Without a change of zoom the weight below would be 0 / 0, so the centre moves with p itself.
    if (from.zoom == to.zoom) return {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p, from.zoom};
    const double zoom = from.zoom * std::pow(to.zoom / from.zoom, p);
    // For zooms 1 to 2 at p = 0.5 the zoom is 1.414 and the weight (0.707 - 1) / (0.5 - 1) =
    // 0.586, which takes a centre from 400 to 560 as far as about 493.7.
    const double w = (1 / zoom - 1 / from.zoom) / (1 / to.zoom - 1 / from.zoom);
    return {from.x + (to.x - from.x) * w, from.y + (to.y - from.y) * w, zoom};
}

std::string stillCamera(const StillView& view) {
    return "<object type=\"camera\" posX=\"" + ofShortestText(static_cast<float>(view.x)) + "\" posY=\"" +
           ofShortestText(static_cast<float>(view.y)) + "\" zoom=\"" + ofShortestText(static_cast<float>(view.zoom)) +
           "\"/>";
}

TEST_F(FrameEffectsRender, ALinearGlideDrawsTheFramesOfPerFrameCamerasWithItsValues) {
    // Scenes that start late and run at half speed, so the glide's progress goes through the scene's own clock.
    const struct {
        StillView from, to;
    } glides[] = {
        {{300, 250, 1}, {620, 430, 1}},     // a pan
        {{480, 350, 1}, {492, 262, 2.8}},   // the show's move from the world to Europe
        {{506, 248, 3.4}, {300, 500, 0.5}}, // a pull back past the stage's size
    };
    // All seven times lie within the scene, which runs from 1 to 5. They include its first moment,
    // where progress is 0, and one just before its end, where it is 0.9975.
    const float frames[] = {1, 1.35f, 2.2f, 2.9f, 4.05f, 4.6f, 4.99f};
    for (const auto& glide : glides) {
        SCOPED_TRACE(glide.to.zoom);
        // The scene lasts 4 seconds but holds 2 seconds of action, so local time is (t - 1) / 2.
        // At t = 2.2 that is 0.6, and 0.6 of the glide's 2 seconds is a progress of 0.3.
        const std::string glideScene =
            "<scene startTime=\"1\" length=\"4\" actionLength=\"2\"><object type=\"camera\" startTime=\"0\" "
            "endTime=\"2\" easing=\"linear\" posX=\"" + ofShortestText(static_cast<float>(glide.from.x)) +
            "\" posY=\"" + ofShortestText(static_cast<float>(glide.from.y)) + "\" zoom=\"" +
            ofShortestText(static_cast<float>(glide.from.zoom)) + "\" toPosX=\"" +
            ofShortestText(static_cast<float>(glide.to.x)) + "\" toPosY=\"" +
            ofShortestText(static_cast<float>(glide.to.y)) + "\" toZoom=\"" +
            ofShortestText(static_cast<float>(glide.to.zoom)) + "\"/>" + dotGrid() + "</scene>";
        for (float t : frames) {
            SCOPED_TRACE(t);
            list.clear();
            loadScript(glideScene);
            const TexturePixels glided = drawFrame(t);
            // Worked out straight from script time: the halved speed and the 2-second window
            // together come to the scene's 4 seconds, so 2.2 gives 1.2 / 4 = 0.3 here as well.
            const double progress = (t - 1) / 4.0;
            list.clear();
            loadScript("<scene startTime=\"1\" length=\"4\">" + stillCamera(linearStep(glide.from, glide.to, progress)) +
                       dotGrid() + "</scene>");
            const TexturePixels still = drawFrame(t);
            // Every byte must match, so the glide has to reach the same float values as the
            // written camera; a nearly equal view isn't enough.
            EXPECT_TRUE(glided.rgba == still.rgba);
        }
    }
}

// Compares the glide at its midpoint with a still camera written with the midpoint's values. With
// the same seed both must give the same picture, so the jitter has to be drawn and applied in the
// same way for moving and still cameras.
TEST_F(FrameEffectsRender, AGlideIsShakenLikeAStillCamera) {
    const std::string shake = R"(<object type="shake" shakeStrength="1.5"/>)";
    loadScript("<scene>" + shake +
               R"(<object type="camera" posX="400" zoom="1" toPosX="560" toZoom="2" easing="linear" endTime="2"/>)" +
               dotGrid() + "</scene>");
    ofSeedRandom(99);
    const TexturePixels shaken = drawFrame(1);
    ofSeedRandom(99);
    const TexturePixels again = drawFrame(1);
    EXPECT_TRUE(shaken.rgba == again.rgba);
    // Drawn without reseeding, so its jitter comes from the numbers that follow those of the frame
    // before.
    const TexturePixels nextDraws = drawFrame(1);
    EXPECT_FALSE(shaken.rgba == nextDraws.rgba) << "new jitter in every frame";

    list.clear();
    loadScript("<scene>" + shake + stillCamera(linearStep({400, 360, 1}, {560, 360, 2}, 0.5)) + dotGrid() + "</scene>");
    ofSeedRandom(99);
    EXPECT_TRUE(drawFrame(1).rgba == shaken.rgba);
    list.clear();
    loadScript("<scene>" + stillCamera(linearStep({400, 360, 1}, {560, 360, 2}, 0.5)) + dotGrid() + "</scene>");
    // The same view without a shake must differ, or the equality above could hold with no jitter
    // at all.
    EXPECT_FALSE(drawFrame(1).rgba == shaken.rgba);
}

}  // namespace
