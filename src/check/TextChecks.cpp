#include <algorithm>
#include <string_view>

#include "check/Checks.h"
#include "type/Text.h"
#include "type/VectorFont.h"

namespace {
// The character that starts at text[i] as the font sees it: one byte, or the whole UTF-8 sequence of which that
// byte is the lead (the font keys glyphs by byte, so none of its bytes has a glyph).
size_t characterLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + length > text.size()) return 1;
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

// The characters of `text` that the font does not have, each once, in order of appearance.
std::vector<std::string> missingCharacters(const VectorFont& font, std::string_view text) {
    std::vector<std::string> missing;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = characterLength(text, i);
        bool known = VectorFont::isLineBreak(c);
        for (size_t k = 0; k < length && !known; ++k) known = font.glyph(static_cast<unsigned char>(text[i + k]));
        const std::string character(text.substr(i, length));
        if (!known && std::find(missing.begin(), missing.end(), character) == missing.end()) missing.push_back(character);
        i += length;
    }
    return missing;
}

void checkText(const CheckContext& context, const OutlineObject& object, const Text& text, FindingList& findings) {
    const AttributeRead* read = findRead(readsOf(context.show.reads, object.element.key), "text");
    if (read && !read->text) {
        findings.add(object.element.line(), describeObject(object) + " has no \"text\": it shows " + quotedText(text.text));
    }
    if (!context.show.fontFileRead) return;  // one finding for the font says it all
    const std::vector<std::string> missing = missingCharacters(context.font, text.text);
    if (missing.empty()) return;
    std::string list;
    for (const std::string& character : missing) list += (list.empty() ? "" : ", ") + quotedText(character);
    findings.add(object.element.line(), "the font does not have " + list + ": drawn as nothing");
}
}  // namespace

void checkTexts(const CheckContext& context, FindingList& findings) {
    if (!context.show.fontFileRead) {
        findings.add(0, "font file \"data/fonts/font.vec\" is missing or empty: every text draws as nothing");
    }
    for (const OutlineScene& scene : context.show.outline.scenes) {
        for (const OutlineObject& object : scene.objects) {
            if (const auto* text = dynamic_cast<const Text*>(object.object)) checkText(context, object, *text, findings);
        }
    }
}
