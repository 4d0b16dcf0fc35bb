#include "capture/FfmpegVideoSink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// An unlinked temporary file for the encoder's messages, read back when it fails.
int createLogFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/lumaret-ffmpeg-XXXXXX";
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) unlink(pattern.c_str());
    return fd;
}

// The last `count` lines of the encoder's output, each prefixed, for a message.
std::string lastLines(const std::string& text, size_t count) {
    std::vector<std::string> lines;
    size_t position = 0;
    while (position < text.size()) {
        size_t end = text.find_first_of("\r\n", position);
        if (end == std::string::npos) end = text.size();
        if (end > position) lines.push_back(text.substr(position, end - position));
        position = end + 1;
    }
    std::string result;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        result += "  ffmpeg: " + lines[i] + "\n";
    return result;
}

}  // namespace

std::vector<std::string> ffmpegArguments(const VideoSettings& settings, int width, int height,
                                         const std::string& audio) {
    std::vector<std::string> arguments = {
        settings.program, "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
        // The frames: raw RGB, top row first, at the capture's rate.
        "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", std::to_string(width) + "x" + std::to_string(height),
        "-r", std::to_string(settings.fps), "-i", "pipe:0"};
    if (!audio.empty()) {
        arguments.insert(arguments.end(), {"-ss", seconds(settings.audioStartSeconds)});
        if (settings.audioSeconds) arguments.insert(arguments.end(), {"-t", seconds(*settings.audioSeconds)});
        arguments.insert(arguments.end(), {"-i", audio});
    }
    arguments.insert(arguments.end(), {"-map", "0:v:0"});
    // yuv420p halves the chroma resolution, so odd sizes are padded by one black row or column.
    arguments.insert(arguments.end(), {"-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-c:v", "libx264", "-preset", "medium",
                                       "-crf", "18", "-pix_fmt", "yuv420p", "-r", std::to_string(settings.fps)});
    if (!audio.empty()) {
        // Silence after the music, and the output ends with the last frame: both streams as long as the frames.
        arguments.insert(arguments.end(), {"-map", "1:a:0", "-c:a", "aac", "-b:a", "192k", "-af", "apad", "-shortest"});
    }
    arguments.insert(arguments.end(), {"-movflags", "+faststart", settings.outputFile});
    return arguments;
}

FfmpegVideoSink::FfmpegVideoSink(VideoSettings videoSettings, std::FILE* errorStream)
    : settings(std::move(videoSettings)), errors(errorStream) {}

FfmpegVideoSink::~FfmpegVideoSink() {
    if (child > 0) closeAndWait();
    if (logFile >= 0) close(logFile);
    if (pipeSignalIgnored) sigaction(SIGPIPE, &previousPipeAction, nullptr);
}

bool FfmpegVideoSink::start(int width, int height) {
    std::string audio = settings.audioFile ? settings.audioFile() : std::string();
    if (!audio.empty() && access(audio.c_str(), R_OK) != 0) {
        std::fprintf(errors, "lumaret-capture: the music file %s cannot be read (%s); the video has no sound\n",
                     audio.c_str(), std::strerror(errno));
        audio.clear();
    }
    const std::vector<std::string> arguments = ffmpegArguments(settings, width, height, audio);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return fail(std::string("could not create a pipe to ffmpeg: ") + std::strerror(errno));
    logFile = createLogFile();

    // The child gets the pipe's read end as its standard input and the log file as its output; every other
    // descriptor of ours is close-on-exec, so the pipe's write end stays ours alone and ffmpeg sees its end.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    if (logFile >= 0) {
        posix_spawn_file_actions_adddup2(&actions, logFile, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, logFile, STDERR_FILENO);
    }
    pid_t pid = -1;
    const int spawnError = posix_spawnp(&pid, settings.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (spawnError != 0) {
        close(ends[1]);
        if (spawnError == ENOENT)
            return fail("video capture needs " + settings.program + ", which is not on the PATH (Debian: apt-get install ffmpeg)");
        return fail("could not start " + settings.program + ": " + std::strerror(spawnError));
    }
    child = pid;
    framePipe = ends[1];
    frameWidth = width;
    frameHeight = height;

    // A dying encoder must show up as a failed write, not end this process with SIGPIPE.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (!pipeSignalIgnored && sigaction(SIGPIPE, &ignore, &previousPipeAction) == 0) pipeSignalIgnored = true;
    return true;
}

bool FfmpegVideoSink::consume(const unsigned char* rgb, int width, int height) {
    if (failed) return false;
    if (child <= 0 && !start(width, height)) return false;
    if (width != frameWidth || height != frameHeight)
        return fail("frame of " + std::to_string(width) + "x" + std::to_string(height) + " in a video of " +
                    std::to_string(frameWidth) + "x" + std::to_string(frameHeight));
    if (!writeAll(rgb, static_cast<size_t>(width) * static_cast<size_t>(height) * 3)) {
        const int error = errno;
        const int status = closeAndWait();
        return fail("ffmpeg stopped reading frames (" + std::string(std::strerror(error)) + ", exit status " +
                    std::to_string(status) + ") while encoding " + settings.outputFile);
    }
    ++frames;
    return true;
}

bool FfmpegVideoSink::writeAll(const unsigned char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = write(framePipe, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

int FfmpegVideoSink::closeAndWait() {
    if (framePipe >= 0) close(framePipe);
    framePipe = -1;
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    child = -1;
    if (waited < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

bool FfmpegVideoSink::finish() {
    if (failed) return false;
    if (child <= 0) {
        // No frame came: there is nothing to encode, and no empty video is left behind.
        return fail("no frame was captured, so no video was written to " + settings.outputFile);
    }
    const int status = closeAndWait();
    if (status != 0)
        return fail("ffmpeg failed (exit status " + std::to_string(status) + ") while encoding " + settings.outputFile);
    return true;
}

std::string FfmpegVideoSink::encoderLog() const {
    std::string text;
    if (logFile < 0 || lseek(logFile, 0, SEEK_SET) != 0) return text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(logFile, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
}

bool FfmpegVideoSink::fail(const std::string& what) {
    failed = true;
    std::fprintf(errors, "lumaret-capture: %s\n%s", what.c_str(), lastLines(encoderLog(), 8).c_str());
    return false;
}
