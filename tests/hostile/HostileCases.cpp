/*
 * Turns the files of a hostile-case folder into test parameters, and compares what a test measured
 * with what the case file states. A suite lists its cases when it is instantiated, with their
 * key=value pairs already parsed; the running test then hands over its measurements. The
 * comparison goes by the keys of the case, so a measurement the case leaves out is not checked.
 */
#include "hostile/HostileCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>

#include "support/TestSupport.h"

namespace {

std::map<std::string, long> readExpectation(const std::string& text) {
    std::map<std::string, long> expect;
    const size_t at = text.find("expect:");
    if (at == std::string::npos) return expect;
    const size_t end = text.find_first_of("\r\n", at);
    // The 7 skips "expect:" itself: for "expect: paths=1" and a line break at 15, 15 - 0 - 7
    // leaves the 8 characters " paths=1".
    std::istringstream pairs(text.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7));
    std::string pair;
    while (pairs >> pair) {
        const size_t equals = pair.find('=');
        // Words without an equals sign, such as the --> that closes an XML comment, are passed
        // over.
        if (equals == std::string::npos) continue;
        expect[pair.substr(0, equals)] = std::stol(pair.substr(equals + 1));
    }
    return expect;
}

}  // namespace

std::vector<HostileCase> hostileCases(const std::string& kind) {
    std::vector<HostileCase> cases;
    const std::filesystem::path folder = testDataPath("hostile/" + kind);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        cases.push_back({kind, entry.path(), readExpectation(readWholeFile(entry.path()))});
    }
    // Directory iteration has no defined order; sorting keeps the test order the same on every
    // machine.
    std::sort(cases.begin(), cases.end(), [](const HostileCase& a, const HostileCase& b) { return a.file < b.file; });
    return cases;
}

// Stems must differ in their letters and digits: a-1 and a_1 both become a1, and gtest wants
// unique names within a suite.
std::string hostileCaseName(const HostileCase& c) {
    std::string name;
    for (char ch : c.file.stem().string())
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name.empty() ? "unnamed" : name;
}

std::vector<float> hostileScriptTimes(const std::vector<float>& sceneStarts, const std::vector<float>& sceneLengths) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> times = {-1.0f, 0.0f, 0.5f, 1.25f, 3.0f, 10.0f, 42.5f, 1e6f, -inf, inf,
                                std::numeric_limits<float>::quiet_NaN()};
    for (size_t i = 0; i < sceneStarts.size() && i < 8; ++i) {
        const float start = sceneStarts[i];
        const float length = sceneLengths[i];
        times.push_back(start);
        times.push_back(start + 0.5f * length);
        // For a start of 2 and a length of 3 this is the largest float below 5.
        times.push_back(std::nextafter(start + length, -inf));
    }
    return times;
}

void expectOutcome(const HostileCase& c, const std::map<std::string, long>& measured) {
    ASSERT_FALSE(c.expect.empty()) << c.file << " has no \"expect:\" line";
    for (const auto& [key, value] : c.expect) {
        auto found = measured.find(key);
        ASSERT_NE(found, measured.end()) << c.file << ": unknown expectation key '" << key << "'";
        EXPECT_EQ(found->second, value) << c.file << ": " << key;
    }
}
