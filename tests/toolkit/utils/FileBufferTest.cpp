/*
 * Checks how ofBuffer takes in content and hands it out line by line. Text is set directly or
 * written to a scratch folder and loaded, then walked with getFirstLine, isLastLine and
 * getNextLine; the buffer keeps the place of the walk, so getFirstLine has to come first. Other
 * tests compare getText with the bytes written, so that a NUL or the border between two reads
 * cannot lose content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fstream>

#include "support/TestSupport.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofFileBuffer.h"

namespace {

std::vector<std::string> allLines(const std::string& text) {
    ofBuffer buffer;
    buffer.set(text);
    std::vector<std::string> lines;
    // getFirstLine gives "" both for an empty buffer and for one blank line, so without this check
    // the texts "" and "\n" would both yield {""}.
    if (buffer.size() == 0) return lines;
    lines.push_back(buffer.getFirstLine());
    while (!buffer.isLastLine()) lines.push_back(buffer.getNextLine());
    return lines;
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// CR LF counts once, a lone CR or LF once each. In "a\r\n\rb\n\nc" the CR LF ends a, the next CR
// ends an empty line, the first LF ends b and the second LF ends another empty line: five lines
// with c.
TEST(FileBuffer, SplitsAtLfCrAndCrLf) {
    const SplitCase cases[] = {
        {"LF", "a\nb\nc", {"a", "b", "c"}},
        {"CR", "a\rb\rc", {"a", "b", "c"}},
        {"CR LF", "a\r\nb\r\nc", {"a", "b", "c"}},
        {"mixed and empty lines", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
        {"final terminator opens no line", "a\nb\n", {"a", "b"}},
        {"two final terminators leave one empty line", "a\n\n", {"a", ""}},
        {"LF CR is two terminators", "a\n\rb", {"a", "", "b"}},
        {"single line", "only", {"only"}},
        {"single terminator", "\n", {""}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(allLines(c.text), c.lines) << c.name;
}

TEST(FileBuffer, EmptyBufferHasNoLines) {
    ofBuffer buffer;
    EXPECT_EQ(buffer.getFirstLine(), "");
    EXPECT_TRUE(buffer.isLastLine());
}

TEST(FileBuffer, MissingFileIsEmpty) {
    ofBuffer buffer;
    EXPECT_FALSE(buffer.load("/nonexistent/lumaret/file.vec"));
    EXPECT_EQ(buffer.size(), 0u);
}

TEST(FileBuffer, ReadsBinaryContentWhole) {
    ScratchFolder folder;
    // The explicit length keeps the NUL; built from the literal alone, the string would end after
    // x.
    std::string content("x\0y\r\nz", 6);
    auto path = folder.write("f.bin", content);
    ofBuffer buffer;
    ASSERT_TRUE(buffer.load(path.string()));
    EXPECT_EQ(buffer.getText(), content);
    EXPECT_EQ(buffer.getFirstLine(), std::string("x\0y", 3));
    EXPECT_EQ(buffer.getNextLine(), "z");
    EXPECT_TRUE(buffer.isLastLine());
}

// Files are read in 64 KiB pieces: one just past two pieces must come back whole and in order.
TEST(FileBuffer, ReadsAFileOfSeveralReadsWhole) {
    ScratchFolder folder;
    std::string content;
    // 23 does not divide 65536, so the second piece starts with j, not a, and swapped or repeated
    // pieces would show.
    for (int i = 0; i < (2 << 16) + 7; ++i) content += static_cast<char>('a' + i % 23);
    auto path = folder.write("long.txt", content);
    ofBuffer buffer;
    ASSERT_TRUE(buffer.load(path.string()));
    EXPECT_EQ(buffer.getText(), content);
}

}  // namespace

// Every name in the program is UTF-8; on Windows it has to reach the wide-character file calls as such.
TEST(FileBuffer, ReadsAFileWhoseNameIsUtf8) {
    ScratchFolder folder;
    const std::u8string folderName = folder.path().u8string();
    const std::string name = "K\xC3\xA4rtt\xC3\xA4 \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC.txt";
    const std::string path = std::string(folderName.begin(), folderName.end()) + "/" + name;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // load.
    std::ofstream(ofPathFromUtf8(path), std::ios::binary) << "first\nsecond\n";
    // The file system holds the name itself, not its bytes read in some narrow code page.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::u8string found = entry.path().filename().u8string();
        names.emplace_back(found.begin(), found.end());
    }
    ASSERT_EQ(names, std::vector<std::string>{name});

    ofBuffer buffer;
    ASSERT_TRUE(buffer.load(path));
    EXPECT_EQ(buffer.getFirstLine(), "first");
    EXPECT_EQ(buffer.getNextLine(), "second");
}
