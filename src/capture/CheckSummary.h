// CheckSummary: what lumaret-check finds in the show, told before a capture renders it, so that a typo shows
// before a long render rather than in its pictures.
#pragma once

#include <cstddef>
#include <cstdio>

#include "check/ScriptCheck.h"

// Nothing for a clean show; otherwise one line with the number of errors and warnings, then the first `shown`
// findings as lumaret-check prints them (errors first), indented.
void printCheckSummary(const CheckReport& report, std::FILE* errors, size_t shown = 5);
