// The sound player as the script clock: decoding, the silent clock, the device clock on SDL's dummy driver,
// the manual clock, and a music file that cannot be loaded.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/TestSupport.h"
#include "toolkit/sound/ofSoundPlayer.h"
#include "toolkit/sound/sound_backend.h"

namespace {
using namespace std::chrono;

// Writes a WAV of `frames` frames of a 440 Hz tone; the left channel carries the tone, the right the tone
// at half level, so a decoded sample tells which channel it came from.
void writeToneWav(const std::filesystem::path& path, int sampleRate, int channels, long long frames) {
    std::filesystem::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (long long f = 0; f < frames; ++f) {
        float tone = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * float(f) / float(sampleRate));
        for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(f * channels + c)] = c == 0 ? tone : tone / 2;
    }
    ASSERT_EQ(sf_writef_float(file, samples.data(), frames), frames);
    sf_close(file);
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old, hadPrevious = true;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (hadPrevious) setenv(name, previous.c_str(), 1);
        else unsetenv(name);
    }

private:
    const char* name;
    std::string previous;
    bool hadPrevious = false;
};

// The player's position sampled after `wait` of real time since play, and the real time that passed.
struct TimedSample {
    int positionMS;
    double realMS;
};

TimedSample playAndSample(ofSoundPlayer& player, milliseconds wait) {
    auto start = steady_clock::now();
    player.play();
    std::this_thread::sleep_for(wait);
    int position = player.getPositionMS();
    double real = duration<double, std::milli>(steady_clock::now() - start).count();
    return {position, real};
}

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ofSoundSetOutput(ofSoundOutput::Device); }
    void TearDown() override { ofSoundSetOutput(ofSoundOutput::Device); }
    ScratchFolder folder{true};
};
}  // namespace

TEST_F(SoundPlayerTest, DecodesEveryFrameOfTheFile) {
    struct Case {
        int sampleRate;
        int channels;
        long long frames;
    };
    // Frame counts that are not multiples of the decoder's read size, mono and stereo, and an empty file.
    for (Case c : {Case{44100, 2, 44100 * 3 + 17}, Case{22050, 1, 4095}, Case{48000, 2, 1}, Case{8000, 2, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.sampleRate << " Hz, " << c.channels << " ch, " << c.frames);
        writeToneWav(folder.path() / "data/tone.wav", c.sampleRate, c.channels, c.frames);

        DecodedSound sound;
        ASSERT_TRUE(decodeSoundFile("data/tone.wav", sound));
        EXPECT_EQ(sound.frames(), c.frames);
        EXPECT_EQ(sound.sampleRate, c.sampleRate);

        ofSoundPlayer player;
        ASSERT_TRUE(player.loadSound("tone.wav"));
        EXPECT_TRUE(player.isLoaded());
        EXPECT_DOUBLE_EQ(player.getDurationSeconds(), double(c.frames) / c.sampleRate);
    }
}

TEST_F(SoundPlayerTest, PlayersOfTheSameFileShareItUntilTheFileChanges) {
    writeToneWav(folder.path() / "data/tone.wav", 8000, 2, 8000);
    ofSoundPlayer first, second;
    ASSERT_TRUE(first.loadSound("tone.wav"));
    ASSERT_TRUE(second.loadSound("tone.wav"));
    EXPECT_DOUBLE_EQ(second.getDurationSeconds(), 1.0);
    // Saved again, longer: the next load decodes the new file, the earlier players keep what they have.
    writeToneWav(folder.path() / "data/tone.wav", 8000, 2, 8000 * 3);
    ofSoundPlayer third;
    ASSERT_TRUE(third.loadSound("tone.wav"));
    EXPECT_DOUBLE_EQ(third.getDurationSeconds(), 3.0);
    EXPECT_DOUBLE_EQ(first.getDurationSeconds(), 1.0);
    // Gone: nothing to share.
    std::filesystem::remove(folder.path() / "data/tone.wav");
    ofSoundPlayer fourth;
    EXPECT_FALSE(fourth.loadSound("tone.wav"));
    EXPECT_DOUBLE_EQ(fourth.getDurationSeconds(), 0.0);
}

TEST_F(SoundPlayerTest, MonoIsPlayedOnBothSidesAndStereoKeepsItsChannels) {
    for (int channels : {1, 2}) {
        writeToneWav(folder.path() / "data/tone.wav", 8000, channels, 100);
        DecodedSound sound;
        ASSERT_TRUE(decodeSoundFile("data/tone.wav", sound));
        ASSERT_EQ(sound.frames(), 100);
        const float left = sound.stereoSamples[2 * 10], right = sound.stereoSamples[2 * 10 + 1];
        ASSERT_GT(std::fabs(left), 0.05f);
        EXPECT_NEAR(right, channels == 1 ? left : left / 2, 1e-3f) << channels << " channel(s)";
    }
}

TEST(SoundPan, CentreIsFullLevelOnBothSidesAndTheEndsSilenceTheFarSide) {
    struct Case {
        float pan, left, right;
    };
    for (Case c : {Case{0, 1, 1}, Case{-1, 1, 0}, Case{1, 0, 1}, Case{0.5f, 0.5f, 1}, Case{-0.25f, 1, 0.75f},
                   Case{3, 0, 1}, Case{-3, 1, 0}}) {
        float left = -1, right = -1;
        panGains(c.pan, left, right);
        EXPECT_FLOAT_EQ(left, c.left) << "pan " << c.pan;
        EXPECT_FLOAT_EQ(right, c.right) << "pan " << c.pan;
    }
}

TEST_F(SoundPlayerTest, PositionIsZeroBeforePlay) {
    writeToneWav(folder.path() / "data/tone.wav", 44100, 2, 44100);
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound("tone.wav"));
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(player.getPositionMS(), 0);
}

TEST_F(SoundPlayerTest, WithoutADeviceTheSilentClockKeepsRealTimeAndRunsPastTheMusic) {
    // A driver name that SDL does not know stands for a machine without sound, whatever this one has.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    writeToneWav(folder.path() / "data/short.wav", 44100, 2, 44100 / 2);  // half a second of music
    LogCapture log;
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound("short.wav"));
    player.setPan(0);

    TimedSample sample = playAndSample(player, milliseconds(2000));
    EXPECT_FALSE(player.isAudible());
    EXPECT_NEAR(sample.positionMS, sample.realMS, sample.realMS * 0.01);
    // Well past the half second of music, and still growing.
    EXPECT_GT(sample.positionMS, 1900);
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_GE(player.getPositionMS(), sample.positionMS + 90);

    EXPECT_EQ(log.count("OF_LOG_NOTICE: ofSoundPlayer: no sound device"), 1);
    EXPECT_EQ(log.count("the show plays without sound"), 1);
}

TEST_F(SoundPlayerTest, TheNoDeviceNoticeIsLoggedOncePerProcess) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    writeToneWav(folder.path() / "data/tone.wav", 44100, 2, 4410);
    ofSoundPlayer first, second;
    ASSERT_TRUE(first.loadSound("tone.wav"));
    ASSERT_TRUE(second.loadSound("tone.wav"));
    first.play();  // may be the first notice of this process, or an earlier test's was
    LogCapture log;
    second.play();
    first.play();
    EXPECT_EQ(log.count("the show plays without sound"), 0);
    EXPECT_FALSE(second.isAudible());
}

TEST_F(SoundPlayerTest, AMissingFileLogsItsPathAndTheShowRunsOnTheSilentClock) {
    LogCapture log;
    ofSoundPlayer player;
    EXPECT_FALSE(player.loadSound("audio/missing.mp3"));
    EXPECT_FALSE(player.isLoaded());
    EXPECT_EQ(player.getDurationSeconds(), 0.0);
    ASSERT_EQ(log.count("OF: OF_LOG_ERROR: ofFmodSoundPlayer: Could not load sound file data/audio/missing.mp3"), 1);

    TimedSample sample = playAndSample(player, milliseconds(300));
    EXPECT_FALSE(player.isAudible());
    EXPECT_NEAR(sample.positionMS, sample.realMS, 15);
}

TEST_F(SoundPlayerTest, AFileThatIsNotSoundIsReportedLikeAMissingOne) {
    folder.write("data/audio/music.mp3", "this is not an MP3 file\n");
    LogCapture log;
    ofSoundPlayer player;
    EXPECT_FALSE(player.loadSound("audio/music.mp3"));
    EXPECT_EQ(log.count("ofFmodSoundPlayer: Could not load sound file data/audio/music.mp3"), 1);
}

TEST_F(SoundPlayerTest, OnTheDummyDeviceThePositionFollowsWhatTheDeviceHasPlayed) {
    // SDL's dummy driver consumes the buffers in real time without any hardware, so the device path runs here.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    writeToneWav(folder.path() / "data/short.wav", 44100, 2, 44100 / 2);
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound("short.wav"));
    player.setPan(0);

    auto start = steady_clock::now();
    player.play();
    ASSERT_TRUE(player.isAudible()) << "the dummy driver did not open";
    // The device holds a buffer (1024 frames, about 23 ms) before anything is heard; the position lags real
    // time by that plus the audio thread's scheduling slack on a busy machine. The dummy driver paces itself with
    // its own sleeps, so it may run a little ahead of our clock, but never by a whole buffer.
    int previous = 0;
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(milliseconds(50));
        int position = player.getPositionMS();
        double real = duration<double, std::milli>(steady_clock::now() - start).count();
        EXPECT_GE(position, previous) << "the position went backwards";
        EXPECT_LE(position, real + 23) << "the position ran ahead of real time by more than a device buffer";
        EXPECT_GE(position, real - 250) << "the position lags real time by far more than the device buffer";
        previous = position;
    }
    // 1.5 s in: past the half second of music, still counting.
    EXPECT_GT(previous, 1300);
}

TEST_F(SoundPlayerTest, ADeviceThatPlaysNothingForASecondLeavesTheShowOnTheSilentClock) {
    // SDL's file-writing driver, told to wait 3 s between buffers, takes the first buffer 3 s after play.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment file("SDL_DISKAUDIOFILE", (folder.path() / "written.raw").c_str());
    ScopedEnvironment delay("SDL_DISKAUDIODELAY", "3000");
    writeToneWav(folder.path() / "data/tone.wav", 44100, 2, 44100 * 5);
    LogCapture log;
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound("tone.wav"));
    auto start = steady_clock::now();
    player.play();
    EXPECT_TRUE(player.isAudible());
    // Asked every frame, as a show does: the position holds at what the device took at its start (one buffer at
    // most, 23 ms), until the device is given up at 1 s; from there it counts real time.
    int position = 0;
    double real = 0;
    for (; real < 1500; real = duration<double, std::milli>(steady_clock::now() - start).count()) {
        position = player.getPositionMS();
        std::this_thread::sleep_for(milliseconds(16));
    }
    EXPECT_FALSE(player.isAudible());
    EXPECT_GE(position, real - 1000 - 60);
    EXPECT_LE(position, real - 1000 + 23);
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_GE(player.getPositionMS(), position + 90);
    EXPECT_EQ(log.count("OF_LOG_NOTICE: ofSoundPlayer: the sound device (disk) played nothing in a second; the "
                        "show plays without sound"), 1);
}

TEST_F(SoundPlayerTest, TheManualClockReportsTheSetPositionWithOrWithoutMusic) {
    ofSoundSetOutput(ofSoundOutput::Manual);
    ofSoundPlayer player;
    struct Step {
        bool play;
        int setMS;
    };
    for (Step step : {Step{false, 0}, Step{false, 1234}, Step{true, 0}, Step{true, 16}, Step{true, 90017}}) {
        if (step.play) player.play();
        ofSoundSetManualPositionMS(step.setMS);
        EXPECT_EQ(player.getPositionMS(), step.setMS);
        EXPECT_FALSE(player.isAudible());
    }
    ofSoundSetManualPositionMS(0);
}

TEST_F(SoundPlayerTest, StopFreezesThePositionAndPlayStartsAgainFromZero) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    ofSoundPlayer player;
    player.play();
    std::this_thread::sleep_for(milliseconds(120));
    player.stop();
    int stopped = player.getPositionMS();
    EXPECT_GE(stopped, 100);
    std::this_thread::sleep_for(milliseconds(60));
    EXPECT_EQ(player.getPositionMS(), stopped);
    player.play();
    EXPECT_LT(player.getPositionMS(), 20);
}

TEST_F(SoundPlayerTest, PlayFromASeekAndAPauseMoveAndHoldThePositionOnEitherClock) {
    // The silent clock (no device) and the device clock on SDL's dummy driver.
    for (const char* name : {"no-such-driver", "dummy"}) {
        SCOPED_TRACE(name);
        ScopedEnvironment driver("SDL_AUDIODRIVER", name);
        writeToneWav(folder.path() / "data/tone.wav", 44100, 2, 44100 * 3);
        ofSoundPlayer player;
        ASSERT_TRUE(player.loadSound("tone.wav"));
        // After a move to `fromMS` at `since`, the position has grown with real time: never past it (the dummy
        // driver may run ahead by less than a device buffer, 23 ms), and behind it by at most the device's
        // buffer and a busy machine's scheduling slack, as in the test above.
        auto expectFollowing = [&](int fromMS, steady_clock::time_point since) {
            const int position = player.getPositionMS();
            const double real = duration<double, std::milli>(steady_clock::now() - since).count();
            EXPECT_GE(position, fromMS);
            EXPECT_GE(position, fromMS + real - 250);
            EXPECT_LE(position, fromMS + real + 23);
        };

        auto since = steady_clock::now();
        player.play(2000);
        EXPECT_EQ(std::string(name) == "dummy", player.isAudible());
        expectFollowing(2000, since);

        since = steady_clock::now();
        player.setPositionMS(500);  // backwards
        expectFollowing(500, since);
        since = steady_clock::now();
        player.setPositionMS(5000);  // past the end of the music: counting on in silence
        std::this_thread::sleep_for(milliseconds(400));
        expectFollowing(5000, since);

        player.setPaused(true);
        EXPECT_TRUE(player.isPaused());
        const int held = player.getPositionMS();
        std::this_thread::sleep_for(milliseconds(120));
        EXPECT_EQ(player.getPositionMS(), held);
        player.setPositionMS(1000);  // a seek while paused moves the held position
        EXPECT_EQ(player.getPositionMS(), 1000);
        since = steady_clock::now();
        player.setPaused(false);
        std::this_thread::sleep_for(milliseconds(400));
        expectFollowing(1000, since);

        player.setPaused(true);
        since = steady_clock::now();
        player.play();  // play starts afresh, unpaused
        EXPECT_FALSE(player.isPaused());
        expectFollowing(0, since);
    }
}

TEST_F(SoundPlayerTest, OnTheManualClockSeekAndPauseLeaveThePositionToTheCaptureTool) {
    ofSoundSetOutput(ofSoundOutput::Manual);
    ofSoundPlayer player;
    player.play(3000);
    ofSoundSetManualPositionMS(40);
    player.setPositionMS(9000);
    player.setPaused(true);
    EXPECT_EQ(player.getPositionMS(), 40);
    ofSoundSetManualPositionMS(0);
}
