// Windows: a process cannot be copied; the work runs here.
#include "toolkit/utils/ofIsolated.h"

std::optional<std::string> ofRunIsolated(const std::function<std::string()>& work, double) { return work(); }
