// The sound player as the script clock: decoding, the silent clock, the device clock on SDL's dummy driver,
// the manual clock, and a music file that cannot be loaded.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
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

double millisecondsSince(steady_clock::time_point since) {
    return duration<double, std::milli>(steady_clock::now() - since).count();
}

// The player's position, read between two readings of a reference clock (real time, or what a device has
// played): a busy machine may hold the test up anywhere, but never moves the position outside them.
struct Bracketed {
    int positionMS;
    double earliestMS, latestMS;  // the reference just before and just after the position was read
};

template <class Reference>
Bracketed readBetween(const ofSoundPlayer& player, Reference referenceMS) {
    const double earliest = referenceMS();
    const int position = player.getPositionMS();
    return {position, earliest, referenceMS()};
}

// SDL's file-writing driver into a file (it writes what each callback took, paced by sleeping): the file's length
// tells how much the device has taken, which a busy machine slows along with the clock that follows it.
class WrittenDevice {
public:
    explicit WrittenDevice(const std::filesystem::path& file)
        : file(file), driver("SDL_AUDIODRIVER", "disk"), output("SDL_DISKAUDIOFILE", file.c_str()) {}
    // Milliseconds of the music's 44.1 kHz float stereo written so far.
    double writtenMS() const {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(file, error);
        return error ? 0.0 : double(bytes) / (2 * sizeof(float)) / 44.1;
    }
    // The file trails what the device took by the C library's buffer (4096 bytes, 11.6 ms); the position trails it
    // by what the device holds (a buffer of 1024 frames, 23 ms) and the estimate's slack, besides the time it
    // stands at a new place until the device has played what it held from before (another buffer).
    static constexpr double bufferedMS = 11.7;
    static constexpr double lagMS = 3 * 23.3 + 11.7;

private:
    std::filesystem::path file;
    ScopedEnvironment driver, output;
};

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

    const auto since = steady_clock::now();
    player.play();
    const double playTook = millisecondsSince(since);
    std::this_thread::sleep_for(milliseconds(2000));
    const Bracketed sample = readBetween(player, [&] { return millisecondsSince(since); });
    EXPECT_FALSE(player.isAudible());
    // Real time from play, in whole milliseconds, well past the half second of music.
    EXPECT_GE(sample.positionMS, sample.earliestMS - playTook - 1);
    EXPECT_LE(sample.positionMS, sample.latestMS + 1);
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_GE(player.getPositionMS(), sample.positionMS + 99);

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

    const auto since = steady_clock::now();
    player.play();
    const double playTook = millisecondsSince(since);
    std::this_thread::sleep_for(milliseconds(300));
    const Bracketed sample = readBetween(player, [&] { return millisecondsSince(since); });
    EXPECT_FALSE(player.isAudible());
    EXPECT_GE(sample.positionMS, sample.earliestMS - playTook - 1);
    EXPECT_LE(sample.positionMS, sample.latestMS + 1);
}

TEST_F(SoundPlayerTest, AFileThatIsNotSoundIsReportedLikeAMissingOne) {
    folder.write("data/audio/music.mp3", "this is not an MP3 file\n");
    LogCapture log;
    ofSoundPlayer player;
    EXPECT_FALSE(player.loadSound("audio/music.mp3"));
    EXPECT_EQ(log.count("ofFmodSoundPlayer: Could not load sound file data/audio/music.mp3"), 1);
}

TEST_F(SoundPlayerTest, OnARealDeviceThePositionFollowsWhatTheDeviceHasPlayed) {
    // SDL's file-writing driver consumes the buffers in real time without any hardware, so the device path runs
    // here, and what it wrote tells what it took.
    WrittenDevice device(folder.path() / "written.raw");
    writeToneWav(folder.path() / "data/short.wav", 44100, 2, 44100 / 2);
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound("short.wav"));
    player.setPan(0);

    player.play();
    ASSERT_TRUE(player.isAudible()) << "the file-writing driver did not open";
    int previous = 0;
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(milliseconds(50));
        const Bracketed sample = readBetween(player, [&] { return device.writtenMS(); });
        EXPECT_GE(sample.positionMS, previous) << "the position went backwards";
        EXPECT_LE(sample.positionMS, sample.latestMS + WrittenDevice::bufferedMS) << "ran ahead of what the device took";
        EXPECT_GE(sample.positionMS, sample.earliestMS - WrittenDevice::lagMS) << "lags what the device took";
        previous = sample.positionMS;
    }
    // Past the half second of music, still counting.
    EXPECT_GT(previous, 500);
    EXPECT_TRUE(player.isAudible());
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
    const auto since = steady_clock::now();
    auto realMS = [&] { return millisecondsSince(since); };
    player.play();
    EXPECT_TRUE(player.isAudible());
    // Asked every frame, as a show does: the position holds at what the device took at its start (one buffer at
    // most, 23 ms) until the device is given up, a second after play at the earliest.
    Bracketed gaveUp{};
    for (;;) {
        gaveUp = readBetween(player, realMS);
        if (!player.isAudible()) break;
        EXPECT_LE(gaveUp.positionMS, 24);
        ASSERT_LT(gaveUp.latestMS, 2500) << "the device was not given up";
        std::this_thread::sleep_for(milliseconds(16));
    }
    EXPECT_GE(gaveUp.latestMS, 1000) << "given up before a second had passed";
    EXPECT_LE(gaveUp.positionMS, 24);
    // From there the silent clock counts real time on from where the show stood.
    std::this_thread::sleep_for(milliseconds(100));
    const Bracketed later = readBetween(player, realMS);
    EXPECT_GE(later.positionMS, gaveUp.positionMS + later.earliestMS - gaveUp.latestMS - 1);
    EXPECT_LE(later.positionMS, gaveUp.positionMS + later.latestMS - gaveUp.earliestMS + 1);
    EXPECT_EQ(log.count("OF_LOG_NOTICE: ofSoundPlayer: the sound device (disk) played nothing in a second; the "
                        "show plays without sound"), 1);
    // The driver sleeps on for its 3 s, which letting the device go does not wait for; the case does, so that the
    // cases after it get SDL's audio afresh (on the driver they ask for).
    player.unloadSound();
    std::this_thread::sleep_until(since + milliseconds(3300));
}

// Threads of this process.
size_t threadCount() {
    std::error_code error;
    size_t count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error); !error && it != std::filesystem::directory_iterator(); it.increment(error)) ++count;
    return count;
}

// A named pipe for SDL's file-writing driver whose reader takes what comes for `readFor` and then stops reading,
// holding the pipe open: the driver's audio thread blocks in its next write. Drained once the object goes (never
// closed: a write into a pipe without a reader would end the process), so that the stuck threads can finish.
class PipeThatStopsBeingRead {
public:
    PipeThatStopsBeingRead(const std::filesystem::path& path, milliseconds readFor) : path(path) {
        if (mkfifo(path.c_str(), 0600) != 0) return;
        std::thread([path, readFor, drain = drain] {
            const int fd = open(path.c_str(), O_RDONLY);
            if (fd < 0) return;
            std::vector<char> buffer(65536);
            const auto until = steady_clock::now() + readFor;
            while (steady_clock::now() < until) {
                if (read(fd, buffer.data(), buffer.size()) <= 0) return;
            }
            while (!*drain) std::this_thread::sleep_for(milliseconds(10));
            while (read(fd, buffer.data(), buffer.size()) > 0) {
            }
        }).detach();
        made = true;
    }
    ~PipeThatStopsBeingRead() { startDraining(); }
    // The reader takes everything from now on, so that the stuck writer can go on.
    void startDraining() { *drain = true; }
    bool madeIt() const { return made; }

private:
    std::filesystem::path path;
    std::shared_ptr<std::atomic<bool>> drain = std::make_shared<std::atomic<bool>>(false);
    bool made = false;
};

// The stuck device's case, in a process of its own: SDL's audio stays up with the device it could not close, on the
// driver it started with, which would leave the later cases of this process on that driver.
void stuckDeviceCase(const std::filesystem::path& folder) {
    PipeThatStopsBeingRead pipe(folder / "device.pipe", milliseconds(700));
    ASSERT_TRUE(pipe.madeIt());
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment output("SDL_DISKAUDIOFILE", (folder / "device.pipe").c_str());
    writeToneWav(folder / "data/tone.wav", 44100, 2, 44100 * 5);
    writeToneWav(folder / "data/other.wav", 44100, 2, 44100 * 2);
    LogCapture log;
    auto player = std::make_unique<ofSoundPlayer>();
    ASSERT_TRUE(player->loadSound("tone.wav"));
    player->play();
    ASSERT_TRUE(player->isAudible());
    // Asked every frame, as a show does: once the pipe is full the device takes nothing more, and within half a
    // second the clock runs on without it, never going back.
    const auto since = steady_clock::now();
    int previous = 0;
    while (log.count("stopped taking sound") == 0 && millisecondsSince(since) < 5000) {
        const int position = player->getPositionMS();
        EXPECT_GE(position, previous);
        previous = position;
        std::this_thread::sleep_for(milliseconds(16));
    }
    EXPECT_EQ(log.count("OF_LOG_NOTICE: ofSoundPlayer: the sound device (disk) stopped taking sound; the show runs on "
                        "without it"), 1);
    EXPECT_FALSE(player->isAudible());
    const Bracketed running = readBetween(*player, [&] { return millisecondsSince(since); });
    std::this_thread::sleep_for(milliseconds(200));
    const Bracketed later = readBetween(*player, [&] { return millisecondsSince(since); });
    EXPECT_GE(later.positionMS, running.positionMS + later.earliestMS - running.latestMS - 1);
    EXPECT_LE(later.positionMS, running.positionMS + later.latestMS - running.earliestMS + 1);

    // New music (the author preview's reload at every save of the script) lets the stuck device go without waiting
    // for it, and opens no other device while it is stuck: each would hold one of SDL's sixteen device slots and two
    // threads for good. The music plays on the silent clock meanwhile, and that is told once.
    const size_t threadsBefore = threadCount();
    auto started = steady_clock::now();
    for (int save = 0; save < 20; ++save) {
        ASSERT_TRUE(player->loadSound(save % 2 == 0 ? "other.wav" : "tone.wav"));
        player->play();
        EXPECT_FALSE(player->isAudible()) << "save " << save << " opened a device while one is stuck";
    }
    // Waiting a quarter of a second for the close at each save would take five seconds.
    EXPECT_LT(millisecondsSince(started), 2500) << "the saves waited for the stuck device";
    EXPECT_LE(threadCount(), threadsBefore + 1) << "threads left behind by the saves";
    EXPECT_EQ(log.count("OF_LOG_NOTICE: ofSoundPlayer: the sound device (disk) is stuck in its driver; the show plays "
                        "without sound until it lets go"), 1);
    // Once the stuck device lets go, the next play opens a device again: no slot was lost.
    pipe.startDraining();
    started = steady_clock::now();
    bool audible = false;
    while (!audible && millisecondsSince(started) < 5000) {
        player->play();
        audible = player->isAudible();
        if (!audible) std::this_thread::sleep_for(milliseconds(50));
    }
    EXPECT_TRUE(audible) << "no device opened once the stuck one let go";
    EXPECT_EQ(log.count("no sound device"), 0) << "SDL ran out of device slots";
    // The player's end lets the device go in a moment, whatever the driver does.
    started = steady_clock::now();
    player.reset();
    EXPECT_LT(millisecondsSince(started), 500) << "the player's end waited for the device";
}

TEST_F(SoundPlayerTest, AStuckDeviceStallsTheClockButNeverHoldsUpANewLoadOrTheEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            stuckDeviceCase(folder.path());
            std::fflush(stdout);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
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
    const auto since = steady_clock::now();
    player.play();
    EXPECT_LE(player.getPositionMS(), millisecondsSince(since) + 1);
}

TEST_F(SoundPlayerTest, PlayFromASeekAndAPauseMoveAndHoldThePositionOnEitherClock) {
    // The silent clock (no device), which follows real time, and the device clock on SDL's file-writing driver,
    // which follows what the device took.
    for (const bool onDevice : {false, true}) {
        SCOPED_TRACE(onDevice ? "device" : "silent");
        std::optional<ScopedEnvironment> noDriver;
        std::optional<WrittenDevice> device;
        if (onDevice) device.emplace(folder.path() / "written.raw");
        else noDriver.emplace("SDL_AUDIODRIVER", "no-such-driver");
        const auto start = steady_clock::now();
        auto referenceMS = [&] { return onDevice ? device->writtenMS() : millisecondsSince(start); };
        const double leadMS = onDevice ? WrittenDevice::bufferedMS + 1 : 1;
        const double lagMS = onDevice ? WrittenDevice::lagMS : 1;
        writeToneWav(folder.path() / "data/tone.wav", 44100, 2, 44100 * 3);
        ofSoundPlayer player;
        ASSERT_TRUE(player.loadSound("tone.wav"));
        // Moves the position with `move` to `toMS`, waits `wait`, and checks that the position has grown from
        // there with the reference: never past it, never before the place moved to.
        // Play opens the device anew, and the driver's file starts again from nothing.
        auto moveAndFollow = [&](int toMS, auto move, milliseconds wait, bool opensDevice = false) {
            const double beforeMove = opensDevice && onDevice ? 0.0 : referenceMS();
            move();
            const double afterMove = referenceMS();
            std::this_thread::sleep_for(wait);
            const Bracketed sample = readBetween(player, referenceMS);
            EXPECT_GE(sample.positionMS, toMS);
            EXPECT_GE(sample.positionMS, toMS + (sample.earliestMS - afterMove) - lagMS);
            EXPECT_LE(sample.positionMS, toMS + (sample.latestMS - beforeMove) + leadMS);
        };

        moveAndFollow(2000, [&] { player.play(2000); }, milliseconds(0), true);
        EXPECT_EQ(onDevice, player.isAudible());
        moveAndFollow(500, [&] { player.setPositionMS(500); }, milliseconds(0));  // backwards
        // Past the end of the music: counting on in silence.
        moveAndFollow(5000, [&] { player.setPositionMS(5000); }, milliseconds(400));

        player.setPaused(true);
        EXPECT_TRUE(player.isPaused());
        const int held = player.getPositionMS();
        std::this_thread::sleep_for(milliseconds(120));
        EXPECT_EQ(player.getPositionMS(), held);
        player.setPositionMS(1000);  // a seek while paused moves the held position
        EXPECT_EQ(player.getPositionMS(), 1000);
        moveAndFollow(1000, [&] { player.setPaused(false); }, milliseconds(400));

        player.setPaused(true);
        moveAndFollow(0, [&] { player.play(); }, milliseconds(0), true);  // play starts afresh, unpaused
        EXPECT_FALSE(player.isPaused());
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
