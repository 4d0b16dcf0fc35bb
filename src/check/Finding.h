// Finding: one thing the script checker tells the author, tied to a line of config.xml, and the wording helpers
// that keep every message plain and on one line.
//
// Lines are 1-based source lines of config.xml; 0 stands for the document as a whole (a finding that belongs to
// no tag: the font file, a default music file). Findings are printed as "config.xml:LINE: warning: MESSAGE",
// sorted by line; findings on the same line keep the order in which they were found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Finding {
    int line;
    std::string message;
};

class FindingList {
public:
    void add(int line, std::string message);
    void add(const Finding& finding) { add(finding.line, finding.message); }
    // Every finding, sorted by line; equal lines keep their order of addition.
    std::vector<Finding> sorted() const;
    size_t size() const { return findings.size(); }

private:
    std::vector<Finding> findings;
};

// "config.xml:12: warning: message".
std::string formatFinding(const Finding& finding);

// `text` in double quotes, with quotes, backslashes, control bytes and bytes that are not UTF-8 escaped
// (\", \\, \xNN), so that content never breaks a finding's line or the terminal.
std::string quotedText(std::string_view text);

// Seconds for a message: rounded to the millisecond, without trailing zeros ("12.5", "100", "0.001"); a time that
// is not 0 but rounds to it, or one of a billion seconds or more, in exponent form ("1e-06", "3e+38").
std::string secondsText(double seconds);

// `message` followed by "; did you mean "suggestion"?" when there is a suggestion.
std::string withSuggestion(std::string message, const std::string& suggestion);
