/*
 * Reports the tags that were not read or, when the document itself is unreadable, one error in
 * their place. checkDocument picks the severity of each stray tag and strayMessage its wording.
 */
#include "check/Checks.h"
#include "check/Suggestion.h"

namespace {
std::string tagList(const std::vector<std::string>& names) {
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        // The last separator is the word: three names are joined as "a, b and c", two as "a and
        // b".
        if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
        list += "<" + names[i] + ">";
    }
    return list;
}

std::string strayMessage(const StrayElement& stray) {
    const std::string tag = "<" + stray.name + ">";
    // A positive firstLine marks a repeat of a tag that was read earlier. Its name is right, so
    // the spelling suggestion and the list of expected tags below are passed over.
    if (stray.firstLine > 0) {
        return "a second " + tag + " is not read (the one at line " + std::to_string(stray.firstLine) +
               " is): everything in it is ignored";
    }
    const std::string where = stray.parent.empty() ? "at the top level" : "inside <" + stray.parent + ">";
    std::string message = tag + " " + where + " is not read: it is ignored, with everything in it";
    std::vector<std::string_view> expected(stray.expected.begin(), stray.expected.end());
    // A close match ends the message here, so the list of expected tags appears only when no
    // similar name is found.
    if (const std::string meant = similarName(stray.name, expected); !meant.empty()) {
        return message + "; did you mean <" + meant + ">?";
    }
    if (stray.expected.empty()) return message + "; <" + stray.parent + "> holds no tags";
    if (stray.parent.empty()) return message + "; the sections are " + tagList(stray.expected);
    return message + "; <" + stray.parent + "> holds " + tagList(stray.expected);
}
}  // namespace

void checkDocument(const CheckContext& context, FindingList& findings) {
    const ScriptOutline& outline = context.show.outline;
    if (!outline.readable) {
        findings.error(outline.errorLine, outline.errorText + ": the production cannot read config.xml, so the show "
                                                              "has no images, markers or scenes and ends at once");
        // The strays are not looked at after this: the one error already covers the whole
        // document.
        return;
    }
    for (const StrayElement& stray : outline.strays) {
        // What is lost with a tag that holds or should have been a scene is part of the show.
        if (stray.holdsScenes) findings.error(stray.line, strayMessage(stray));
        else findings.add(stray.line, strayMessage(stray));
    }
}
