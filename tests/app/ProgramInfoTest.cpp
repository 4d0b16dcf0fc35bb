/*
 * Checks the version text and the replies to --version and --help. Argument lists go through
 * answerVersionOrHelp with a temporary file as output, and the status and the text read back are
 * compared with the expected pair. Expected texts are built from programVersion(), so a new
 * version number needs no edit here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/ProgramInfo.h"

namespace {
struct Answer {
    // Empty when the arguments ask for neither, which the cases pair with nothing printed; 0 once
    // answered.
    std::optional<int> status;
    std::string printed;
};

Answer answer(const std::vector<std::string>& arguments) {
    std::FILE* out = std::tmpfile();
    Answer result;
    result.status = answerVersionOrHelp(arguments, "lumaret-demo", "usage: lumaret-demo [--flag]\n", out);
    // The stream stands at its end after the writing, and C requires a repositioning before
    // reading what was written.
    std::rewind(out);
    char buffer[512];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, out)) > 0) result.printed.append(buffer, read);
    std::fclose(out);
    return result;
}
}  // namespace

TEST(ProgramInfo, VersionIsTheProjectsWithWhatTheTreeAdds) {
    // The suffix is optional but whole: 1.2.3 and 1.2.3+4.gabcdef0.dirty match, 1.2.3.dirty does
    // not.
    EXPECT_TRUE(std::regex_match(programVersion(), std::regex(R"(\d+\.\d+\.\d+([+~][0-9]+\.g[0-9a-f]{7,}(\.dirty)?)?)")))
        << programVersion();
    EXPECT_EQ(programVersionLine("lumaret-check"), std::string("lumaret-check ") + programVersion());
}

TEST(ProgramInfo, AnswersVersionAndHelpBeforeTheProgramsOwnOptions) {
    const std::string version = std::string("lumaret-demo ") + programVersion() + "\n";
    const std::string help =
        "usage: lumaret-demo [--flag]\n  --help     print this help and exit\n  --version  print the version and exit\n";
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> status;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {{"--version"}, 0, version},
        {{"--flag", "x", "--version"}, 0, version},
        {{"--help"}, 0, help},
        {{"-h", "--version"}, 0, help},  // the first one asked for is the one answered
        {{}, std::nullopt, ""},
        {{"--flag", "folder"}, std::nullopt, ""},
        {{"--", "--version"}, std::nullopt, ""},  // after "--" it is a name, not an option
        {{"--versions"}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        const Answer got = answer(c.arguments);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.printed, c.printed);
    }
}
