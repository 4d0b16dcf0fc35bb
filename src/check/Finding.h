// Finding: one thing the script checker tells the author, tied to a file and a line, and the wording helpers
// that keep every message plain and on one line.
//
// An error is a fault that loses scenes (the show ends early, a scene never plays, or the script is not read at
// all) or the picture (a shader program that does not load). Everything else the production silently forgives is
// a warning. Files are named from the show's folder
// (the folder holding data/) while the checks run, "data/config.xml" or "data/images/world.vec"; the report
// puts the folder as the user named it in front. Lines are 1-based; 0 stands for the file as a whole (the
// font's absence, a default music file). Findings are printed as "FILE:LINE: error: MESSAGE" (without ":LINE"
// for the whole file), errors first, then warnings, each group by file (config.xml first) and line; findings on
// the same line keep the order in which they were found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class Severity { Error, Warning };

struct Finding {
    std::string file;  // "data/config.xml" while checking; the path as shown in a report
    int line = 0;
    Severity severity = Severity::Warning;
    std::string message;
    bool operator==(const Finding&) const = default;
};

// The configuration as the production names it, from the show's folder.
inline constexpr const char* configFile = "data/config.xml";

class FindingList {
public:
    // A warning about config.xml at `line`.
    void add(int line, std::string message) { add({configFile, line, Severity::Warning, std::move(message)}); }
    // An error about config.xml at `line`.
    void error(int line, std::string message) { add({configFile, line, Severity::Error, std::move(message)}); }
    void add(Finding finding) { findings.push_back(std::move(finding)); }
    // Errors first, then warnings; within each, config.xml first and the other files by name, then by line;
    // equal places keep their order of addition.
    std::vector<Finding> sorted() const;
    size_t size() const { return findings.size(); }

private:
    std::vector<Finding> findings;
};

// "bin/data/config.xml:12: warning: message", or "bin/data/config.xml: error: message" for line 0.
std::string formatFinding(const Finding& finding);

// `text` in double quotes, with quotes, backslashes, control bytes and bytes that are not UTF-8 escaped
// (\", \\, \xNN), so that content never breaks a finding's line or the terminal.
std::string quotedText(std::string_view text);

// Seconds for a message: rounded to the millisecond, without trailing zeros ("12.5", "100", "0.001"); a time that
// is not 0 but rounds to it, or one of a billion seconds or more, in exponent form ("1e-06", "3e+38").
std::string secondsText(double seconds);

// `message` followed by "; did you mean "suggestion"?" when there is a suggestion.
std::string withSuggestion(std::string message, const std::string& suggestion);

// `names` quoted and joined: "\"red\", \"green\", \"blue\"".
std::string quotedList(const std::vector<std::string_view>& names);
