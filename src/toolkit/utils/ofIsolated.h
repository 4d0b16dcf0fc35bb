// ofRunIsolated: runs a piece of work in a process of its own and hands back the text it returned, so that a crash
// or an abort inside a library it calls (a GL driver that cannot start in a small address space, say) costs only
// that answer, never the caller.
//
// On POSIX systems the work runs in a copy of this process (fork): call it while no other thread of the process
// holds anything the work needs. Waits `timeoutSeconds` at most, then ends the copy. Returns nothing when the work
// did not end normally in time. Where a process cannot be copied (Windows) the work runs here.
#pragma once

#include <functional>
#include <optional>
#include <string>

std::optional<std::string> ofRunIsolated(const std::function<std::string()>& work, double timeoutSeconds);
