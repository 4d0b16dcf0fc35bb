// StopSignals: SIGINT, SIGTERM and SIGHUP (a closed terminal, a dropped ssh session) ask a capture to stop instead
// of ending the process on the spot, so that the encoder can be stopped and a partial video removed before the
// tool exits (with 128 + the signal's number).
//
// While a StopSignals object lives, these signals only note themselves; stopSignal() tells which came (0: none).
// The handlers are installed without SA_RESTART, so a blocking system call returns EINTR when the signal reaches
// its thread; code that waits should also look at stopSignal() every so often, since the signal may reach
// another thread. The previous handlers come back when the object goes.
#pragma once

#include <csignal>

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
    struct sigaction previousHangUp {};
};

// The first stop signal received while a StopSignals object lived (SIGINT, SIGTERM or SIGHUP), or 0.
int stopSignal();

// "SIGINT", "SIGTERM", "SIGHUP", or the number.
const char* stopSignalName(int signal);
