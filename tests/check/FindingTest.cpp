#include "check/Finding.h"

#include <gtest/gtest.h>

TEST(Finding, QuotedEscapesWhatWouldBreakALine) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"Yellow", "\"Yellow\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"tab\there", "\"tab\\x09here\""},
        {"line\nfeed\r", "\"line\\x0Afeed\\x0D\""},
        {"\x7F", "\"\\x7F\""},
        {"\xC3\x89t\xC3\xA9", "\"\xC3\x89t\xC3\xA9\""},     // UTF-8 stays readable
        {"\xE2\x82\xAC", "\"\xE2\x82\xAC\""},               // three bytes
        {"\xC3", "\"\\xC3\""},                               // a lead byte alone
        {"\xFF\xFE", "\"\\xFF\\xFE\""},                      // never UTF-8
        {"\xC0\xAF", "\"\\xC0\\xAF\""},                      // overlong
        {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},             // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(quotedText(c.text), c.expected) << c.text;
}

TEST(Finding, SecondsAreRoundedToTheMillisecondWithoutTrailingZeros) {
    struct Case {
        double seconds;
        const char* expected;
    };
    const Case cases[] = {{0, "0"},          {12.5, "12.5"},       {100, "100"},   {0.001, "0.001"},
                          {0.0004, "0.0004"}, {-0.0004, "-0.0004"}, {0.0005, "0.001"}, {-2.25, "-2.25"},
                          {3.6999998, "3.7"}, {999, "999"},       {999999999, "999999999"}, {1e9, "1e+09"},
                          {3e38, "3e+38"},    {1e-45, "1e-45"}};
    for (const Case& c : cases) EXPECT_EQ(secondsText(c.seconds), c.expected) << c.seconds;
    EXPECT_EQ(secondsText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(secondsText(std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(Finding, SortedByLineKeepingTheOrderWithinALine) {
    FindingList list;
    list.add(12, "b1");
    list.add(3, "a");
    list.add(12, "b2");
    list.add(0, "document");
    list.add(12, "b3");
    const std::vector<Finding> sorted = list.sorted();
    std::vector<std::string> messages;
    for (const Finding& f : sorted) messages.push_back(std::to_string(f.line) + ":" + f.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"0:document", "3:a", "12:b1", "12:b2", "12:b3"}));
}

TEST(Finding, FormatsOneLineForAnEditorsQuickFixList) {
    EXPECT_EQ(formatFinding({12, "colour \"Yellow\" is not a colour name"}),
              "config.xml:12: warning: colour \"Yellow\" is not a colour name");
    EXPECT_EQ(formatFinding({0, "Unknown scene object 'a\nb\tc', ignoring"}),
              "config.xml:0: warning: Unknown scene object 'a\\x0Ab\\x09c', ignoring");
    EXPECT_EQ(withSuggestion("x is not a writer", "human"), "x is not a writer; did you mean \"human\"?");
    EXPECT_EQ(withSuggestion("x is not defined", ""), "x is not defined");
}
