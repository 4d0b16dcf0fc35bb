/*
 * Turns a check report into a short notice: the heading's numbers come from the report itself, the
 * lines below it from its written text, rendered into memory and split. If that memory stream
 * cannot be opened, the heading still appears, with no lines under it.
 */
#include "capture/CheckSummary.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The report exactly as lumaret-check writes it, one string a line.
std::vector<std::string> reportLines(const CheckReport& report) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* memory = open_memstream(&text, &size);
    if (memory == nullptr) return {};
    writeCheckReport(report, false, memory);
    // Closing flushes the stream and settles text and size, so both are read only afterwards; the
    // buffer outlives the stream and is freed below.
    std::fclose(memory);
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        if (text[i] != '\n') {
            line += text[i];
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    // Keeps a last line that has no newline.
    if (!line.empty()) lines.push_back(line);
    std::free(text);
    return lines;
}

}  // namespace

void printCheckSummary(const CheckReport& report, std::FILE* errors, size_t shown) {
    const size_t count = report.findings.size();
    if (count == 0) return;
    auto counted = [](size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    const size_t errorCount = report.count(Severity::Error);
    const size_t warningCount = report.count(Severity::Warning);
    std::string what;
    if (errorCount > 0) what = counted(errorCount, "error");
    if (errorCount > 0 && warningCount > 0) what += " and ";
    if (warningCount > 0) what += counted(warningCount, "warning");
    // With 7 findings and shown at 5, the heading ends in "; the first 5:".
    std::fprintf(errors, "lumaret-capture: lumaret-check finds %s in this show%s\n", what.c_str(),
                 count > shown ? ("; the first " + std::to_string(shown) + ":").c_str() : ":");
    const std::vector<std::string> lines = reportLines(report);
    for (size_t i = 0; i < lines.size() && i < shown; ++i) std::fprintf(errors, "  %s\n", lines[i].c_str());
}
