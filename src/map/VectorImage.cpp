#include "map/VectorImage.h"

#include "map/ScanFloat.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/utils/ofFileBuffer.h"

namespace {

enum class LineResult { separator, point, unreadable };

// Interprets one line: a point line yields its point; a point line without all its numbers is unreadable.
LineResult readLine(std::string_view line, ofVec3f& point) {
    float numbers[6];
    std::string_view kind = line.substr(0, 3);
    if (kind == "bs(") {
        if (scanFloatList(line, "bs(", numbers, 2) < 2) return LineResult::unreadable;
        point = {numbers[0], -numbers[1], 0};
        return LineResult::point;
    }
    if (kind == "bc(") {
        // Only the curve's end point is kept; its two control points are read and dropped.
        if (scanFloatList(line, "bc(", numbers, 6) < 6) return LineResult::unreadable;
        point = {numbers[2], -numbers[3], 0};
        return LineResult::point;
    }
    return LineResult::separator;
}

}  // namespace

void appendVectorImagePaths(std::string_view text, std::vector<VectorPath>& paths) {
    if (text.empty()) return;
    ofBuffer buffer;
    buffer.set(std::string(text));
    VectorPath open;
    // The line fetched last is interpreted only once another line is known to follow it.
    std::string line = buffer.getFirstLine();
    while (!buffer.isLastLine()) {
        ofVec3f point;
        LineResult result = readLine(line, point);
        if (result == LineResult::unreadable) return;
        if (result == LineResult::point) {
            open.push_back(point);
        } else if (!open.empty()) {
            paths.push_back(std::move(open));
            open.clear();
        }
        line = buffer.getNextLine();
    }
}

std::vector<VectorPath> parseVectorImage(std::string_view text) {
    std::vector<VectorPath> paths;
    appendVectorImagePaths(text, paths);
    return paths;
}

void VectorImage::drawPaths() const {
    for (const VectorPath& path : paths) {
        if (!path.empty()) ofDrawPolyline(path.data(), path.size(), true);
    }
}
