// ReloadDecision: whether a freshly loaded show replaces the one on screen, and what the preview says about a load
// that failed. Pure logic.
//
// A load fails when config.xml is not well-formed (or cannot be read), a shader program does not compile or link,
// or the font or an image file that config.xml names cannot be read. A failed reload keeps the last good show on
// screen and its problems are told until a load succeeds. The very first load is shown whatever happened, as the
// production would show it: there is nothing better to keep, and the next good save replaces it.
#pragma once

#include <string>
#include <vector>

// What went wrong, and where: a file of the show, named from the show's folder as the script checker names it
// ("data/config.xml", "data/shaders/post_combine.frag"), and its line, 0 when no line is to blame.
struct LoadProblem {
    std::string file;
    int line = 0;
    std::string message;
    bool operator==(const LoadProblem&) const = default;
};

// "data/config.xml:12: message", or "data/fonts/font.vec: message" without a line.
std::string formatProblem(const LoadProblem& problem);

enum class ReloadVerdict {
    Show,      // the new load goes on screen
    KeepLast,  // the new load is dropped; the last good show stays
};

class ReloadDecision {
public:
    ReloadVerdict decide(const std::vector<LoadProblem>& problems);

    // The problems of the latest load while it failed; empty once a load succeeds.
    const std::vector<LoadProblem>& problems() const { return latestProblems; }
    // Whether what is on screen is a good load (false before the first load and while the first one is broken).
    bool showingGoodLoad() const { return goodOnScreen; }

private:
    bool anythingShown = false;
    bool goodOnScreen = false;
    std::vector<LoadProblem> latestProblems;
};

// The line a GLSL compiler's log blames and its first message, from the forms compilers write: "0:12(5): error: ..."
// (Mesa), "ERROR: 0:12: ..." and "0(12) : error C0000: ...". Line 0 and the log's first line when none is found.
LoadProblem shaderLogProblem(const std::string& file, const std::string& log);

// A document that does not parse, in words: "not well-formed: mismatched element (XMLElement name=scene)" from the
// XML reader's "Error=XML_ERROR_MISMATCHED_ELEMENT ErrorID=14 (0xe) Line number=17: XMLElement name=scene".
// Text in another form is kept as it is, after "not well-formed: ".
LoadProblem xmlParseProblem(const std::string& file, int line, const std::string& errorText);
