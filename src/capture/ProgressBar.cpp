/*
 * Shows the progress of a run on one terminal line. update stores the counts and decides whether a
 * redraw is due, draw measures the time since the first update, and formatProgress turns the
 * numbers into text. finish resets the state, so a later update starts a new measurement.
 */
#include "capture/ProgressBar.h"

#include <algorithm>

ProgressBar::ProgressBar(std::FILE* out, bool on) : terminal(out), enabled(on), start(Clock::now()) {}

void formatProgress(char* line, size_t size, long framesDone, long total, double elapsedSeconds, long framesTimed) {
    if (framesTimed < 0) framesTimed = framesDone;
    const double rate = elapsedSeconds > 0 ? framesTimed / elapsedSeconds : 0;
    if (total <= 0) {
        std::snprintf(line, size, "%ld frames  %.1f fps", framesDone, rate);
        return;
    }
    constexpr int barWidth = 30;
    const long done = std::min(framesDone, total);
    // Multiplied before dividing, because done / total in whole numbers is 0 until the end: 50 of
    // 200 gives 30 * 50 / 200 = 7 cells.
    const int filled = static_cast<int>(barWidth * done / total);
    char bar[barWidth + 1];
    for (int i = 0; i < barWidth; ++i) bar[i] = i < filled ? '#' : '.';
    bar[barWidth] = '\0';
    // Adding 0.5 rounds to the nearest second: 150 frames left at 40 fps are 3.75 s, shown as
    // 0:04.
    const long secondsLeft = rate > 0 ? static_cast<long>((total - done) / rate + 0.5) : 0;
    std::snprintf(line, size, "[%s] %ld/%ld frames  %.1f fps  %ld:%02ld left", bar, done, total, rate,
                  secondsLeft / 60, secondsLeft % 60);
}

void ProgressBar::update(long framesDone, long total) {
    if (!enabled) return;
    const Clock::time_point now = Clock::now();
    if (!started) {
        started = true;
        start = now;
        framesAtStart = framesDone;
    }
    // Stored even when the redraw below is skipped, so that finish can draw the last count.
    lastDone = framesDone;
    lastTotal = total;
    if (drawn && now - lastDraw < std::chrono::milliseconds(100)) return;
    draw(now);
}

void ProgressBar::draw(Clock::time_point now) {
    lastDraw = now;
    drawn = true;
    char line[160];
    formatProgress(line, sizeof line, lastDone, lastTotal, std::chrono::duration<double>(now - start).count(),
                   lastDone - framesAtStart);
    std::fprintf(terminal, "\r%s\033[K", line);
    std::fflush(terminal);
}

void ProgressBar::finish() {
    if (enabled && started) {
        draw(Clock::now());
        std::fputc('\n', terminal);
    }
    drawn = false;
    started = false;
}
