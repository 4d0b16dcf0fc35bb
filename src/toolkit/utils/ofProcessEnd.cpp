/*
 * Ends the process through std::exit, or through std::_Exit once the flag, never cleared, is set.
 */
#include "toolkit/utils/ofProcessEnd.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<bool> leftStuck{false};
}

void ofLeftStuckAtExit() { leftStuck = true; }

void ofEndProcess(int status) {
    if (!leftStuck) std::exit(status);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
