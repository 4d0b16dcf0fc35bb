// The reload decision as pure logic (good, broken, repaired; a broken first load) and the line a shader
// compiler's log blames.
#include <gtest/gtest.h>

#include "preview/ReloadDecision.h"

namespace {
const std::vector<LoadProblem> good;
const std::vector<LoadProblem> broken = {{"data/config.xml", 12, "not well-formed: mismatched element"}};
}  // namespace

// One decision object is fed four loads in a row, because each verdict depends on what the earlier
// calls left behind. The order good, broken, broken, good matters.
TEST(ReloadDecision, ABrokenReloadKeepsTheLastGoodShowUntilARepairedOneReplacesIt) {
    ReloadDecision decision;
    EXPECT_EQ(decision.decide(good), ReloadVerdict::Show);
    EXPECT_TRUE(decision.showingGoodLoad());
    EXPECT_TRUE(decision.problems().empty());

    EXPECT_EQ(decision.decide(broken), ReloadVerdict::KeepLast);
    // The flag describes the show on screen, not the latest load, so a rejected load leaves it
    // true while the problem list already holds the new failure.
    EXPECT_TRUE(decision.showingGoodLoad());
    EXPECT_EQ(decision.problems(), broken);
    // Broken again, differently: still the last good show, the new problems told.
    const std::vector<LoadProblem> other = {{"data/shaders/post_combine.frag", 3, "syntax error"}};
    EXPECT_EQ(decision.decide(other), ReloadVerdict::KeepLast);
    EXPECT_EQ(decision.problems(), other);

    EXPECT_EQ(decision.decide(good), ReloadVerdict::Show);
    EXPECT_TRUE(decision.problems().empty());
}

// With nothing on screen yet, even a broken load gets Show, but it does not count as good. A
// second broken load is then kept out although the one showing is broken too; only a good load
// replaces it.
TEST(ReloadDecision, ABrokenFirstLoadIsShownForWantOfAnythingBetter) {
    ReloadDecision decision;
    EXPECT_FALSE(decision.showingGoodLoad());
    EXPECT_EQ(decision.decide(broken), ReloadVerdict::Show);
    EXPECT_FALSE(decision.showingGoodLoad());
    EXPECT_EQ(decision.problems(), broken);
    EXPECT_EQ(decision.decide(broken), ReloadVerdict::KeepLast);
    EXPECT_EQ(decision.decide(good), ReloadVerdict::Show);
    EXPECT_TRUE(decision.showingGoodLoad());
}

TEST(ReloadDecision, ProblemsReadAsFileLineMessage) {
    EXPECT_EQ(formatProblem({"data/config.xml", 12, "not well-formed"}), "data/config.xml:12: not well-formed");
    EXPECT_EQ(formatProblem({"data/fonts/font.vec", 0, "could not be read"}), "data/fonts/font.vec: could not be read");
}

// The error name loses its XML_ERROR_ prefix and turns into lower-case words, and detail after the
// line number goes in parentheses. Text without that form, such as "no root", is passed on as it
// stands.
TEST(XmlParseProblem, PutsTheReadersErrorInWords) {
    EXPECT_EQ(xmlParseProblem("config.xml", 17,
                              "Error=XML_ERROR_MISMATCHED_ELEMENT ErrorID=14 (0xe) Line number=17: XMLElement name=scene"),
              (LoadProblem{"config.xml", 17, "not well-formed: mismatched element (XMLElement name=scene)"}));
    EXPECT_EQ(xmlParseProblem("config.xml", 3, "Error=XML_ERROR_PARSING_ATTRIBUTE ErrorID=7 (0x7) Line number=3").message,
              "not well-formed: parsing attribute");
    EXPECT_EQ(xmlParseProblem("config.xml", 0, "no root").message, "not well-formed: no root");
}

TEST(ShaderLogProblem, FindsTheBlamedLineInEachCompilersForm) {
    struct Case {
        const char* log;
        int line;
        const char* message;
    };
    // In "0:12(5)" the line is 12 and 5 the column, while in "0(27)" the line is in the
    // parentheses. The first located message wins, even a warning before an error. Without a
    // location the line is 0, and an empty log still yields a message.
    const Case cases[] = {
        {"0:12(5): error: syntax error, unexpected IDENTIFIER\n", 12, "error: syntax error, unexpected IDENTIFIER"},
        {"0:3(1): warning: something\n0:7(9): error: `x' undeclared\n", 3, "warning: something"},
        {"ERROR: 0:41: 'gl_FragColour' : undeclared identifier\nERROR: 1 compilation errors.", 41,
         "'gl_FragColour' : undeclared identifier"},
        {"0(27) : error C1008: undefined variable \"blur\"", 27, "error C1008: undefined variable \"blur\""},
        {"could not be read", 0, "could not be read"},
        {"\n\nerror: linking failed\n", 0, "error: linking failed"},
        {"", 0, "failed"},
    };
    for (const Case& c : cases) {
        const LoadProblem problem = shaderLogProblem("shaders/post.vert", c.log);
        EXPECT_EQ(problem.file, "shaders/post.vert");
        EXPECT_EQ(problem.line, c.line) << c.log;
        EXPECT_EQ(problem.message, c.message) << c.log;
    }
}
