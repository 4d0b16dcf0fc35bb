// Frames stepped without their picture (ofOffscreenFrameDriver::wantsPicture): the production's draw runs with
// drawing paused, so nothing reaches the window, yet the random numbers and the state left for the next frame
// are those of a drawn frame.
#include <gtest/gtest.h>

#include <set>

#include "app/AppRunSupport.h"
#include "toolkit/utils/ofRandom.h"

namespace {

// Steps the manual clock at 60 frames a second; pictures only for the frames in `pictured` (all when empty).
struct Stepper : ofOffscreenFrameDriver {
    ofAppOffscreenWindow* window = nullptr;
    std::set<int> pictured;
    std::vector<Picture> frames;  // the window after each frame
    bool beforeUpdate(int frame) override {
        ofSoundSetManualPositionMS(frame * 1000 / 60);
        return true;
    }
    bool wantsPicture(int frame) override { return pictured.empty() || pictured.count(frame) > 0; }
    void frameDrawn(int) override { frames.push_back(readWindow(*window)); }
};

// Runs shaking.xml for `count` frames; returns the frames and the generator's next number after the run.
std::pair<std::vector<Picture>, int> run(const std::set<int>& pictured, int count) {
    AppDataFolder data("shaking.xml", {}, true);
    LogCapture log;
    resetProcessState();
    ofSoundSetOutput(ofSoundOutput::Manual);
    ofSoundSetManualPositionMS(0);
    ofAppOffscreenWindow& window = offscreenWindow(160, 120);
    Stepper stepper;
    stepper.window = &window;
    stepper.pictured = pictured;
    window.setFrameDriver(&stepper);
    window.setMaxFrames(count);
    testApp app;
    window.runApp(app);
    window.setFrameDriver(nullptr);
    return {stepper.frames, ofRandomRaw()};
}

TEST(FrameWithoutPicture, TouchesNoPixelButDrawsTheSameRandomNumbers) {
    const auto [full, nextAfterFull] = run({}, 6);
    const auto [sparse, nextAfterSparse] = run({0, 5}, 6);
    ASSERT_EQ(full.size(), 6u);
    ASSERT_EQ(sparse.size(), 6u);
    // Frames 1 to 4 left the window as frame 0 drew it.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(sparse[i].rgb == sparse[0].rgb) << "frame " << i;
    EXPECT_FALSE(full[4].rgb == full[0].rgb);
    // The shaken camera drew its numbers in the unseen frames too: frame 5 and the sequence after it agree.
    EXPECT_TRUE(sparse[5].rgb == full[5].rgb);
    EXPECT_EQ(nextAfterSparse, nextAfterFull);
}

}  // namespace
