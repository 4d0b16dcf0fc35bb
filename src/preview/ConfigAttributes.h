// ConfigAttributes: config.xml as bytes, for edits that change one attribute's text and leave every other byte
// (comments, layout, the order and quoting of the other attributes) as the author wrote it. Pure logic.
//
// An element of the script is found as the production finds it: the first "scenes" tag at the top level, its
// index-th "scene" tag, and that scene's index-th "object" tag. The scan knows what may hide a "<" from it
// (comments, CDATA sections, processing instructions, a DOCTYPE, quoted attribute values); it expects a document
// that parses, and a text it cannot follow gives nothing, never a guess.
//
// An attribute that is set gets its new text between its own quotes; one that is absent is added after the tag's
// last attribute, as ` name="text"`; one that is removed goes with the blank before it, so that removing what was
// added gives the bytes back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A scene's tag (object empty) or one of its object tags, by their indices in document order (0-based).
struct ScriptElement {
    size_t scene = 0;
    std::optional<size_t> object;
    bool operator==(const ScriptElement&) const = default;
};

// One attribute's new text; none: the attribute goes.
struct AttributeChange {
    std::string attribute;
    std::optional<std::string> text;
    bool operator==(const AttributeChange&) const = default;
};

// What an edit found and made.
struct AttributeEdit {
    std::string text;                              // the whole document after the edit (empty on failure)
    int line = 0;                                  // the element's line (1-based), where its "<" stands
    std::vector<std::optional<std::string>> before;  // each attribute's text before the edit, by change; none: absent
    std::string error;                             // empty when the edit was made
};

// The line of `element`'s tag in `document` (0: not found).
int elementLine(std::string_view document, const ScriptElement& element);

// The raw text of `attribute` on `element` (between its quotes, entities left as written); none when the element
// or the attribute is absent.
std::optional<std::string> attributeText(std::string_view document, const ScriptElement& element,
                                         std::string_view attribute);

// `document` with `changes` made on `element`, all or none. New texts must not hold the attribute's quote, "<" or
// "&" (times never do).
AttributeEdit editAttributes(std::string_view document, const ScriptElement& element,
                             const std::vector<AttributeChange>& changes);
