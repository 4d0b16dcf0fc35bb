#include "capture/FfmpegVideoSink.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "capture/StopSignals.h"
#include "toolkit/utils/ofLog.h"

extern char** environ;

namespace {

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// ffmpeg reads a name that begins with "-" as an option and one with ":" as a protocol; a "file:" URL is a
// file whatever its name.
std::string fileUrl(const std::string& path) { return "file:" + path; }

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
        result += "  ffmpeg: " + ofEscapeControlBytes(lines[i]) + "\n";
    return result;
}

// How a waited-for child ended: "" for exit status 0.
std::string howItEnded(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? "" : "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    return "ended in an unknown way";
}

}  // namespace

std::vector<std::string> ffmpegArguments(const VideoSettings& settings, int width, int height,
                                         const std::string& audio, const std::string& output) {
    std::vector<std::string> arguments = {
        settings.program, "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
        // The frames: raw RGB, top row first, at the capture's rate.
        "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", std::to_string(width) + "x" + std::to_string(height),
        "-r", std::to_string(settings.fps), "-i", "pipe:0"};
    // The first of two passes analyses the pictures alone.
    const bool withAudio = !audio.empty() && settings.pass != 1;
    if (withAudio) {
        arguments.insert(arguments.end(), {"-ss", seconds(settings.audioStartSeconds)});
        if (settings.audioSeconds) arguments.insert(arguments.end(), {"-t", seconds(*settings.audioSeconds)});
        arguments.insert(arguments.end(), {"-i", fileUrl(audio)});
    }
    arguments.insert(arguments.end(), {"-map", "0:v:0", "-c:v", "libx264", "-preset", "medium"});
    const VideoEncoding& encoding = settings.encoding;
    if (encoding.bitsPerSecond > 0) {
        arguments.insert(arguments.end(), {"-b:v", std::to_string(encoding.bitsPerSecond)});
        if (peakBitsPerSecond(encoding) > 0)
            arguments.insert(arguments.end(), {"-maxrate", std::to_string(peakBitsPerSecond(encoding)), "-bufsize",
                                               std::to_string(bufferBits(encoding))});
    } else {
        arguments.insert(arguments.end(), {"-crf", "18"});
    }
    if (!encoding.profile.empty()) arguments.insert(arguments.end(), {"-profile:v", encoding.profile});
    if (!encoding.level.empty()) arguments.insert(arguments.end(), {"-level:v", encoding.level});
    // The pictures are RGB: converted with BT.709's matrix into limited-range YUV, and tagged so, so that players
    // turn them back into the same colours (untagged, many assume BT.601 and shift every hue). The frames carry the
    // tags too (setparams): since ffmpeg 7 the encoder takes the frames' primaries and transfer, unknown for raw
    // RGB, over the output options.
    arguments.insert(arguments.end(), {"-vf", "scale=out_color_matrix=bt709:out_range=tv,setparams=colorspace=bt709:"
                                              "color_primaries=bt709:color_trc=bt709:range=tv",
                                       "-pix_fmt", "yuv420p",
                                       "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709",
                                       "-color_range", "tv", "-r", std::to_string(settings.fps)});
    if (settings.pass != 0)
        arguments.insert(arguments.end(), {"-pass", std::to_string(settings.pass), "-passlogfile", settings.passLogPrefix});
    if (settings.pass == 1) {
        arguments.insert(arguments.end(), {"-an", "-f", "null", "-"});
        return arguments;
    }
    if (withAudio) {
        // Silence after the music, and the output ends with the last frame: both streams as long as the frames.
        arguments.insert(arguments.end(), {"-map", "1:a:0", "-c:a", "aac", "-b:a", "192k", "-ar", "48000", "-ac", "2",
                                           "-af", "apad", "-shortest"});
    }
    arguments.insert(arguments.end(), {"-movflags", "+faststart", fileUrl(output)});
    return arguments;
}

std::string partialVideoName(const std::string& target, long pid) {
    const std::filesystem::path path(target);
    // The extension stays last: ffmpeg picks the container by it.
    const std::string name = path.stem().string() + ".partial-" + std::to_string(pid) + path.extension().string();
    return (path.parent_path() / name).string();
}

FfmpegVideoSink::FfmpegVideoSink(VideoSettings videoSettings, std::FILE* errorStream)
    : settings(std::move(videoSettings)),
      description(settings.pass == 1 ? "the first pass of " + settings.outputFile : settings.outputFile),
      errors(errorStream) {}

FfmpegVideoSink::~FfmpegVideoSink() {
    if (child > 0) closeAndWait(true);
    removePartial();
    if (logFile >= 0) close(logFile);
    if (pipeSignalIgnored) sigaction(SIGPIPE, &previousPipeAction, nullptr);
}

std::string FfmpegVideoSink::chooseMusic() {
    const VideoMusic music = settings.music ? settings.music() : VideoMusic{};
    if (music.file.empty()) return "";
    std::string problem;
    struct stat status {};
    if (stat(music.file.c_str(), &status) != 0) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    } else if (!S_ISREG(status.st_mode)) {
        // The production's own rule: only regular files are read (a pipe would block the encoder for ever).
        problem = "is not a regular file";
    } else if (access(music.file.c_str(), R_OK) != 0) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    } else {
        problem = music.problem;
    }
    if (problem.empty()) return music.file;
    std::fprintf(errors, "lumaret-capture: warning: the music file %s %s; the video has no sound\n",
                 ofEscapeControlBytes(music.file).c_str(), problem.c_str());
    return "";
}

bool FfmpegVideoSink::start(int width, int height) {
    // The file is made here first, so that a folder that is missing or not writable is told in the system's
    // words before any encoder runs (before the first of two passes too, which writes none).
    const std::string partial = partialVideoName(settings.outputFile, static_cast<long>(getpid()));
    const int made = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (made < 0) {
        const int error = errno;
        return fail("could not write " + settings.outputFile + ": " + std::strerror(error));
    }
    close(made);
    if (settings.pass == 1) unlink(partial.c_str());
    else partialFile = partial;
    const std::string audio = settings.pass == 1 ? "" : chooseMusic();
    const std::vector<std::string> arguments = ffmpegArguments(settings, width, height, audio, partialFile);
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
    // A group of its own: a Ctrl-C on the terminal reaches this tool alone, which then stops the encoder itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int spawnError = posix_spawnp(&pid, settings.program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (spawnError != 0) {
        close(ends[1]);
        removePartial();
        if (spawnError == ENOENT)
            return fail("video capture needs " + settings.program + ", which is not on the PATH (Debian: apt-get install ffmpeg)");
        return fail("could not start " + settings.program + ": " + std::strerror(spawnError));
    }
    child = pid;
    framePipe = ends[1];
    // Writes wait in poll, so that a stop signal is seen however long the encoder takes.
    fcntl(framePipe, F_SETFL, fcntl(framePipe, F_GETFL) | O_NONBLOCK);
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
        // A stop signal: the tool abandons the video and says so.
        if (stopSignal() != 0) return false;
        const int error = errno;
        const std::string how = closeAndWait(false);
        removePartial();
        return fail("ffmpeg stopped reading frames (" + std::string(std::strerror(error)) +
                    (how.empty() ? "" : ", " + how) + ") while encoding " + settings.outputFile);
    }
    ++frames;
    return true;
}

bool FfmpegVideoSink::writeAll(const unsigned char* bytes, size_t count) {
    while (count > 0) {
        if (stopSignal() != 0) {
            errno = EINTR;
            return false;
        }
        const ssize_t n = write(framePipe, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
            pollfd ready{framePipe, POLLOUT, 0};
            poll(&ready, 1, 100);
            continue;
        }
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

std::string FfmpegVideoSink::closeAndWait(bool kill) {
    if (framePipe >= 0) close(framePipe);
    framePipe = -1;
    if (kill) ::kill(child, SIGKILL);
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    child = -1;
    if (waited < 0) return std::string("could not be waited for: ") + std::strerror(errno);
    return howItEnded(status);
}

void FfmpegVideoSink::removePartial() {
    if (!partialFile.empty()) unlink(partialFile.c_str());
    partialFile.clear();
}

bool FfmpegVideoSink::finish() {
    if (failed) return false;
    if (child <= 0) {
        // No frame came: there is nothing to encode, and no empty video is left behind.
        return fail("no frame was captured, so no video was written to " + settings.outputFile);
    }
    const std::string how = closeAndWait(false);
    if (!how.empty()) {
        removePartial();
        return fail("ffmpeg failed (" + how + ") while encoding " + description);
    }
    if (settings.pass == 1) return true;
    if (std::rename(partialFile.c_str(), settings.outputFile.c_str()) != 0) {
        const int error = errno;
        removePartial();
        return fail("could not put the encoded video in place as " + settings.outputFile + ": " + std::strerror(error));
    }
    partialFile.clear();
    return true;
}

std::string FfmpegVideoSink::abandon() {
    if (child > 0) closeAndWait(true);
    removePartial();
    return settings.outputFile + " was not written";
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
