// Where a compiler's log puts the blame: every message that names a line, in each compiler's form.
#include <gtest/gtest.h>

#include "toolkit/gl/ofShaderLog.h"

// Gives ofShaderLogProblems logs in several compilers' wording and compares the whole list, so
// order, line numbers and message text all count.
TEST(ShaderLog, EveryMessageThatNamesALineInOrder) {
    struct Case {
        const char* log;
        std::vector<ofShaderLogProblem> problems;
    };
    // In "0:12(5)" the line is 12, and in "0(27)" it is 27. A message without a line gets 0, the
    // closing error count adds no entry, and an empty log still yields one.
    const Case cases[] = {
        {"0:12(5): error: syntax error, unexpected IDENTIFIER\n0:14(3): error: `x' undeclared\n",
         {{12, "error: syntax error, unexpected IDENTIFIER"}, {14, "error: `x' undeclared"}}},
        {"ERROR: 0:41: 'gl_FragColour' : undeclared identifier\nERROR: 1 compilation errors.",
         {{41, "'gl_FragColour' : undeclared identifier"}}},
        {"0(27) : error C1008: undefined variable \"blur\"\n\n0(30) : warning C7050: \"x\" might be used\n",
         {{27, "error C1008: undefined variable \"blur\""}, {30, "warning C7050: \"x\" might be used"}}},
        {"\nerror: fragment shader varying wave not written by vertex shader\n",
         {{0, "error: fragment shader varying wave not written by vertex shader"}}},
        {"", {{0, "failed"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ofShaderLogProblems(c.log), c.problems) << c.log;
}
