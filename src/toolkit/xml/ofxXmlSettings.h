// ofxXmlSettings: reads the program's XML settings documents (config.xml).
//
// A document may hold several top-level elements and no root. The reader stands at a level: the document's
// top level at first; pushTag enters the n-th element of a name at the current level, popTag leaves it.
// Attributes are read from the n-th element of a name at the current level, as text, integer or double,
// with a default returned when the element or the attribute is absent or the text does not begin with a number.
//   - A double is the longest decimal prefix: leading blanks, sign, digits, fraction, exponent ("2.5x" is 2.5).
//   - An integer is an optional sign and digits from the start ("2.5" is 2); values beyond the int range are
//     clamped to it.
// Failure: a missing or unreadable file, or one that is not well-formed, gives an empty document and the run
// goes on (a document that does not parse is reported at warning level). pushTag of a missing element logs
// "pushTag - <name> tag not found" at warning level, stays where it is and returns false.
// Tools that explain a document to its author (the script checker) can follow every read through a
// process-wide listener (ofxXmlSettings::setReadListener); nothing else changes while one is set.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
class XMLNode;
}  // namespace tinyxml2

// One read of a document, as a read listener sees it.
struct ofxXmlRead {
    enum class Kind { Enter, Text, Integer, Double };
    Kind kind;
    // The element read from (found), else the element searched in (0 at the top level): where a message that
    // follows the read belongs.
    int line;
    bool found;                   // whether the `which`-th element named `tag` exists
    std::string_view tag;
    int which;
    std::string_view attribute;   // empty for Enter (pushTag)
    const char* text;             // the attribute's text, or nullptr when the element or the attribute is absent
    std::string defaultValue;     // the default the caller passed, as text ("" for Enter)
};
using ofxXmlReadListener = std::function<void(const ofxXmlRead&)>;

class ofxXmlSettings {
public:
    ofxXmlSettings();
    ~ofxXmlSettings();
    ofxXmlSettings(const ofxXmlSettings&) = delete;
    ofxXmlSettings& operator=(const ofxXmlSettings&) = delete;

    // Opens the file `name`, taken by the data-folder rule. False (and an empty document) when it cannot be read
    // or parsed.
    bool loadFile(const std::string& name);
    // Parses `text` as the document. False (and an empty document) when it is not well-formed.
    bool loadFromString(const std::string& text, const std::string& label = "string");

    // Why the latest loadFile or loadFromString failed: the parser's message (or "could not be read") and the
    // source line it blames, such as the start of an element left open (0 when no line is to blame). Empty and 0
    // after a load that succeeded.
    const std::string& getErrorText() const { return errorText; }
    int getErrorLineNumber() const { return errorLine; }

    // Enters the `which`-th element named `tag` at the current level.
    bool pushTag(const std::string& tag, int which = 0);
    // Leaves the current element; returns the new depth (0 at the top level).
    int popTag();
    int getPushLevel() const { return static_cast<int>(levels.size()); }

    // How many elements named `tag` stand at the current level.
    int getNumTags(const std::string& tag) const;

    std::string getAttribute(const std::string& tag, const std::string& attribute, const std::string& defaultValue,
                             int which = 0) const;
    std::string getAttribute(const std::string& tag, const std::string& attribute, const char* defaultValue,
                             int which = 0) const {
        return getAttribute(tag, attribute, std::string(defaultValue), which);
    }
    int getAttribute(const std::string& tag, const std::string& attribute, int defaultValue, int which = 0) const;
    double getAttribute(const std::string& tag, const std::string& attribute, double defaultValue,
                        int which = 0) const;
    // Reads a number attribute in double precision with `value` as the default, and stores it as a 32-bit float:
    // the way every numeric setting and object attribute of the program is read.
    void readFloat(const std::string& tag, const std::string& attribute, float& value, int which = 0) const {
        value = static_cast<float>(getAttribute(tag, attribute, static_cast<double>(value), which));
    }

    // Whether the element has the attribute at all (for tools that explain defaults).
    bool hasAttribute(const std::string& tag, const std::string& attribute, int which = 0) const;
    // The source line of the `which`-th element named `tag` at the current level, or 0 when there is none.
    int getLineNumber(const std::string& tag, int which = 0) const;
    // The line of the element the reader stands in (0 at the top level).
    int getCurrentLineNumber() const;
    // The names of the attributes of the `which`-th element named `tag`, in document order.
    std::vector<std::string> getAttributeNames(const std::string& tag, int which = 0) const;

    // While `listener` is set (not nullptr), every pushTag and attribute read of every reader is reported to it,
    // after the read. Line and attribute-name look-ups are not reported. One listener for the process.
    static void setReadListener(const ofxXmlReadListener* listener);

private:
    const tinyxml2::XMLElement* findElement(const std::string& tag, int which) const;
    const tinyxml2::XMLNode* currentLevel() const;
    void reportRead(ofxXmlRead::Kind kind, const tinyxml2::XMLElement* element, const std::string& tag, int which,
                    const std::string& attribute, std::string defaultValue) const;

    std::unique_ptr<tinyxml2::XMLDocument> document;
    std::vector<const tinyxml2::XMLElement*> levels;
    std::string errorText;
    int errorLine = 0;

    // The element found last at each level: loaders walk the n-th elements in order, so the next one is one
    // sibling away and a section of many thousands of tags is read in linear time. One entry per level, so
    // reading inside the n-th element (a scene's objects) keeps the place among its siblings (the scenes).
    struct LookupCache {
        const tinyxml2::XMLNode* parent = nullptr;
        std::string tag;
        int which = -1;
        const tinyxml2::XMLElement* element = nullptr;
    };
    mutable std::vector<LookupCache> lastLookups;
};
