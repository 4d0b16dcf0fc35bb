/*
 * Finds one element's start tag in a document and reads or rewrites its attributes by byte offset,
 * so bytes outside the changed ranges are carried over as they are. TagScan walks the text once
 * and yields a flat list of tags, each with the index of its enclosing tag and offsets into the
 * text; findTag then descends by index from "scenes" to "scene" to "object". The three public
 * functions each scan afresh and keep nothing between calls. The tags hold views into the
 * document, so its text must outlive them. An edit collects its splices first and touches a copy
 * of the text only once every change has been accepted.
 */
#include "preview/ConfigAttributes.h"

#include <algorithm>
#include <cstring>

namespace {
// Offsets count from the start of the whole document. In `<a b="x">` the attribute b has nameBegin
// 3, valueBegin 6 and valueEnd 7, so valueEnd is the closing quote itself.
struct TagAttribute {
    std::string_view name;
    size_t nameBegin = 0;
    size_t valueBegin = 0, valueEnd = 0;  // between the quotes
    char quote = '"';
};

struct Tag {
    std::string_view name;
    int line = 0;
    int parent = -1;  // index of the enclosing tag, -1 at the top level
    std::vector<TagAttribute> attributes;
    size_t afterAttributes = 0;  // just past the last attribute's closing quote (or the name)
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// "/" ends a name so that `<a/>` gives "a", and "=" so that an attribute's name stops before its
// value.
bool endsName(char c) { return isBlank(c) || c == '/' || c == '>' || c == '=' || c == '<'; }

// Every element's start tag in document order, or nothing when the text cannot be followed.
class TagScan {
public:
    explicit TagScan(std::string_view text) : text(text) {}

    // Meant for one call per TagScan: it goes on from pos and moves the collected tags out at the
    // end.
    std::optional<std::vector<Tag>> run() {
        // A stack of indices into tags, innermost last. Indices stay valid when the vector grows,
        // which pointers would not.
        std::vector<int> open;
        while (true) {
            const size_t at = text.find('<', pos);
            if (at == std::string_view::npos) break;
            advanceTo(at);
            // The longer openings must be tested before "<!". Taken for a declaration, a comment
            // would end at the first ">" inside it, and tags that are commented out would be
            // counted.
            if (starts("<!--")) {
                if (!skipPast("-->")) return std::nullopt;
            } else if (starts("<![CDATA[")) {
                if (!skipPast("]]>")) return std::nullopt;
            } else if (starts("<?")) {
                if (!skipPast("?>")) return std::nullopt;
            } else if (starts("<!")) {
                if (!skipDeclaration()) return std::nullopt;
            } else if (starts("</")) {
                advanceTo(pos + 2);
                const std::string_view name = readName();
                // An end tag must close the innermost open element. A stray or crossed one would
                // make the parent indices wrong, so the whole scan fails.
                if (open.empty() || tags[static_cast<size_t>(open.back())].name != name) return std::nullopt;
                open.pop_back();
                if (!skipPast(">")) return std::nullopt;
            } else {
                // Taken before the attributes are read, because they may spread over further
                // lines.
                const int line = currentLine;
                advanceTo(pos + 1);
                Tag tag;
                tag.name = readName();
                if (tag.name.empty()) return std::nullopt;
                tag.line = line;
                tag.parent = open.empty() ? -1 : open.back();
                // Stays here when the tag has no attributes, so that a first one is inserted right
                // after the name.
                tag.afterAttributes = pos;
                bool closed = false;
                while (true) {
                    skipBlanks();
                    // The text ended inside a tag. This also guards the read of text[pos] below.
                    if (pos >= text.size()) return std::nullopt;
                    if (starts("/>")) {
                        advanceTo(pos + 2);
                        closed = true;
                        break;
                    }
                    if (text[pos] == '>') {
                        advanceTo(pos + 1);
                        break;
                    }
                    TagAttribute attribute;
                    attribute.nameBegin = pos;
                    attribute.name = readName();
                    if (attribute.name.empty()) return std::nullopt;
                    skipBlanks();
                    if (pos >= text.size() || text[pos] != '=') return std::nullopt;
                    advanceTo(pos + 1);
                    skipBlanks();
                    if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\'')) return std::nullopt;
                    attribute.quote = text[pos];
                    attribute.valueBegin = pos + 1;
                    // Only the same quote ends the value, so a ">", a "/>" or the other kind of
                    // quote inside it is plain text.
                    const size_t end = text.find(attribute.quote, attribute.valueBegin);
                    if (end == std::string_view::npos) return std::nullopt;
                    attribute.valueEnd = end;
                    advanceTo(end + 1);
                    tag.afterAttributes = pos;
                    tag.attributes.push_back(attribute);
                }
                tags.push_back(std::move(tag));
                // A self-closing tag is not pushed and so cannot become a parent.
                if (!closed) open.push_back(static_cast<int>(tags.size()) - 1);
            }
        }
        // An element left open means that the text is cut off or badly nested.
        if (!open.empty()) return std::nullopt;
        return std::move(tags);
    }

private:
    bool starts(const char* prefix) const { return text.substr(pos).starts_with(prefix); }

    // Moves on to `to`, counting the lines passed.
    void advanceTo(size_t to) {
        // The target must not lie before pos, as the count below runs forward from pos.
        to = std::min(to, text.size());
        currentLine += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(pos),
                                                   text.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
        pos = to;
    }
    // On failure pos stays where it was.
    bool skipPast(const char* marker) {
        const size_t at = text.find(marker, pos);
        if (at == std::string_view::npos) return false;
        advanceTo(at + std::strlen(marker));
        return true;
    }
    // <!DOCTYPE ...> with an internal subset in brackets and quoted literals.
    bool skipDeclaration() {
        // In `<!DOCTYPE a [<!ENTITY b "x>y">]>` the ">" in quotes is jumped over, the next one is
        // ignored because brackets is 1, and the last one ends the declaration.
        int brackets = 0;
        for (size_t i = pos + 2; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"' || c == '\'') {
                const size_t end = text.find(c, i + 1);
                if (end == std::string_view::npos) return false;
                // The loop's own increment then steps past the closing quote.
                i = end;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                advanceTo(i + 1);
                return true;
            }
        }
        return false;
    }
    void skipBlanks() {
        size_t to = pos;
        while (to < text.size() && isBlank(text[to])) ++to;
        advanceTo(to);
    }
    std::string_view readName() {
        // Moves pos without advanceTo: a line break ends a name, so no line can go uncounted. The
        // result is empty when a delimiter or the end of the text stands at pos.
        const size_t from = pos;
        while (pos < text.size() && !endsName(text[pos])) ++pos;
        return text.substr(from, pos - from);
    }

    std::string_view text;
    size_t pos = 0;
    int currentLine = 1;
    std::vector<Tag> tags;
};

// The index-th tag named `name` whose parent is `parent`.
std::optional<size_t> childTag(const std::vector<Tag>& tags, int parent, std::string_view name, size_t index) {
    // Tags at another depth do not count, since the parent must match exactly. With matches at 2
    // and 5, index 1 drops to 0 at tag 2 and returns 5.
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].parent != parent || tags[i].name != name) continue;
        if (index == 0) return i;
        --index;
    }
    return std::nullopt;
}

std::optional<size_t> findTag(const std::vector<Tag>& tags, const ScriptElement& element) {
    const std::optional<size_t> scenes = childTag(tags, -1, "scenes", 0);
    if (!scenes) return std::nullopt;
    const std::optional<size_t> scene = childTag(tags, static_cast<int>(*scenes), "scene", element.scene);
    // Without an object the scene's tag is the answer; a missing scene gives nothing either way.
    if (!scene || !element.object) return scene;
    return childTag(tags, static_cast<int>(*scene), "object", *element.object);
}

const TagAttribute* attributeOf(const Tag& tag, std::string_view name) {
    // The first attribute of that name wins. The pointer lives only as long as the tag list.
    for (const TagAttribute& attribute : tag.attributes)
        if (attribute.name == name) return &attribute;
    return nullptr;
}

// Replaces the half-open range from..to of the original document; equal ends make an insertion.
struct Splice {
    size_t from, to;
    std::string with;
    size_t order;  // insertions at one place keep the order of the changes
};
}  // namespace

int elementLine(std::string_view document, const ScriptElement& element) {
    const auto tags = TagScan(document).run();
    if (!tags) return 0;
    const std::optional<size_t> tag = findTag(*tags, element);
    return tag ? (*tags)[*tag].line : 0;
}

std::optional<std::string> attributeText(std::string_view document, const ScriptElement& element,
                                         std::string_view attribute) {
    const auto tags = TagScan(document).run();
    if (!tags) return std::nullopt;
    const std::optional<size_t> tag = findTag(*tags, element);
    if (!tag) return std::nullopt;
    const TagAttribute* found = attributeOf((*tags)[*tag], attribute);
    if (!found) return std::nullopt;
    return std::string(document.substr(found->valueBegin, found->valueEnd - found->valueBegin));
}

// The text is filled in only at the very end, so a failure leaves it empty, though line and some
// of before may already be set.
AttributeEdit editAttributes(std::string_view document, const ScriptElement& element,
                             const std::vector<AttributeChange>& changes) {
    AttributeEdit edit;
    const auto tags = TagScan(document).run();
    if (!tags) {
        edit.error = "its tags could not be followed";
        return edit;
    }
    const std::optional<size_t> found = findTag(*tags, element);
    if (!found) {
        edit.error = element.object ? "the object's tag is not there" : "the scene's tag is not there";
        return edit;
    }
    const Tag& tag = (*tags)[*found];
    edit.line = tag.line;
    std::vector<Splice> splices;
    for (size_t i = 0; i < changes.size(); ++i) {
        const AttributeChange& change = changes[i];
        const TagAttribute* attribute = attributeOf(tag, change.attribute);
        // A new attribute is written in double quotes, so a single quote is allowed in its text
        // but not in that of an attribute quoted with single ones.
        const char quote = attribute ? attribute->quote : '"';
        if (change.text && change.text->find_first_of(std::string{quote, '<', '&'}) != std::string::npos) {
            edit.error = "the text for " + change.attribute + " cannot stand in quotes";
            return edit;
        }
        if (attribute) {
            // One entry is added per change, present or not, which keeps before[i] paired with
            // changes[i].
            edit.before.emplace_back(document.substr(attribute->valueBegin, attribute->valueEnd - attribute->valueBegin));
            if (change.text) {
                splices.push_back({attribute->valueBegin, attribute->valueEnd, *change.text, i});
            } else {
                // In `<a b="1" c="2">` removing b cuts from 2, the blank, up to 8, just past the
                // closing quote, and leaves `<a c="2">`.
                size_t from = attribute->nameBegin;
                while (from > 0 && isBlank(document[from - 1])) --from;
                splices.push_back({from, attribute->valueEnd + 1, std::string(), i});
            }
        } else {
            // Removing an attribute that is absent changes nothing and makes no splice.
            edit.before.emplace_back(std::nullopt);
            if (change.text)
                splices.push_back({tag.afterAttributes, tag.afterAttributes,
                                   " " + change.attribute + "=\"" + *change.text + "\"", i});
        }
    }
    // From the end backwards, so that earlier places stay where they are; insertions at one place in order.
    std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) {
        // Later changes go first at one place: with x then y added at 10, y is inserted first and
        // x then pushes it right, giving x before y. An insertion after the last attribute also
        // runs before that attribute's removal, whose range ends just where the insertion starts.
        return a.from != b.from ? a.from > b.from : a.order > b.order;
    });
    std::string text(document);
    for (const Splice& splice : splices) text.replace(splice.from, splice.to - splice.from, splice.with);
    edit.text = std::move(text);
    return edit;
}
