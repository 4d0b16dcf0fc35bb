#include "toolkit/xml/ofXmlNesting.h"

#include <algorithm>

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : text(text) {}

    bool atEnd() const { return pos >= text.size(); }
    bool startsWith(std::string_view prefix) const { return text.substr(pos, prefix.size()) == prefix; }
    char current() const { return text[pos]; }
    int currentLine() const { return line; }

    void step() {
        if (text[pos] == '\n') ++line;
        ++pos;
    }
    // Moves past the next `end`; false (at the end of the text) when there is none.
    bool skipPast(std::string_view end) {
        const size_t found = text.find(end, pos);
        const size_t stop = found == std::string_view::npos ? text.size() : found + end.size();
        line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(pos),
                                            text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
        pos = stop;
        return found != std::string_view::npos;
    }
    // Moves past the ">" that closes the tag begun at the current "<", skipping quoted attribute values. Returns
    // whether the tag is an empty element ("/>"); `closed` is false when the text ends inside the tag.
    bool skipTag(bool& closed) {
        char quote = 0;
        char before = 0;
        for (step(); !atEnd(); step()) {
            const char c = current();
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                step();
                closed = true;
                return before == '/';
            }
            before = c;
        }
        closed = false;
        return false;
    }

private:
    std::string_view text;
    size_t pos = 0;
    int line = 1;
};

}  // namespace

int ofXmlNestingTooDeep(std::string_view text) {
    Scanner in(text);
    int open = 0;
    while (!in.atEnd()) {
        if (in.current() != '<') {
            in.step();
            continue;
        }
        bool complete = true;
        if (in.startsWith("<!--")) {
            complete = in.skipPast("-->");
        } else if (in.startsWith("<![CDATA[")) {
            complete = in.skipPast("]]>");
        } else if (in.startsWith("<?")) {
            complete = in.skipPast("?>");
        } else if (in.startsWith("</")) {
            open = std::max(0, open - 1);
            complete = in.skipPast(">");
        } else if (in.startsWith("<!")) {
            complete = in.skipPast(">");
        } else {
            const int tagLine = in.currentLine();
            const bool empty = in.skipTag(complete);
            if (complete && !empty && ++open > ofXmlMaxOpenElements) return tagLine;
        }
        // Text that ends inside a construct is not well-formed: the parser says so.
        if (!complete) return 0;
    }
    return 0;
}
