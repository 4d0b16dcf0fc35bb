/*
 * Checks by direct calls, without starting the checker, how the pieces of a finding are written
 * and in what order findings are listed. The first tests cover quoted texts and times, the next
 * one the sorting of a FindingList, and the last the finished line with its suggestions and lists.
 */
#include "check/Finding.h"

#include <gtest/gtest.h>

TEST(Finding, QuotedEscapesWhatWouldBreakALine) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Valid UTF-8 passes through, while control characters and invalid bytes are escaped one byte
    // at a time. Being well formed in length is not enough: C0 AF would decode to "/" (2F), which
    // must be written as one byte, and ED A0 80 to the surrogate D800.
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
    // Rounding must not turn a small time into 0: 0.0005 becomes 0.001, but 0.0004 would round to
    // nothing and so keeps its own digits. Large values change form between 999999999, written in
    // full, and 1e9.
    const Case cases[] = {{0, "0"},          {12.5, "12.5"},       {100, "100"},   {0.001, "0.001"},
                          {0.0004, "0.0004"}, {-0.0004, "-0.0004"}, {0.0005, "0.001"}, {-2.25, "-2.25"},
                          {3.6999998, "3.7"}, {999, "999"},       {999999999, "999999999"}, {1e9, "1e+09"},
                          {3e38, "3e+38"},    {1e-45, "1e-45"}};
    for (const Case& c : cases) EXPECT_EQ(secondsText(c.seconds), c.expected) << c.seconds;
    EXPECT_EQ(secondsText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(secondsText(std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(Finding, ErrorsFirstThenByFileConfigFirstThenByLineKeepingTheOrderWithinALine) {
    FindingList list;
    list.add(12, "b1");
    list.add(3, "a");
    list.add({"data/images/z.vec", 2, Severity::Warning, "z2"});
    list.add(12, "b2");
    list.error(20, "late error");
    list.add({"data/fonts/font.vec", 1, Severity::Warning, "font"});
    list.add(0, "document");
    list.error(4, "early error");
    list.add(12, "b3");
    std::vector<std::string> messages;
    for (const Finding& f : list.sorted()) messages.push_back(f.file + ":" + std::to_string(f.line) + ":" + f.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"data/config.xml:4:early error", "data/config.xml:20:late error",
                                                  "data/config.xml:0:document", "data/config.xml:3:a",
                                                  "data/config.xml:12:b1", "data/config.xml:12:b2",
                                                  "data/config.xml:12:b3", "data/fonts/font.vec:1:font",
                                                  "data/images/z.vec:2:z2"}));
}

TEST(Finding, FormatsOneLineForAnEditorsQuickFixList) {
    EXPECT_EQ(formatFinding({"bin/data/config.xml", 12, Severity::Warning, "colour \"Yellow\" is not a colour name"}),
              "bin/data/config.xml:12: warning: colour \"Yellow\" is not a colour name");
    EXPECT_EQ(formatFinding({"data/config.xml", 36, Severity::Error, "no scene is active"}),
              "data/config.xml:36: error: no scene is active");
    EXPECT_EQ(formatFinding({"data/config.xml", 0, Severity::Warning, "Unknown scene object 'a\nb\tc', ignoring"}),
              "data/config.xml: warning: Unknown scene object 'a\\x0Ab\\x09c', ignoring");
    EXPECT_EQ(withSuggestion("x is not a writer", "human"), "x is not a writer; did you mean \"human\"?");
    // An empty suggestion leaves the message unchanged.
    EXPECT_EQ(withSuggestion("x is not defined", ""), "x is not defined");
    EXPECT_EQ(quotedList({"red", "gr\"een"}), "\"red\", \"gr\\\"een\"");
}
