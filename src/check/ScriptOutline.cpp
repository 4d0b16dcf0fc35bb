/*
 * Turns the script document into a ScriptOutline by parsing the same text twice. readScriptOutline
 * loads the text, turns it away when it is nested too deeply or does not parse, and lets
 * findStrays walk the tinyxml2 tree for elements that nothing reads. An ofxXmlSettings reader then
 * parses the text again, and the read functions step through its levels to collect images,
 * markers, scenes and settings with their lines. They share the reader's current level, so each
 * must leave it where it found it. On failure the outline is returned early, with readable false
 * and the reason in errorText.
 */
#include "check/ScriptOutline.h"

#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/xml/ofXmlNesting.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {
// The index counts the tags of that name at the reader's current level, so the reader must already
// stand in the parent element.
OutlineElement elementAt(const ofxXmlSettings& reader, const std::string& tag, int which) {
    return {{reader.getLineNumber(tag, which), tag, which}, reader.getAttributeNames(tag, which)};
}

// Enters the first `tag` at the reader's level when there is one, without the reader's notice for a missing tag.
bool enterIfPresent(ofxXmlSettings& reader, const std::string& tag, int& line) {
    if (reader.getNumTags(tag) == 0) return false;
    // The line has to be looked up before pushTag moves the reader inside the tag. When the tag is
    // absent, the outline's line keeps its 0.
    line = reader.getLineNumber(tag);
    return reader.pushTag(tag);
}

// The default goes to double and back, which is exact for a float, so a missing attribute returns
// it unchanged.
float seconds(const ofxXmlSettings& reader, const char* attribute, float defaultValue, int which) {
    return static_cast<float>(reader.getAttribute("scene", attribute, static_cast<double>(defaultValue), which));
}

void readImages(ofxXmlSettings& reader, ScriptOutline& outline) {
    if (!enterIfPresent(reader, "images", outline.imagesLine)) return;
    for (int i = 0, n = reader.getNumTags("image"); i < n; ++i) {
        outline.images.push_back({elementAt(reader, "image", i), reader.getAttribute("image", "name", std::string(), i),
                                  reader.getAttribute("image", "filename", std::string(), i)});
    }
    // Without this step back, readMarkers would look for "markers" inside "images" and find none.
    reader.popTag();
}

void readMarkers(ofxXmlSettings& reader, ScriptOutline& outline) {
    if (!enterIfPresent(reader, "markers", outline.markersLine)) return;
    for (int i = 0, n = reader.getNumTags("marker"); i < n; ++i) {
        outline.markers.push_back({elementAt(reader, "marker", i), reader.getAttribute("marker", "name", std::string(), i)});
    }
    reader.popTag();
}

void readScenes(ofxXmlSettings& reader, ScriptOutline& outline) {
    if (!enterIfPresent(reader, "scenes", outline.scenesLine)) return;
    for (int i = 0, n = reader.getNumTags("scene"); i < n; ++i) {
        OutlineScene scene;
        scene.element = elementAt(reader, "scene", i);
        scene.name = reader.getAttribute("scene", "name", std::string("not set"), i);
        scene.startTime = seconds(reader, "startTime", scene.startTime, i);
        scene.length = seconds(reader, "length", scene.length, i);
        // Falls back to the length just read, not to 999, so this must stay after the line above:
        // a scene with length 12 and no actionLength gets 12 for both.
        scene.actionLength = seconds(reader, "actionLength", scene.length, i);
        reader.pushTag("scene", i);
        for (int j = 0, m = reader.getNumTags("object"); j < m; ++j) {
            // The object pointer and the loaded flag keep their defaults here; this pass takes the
            // text of the attributes and loads no object.
            OutlineObject object;
            object.element = elementAt(reader, "object", j);
            object.type = reader.getAttribute("object", "type", std::string("none"), j);
            object.image = reader.getAttribute("object", "image", std::string(), j);
            scene.objects.push_back(std::move(object));
        }
        reader.popTag();
        outline.scenes.push_back(std::move(scene));
    }
    reader.popTag();
}

void readSettings(ofxXmlSettings& reader, ScriptOutline& outline) {
    if (!enterIfPresent(reader, "appSettings", outline.appSettingsLine)) return;
    // The settings are added in the fixed order misc, shaderCombineSettings, music, whatever their
    // order in the document, and index 0 takes the first of each.
    if (reader.getNumTags("misc") > 0) {
        outline.miscLine = reader.getLineNumber("misc");
        outline.settings.push_back(elementAt(reader, "misc", 0));
    }
    if (reader.getNumTags("shaderCombineSettings") > 0) {
        outline.settings.push_back(elementAt(reader, "shaderCombineSettings", 0));
    }
    if (reader.getNumTags("music") > 0) {
        outline.musicTempoLine = reader.getLineNumber("music");
        outline.settings.push_back(elementAt(reader, "music", 0));
    }
    reader.popTag();
}

// The element name tinyxml2 puts at the end of its error text ("... XMLElement name=scene"), or "".
std::string elementNameOfError(const tinyxml2::XMLDocument& document) {
    const std::string text = document.ErrorStr() ? document.ErrorStr() : "";
    // The search runs from the end because the name closes the text: "XMLElement name=scene" gives
    // "scene", the 5 being the length of "name=".
    const size_t at = text.rfind("name=");
    return at == std::string::npos ? std::string() : text.substr(at + 5);
}

const char* const tooDeepInWords = "the tags are nested deeper here than the reader follows";

// Why tinyxml2 stopped, in words, about the line it names.
std::string parseErrorInWords(const tinyxml2::XMLDocument& document) {
    const std::string name = elementNameOfError(document);
    const std::string tag = name.empty() ? std::string("a tag") : "<" + name + ">";
    switch (document.ErrorID()) {
    case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT:
        return tag + " opened here is not closed: its closing tag is missing, misspelt or in the wrong place";
    case tinyxml2::XML_ERROR_PARSING_ELEMENT:
        return tag + " here is not written correctly (a missing \">\" or \"/>\", or a name that cannot be a tag's)";
    case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE:
        return "an attribute of " + tag + " here is not written correctly: each is name=\"value\", the value in quotes";
    case tinyxml2::XML_ERROR_PARSING_TEXT:
        return "the text here cannot be read (a \"<\" or \"&\" that begins no tag or entity)";
    case tinyxml2::XML_ERROR_PARSING_CDATA:
        return "a <![CDATA[ section that begins here is not closed with ]]>";
    case tinyxml2::XML_ERROR_PARSING_COMMENT:
        return "a comment that begins here is not closed with -->";
    case tinyxml2::XML_ERROR_PARSING_DECLARATION:
        return "a <? declaration that begins here is not closed with ?>";
    case tinyxml2::XML_ERROR_PARSING_UNKNOWN:
        return "a <! construct that begins here is not closed with >";
    case tinyxml2::XML_ERROR_EMPTY_DOCUMENT:
        return "the file holds no tag at all";
    case tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED:
        return tooDeepInWords;
    case tinyxml2::XML_ERROR_PARSING:
        return tag + " opened here is not closed before the file ends";
    default:
        return "the document cannot be read from here on";
    }
}

// What the production reads inside each element, and whether it reads only the first of a name.
struct ReadChild {
    const char* name;
    // When true, a second element of this name under the same parent is a stray; when false,
    // repeated ones are all read.
    bool onlyFirst;
};

// Keep this table in step with the read functions above: a tag they read but that is missing here
// would be listed as a stray. The name alone is enough as a key because findStrays goes down only
// through elements the table knows, starting at "" for the document. A name without an entry, such
// as "image", gets the empty list, so whatever stands inside it is a stray.
const std::vector<ReadChild>& readChildren(const std::string& parent) {
    static const std::map<std::string, std::vector<ReadChild>> children = {
        {"", {{"images", true}, {"markers", true}, {"scenes", true}, {"appSettings", true}}},
        {"images", {{"image", false}}},
        {"markers", {{"marker", false}}},
        {"scenes", {{"scene", false}}},
        {"scene", {{"object", false}}},
        {"appSettings", {{"misc", true}, {"shaderCombineSettings", true}, {"music", true}}},
    };
    static const std::vector<ReadChild> none;
    auto found = children.find(parent);
    return found == children.end() ? none : found->second;
}

// Looks below the element, not at the element itself. It calls itself once per level of tags, so
// it relies on readScriptOutline having turned away documents that are nested too deeply.
bool holdsScene(const tinyxml2::XMLElement& element) {
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        // The string_view makes this a comparison of text; two bare pointers would be compared by
        // address.
        if (std::string_view(child->Name()) == "scene" || holdsScene(*child)) return true;
    }
    return false;
}

// Lists the elements inside `parent` (named `parentName`) that the production never reads, and walks on into
// those it reads. Iterative over the depth, which a hostile document may push to the parser's limit.
void findStrays(const tinyxml2::XMLNode& document, ScriptOutline& outline) {
    struct Level {
        const tinyxml2::XMLNode* node;
        std::string name;
    };
    std::vector<Level> pending = {{&document, ""}};
    while (!pending.empty()) {
        // This must be a copy, because pop_back destroys the entry while its name is still needed
        // below.
        const Level level = pending.back();
        pending.pop_back();
        const std::vector<ReadChild>& read = readChildren(level.name);
        std::vector<std::string> expected;
        for (const ReadChild& child : read) expected.emplace_back(child.name);
        std::map<std::string, int> firstLines;
        std::vector<Level> inside;
        for (const tinyxml2::XMLElement* child = level.node->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            const std::string name = child->Name();
            const auto known = std::find_if(read.begin(), read.end(), [&](const ReadChild& c) { return name == c.name; });
            StrayElement stray{child->GetLineNum(), name, level.name, expected, 0, false};
            if (known != read.end()) {
                auto [first, isFirst] = firstLines.emplace(name, child->GetLineNum());
                if (isFirst || !known->onlyFirst) {
                    inside.push_back({child, name});
                    continue;
                }
                stray.firstLine = first->second;
            }
            // Inside "scenes" an unread element counts even when it holds no scene, as it may be a
            // misspelt one such as "scne".
            stray.holdsScenes = level.name == "scenes" || name == "scenes" || holdsScene(*child);
            outline.strays.push_back(std::move(stray));
        }
        // Children in document order: the stack takes them last first.
        pending.insert(pending.end(), inside.rbegin(), inside.rend());
    }
    std::stable_sort(outline.strays.begin(), outline.strays.end(),
                     [](const StrayElement& a, const StrayElement& b) { return a.line < b.line; });
}

// The document's text as the production would read it, or the reason it would not.
bool readDocumentText(const std::string& path, std::string& text, ScriptOutline& outline) {
    ofBuffer file;
    if (file.load(path)) {
        text = file.getText();
        return true;
    }
    outline.readable = false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The error must be tested first: on failure file_size returns the largest value of its type,
    // and a missing file would be called too large. The shift by 20 turns bytes into MiB.
    outline.errorText = !error && size > ofBufferMaxFileSize
                            ? "the file is larger than " + std::to_string(ofBufferMaxFileSize >> 20) + " MiB"
                            : "the file cannot be read";
    return false;
}
}  // namespace

// Tells whether the attribute is written at all, whatever its value; the name must match exactly,
// upper and lower case included.
bool OutlineElement::has(const std::string& attribute) const {
    return std::find(attributes.begin(), attributes.end(), attribute) != attributes.end();
}

ScriptOutline readScriptOutline(const std::string& fileName) {
    ScriptOutline outline;
    // The notices about a document that cannot be read are the production's to give, not the outline's.
    const ofLogLevel threshold = ofGetLogLevel();
    ofSetLogLevel(OF_LOG_SILENT);
    std::string text;
    const bool haveText = readDocumentText(ofToDataPath(fileName), text, outline);
    // The level is put back before the first return, so a file that cannot be loaded does not
    // leave logging silent for the rest of the process.
    ofSetLogLevel(threshold);
    if (!haveText) return outline;

    // The reader's own nesting limit, before the parser's, as the production applies it.
    if (const int deepLine = ofXmlNestingTooDeep(text)) {
        outline.readable = false;
        outline.errorLine = deepLine;
        outline.errorText = tooDeepInWords;
        return outline;
    }
    // This tree supplies the error line and the strays. findStrays copies names and lines out of
    // it, so the outline stays valid after the document is gone.
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        outline.readable = false;
        outline.errorLine = document.ErrorLineNum();
        outline.errorText = parseErrorInWords(document);
        return outline;
    }
    findStrays(document, outline);

    ofSetLogLevel(OF_LOG_SILENT);
    ofxXmlSettings reader;
    reader.loadFromString(text);
    // Logging is back on before the read functions run, which is why enterIfPresent counts a tag
    // before it tries to enter it.
    ofSetLogLevel(threshold);
    readImages(reader, outline);
    readMarkers(reader, outline);
    readScenes(reader, outline);
    readSettings(reader, outline);
    return outline;
}
