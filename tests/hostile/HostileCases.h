// Hostile content cases: small files under tests/data/hostile/<kind>/ that once broke a reader (found by the fuzz
// targets) or probe a limit. Each file states its own outcome on a line holding "expect:" followed by
// key=value pairs, written where the format ignores it (an XML comment, a "##" font comment, a separator line of
// an image file, a comment tag of a music file), so the case and what it must give stay together.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

struct HostileCase {
    std::string kind;                  // "config", "font", "image" or "sound"
    std::filesystem::path file;
    std::map<std::string, long> expect;  // from the "expect:" line
};

// Test names and failure messages show the case's file, not its bytes.
inline void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.kind << "/" << c.file.filename().string(); }

// Every case of `kind`, sorted by file name.
std::vector<HostileCase> hostileCases(const std::string& kind);

// A gtest-friendly name for the case: its file name with every other character than letters and digits dropped.
std::string hostileCaseName(const HostileCase& c);

// Checks each key the case names against what was measured (gtest failures); a case must name at least one.
void expectOutcome(const HostileCase& c, const std::map<std::string, long>& measured);

// Script times for a scene pass over hostile content: fixed ones (negative, zero, huge, infinite, NaN) and the
// start, middle and last instant of each of the first eight scenes of `sceneStarts`/`sceneLengths`.
std::vector<float> hostileScriptTimes(const std::vector<float>& sceneStarts, const std::vector<float>& sceneLengths);
