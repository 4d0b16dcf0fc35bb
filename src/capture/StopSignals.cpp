/*
 * Turns three stop signals into a flag that other code polls through stopSignal. The constructor
 * clears the flag and installs noteStop; the destructor puts the saved handlers back but leaves
 * the flag set.
 */
#include "capture/StopSignals.h"

#include <cstdio>

namespace {
volatile std::sig_atomic_t received = 0;

extern "C" void noteStop(int signal) {
    if (received == 0) received = signal;
}
}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal that arrives during installation is not wiped
    // out.
    received = 0;
    struct sigaction note {};
    note.sa_handler = noteStop;
    sigemptyset(&note.sa_mask);
    note.sa_flags = 0;
    sigaction(SIGINT, &note, &previousInterrupt);
    sigaction(SIGTERM, &note, &previousTerminate);
    sigaction(SIGHUP, &note, &previousHangUp);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
    sigaction(SIGHUP, &previousHangUp, nullptr);
}

int stopSignal() { return received; }

const char* stopSignalName(int signal) {
    if (signal == SIGINT) return "SIGINT";
    if (signal == SIGTERM) return "SIGTERM";
    if (signal == SIGHUP) return "SIGHUP";
    static char number[16];
    std::snprintf(number, sizeof number, "signal %d", signal);
    return number;
}
