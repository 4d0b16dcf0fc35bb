// The video sink: the encoder's command line, and the sink driving stand-in encoders (small scripts) that
// record what they were given, fail, or stop reading, plus one that is not installed at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "capture/CaptureOptions.h"
#include "capture/FfmpegVideoSink.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

bool hasPair(const std::vector<std::string>& arguments, const std::string& option, const std::string& value) {
    for (size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == option && arguments[i + 1] == value) return true;
    return false;
}

bool has(const std::vector<std::string>& arguments, const std::string& value) {
    return std::find(arguments.begin(), arguments.end(), value) != arguments.end();
}

// Everything the sink said on its error stream.
class ErrorStream {
public:
    ErrorStream() : file(std::tmpfile()) {}
    ~ErrorStream() { std::fclose(file); }
    std::FILE* get() { return file; }
    std::string text() {
        std::fflush(file);
        std::rewind(file);
        std::string all;
        char buffer[1024];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) all.append(buffer, n);
        return all;
    }

private:
    std::FILE* file;
};

fs::path writeScript(const ScratchFolder& folder, const std::string& name, const std::string& body) {
    fs::path path = folder.write(name, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
}

VideoSettings settingsFor(const std::string& program, const std::string& output) {
    VideoSettings settings;
    settings.outputFile = output;
    settings.fps = 30;
    settings.program = program;
    return settings;
}

TEST(VideoOption, NamesTheFileAndExcludesAFrameSequence) {
    struct Case {
        std::vector<std::string> arguments;
        std::string video;
        std::string error;  // empty: valid
    };
    const Case cases[] = {
        {{"--video", "show.mp4"}, "show.mp4", ""},
        {{"--fps", "30", "--from", "2", "--to", "4", "--video", "cut.mkv"}, "cut.mkv", ""},
        {{"--video"}, "", "--video needs a file name"},
        {{"--video", ""}, "", "--video needs a file name"},
        {{"--video", "a.mp4", "--frames", "dir"}, "", "--frames and --video cannot be combined"},
    };
    for (const Case& c : cases) {
        ParsedOptions parsed = parseCaptureOptions(c.arguments);
        EXPECT_EQ(parsed.error, c.error) << c.arguments.back();
        if (c.error.empty()) {
            EXPECT_EQ(parsed.options.videoFile, c.video);
        }
    }
    EXPECT_NE(std::string(captureUsage()).find("--video FILE"), std::string::npos);
}

TEST(FfmpegArguments, RawRgbInH264Out) {
    VideoSettings settings = settingsFor("ffmpeg", "show.mp4");
    const std::vector<std::string> arguments = ffmpegArguments(settings, 320, 240, "");
    EXPECT_EQ(arguments.front(), "ffmpeg");
    EXPECT_EQ(arguments.back(), "show.mp4");
    const std::pair<const char*, const char*> expected[] = {
        {"-f", "rawvideo"}, {"-pix_fmt", "rgb24"}, {"-s", "320x240"}, {"-r", "30"}, {"-i", "pipe:0"},
        {"-c:v", "libx264"}, {"-pix_fmt", "yuv420p"}, {"-map", "0:v:0"}};
    for (const auto& [option, value] : expected) EXPECT_TRUE(hasPair(arguments, option, value)) << option << " " << value;
    // Without a music file there is no second input and nothing to cut.
    for (const char* absent : {"-ss", "-t", "-shortest", "1:a:0"}) EXPECT_FALSE(has(arguments, absent)) << absent;
}

TEST(FfmpegArguments, MusicCutToTheCapturedRangeAndAsLongAsTheFrames) {
    struct Case {
        const char* name;
        double start;
        std::optional<double> length;
        const char* ss;
        const char* t;  // nullptr: no -t
    };
    const Case cases[] = {
        {"whole run", 0, std::nullopt, "0.000", nullptr},
        {"from 20 to 30 at 30 fps", 20, 10.0 + 1.0 / 30, "20.000", "10.033"},
        {"from 1.5 to the end", 1.5, std::nullopt, "1.500", nullptr},
    };
    for (const Case& c : cases) {
        VideoSettings settings = settingsFor("ffmpeg", "out.mp4");
        settings.audioStartSeconds = c.start;
        settings.audioSeconds = c.length;
        const std::vector<std::string> arguments = ffmpegArguments(settings, 960, 720, "data/audio/music.mp3");
        EXPECT_TRUE(hasPair(arguments, "-ss", c.ss)) << c.name;
        if (c.t != nullptr) {
            EXPECT_TRUE(hasPair(arguments, "-t", c.t)) << c.name;
        } else {
            EXPECT_FALSE(has(arguments, "-t")) << c.name;
        }
        // The cut applies to the music input: -ss comes before its -i.
        auto ss = std::find(arguments.begin(), arguments.end(), "-ss");
        auto music = std::find(arguments.begin(), arguments.end(), "data/audio/music.mp3");
        EXPECT_LT(ss, music) << c.name;
        EXPECT_TRUE(hasPair(arguments, "-map", "1:a:0")) << c.name;
        EXPECT_TRUE(hasPair(arguments, "-af", "apad")) << c.name;
        EXPECT_TRUE(has(arguments, "-shortest")) << c.name;
    }
}

TEST(FfmpegVideoSink, PipesEveryFrameToTheEncoderWithItsArgumentsVerbatim) {
    ScratchFolder folder;
    const fs::path bytes = folder.path() / "bytes.txt";
    const fs::path argumentsFile = folder.path() / "arguments.txt";
    // The stand-in counts the bytes on its standard input and records its arguments one per line.
    const fs::path encoder = writeScript(folder, "fake-ffmpeg",
                                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + argumentsFile.string() +
                                             "'\nwc -c > '" + bytes.string() + "'\n");
    // A name that a shell would split and run: an argument vector passes it as one argument.
    const std::string output = (folder.path() / "a video; touch hacked.mp4").string();
    ErrorStream errors;
    {
        FfmpegVideoSink sink(settingsFor(encoder.string(), output), errors.get());
        std::vector<unsigned char> frame(4 * 3 * 3, 7);
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(sink.consume(frame.data(), 4, 3)) << errors.text();
        EXPECT_TRUE(sink.finish()) << errors.text();
        EXPECT_EQ(sink.framesEncoded(), 5);
    }
    EXPECT_EQ(std::stol(readWholeFile(bytes)), 5 * 4 * 3 * 3);
    const std::string recorded = readWholeFile(argumentsFile);
    EXPECT_NE(recorded.find("\n" + output + "\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n4x3\n"), std::string::npos) << recorded;
    EXPECT_FALSE(fs::exists(folder.path() / "hacked.mp4"));
    EXPECT_EQ(errors.text(), "");
}

TEST(FfmpegVideoSink, MissingEncoderIsExplainedAndFailsTheFirstFrame) {
    ErrorStream errors;
    FfmpegVideoSink sink(settingsFor("lumaret-no-such-encoder", "out.mp4"), errors.get());
    unsigned char pixel[3] = {1, 2, 3};
    EXPECT_FALSE(sink.consume(pixel, 1, 1));
    EXPECT_FALSE(sink.consume(pixel, 1, 1));
    EXPECT_FALSE(sink.finish());
    const std::string text = errors.text();
    EXPECT_NE(text.find("lumaret-no-such-encoder, which is not on the PATH"), std::string::npos) << text;
    EXPECT_NE(text.find("apt-get install ffmpeg"), std::string::npos) << text;
}

TEST(FfmpegVideoSink, EncoderThatFailsGivesItsStatusAndItsMessages) {
    ScratchFolder folder;
    const fs::path encoder = writeScript(folder, "failing-ffmpeg", "cat > /dev/null\necho 'Unknown encoder libx264' >&2\nexit 3\n");
    ErrorStream errors;
    FfmpegVideoSink sink(settingsFor(encoder.string(), "out.mp4"), errors.get());
    unsigned char pixels[2 * 2 * 3] = {};
    EXPECT_TRUE(sink.consume(pixels, 2, 2));
    EXPECT_FALSE(sink.finish());
    const std::string text = errors.text();
    EXPECT_NE(text.find("ffmpeg failed (exit status 3) while encoding out.mp4"), std::string::npos) << text;
    EXPECT_NE(text.find("ffmpeg: Unknown encoder libx264"), std::string::npos) << text;
}

TEST(FfmpegVideoSink, EncoderThatStopsReadingFailsTheWriteInsteadOfKillingTheProcess) {
    ScratchFolder folder;
    const fs::path encoder = writeScript(folder, "quitting-ffmpeg", "echo 'out.mp4: No space left on device' >&2\nexit 1\n");
    ErrorStream errors;
    FfmpegVideoSink sink(settingsFor(encoder.string(), "out.mp4"), errors.get());
    // Frames larger than a pipe's buffer, so a write meets the closed pipe.
    std::vector<unsigned char> frame(640 * 480 * 3, 200);
    bool failed = false;
    for (int i = 0; i < 20 && !failed; ++i) failed = !sink.consume(frame.data(), 640, 480);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(sink.finish());
    const std::string text = errors.text();
    EXPECT_NE(text.find("ffmpeg stopped reading frames"), std::string::npos) << text;
    EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
}

TEST(FfmpegVideoSink, FramesOfAnotherSizeAndRunsWithoutFramesFail) {
    ScratchFolder folder;
    const fs::path encoder = writeScript(folder, "quiet-ffmpeg", "cat > /dev/null\n");
    ErrorStream errors;
    {
        FfmpegVideoSink sink(settingsFor(encoder.string(), "out.mp4"), errors.get());
        unsigned char pixels[4 * 4 * 3] = {};
        EXPECT_TRUE(sink.consume(pixels, 2, 2));
        EXPECT_FALSE(sink.consume(pixels, 4, 4));
    }
    EXPECT_NE(errors.text().find("frame of 4x4 in a video of 2x2"), std::string::npos) << errors.text();
    ErrorStream noFrames;
    FfmpegVideoSink empty(settingsFor(encoder.string(), "empty.mp4"), noFrames.get());
    EXPECT_FALSE(empty.finish());
    EXPECT_NE(noFrames.text().find("no frame was captured"), std::string::npos) << noFrames.text();
}

TEST(FfmpegVideoSink, UnreadableMusicGivesASilentVideoWithANotice) {
    ScratchFolder folder;
    const fs::path argumentsFile = folder.path() / "arguments.txt";
    const fs::path encoder = writeScript(folder, "fake-ffmpeg",
                                         "printf '%s\\n' \"$@\" > '" + argumentsFile.string() + "'\ncat > /dev/null\n");
    VideoSettings settings = settingsFor(encoder.string(), "out.mp4");
    settings.audioFile = [] { return std::string("data/audio/missing.mp3"); };
    ErrorStream errors;
    {
        FfmpegVideoSink sink(settings, errors.get());
        unsigned char pixels[3] = {};
        EXPECT_TRUE(sink.consume(pixels, 1, 1));
        EXPECT_TRUE(sink.finish());
    }
    EXPECT_NE(errors.text().find("data/audio/missing.mp3 cannot be read"), std::string::npos) << errors.text();
    EXPECT_EQ(readWholeFile(argumentsFile).find("missing.mp3"), std::string::npos);
}

}  // namespace
