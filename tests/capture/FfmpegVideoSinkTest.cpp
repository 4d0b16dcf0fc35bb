// The video sink: the encoder's command line, and the sink driving stand-in encoders (small scripts) that
// record what they were given, fail, die, stop reading or read for ever, plus one that is not installed at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "capture/CaptureOptions.h"
#include "capture/FfmpegVideoSink.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Looks for the value directly after the option, at whichever place the option stands, because one
// option can occur several times: -pix_fmt is expected once with rgb24 and once with yuv420p. The
// bound is written as i + 1 < size() so that an empty vector ends the loop at once; size() - 1
// would wrap round to a huge unsigned number.
bool hasPair(const std::vector<std::string>& arguments, const std::string& option, const std::string& value) {
    for (size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == option && arguments[i + 1] == value) return true;
    return false;
}

// Compares whole arguments, so "-t" is not found inside a longer option. It matches values as well
// as options, which is how the tests look for stream names such as 1:a:0.
bool has(const std::vector<std::string>& arguments, const std::string& value) {
    return std::find(arguments.begin(), arguments.end(), value) != arguments.end();
}

// Everything the sink said on its error stream.
class ErrorStream {
public:
    // The temporary file has no name to clean up and vanishes when closed. The sink writes to it
    // through get(), so each test declares the ErrorStream before its sink; locals are destroyed
    // in reverse order and the stream outlives its writer.
    ErrorStream() : file(std::tmpfile()) {}
    ~ErrorStream() { std::fclose(file); }
    std::FILE* get() { return file; }
    // The rewind is needed between writing and reading on one stream, and makes each call return
    // the text from its beginning. The loop reads until the end of the file, so the position is
    // back at the end and later messages are appended. A test can therefore call this several
    // times, in a check and again in its failure message.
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

// The pieces of a body are joined as they are, so each must end in its own newline. The first line
// and the execute permission let the sink start the script by its path, like a real encoder.
fs::path writeScript(const ScratchFolder& folder, const std::string& name, const std::string& body) {
    fs::path path = folder.write(name, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
}

// Shell lines for a stand-in: the file it was told to write ($output, without its "file:" prefix).
const std::string outputOfStandIn = "for a in \"$@\"; do output=$a; done\noutput=${output#file:}\n";

// Sets just what a sink needs to start: target, rate and program. Music, encoding, pass and cut
// keep their defaults until a test changes them. ffmpegArguments() takes the music and output
// names as separate parameters, so outputFile here can differ from the name on the command line.
VideoSettings settingsFor(const std::string& program, const std::string& output) {
    VideoSettings settings;
    settings.outputFile = output;
    settings.fps = 30;
    settings.program = program;
    return settings;
}

// Files in `folder` whose name holds ".partial-".
int partialFilesIn(const fs::path& folder) {
    // Looks at the folder itself and not below it. That is enough because the temporary file is
    // made beside the target, and the tests put their targets directly in the scratch folder.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".partial-") != std::string::npos) ++count;
    return count;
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
        // The parsed file name is compared for valid command lines alone; for a rejected one the
        // test fixes the error text and makes no promise about what the options hold.
        if (c.error.empty()) {
            EXPECT_EQ(parsed.options.videoFile, c.video);
        }
    }
    EXPECT_NE(std::string(captureUsage()).find("--video FILE"), std::string::npos);
}

TEST(FfmpegArguments, RawRgbInH264Out) {
    VideoSettings settings = settingsFor("ffmpeg", "show.mp4");
    const std::vector<std::string> arguments = ffmpegArguments(settings, 320, 240, "", "show.mp4");
    EXPECT_EQ(arguments.front(), "ffmpeg");
    EXPECT_EQ(arguments.back(), "file:show.mp4");
    // -pix_fmt stands here twice: rgb24 describes the raw bytes coming in through the pipe,
    // yuv420p the video going out. Raw video has no header, so size, rate and pixel format must
    // all be given to the encoder. These checks find the pairs anywhere and say nothing of their
    // order.
    const std::pair<const char*, const char*> expected[] = {
        {"-f", "rawvideo"}, {"-pix_fmt", "rgb24"}, {"-s", "320x240"}, {"-r", "30"}, {"-i", "pipe:0"},
        {"-c:v", "libx264"}, {"-pix_fmt", "yuv420p"}, {"-map", "0:v:0"}};
    for (const auto& [option, value] : expected) EXPECT_TRUE(hasPair(arguments, option, value)) << option << " " << value;
    // Without a music file there is no second input and nothing to cut.
    for (const char* absent : {"-ss", "-t", "-shortest", "1:a:0"}) EXPECT_FALSE(has(arguments, absent)) << absent;
}

TEST(FfmpegArguments, FileNamesAreAlwaysFilesToTheEncoder) {
    // ffmpeg reads "-x.mp4" as an option and "a:b.mp4" as protocol "a"; as "file:" URLs both are files.
    struct Case {
        const char* output;
        const char* music;
    };
    for (const Case& c : {Case{"-x.mp4", "data/-y.mp3"}, Case{"a:b.mp4", "data/c:d.mp3"}, Case{"/tmp/v.mkv", "/abs/m.wav"}}) {
        const std::vector<std::string> arguments = ffmpegArguments(settingsFor("ffmpeg", "ignored"), 64, 48, c.music, c.output);
        EXPECT_EQ(arguments.back(), std::string("file:") + c.output);
        EXPECT_TRUE(hasPair(arguments, "-i", std::string("file:") + c.music)) << c.music;
        // The bare name must be gone altogether, not merely joined by a prefixed copy, or the
        // encoder would still read it by its own rules.
        EXPECT_FALSE(has(arguments, c.output)) << c.output;
    }
}

TEST(FfmpegArguments, TheEncoderWritesBesideTheTargetUnderATemporaryName) {
    struct Case {
        const char* target;
        const char* partial;
    };
    // The number goes in before the last extension, so clip.mp4 becomes clip.partial-42.mp4 and
    // still ends in .mp4: ffmpeg chooses the container from the extension when no format is given.
    // The folder part stays, which keeps the file beside its target. A name without an extension
    // gets the mark at its end.
    for (const Case& c : {Case{"clip.mp4", "clip.partial-42.mp4"}, Case{"out/a:b.mkv", "out/a:b.partial-42.mkv"},
                          Case{"-x.mp4", "-x.partial-42.mp4"}, Case{"/abs/v.mp4", "/abs/v.partial-42.mp4"},
                          Case{"noextension", "noextension.partial-42"}}) {
        EXPECT_EQ(partialVideoName(c.target, 42), c.partial);
    }
}

TEST(FfmpegArguments, MusicCutToTheCapturedRangeAndAsLongAsTheFrames) {
    struct Case {
        const char* name;
        double start;
        std::optional<double> length;
        const char* ss;
        const char* t;  // nullptr: no -t
    };
    // The second length counts both end frames: 20 s to 30 s at 30 fps is 10 * 30 + 1 = 301
    // frames, and 301 / 30 = 10.0333 s, printed with three decimals as 10.033. A range that is
    // open at its end has no length, so no -t may appear.
    const Case cases[] = {
        {"whole run", 0, std::nullopt, "0.000", nullptr},
        {"from 20 to 30 at 30 fps", 20, 10.0 + 1.0 / 30, "20.000", "10.033"},
        {"from 1.5 to the end", 1.5, std::nullopt, "1.500", nullptr},
    };
    for (const Case& c : cases) {
        VideoSettings settings = settingsFor("ffmpeg", "out.mp4");
        settings.audioStartSeconds = c.start;
        settings.audioSeconds = c.length;
        const std::vector<std::string> arguments = ffmpegArguments(settings, 960, 720, "data/audio/music.mp3", "out.mp4");
        EXPECT_TRUE(hasPair(arguments, "-ss", c.ss)) << c.name;
        if (c.t != nullptr) {
            EXPECT_TRUE(hasPair(arguments, "-t", c.t)) << c.name;
        } else {
            EXPECT_FALSE(has(arguments, "-t")) << c.name;
        }
        // The cut applies to the music input: -ss comes before its -i.
        auto ss = std::find(arguments.begin(), arguments.end(), "-ss");
        auto music = std::find(arguments.begin(), arguments.end(), "file:data/audio/music.mp3");
        // In ffmpeg an option placed before an -i belongs to that input; after it, -ss would cut
        // something else. If -ss were missing, find() would return end() and this comparison would
        // fail too.
        EXPECT_LT(ss, music) << c.name;
        EXPECT_TRUE(hasPair(arguments, "-map", "1:a:0")) << c.name;
        // apad continues the music with silence without end, and -shortest then stops the output
        // where the frames stop. The two belong together: without apad short music could cut the
        // video off, and without -shortest the silence would have no end.
        EXPECT_TRUE(hasPair(arguments, "-af", "apad")) << c.name;
        EXPECT_TRUE(has(arguments, "-shortest")) << c.name;
    }
}

TEST(FfmpegVideoSink, PipesEveryFrameToTheEncoderAndPutsItsVideoInPlace) {
    ScratchFolder folder;
    const fs::path bytes = folder.path() / "bytes.txt";
    const fs::path argumentsFile = folder.path() / "arguments.txt";
    // The stand-in counts the bytes on its standard input, records its arguments one per line and writes a
    // "video" where it was told to.
    const fs::path encoder = writeScript(folder, "fake-ffmpeg",
                                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + argumentsFile.string() +
                                             "'\nwc -c > '" + bytes.string() + "'\n" + outputOfStandIn +
                                             "echo video > \"$output\"\n");
    // A name that a shell would split and run: an argument vector passes it as one argument.
    const std::string output = (folder.path() / "a video; touch hacked.mp4").string();
    ErrorStream errors;
    {
        FfmpegVideoSink sink(settingsFor(encoder.string(), output), errors.get());
        std::vector<unsigned char> frame(4 * 3 * 3, 7);
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(sink.consume(frame.data(), 4, 3)) << errors.text();
        // Until the encode is done, only the temporary file exists.
        EXPECT_FALSE(fs::exists(output));
        // finish() ends the encoder's input, which lets wc report its count and the script go on
        // to write the video. The checks after this block rely on the script having ended.
        EXPECT_TRUE(sink.finish()) << errors.text();
        EXPECT_EQ(sink.framesEncoded(), 5);
    }
    EXPECT_EQ(std::stol(readWholeFile(bytes)), 5 * 4 * 3 * 3);
    const std::string recorded = readWholeFile(argumentsFile);
    // The sink runs in this process, so the temporary name carries this process's id and the test
    // can work it out for itself.
    const std::string partial = partialVideoName(output, static_cast<long>(getpid()));
    // The newlines on both sides make this match a whole recorded line. The name with its space
    // and semicolon must therefore have arrived as one argument.
    EXPECT_NE(recorded.find("\nfile:" + partial + "\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n4x3\n"), std::string::npos) << recorded;
    EXPECT_EQ(readWholeFile(output), "video\n");
    EXPECT_EQ(partialFilesIn(folder.path()), 0);
    EXPECT_FALSE(fs::exists(folder.path() / "hacked.mp4"));
    EXPECT_EQ(errors.text(), "");
}

TEST(FfmpegVideoSink, MissingEncoderIsExplainedAndFailsTheFirstFrame) {
    ScratchFolder folder;
    ErrorStream errors;
    FfmpegVideoSink sink(settingsFor("lumaret-no-such-encoder", (folder.path() / "out.mp4").string()), errors.get());
    unsigned char pixel[3] = {1, 2, 3};
    EXPECT_FALSE(sink.consume(pixel, 1, 1));
    // A failed start is lasting: another frame does not get the sink going again, and finish()
    // reports failure as well.
    EXPECT_FALSE(sink.consume(pixel, 1, 1));
    EXPECT_FALSE(sink.finish());
    const std::string text = errors.text();
    EXPECT_NE(text.find("lumaret-no-such-encoder, which is not on the PATH"), std::string::npos) << text;
    EXPECT_NE(text.find("apt-get install ffmpeg"), std::string::npos) << text;
    EXPECT_EQ(partialFilesIn(folder.path()), 0);
}

TEST(FfmpegVideoSink, FailedOrKilledEncodeSaysHowInOneLineAndLeavesNoVideo) {
    struct Case {
        const char* name;
        std::string body;  // after the stand-in has written half a video
        const char* how;
    };
    // In the second case $$ is the script's own process id, so the encoder dies by signal 9 and
    // has no exit status. The message must tell the two endings apart.
    const Case cases[] = {
        {"fails", "echo 'Unknown encoder libx264' >&2\nexit 3\n", "ffmpeg failed (exit status 3) while encoding"},
        {"killed", "kill -9 $$\n", "ffmpeg failed (ended by signal 9) while encoding"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const fs::path encoder =
            writeScript(folder, "ffmpeg", outputOfStandIn + "cat > /dev/null\necho half > \"$output\"\n" + c.body);
        // A video of the same name from before stays as it was.
        const fs::path output = folder.write("out.mp4", "older video\n");
        ErrorStream errors;
        FfmpegVideoSink sink(settingsFor(encoder.string(), output.string()), errors.get());
        unsigned char pixels[2 * 2 * 3] = {};
        // The script reads its whole input before it fails, so the frame is accepted and the
        // failure comes to light in finish().
        EXPECT_TRUE(sink.consume(pixels, 2, 2)) << c.name;
        EXPECT_FALSE(sink.finish()) << c.name;
        const std::string text = errors.text();
        // The message names the file the user asked for, not the temporary one. The newline right
        // after the name shows that the line ends there.
        EXPECT_NE(text.find(std::string("lumaret-capture: ") + c.how + " " + output.string() + "\n"), std::string::npos)
            << c.name << ": " << text;
        // Searches again from just behind the first prefix; finding nothing means there is exactly
        // one failure line.
        EXPECT_EQ(text.find("lumaret-capture:", text.find("lumaret-capture:") + 1), std::string::npos)
            << c.name << ": more than one failure line: " << text;
        EXPECT_EQ(readWholeFile(output), "older video\n") << c.name;
        EXPECT_EQ(partialFilesIn(folder.path()), 0) << c.name;
    }
}

TEST(FfmpegVideoSink, EncoderMessagesFollowTheFailureLine) {
    ScratchFolder folder;
    const fs::path encoder = writeScript(folder, "failing-ffmpeg", "cat > /dev/null\necho 'Unknown encoder libx264' >&2\nexit 3\n");
    ErrorStream errors;
    FfmpegVideoSink sink(settingsFor(encoder.string(), (folder.path() / "out.mp4").string()), errors.get());
    unsigned char pixels[2 * 2 * 3] = {};
    EXPECT_TRUE(sink.consume(pixels, 2, 2));
    EXPECT_FALSE(sink.finish());
    // The leading newline shows that another line comes before the encoder's own words, which are
    // indented by two spaces and marked "ffmpeg:" even though this script has another name.
    EXPECT_NE(errors.text().find("\n  ffmpeg: Unknown encoder libx264\n"), std::string::npos) << errors.text();
}

TEST(FfmpegVideoSink, EncoderThatStopsReadingFailsTheWriteInsteadOfKillingTheProcess) {
    ScratchFolder folder;
    const fs::path encoder = writeScript(folder, "quitting-ffmpeg", "echo 'out.mp4: No space left on device' >&2\nexit 1\n");
    ErrorStream errors;
    FfmpegVideoSink sink(settingsFor(encoder.string(), (folder.path() / "out.mp4").string()), errors.get());
    // Frames larger than a pipe's buffer, so a write meets the closed pipe.
    std::vector<unsigned char> frame(640 * 480 * 3, 200);
    bool failed = false;
    // A frame is 640 * 480 * 3 = 921600 bytes. The script never reads its input and exits, so a
    // write meets a pipe without a reader. By default that raises SIGPIPE, which would end the
    // test program; the sink has to turn it into a false result. The loop stops at the first
    // failure and gives up after 20 frames.
    for (int i = 0; i < 20 && !failed; ++i) failed = !sink.consume(frame.data(), 640, 480);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(sink.finish());
    const std::string text = errors.text();
    // One message joins both sides of the failure: the error of the write and the exit status
    // collected from the encoder. The encoder's own complaint, checked next, is the part that
    // tells the user the cause.
    EXPECT_NE(text.find("ffmpeg stopped reading frames (Broken pipe, exit status 1)"), std::string::npos) << text;
    EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
    EXPECT_EQ(partialFilesIn(folder.path()), 0);
}

TEST(FfmpegVideoSink, AbandonedEncodeIsKilledAndRemoved) {
    ScratchFolder folder;
    // An encoder that would write for as long as frames come, and ignores SIGTERM.
    const fs::path encoder = writeScript(folder, "endless-ffmpeg", "trap '' TERM\n" + outputOfStandIn + "cat > \"$output\"\n");
    const fs::path output = folder.path() / "v.mp4";
    ErrorStream errors;
    FfmpegVideoSink sink(settingsFor(encoder.string(), output.string()), errors.get());
    std::vector<unsigned char> frame(64 * 48 * 3, 9);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sink.consume(frame.data(), 64, 48));
    // abandon() hands its sentence to the caller and prints nothing, as the empty error stream
    // below confirms. The ignored SIGTERM is inherited by the cat that the script starts, so a
    // polite request to stop would not end either of them.
    EXPECT_EQ(sink.abandon(), output.string() + " was not written");
    EXPECT_FALSE(fs::exists(output));
    EXPECT_EQ(partialFilesIn(folder.path()), 0);
    EXPECT_EQ(errors.text(), "");
}

TEST(FfmpegVideoSink, FramesOfAnotherSizeAndRunsWithoutFramesFail) {
    ScratchFolder folder;
    const fs::path encoder = writeScript(folder, "quiet-ffmpeg", "cat > /dev/null\n");
    ErrorStream errors;
    {
        FfmpegVideoSink sink(settingsFor(encoder.string(), (folder.path() / "out.mp4").string()), errors.get());
        // The buffer holds 48 bytes, enough for the larger frame, so the refused 4x4 call still
        // passes valid memory. The first frame, 2x2, fixes the size for the whole video, since raw
        // frames of another size would shift all the pixels after them.
        unsigned char pixels[4 * 4 * 3] = {};
        EXPECT_TRUE(sink.consume(pixels, 2, 2));
        EXPECT_FALSE(sink.consume(pixels, 4, 4));
    }
    EXPECT_NE(errors.text().find("frame of 4x4 in a video of 2x2"), std::string::npos) << errors.text();
    EXPECT_EQ(partialFilesIn(folder.path()), 0);
    ErrorStream noFrames;
    FfmpegVideoSink empty(settingsFor(encoder.string(), (folder.path() / "empty.mp4").string()), noFrames.get());
    // The sink learns the picture size from its first consume(), so with no frame there is nothing
    // to encode, and finish() counts that as a failure.
    EXPECT_FALSE(empty.finish());
    EXPECT_NE(noFrames.text().find("no frame was captured"), std::string::npos) << noFrames.text();
}

TEST(FfmpegVideoSink, MusicThatCannotBeUsedGivesASilentVideoWithAWarning) {
    ScratchFolder folder;
    const fs::path fifo = folder.path() / "pipe.mp3";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const fs::path music = folder.write("music.mp3", "not really music");
    struct Case {
        VideoMusic music;
        std::string warning;
    };
    // Each music entry is a file name and a problem already known to whoever supplies it. With an
    // empty problem the sink must find out for itself that the file is missing or is no regular
    // file; with a text it repeats that text after the name, although music.mp3 itself can be
    // read.
    const Case cases[] = {
        {{(folder.path() / "missing.mp3").string(), ""}, "missing.mp3 cannot be read (No such file or directory)"},
        // A pipe would block the encoder (and this tool with it) for ever.
        {{fifo.string(), ""}, "pipe.mp3 is not a regular file"},
        {{music.string(), "could not be loaded as music"}, "music.mp3 could not be loaded as music"},
    };
    for (const Case& c : cases) {
        const fs::path argumentsFile = folder.path() / "arguments.txt";
        const fs::path encoder = writeScript(folder, "fake-ffmpeg",
                                             "printf '%s\\n' \"$@\" > '" + argumentsFile.string() + "'\n" +
                                                 outputOfStandIn + "cat > \"$output\"\n");
        VideoSettings settings = settingsFor(encoder.string(), (folder.path() / "out.mp4").string());
        // The music is given as a function that the sink can call. It holds a reference to the
        // current case, which stays alive longer than the sink made in this round.
        settings.music = [&c] { return c.music; };
        ErrorStream errors;
        {
            FfmpegVideoSink sink(settings, errors.get());
            unsigned char pixels[3] = {};
            EXPECT_TRUE(sink.consume(pixels, 1, 1));
            // Unusable music costs the sound and not the video: the run still succeeds, and the
            // reason appears as a warning.
            EXPECT_TRUE(sink.finish()) << errors.text();
        }
        EXPECT_NE(errors.text().find(c.warning + "; the video has no sound"), std::string::npos) << errors.text();
        // The script overwrites the argument record in each round, so this sees the current
        // command line alone. The music's name must not be on it at all, or the encoder would
        // still try to open the file.
        EXPECT_EQ(readWholeFile(argumentsFile).find(fs::path(c.music.file).filename().string()), std::string::npos)
            << c.warning;
    }
}

TEST(FfmpegArguments, ThePartysEncodingAndColourAndSound) {
    VideoSettings settings = settingsFor("ffmpeg", "party.mp4");
    settings.encoding = {8'000'000, true, "main", "4.1"};
    settings.pass = 2;
    settings.passLogPrefix = "/tmp/passes/pass";
    const std::vector<std::string> arguments = ffmpegArguments(settings, 1920, 1080, "data/audio/music.mp3", "party.mp4");
    // The peak of 50000000 and the buffer of 62500000 go with level 4.1, not with the rate of
    // 8000000; the settings with a rate and no level at the end of this test expect no -maxrate.
    const std::pair<const char*, const char*> expected[] = {
        {"-b:v", "8000000"}, {"-maxrate", "50000000"}, {"-bufsize", "62500000"}, {"-profile:v", "main"},
        {"-level:v", "4.1"}, {"-vf", "scale=out_color_matrix=bt709:out_range=tv,setparams=colorspace=bt709:color_primaries=bt709:"
                           "color_trc=bt709:range=tv"}, {"-colorspace", "bt709"},
        {"-color_primaries", "bt709"}, {"-color_trc", "bt709"}, {"-color_range", "tv"}, {"-pass", "2"},
        {"-passlogfile", "/tmp/passes/pass"}, {"-c:a", "aac"}, {"-b:a", "192k"}, {"-ar", "48000"}, {"-ac", "2"}};
    for (const auto& [option, value] : expected) EXPECT_TRUE(hasPair(arguments, option, value)) << option << " " << value;
    // A target rate replaces constant quality, so the two must not appear together.
    EXPECT_FALSE(has(arguments, "-crf"));
    EXPECT_EQ(arguments.back(), "file:party.mp4");

    // The first pass reads the same frames with the same settings, and writes neither sound nor a file.
    settings.pass = 1;
    const std::vector<std::string> first = ffmpegArguments(settings, 1920, 1080, "", "");
    // Reuses the list of the second pass, leaving out the four sound options and the pass number.
    // The rest must agree, because the second pass spends its bits by the statistics that the
    // first one wrote under the same log prefix.
    for (const auto& [option, value] : expected) {
        const std::string name = option;
        if (name != "-c:a" && name != "-b:a" && name != "-ar" && name != "-ac" && name != "-pass") {
            EXPECT_TRUE(hasPair(first, option, value)) << option << " " << value;
        }
    }
    EXPECT_TRUE(hasPair(first, "-pass", "1"));
    // The null format throws the encoded video away, and the "-" checked below fills the place of
    // the output name. What the first pass leaves behind is its statistics.
    EXPECT_TRUE(hasPair(first, "-f", "null"));
    EXPECT_TRUE(has(first, "-an"));
    for (const char* absent : {"1:a:0", "-movflags", "-ss"}) EXPECT_FALSE(has(first, absent)) << absent;
    EXPECT_EQ(first.back(), "-");

    // Without an encoding: constant quality, no rate, profile, level or pass.
    const std::vector<std::string> plain = ffmpegArguments(settingsFor("ffmpeg", "v.mp4"), 960, 720, "", "v.mp4");
    EXPECT_TRUE(hasPair(plain, "-crf", "18"));
    for (const char* absent : {"-b:v", "-maxrate", "-profile:v", "-level:v", "-pass"}) EXPECT_FALSE(has(plain, absent)) << absent;
    EXPECT_TRUE(hasPair(plain, "-colorspace", "bt709"));
    // A rate without a level has no peak of its own.
    VideoSettings rateOnly = settingsFor("ffmpeg", "v.mp4");
    // Sets the rate and leaves profile and level empty, to show that the rate alone brings in -b:v
    // but no peak.
    rateOnly.encoding.bitsPerSecond = 3'000'000;
    const std::vector<std::string> rated = ffmpegArguments(rateOnly, 960, 720, "", "v.mp4");
    EXPECT_TRUE(hasPair(rated, "-b:v", "3000000"));
    EXPECT_FALSE(has(rated, "-maxrate"));
}

TEST(FfmpegVideoSink, TheFirstPassWritesNoFileAndLeavesAnyOldOneAlone) {
    ScratchFolder folder;
    const fs::path argumentsFile = folder.path() / "arguments.txt";
    const fs::path encoder = writeScript(folder, "fake-ffmpeg",
                                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + argumentsFile.string() +
                                             "'\ncat > /dev/null\n");
    const fs::path output = folder.write("old.mp4", "old video");
    ErrorStream errors;
    VideoSettings settings = settingsFor(encoder.string(), output.string());
    settings.encoding = {8'000'000, true, "", ""};
    settings.pass = 1;
    settings.passLogPrefix = (folder.path() / "pass").string();
    FfmpegVideoSink sink(settings, errors.get());
    std::vector<unsigned char> frame(4 * 2 * 3, 9);
    ASSERT_TRUE(sink.consume(frame.data(), 4, 2)) << errors.text();
    EXPECT_TRUE(sink.finish()) << errors.text();
    // The settings name an existing file as the output, yet a first pass must neither replace it
    // nor put a temporary file beside it, even when it succeeds.
    EXPECT_EQ(readWholeFile(output), "old video");
    EXPECT_EQ(partialFilesIn(folder.path()), 0);
    EXPECT_EQ(std::string(sink.describe()), "the first pass of " + output.string());
    // The arguments are recorded one per line, so this checks that the four stand next to each
    // other in this order, with the whole prefix as a single argument.
    EXPECT_NE(readWholeFile(argumentsFile).find("\n-pass\n1\n-passlogfile\n" + settings.passLogPrefix + "\n"),
              std::string::npos);
}

}  // namespace
