// POSIX: the work in a forked copy of the process, its answer through a pipe.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "toolkit/utils/ofIsolated.h"

namespace {
// A write to a pipe may take only part of the text, so each round carries on from `done`. Empty
// text counts as sent.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += size_t(written);
    }
    return true;
}
}  // namespace

std::optional<std::string> ofRunIsolated(const std::function<std::string()>& work, double timeoutSeconds) {
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(channel[0]);
        const bool sent = writeAll(channel[1], work());
        // Nothing of the parent's (its exit handlers, its buffered output) runs again in the copy.
        _exit(sent ? 0 : 1);
    }
    // While the parent held its own copy of the write end, read would never report the end of the
    // answer and the loop would run into the deadline.
    close(channel[1]);
    std::string answer;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Less than a millisecond left counts as 0 and ends here, so poll never gets a negative
        // timeout, which would wait forever.
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd readable{channel[0], POLLIN, 0};
        const int ready = poll(&readable, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t got = read(channel[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the child's end is closed, whether it finished or died; its exit status tells
        // which.
        if (got <= 0) break;
        answer.append(buffer, size_t(got));
    }
    close(channel[0]);
    // The kill must come before waitpid, which would otherwise wait as long as the work runs.
    if (timedOut) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A partly received answer is dropped here.
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return answer;
}
