// The device clock on simulated time: a stand-in device calls back in each timing that real drivers show, and
// the position is compared with what the device has really played; seeking, pausing, looping, a device that
// never begins to play, and one that stalls or stops and comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/SoundDeviceStandIn.h"
#include "toolkit/sound/sound_device_playback.h"

namespace {
constexpr long long ms = 1000000;  // nanoseconds
constexpr int rate = SoundDeviceStandIn::musicRate;

// Drives a playback like an even device: one buffer a period from `from` up to `to`; returns the first frame
// of music of each callback (-1 for silence).
struct EvenDevice {
    DevicePlayback& playback;
    long long now = 0;
    std::vector<float> buffer = std::vector<float>(2 * SoundDeviceStandIn::bufferFrames);
    long long nextCallback = 0;
    long long firstFrameOfLast = -2;

    void runUntil(long long nanos) {
        const long long period = SoundDeviceStandIn::bufferFrames * 1000000000LL / rate;
        while (nextCallback <= nanos) {
            playback.fill(buffer.data(), int(SoundDeviceStandIn::bufferFrames), nextCallback);
            firstFrameOfLast = buffer[0] == 0.0f && buffer[2] == 0.0f ? -1 : static_cast<long long>(buffer[0]);
            nextCallback += period;
        }
        now = nanos;
    }
};
}  // namespace

TEST(DevicePlayback, FollowsWhatTheDeviceHasPlayedInEveryTiming) {
    const double seconds = 12;
    const DecodedSound music = numberedMusic(seconds + 1);
    std::vector<float> buffer(2 * SoundDeviceStandIn::bufferFrames);
    for (const auto& [timing, name] : SoundDeviceStandIn::timings()) {
        SCOPED_TRACE(name);
        SoundDeviceStandIn device(timing, seconds);
        DevicePlayback playback(music, SoundPlaySettings{});
        playback.begin(0);
        const ClockFigures f = measureClock(
            device, seconds,
            [&](long long frames, long long nanos) {
                playback.fill(buffer.data(), int(frames), nanos);
                return static_cast<long long>(buffer[0]);
            },
            [&](long long nanos) { return playback.positionMS(nanos); });
        // A device that stalls plays for some of the run only.
        EXPECT_GT(f.frames, SoundDeviceStandIn::stalls(timing) ? 150 : 600);
        EXPECT_EQ(f.repeats, 0);
        EXPECT_LE(f.framesOff, f.frames / 50) << "more than 2 % of the frames are over 2.5 ms off";
        // Whole milliseconds, rounded down: the position may read up to 1 ms below what was heard. Ahead of it only
        // by the estimate's own error: jittery callbacks tilt the measured rate a little, and a device 5 % slow
        // outruns the nominal rate between two callbacks until its rate is measured.
        EXPECT_LT(f.maxAhead, 2.0) << "ran ahead of what the device played";
        // A driver that changes its pace is followed within seconds, not at once; late callbacks on a busy machine
        // are not taken for a slower device.
        const bool even = timing == DeviceTiming::Even || timing == DeviceTiming::LateStart;
        const double within = even ? 1.0 : timing == DeviceTiming::Paced ? 20.0 : 8.0;
        EXPECT_GE(f.minAheadSettled, -within);
        EXPECT_LE(f.maxAheadSettled, within);
        // A device that stops taking sound holds the picture for less than half a second, and its return never
        // takes the position back.
        EXPECT_LT(f.longestStillMS, 500);
        EXPECT_EQ(f.backwards, 0);
    }
}

TEST(DevicePlayback, PositionStartsWhereAskedAndWaitsForTheDevice) {
    const DecodedSound music = numberedMusic(5);
    SoundPlaySettings settings;
    settings.startMS = 2000;
    DevicePlayback playback(music, settings);
    playback.begin(0);
    EXPECT_EQ(playback.positionMS(0), 2000);
    EXPECT_EQ(playback.positionMS(300 * ms), 2000) << "ran before the device took anything";
    EvenDevice device{playback};
    device.nextCallback = 300 * ms;
    device.runUntil(300 * ms);
    EXPECT_EQ(device.firstFrameOfLast, 2 * rate);
    device.runUntil(1300 * ms);
    EXPECT_NEAR(playback.positionMS(1300 * ms), 3000, 1);
}

// Five seconds of numbered music, played for a second on an even device.
class DevicePlaybackPlaying : public ::testing::Test {
protected:
    void SetUp() override {
        playback.begin(0);
        device.runUntil(1000 * ms);
        ASSERT_NEAR(playback.positionMS(1000 * ms), 1000, 1);
    }
    const DecodedSound music = numberedMusic(5);
    DevicePlayback playback{music, SoundPlaySettings{}};
    EvenDevice device{playback};
};

TEST_F(DevicePlaybackPlaying, ASeekReadsAtOnceAndGrowsOnceTheDevicePlaysTheNewPlace) {
    for (long long to : {400LL, 3000LL, 9000LL}) {  // backwards, forwards, past the end of the music
        SCOPED_TRACE(to);
        const long long at = device.now;
        playback.seekMS(to, at);
        EXPECT_EQ(playback.positionMS(at), to);
        // The device still holds at most one buffer (23 ms) of the old place; then the new one is heard.
        device.runUntil(at + 10 * ms);
        EXPECT_GE(playback.positionMS(device.now), to);
        EXPECT_LE(playback.positionMS(device.now), to + 10);
        device.runUntil(at + 500 * ms);
        EXPECT_GE(playback.positionMS(device.now), to + 500 - 24);
        EXPECT_LE(playback.positionMS(device.now), to + 500);
        // What the device was handed after the seek is the music from there (silence past its end).
        const long long expected = to * rate / 1000 + (device.now - at) / ms * rate / 1000;
        if (to < 5000) EXPECT_NEAR(device.firstFrameOfLast, expected, 2 * SoundDeviceStandIn::bufferFrames);
        else EXPECT_EQ(device.firstFrameOfLast, -1);
    }
}

TEST_F(DevicePlaybackPlaying, APauseHoldsThePositionAndFeedsSilenceThenCarriesOn) {
    playback.setPaused(true, device.now);
    const long long held = playback.positionMS(device.now);
    EXPECT_NEAR(held, 1000, 1);
    device.runUntil(1500 * ms);
    EXPECT_EQ(playback.positionMS(device.now), held);
    EXPECT_EQ(device.firstFrameOfLast, -1) << "the device was handed music while paused";
    playback.seekMS(2000, device.now);  // a seek while paused moves the held position
    EXPECT_EQ(playback.positionMS(device.now), 2000);
    device.runUntil(1800 * ms);
    EXPECT_EQ(playback.positionMS(device.now), 2000);

    playback.setPaused(false, device.now);
    EXPECT_EQ(playback.positionMS(device.now), 2000);
    device.runUntil(2300 * ms);
    EXPECT_NEAR(device.firstFrameOfLast, 2500 * rate / 1000, 2 * SoundDeviceStandIn::bufferFrames);
    EXPECT_GE(playback.positionMS(device.now), 2500 - 24);
    EXPECT_LE(playback.positionMS(device.now), 2500);
}

TEST(DevicePlayback, ALoopingMusicWrapsItsPosition) {
    const DecodedSound music = numberedMusic(1);
    SoundPlaySettings settings;
    settings.loop = true;
    DevicePlayback playback(music, settings);
    playback.begin(0);
    EvenDevice device{playback};
    device.runUntil(2500 * ms);
    EXPECT_NEAR(playback.positionMS(device.now), 500, 1);
    EXPECT_NEAR(device.firstFrameOfLast, 500 * rate / 1000, SoundDeviceStandIn::bufferFrames);
}

TEST(DevicePlayback, ADeviceThatHasNotBegunASecondAfterPlayIsGivenUp) {
    const DecodedSound music = numberedMusic(3);
    std::vector<float> buffer(2 * SoundDeviceStandIn::bufferFrames);
    struct Case {
        const char* what;
        std::vector<long long> callbacksMS;
        long long askedMS;
        bool givenUp;
    };
    std::vector<long long> late;  // begins 300 ms late, then even
    for (long long t = 300; t < 1300; t += 23) late.push_back(t);
    for (const Case& c : {Case{"nothing yet", {}, 999, false}, Case{"nothing", {}, 1000, true},
                          Case{"its start's buffers, then nothing", {0, 0, 0}, 1000, true},
                          Case{"its start's buffers, then nothing, asked early", {0, 0, 0}, 900, false},
                          Case{"a late start", late, 1300, false}}) {
        SCOPED_TRACE(c.what);
        DevicePlayback playback(music, SoundPlaySettings{});
        playback.begin(0);
        for (long long t : c.callbacksMS) playback.fill(buffer.data(), int(SoundDeviceStandIn::bufferFrames), t * ms);
        EXPECT_EQ(playback.deviceNeverStarted(c.askedMS * ms), c.givenUp);
    }
}

TEST(DevicePlayback, ASeekOrTheStartReadsBackTheMillisecondAsked) {
    // Milliseconds that fall between two frames at 44.1 kHz, and whole tens, which fall on one.
    for (int sampleRate : {44100, 48000}) {
        DecodedSound music;
        music.sampleRate = sampleRate;
        music.stereoSamples.assign(2 * 20 * sampleRate, 0.0f);
        for (long long asked : {0LL, 33LL, 1001LL, 1875LL, 12345LL, 1000LL, 12340LL, 19999LL}) {
            SCOPED_TRACE(testing::Message() << sampleRate << " Hz, " << asked << " ms");
            DevicePlayback seeking(music, SoundPlaySettings{});
            seeking.begin(0);
            seeking.seekMS(asked, 0);
            EXPECT_EQ(seeking.positionMS(0), asked) << "after a seek";
            SoundPlaySettings settings;
            settings.startMS = static_cast<int>(asked);
            DevicePlayback starting(music, settings);
            starting.begin(0);
            EXPECT_EQ(starting.positionMS(0), asked) << "at the start";
        }
    }
}

// Five seconds of numbered music on an even device that plays for 3 s and then stops calling back.
class DevicePlaybackStalling : public ::testing::Test {
protected:
    void SetUp() override {
        playback.begin(0);
        device.runUntil(3000 * ms);
        device.now = 3000 * ms;
    }
    // Asks the position every display frame from now up to `until`, as a show does; returns the longest time it
    // stood still and checks that it never went back.
    double askEveryFrameUntil(long long until) {
        double longestStill = 0;
        long long previous = playback.positionMS(device.now), stillSince = device.now;
        for (; device.now < until; device.now += 16 * ms) {
            const long long position = playback.positionMS(device.now);
            EXPECT_GE(position, previous) << "went back at " << device.now / ms << " ms";
            if (position != previous) stillSince = device.now;
            longestStill = std::max(longestStill, double(device.now - stillSince) / ms);
            previous = position;
        }
        return longestStill;
    }
    const DecodedSound music = numberedMusic(10);
    DevicePlayback playback{music, SoundPlaySettings{}};
    EvenDevice device{playback};
};

TEST_F(DevicePlaybackStalling, TheShowRunsOnInRealTimeAndTheMusicRejoinsItWhenTheDeviceCallsBack) {
    EXPECT_LT(askEveryFrameUntil(6000 * ms), 500) << "the picture stood still";
    const DevicePlayback::News stalled = playback.takeNews();
    EXPECT_TRUE(stalled.stalled);
    EXPECT_FALSE(stalled.returned);
    EXPECT_TRUE(playback.coasting());
    // It stood at about 3 s (what the device had been handed) for the stall's length, then ran on in real time.
    const long long standing = playback.positionMS(device.now);
    EXPECT_GE(standing, 6000 - 23 - DevicePlayback::stallNanos / ms - 16);
    EXPECT_LE(standing, 6000 - DevicePlayback::stallNanos / ms + 30);
    EXPECT_FALSE(playback.takeNews().stalled) << "told more than once";

    // The device calls back again: it is handed the music from where the show stands, once.
    device.nextCallback = device.now;
    device.runUntil(device.now);
    EXPECT_FALSE(playback.coasting());
    const DevicePlayback::News returned = playback.takeNews();
    EXPECT_TRUE(returned.returned);
    EXPECT_FALSE(returned.stalled);
    EXPECT_NEAR(returned.rejoinedMS, standing, 1);
    EXPECT_NEAR(device.firstFrameOfLast, standing * rate / 1000, rate / 1000 + 1);
    // From there the position follows what the device plays, without going back.
    const long long rejoinedAt = device.now;
    for (long long until = device.now + 1000 * ms; device.now < until;) {
        device.runUntil(device.now + 16 * ms);
        EXPECT_LT(askEveryFrameUntil(device.now + 16 * ms), 40);
    }
    const long long played = (device.now - rejoinedAt) / ms;
    EXPECT_GE(playback.positionMS(device.now), returned.rejoinedMS + played - 24);
    EXPECT_LE(playback.positionMS(device.now), returned.rejoinedMS + played);
    EXPECT_FALSE(playback.takeNews().returned);
}

TEST_F(DevicePlaybackStalling, APauseIsNotAStallAndAStoppedDeviceIsOneAtOnce) {
    // Paused while the device is quiet: the position holds, and nothing is told.
    playback.setPaused(true, device.now);
    const long long held = playback.positionMS(device.now);
    for (device.now += 16 * ms; device.now < 5000 * ms; device.now += 16 * ms) ASSERT_EQ(playback.positionMS(device.now), held);
    EXPECT_FALSE(playback.takeNews().stalled);
    EXPECT_FALSE(playback.coasting());
    // Carried on with the device still quiet: a stall from there, running on from the held position.
    playback.setPaused(false, device.now);
    askEveryFrameUntil(device.now + 200 * ms);
    EXPECT_TRUE(playback.takeNews().stalled);
    EXPECT_NEAR(playback.positionMS(device.now), held + 200, 17);

    // A device that its driver reports stopped coasts at once.
    DevicePlayback other{music, SoundPlaySettings{}};
    other.begin(0);
    EvenDevice even{other};
    even.runUntil(1000 * ms);
    const long long before = other.positionMS(1000 * ms);
    other.deviceStopped(1000 * ms);
    EXPECT_TRUE(other.takeNews().stalled);
    EXPECT_NEAR(other.positionMS(1100 * ms), before + 100, 1);
}
