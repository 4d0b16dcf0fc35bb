// What the capture tool tells of the checker's findings before it renders: how many of each kind, and the first
// ones as lumaret-check prints them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "capture/CheckSummary.h"

namespace {

std::string summaryOf(const CheckReport& report, size_t shown) {
    std::FILE* out = std::tmpfile();
    printCheckSummary(report, out, shown);
    std::rewind(out);
    std::string text;
    char buffer[1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, n);
    std::fclose(out);
    return text;
}

TEST(CheckSummary, CountsEachKindAndShowsTheFirstFindings) {
    CheckReport report;
    report.configFound = true;
    EXPECT_EQ(summaryOf(report, 5), "");  // a clean show: nothing before the render
    report.findings = {{"bin/data/config.xml", 12, Severity::Error, "a gap"},
                       {"bin/data/config.xml", 3, Severity::Warning, "a colour"},
                       {"bin/data/images/map.vec", 7, Severity::Warning, "a point"}};
    EXPECT_EQ(summaryOf(report, 5),
              "lumaret-capture: lumaret-check finds 1 error and 2 warnings in this show:\n"
              "  bin/data/config.xml:12: error: a gap\n"
              "  bin/data/config.xml:3: warning: a colour\n"
              "  bin/data/images/map.vec:7: warning: a point\n");
    EXPECT_EQ(summaryOf(report, 1),
              "lumaret-capture: lumaret-check finds 1 error and 2 warnings in this show; the first 1:\n"
              "  bin/data/config.xml:12: error: a gap\n");
    report.findings.resize(1);
    EXPECT_EQ(summaryOf(report, 5), "lumaret-capture: lumaret-check finds 1 error in this show:\n"
                                    "  bin/data/config.xml:12: error: a gap\n");
}

}  // namespace
