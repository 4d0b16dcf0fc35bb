#include <map>

#include "check/Checks.h"
#include "map/ScanFloat.h"
#include "map/VectorImage.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofFileBuffer.h"

namespace {
enum class LineKind { separator, point, unreadable };

// A line as the image reader takes it: a point line ("bs(" with two numbers, "bc(" with six), a point line
// without all its numbers (which ends the reading), or a separator (any other line).
LineKind kindOf(std::string_view line) {
    float numbers[6];
    const std::string_view start = line.substr(0, 3);
    if (start == "bs(") return scanFloatList(line, "bs(", numbers, 2) < 2 ? LineKind::unreadable : LineKind::point;
    if (start == "bc(") return scanFloatList(line, "bc(", numbers, 6) < 6 ? LineKind::unreadable : LineKind::point;
    return LineKind::separator;
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A separator that was meant as a point: "bs" or "bc" in any case, after blanks, then "(" or a blank.
bool looksLikePoint(std::string_view line) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.size() < start + 3) return false;
    const char b = lowered(line[start]), kind = lowered(line[start + 1]), next = line[start + 2];
    return b == 'b' && (kind == 's' || kind == 'c') && (next == '(' || next == ' ' || next == '\t');
}

// The start of a line for a message: long lines are cut.
std::string excerpt(std::string_view line) {
    constexpr size_t shown = 40;
    return line.size() <= shown ? quotedText(line) : quotedText(line.substr(0, shown)) + "...";
}

struct ImageFile {
    bool read = false;       // whether it has bytes to read
    bool hasOutline = false; // whether it closes at least one outline
};

// Reads one image file as the library does and adds a finding, at the file's own line, for each line that is not
// what it looks like and for what is lost at its end.
ImageFile checkImageFile(const std::string& path, FindingList& findings) {
    ImageFile result;
    ofBuffer file;
    if (!file.load(path) || file.size() == 0) return result;
    result.read = true;
    result.hasOutline = !parseVectorImage(file.getText()).empty();
    auto add = [&](int line, std::string message) { findings.add({path, line, Severity::Warning, std::move(message)}); };

    // The last line is never interpreted: the loop stops as soon as the line just fetched is the last one.
    std::string line = file.getFirstLine();
    int number = 1;
    int openedAt = 0;  // the line of the open outline's first point; 0 when none is open
    while (!file.isLastLine()) {
        const LineKind kind = kindOf(line);
        if (kind == LineKind::unreadable) {
            add(number, "line " + excerpt(line) + " is not a point: \"bs(\" takes two numbers and \"bc(\" six, each "
                        "after a comma with no blank before it; the reading of the file stops here, and the outline "
                        "it is in and every line after it are lost");
            return result;
        }
        if (kind == LineKind::point) {
            if (openedAt == 0) openedAt = number;
        } else {
            if (looksLikePoint(line)) {
                add(number, "line " + excerpt(line) + " is read as a separator, not a point (a point line begins "
                            "with \"bs(\" or \"bc(\" exactly): the outline ends here");
            }
            openedAt = 0;
        }
        line = file.getNextLine();
        ++number;
    }
    if (openedAt != 0) {
        add(openedAt, "the outline that starts here is lost: a file keeps its last outline only when a blank line "
                      "and one more line follow it (the last line of a file is never read)");
    } else if (kindOf(line) != LineKind::separator) {
        add(number, "the last line of a file is never read: the point on it is lost; end the file with a blank line "
                    "and one more line");
    }
    return result;
}
}  // namespace

void checkImageFiles(const CheckContext& context, FindingList& findings) {
    // Each file is read once, however many tags name it.
    std::map<std::string, ImageFile> files;
    for (const OutlineImage& image : context.show.outline.images) {
        if (image.name.empty() || image.filename.empty()) continue;  // the production reports these itself
        auto [entry, isNew] = files.try_emplace(image.filename);
        if (isNew) entry->second = checkImageFile(ofToDataPath(image.filename), findings);
        const int line = image.element.line();
        if (!entry->second.read) {
            findings.add(line, "image file " + quotedText(image.filename) + " cannot be read or is empty: image " +
                                   quotedText(image.name) + " draws nothing from it");
        } else if (!entry->second.hasOutline) {
            findings.add(line, "image file " + quotedText(image.filename) + " holds no closed outline: image " +
                                   quotedText(image.name) + " draws nothing from it");
        }
    }
}
