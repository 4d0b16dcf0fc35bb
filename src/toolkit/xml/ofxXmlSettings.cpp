/*
 * Loads an XML document through tinyxml2 and answers indexed look-ups relative to a current
 * position in its tree. A load resets all state first; pushTag and popTag then move a stack of
 * entered elements, and its top is where look-ups search. Attribute reads and pushTag go through
 * findElement, which remembers the last hit at each depth, so even const reads change the reader.
 * Both that memory and the stack hold raw pointers into the document and must be emptied whenever
 * it is.
 */
#include "toolkit/xml/ofxXmlSettings.h"

#include <tinyxml2.h>

#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofNumberPrefix.h"
#include "toolkit/utils/ofNumberText.h"
#include "toolkit/xml/ofXmlNesting.h"

namespace {
// Only the pointer is kept, so the listener object must outlive its registration.
const ofxXmlReadListener* readListener = nullptr;

// A default as its reader passed it: numbers that are 32-bit floats widened to double print as the float.
std::string numberText(double value) {
    const float narrow = static_cast<float>(value);
    // 0.1f widened to double survives the round trip through float and takes the float overload;
    // the double 0.1 does not, and keeps its double form.
    return static_cast<double>(narrow) == value ? ofShortestText(narrow) : ofShortestText(value);
}
}  // namespace

void ofxXmlSettings::setReadListener(const ofxXmlReadListener* listener) { readListener = listener; }

// Callers must check readListener first, since it is dereferenced here. The record's tag and
// attribute view the caller's strings and its text points into the document, so a listener must
// copy whatever it keeps beyond the call.
void ofxXmlSettings::reportRead(ofxXmlRead::Kind kind, const tinyxml2::XMLElement* element, const std::string& tag,
                                int which, const std::string& attribute, std::string defaultValue) const {
    ofxXmlRead read{kind,
                    element ? element->GetLineNum() : getCurrentLineNumber(),
                    element != nullptr,
                    tag,
                    which,
                    attribute,
                    element && !attribute.empty() ? element->Attribute(attribute.c_str()) : nullptr,
                    std::move(defaultValue)};
    (*readListener)(read);
}

ofxXmlSettings::ofxXmlSettings() : document(std::make_unique<tinyxml2::XMLDocument>()) {}

ofxXmlSettings::~ofxXmlSettings() = default;

bool ofxXmlSettings::loadFile(const std::string& name) {
    std::string path = ofToDataPath(name);
    ofBuffer file;
    if (!file.load(path)) {
        document->Clear();
        levels.clear();
        lastLookups.clear();
        errorText = "could not be read";
        errorLine = 0;
        return false;
    }
    // The resolved path serves as the label, so a warning names the file actually opened.
    return loadFromString(file.getText(), path);
}

bool ofxXmlSettings::loadFromString(const std::string& text, const std::string& label) {
    // Clear destroys the nodes these pointers refer to, so they go first; the reader is then back
    // at the top level even if the parse fails.
    levels.clear();
    lastLookups.clear();
    document->Clear();
    errorText.clear();
    errorLine = 0;
    // Our own nesting limit comes first: tinyxml2's differs between its versions, and its recursive parse should
    // never be the one to stop hostile nesting.
    if (const int deepLine = ofXmlNestingTooDeep(text)) {
        errorText = "the elements are nested more than " + std::to_string(ofXmlMaxOpenElements) +
                    " deep, from line " + std::to_string(deepLine);
        errorLine = deepLine;
        ofLog(OF_LOG_WARNING, "ofxXmlSettings: could not read '%s': %s", label.c_str(), errorText.c_str());
        return false;
    }
    if (document->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        errorText = document->ErrorStr() ? document->ErrorStr() : "not well-formed";
        errorLine = document->ErrorLineNum();
        ofLog(OF_LOG_WARNING, "ofxXmlSettings: could not read '%s': %s", label.c_str(), errorText.c_str());
        // Clear also resets the parser's error state, so the message and line have to be copied
        // out before it.
        document->Clear();
        return false;
    }
    return true;
}

const tinyxml2::XMLNode* ofxXmlSettings::currentLevel() const {
    // The document is itself a node whose children are the top-level elements, so several of them
    // need no common root.
    if (levels.empty()) return document.get();
    return levels.back();
}

const tinyxml2::XMLElement* ofxXmlSettings::findElement(const std::string& tag, int which) const {
    if (which < 0) return nullptr;
    const tinyxml2::XMLNode* parent = currentLevel();
    // Depth 0 has a slot too: two entered elements need three slots. The resize comes before the
    // reference below is taken, as it may move the entries.
    if (lastLookups.size() <= levels.size()) lastLookups.resize(levels.size() + 1);
    LookupCache& last = lastLookups[levels.size()];
    const tinyxml2::XMLElement* element = nullptr;
    int index = 0;
    // A slot outlives popTag, so the parent must match before it is reused for another element at
    // the same depth. After a hit on index 4, asking for 5 takes one sibling step, while asking
    // for 3 restarts from the first child.
    if (last.parent == parent && last.element && last.which <= which && last.tag == tag) {
        element = last.element;
        index = last.which;
    } else {
        element = parent->FirstChildElement(tag.c_str());
    }
    for (; element && index < which; ++index) element = element->NextSiblingElement(tag.c_str());
    // A miss leaves the slot alone, so a failed look-up does not lose the place already reached.
    if (element) last = {parent, tag, which, element};
    return element;
}

bool ofxXmlSettings::pushTag(const std::string& tag, int which) {
    const tinyxml2::XMLElement* element = findElement(tag, which);
    // Reported before the level changes, so a missing tag carries the line of the element searched
    // in.
    if (readListener) reportRead(ofxXmlRead::Kind::Enter, element, tag, which, std::string(), std::string());
    if (!element) {
        ofLog(OF_LOG_WARNING, "pushTag - <%s> tag not found", tag.c_str());
        return false;
    }
    levels.push_back(element);
    return true;
}

int ofxXmlSettings::popTag() {
    // At the top level this does nothing and returns 0, so a surplus popTag is harmless.
    if (!levels.empty()) levels.pop_back();
    return static_cast<int>(levels.size());
}

// Walks the siblings afresh on each call, without the look-up cache; loops over many tags should
// store the count once.
int ofxXmlSettings::getNumTags(const std::string& tag) const {
    int count = 0;
    for (const tinyxml2::XMLElement* element = currentLevel()->FirstChildElement(tag.c_str()); element;
         element = element->NextSiblingElement(tag.c_str())) {
        ++count;
    }
    return count;
}

std::string ofxXmlSettings::getAttribute(const std::string& tag, const std::string& attribute,
                                         const std::string& defaultValue, int which) const {
    const tinyxml2::XMLElement* element = findElement(tag, which);
    const char* text = element ? element->Attribute(attribute.c_str()) : nullptr;
    if (readListener) reportRead(ofxXmlRead::Kind::Text, element, tag, which, attribute, defaultValue);
    // An attribute that is present but empty yields the empty string, not the default.
    return text ? std::string(text) : defaultValue;
}

int ofxXmlSettings::getAttribute(const std::string& tag, const std::string& attribute, int defaultValue,
                                 int which) const {
    const tinyxml2::XMLElement* element = findElement(tag, which);
    if (readListener) reportRead(ofxXmlRead::Kind::Integer, element, tag, which, attribute, std::to_string(defaultValue));
    // Parsing writes to a copy, so a failed parse still returns the caller's default unchanged.
    int value = defaultValue;
    if (element && ofParseIntPrefix(element->Attribute(attribute.c_str()), value)) return value;
    return defaultValue;
}

double ofxXmlSettings::getAttribute(const std::string& tag, const std::string& attribute, double defaultValue,
                                    int which) const {
    const tinyxml2::XMLElement* element = findElement(tag, which);
    if (readListener) reportRead(ofxXmlRead::Kind::Double, element, tag, which, attribute, numberText(defaultValue));
    double value = defaultValue;
    if (element && ofParseDoublePrefix(element->Attribute(attribute.c_str()), value)) return value;
    return defaultValue;
}

bool ofxXmlSettings::hasAttribute(const std::string& tag, const std::string& attribute, int which) const {
    const tinyxml2::XMLElement* element = findElement(tag, which);
    return element && element->Attribute(attribute.c_str());
}

int ofxXmlSettings::getLineNumber(const std::string& tag, int which) const {
    const tinyxml2::XMLElement* element = findElement(tag, which);
    return element ? element->GetLineNum() : 0;
}

int ofxXmlSettings::getCurrentLineNumber() const { return levels.empty() ? 0 : levels.back()->GetLineNum(); }

std::vector<std::string> ofxXmlSettings::getAttributeNames(const std::string& tag, int which) const {
    std::vector<std::string> names;
    const tinyxml2::XMLElement* element = findElement(tag, which);
    if (!element) return names;
    // Names are copied into strings, so the list stays valid after the document is replaced.
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) names.emplace_back(a->Name());
    return names;
}
