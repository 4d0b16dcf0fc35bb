// ofXmlNestingTooDeep: the nesting limit of the program's XML documents, checked on the text before any parser
// sees it.
//
// The limit is the program's own, the same whichever XML library version the build links (tinyxml2 9 stops at 98
// open elements, tinyxml2 11 at 498), so the same documents are read, and refused with the same message, on every
// platform. It is counted in open elements: an element between its start tag and its end tag is open, an empty
// element ("<b/>") never is, so an empty element may stand inside the innermost open one.
//
// The scan is linear and keeps no stack, whatever the depth. It reads only what it needs to count: start and end
// tags (with quoted attribute values, which may hold ">"), comments, CDATA sections, declarations and "<!" blocks,
// which may hold "<" that opens nothing. A document that is not well-formed is left to the parser to report.
#pragma once

#include <string_view>

inline constexpr int ofXmlMaxOpenElements = 98;

// The source line (1 for the first; lines end at LF) of the start tag that opens element number
// ofXmlMaxOpenElements + 1 at once, or 0 when the document never holds that many open.
int ofXmlNestingTooDeep(std::string_view text);
