/*
 * Checks the names a script uses: keywords, markers, images and the attributes themselves. The
 * outline tells which elements stand in the script, and the recorded reads tell what the loaders
 * asked of each; most checks look up an element's reads by its key and compare them with the names
 * that are known. A name that matches nothing is reported with its consequence and, where one is
 * close enough, a suggestion. checkNames runs four passes that share only the context and the
 * findings list.
 */
#include <iterator>
#include <map>
#include <set>

#include "check/Checks.h"
#include "check/Suggestion.h"
#include "map/ImageLibrary.h"
#include "map/Launch.h"
#include "map/MarkerSet.h"
#include "map/VesmarLogo.h"
#include "timeline/CameraGlide.h"
#include "type/ColourTable.h"
#include "type/TextWriting.h"

namespace {
constexpr const char* logoImage = "logoElement";  // the drawing every logo object draws

// The views point into the names of the colour table and copy nothing. They end up in the static
// table of keywordAttributes(), so the names they point at must live as long as the program uses
// it.
std::vector<std::string_view> colourNames() {
    std::vector<std::string_view> names;
    for (const ColourEntry& entry : ColourTable::entries) names.emplace_back(entry.name);
    return names;
}

std::vector<std::string_view> styleNames() {
    std::vector<std::string_view> names;
    for (const LaunchStyle& style : launchStyles) names.emplace_back(style.name);
    return names;
}

// The comparison is exact, case included: "Red" does not match a keyword "red" and is reported.
bool isOneOf(const std::string& text, const std::vector<std::string_view>& keywords) {
    for (std::string_view keyword : keywords) {
        if (text == keyword) return true;
    }
    return false;
}

// The texts are fragments of one message, so their wording must fit together: attribute, quoted
// text, "is not", `what`, a colon, `consequence`. For a colour that reads: colour "xyz" is not a
// colour name: drawn red. `all` follows only when no similar keyword is found.
struct KeywordAttribute {
    const char* attribute;
    std::vector<std::string_view> keywords;
    const char* what;         // "a colour name"
    const char* consequence;  // what the production does instead
    const char* all;          // how the list of every keyword is introduced
};

// Built on the first call and kept from then on. checkKeywords goes through every row, so a new
// row is all that another keyword attribute needs; its consequence must state what the production
// really falls back on.
const std::vector<KeywordAttribute>& keywordAttributes() {
    static const std::vector<KeywordAttribute> table = {
        {"colour", colourNames(), "a colour name", "drawn red", "the colours are"},
        {"writer", writerKeywords(), "a writer", "the text is shown at once", "the writers are"},
        {"align", alignmentKeywords(), "an alignment", "the text is aligned top left", "the alignments are"},
        {"style", styleNames(), "a launch style", "drawn as \"normal\"", "the styles are"},
        {"easing", easingNames(), "an easing", "the glide eases \"smooth\"", "the easings are"},
    };
    return table;
}

// The keyword meant, when the text is a slip away from one; otherwise every keyword, since a far guess misleads.
std::string keywordAdvice(std::string message, const std::string& text, const KeywordAttribute& keyword) {
    // An empty result means that no keyword is close enough to suggest.
    const std::string meant = similarName(text, keyword.keywords);
    if (!meant.empty()) return withSuggestion(std::move(message), meant);
    return message + "; " + keyword.all + " " + quotedList(keyword.keywords);
}

// `consequence` completes the message after "is not defined: ", so it has to describe what happens
// when the named marker does not exist.
struct MarkerAttribute {
    const char* attribute;
    const char* consequence;
};

constexpr MarkerAttribute markerAttributes[] = {
    {"baseMarker", "the image is placed at the stage origin"},
    {"startMarker", "the flight starts at the stage origin"},
    {"endMarker", "the flight ends at the stage origin"},
};

template <typename Map>
std::vector<std::string_view> namesOf(const Map& byName) {
    std::vector<std::string_view> names;
    for (const auto& entry : byName) names.emplace_back(entry.first);
    return names;
}

// The checks of a single object, with what they share. Whether a name exists is decided by the
// marker set and image library in `context`; the two name lists only supply suggestions. It holds
// references, and its lists are views into the outline's strings, so it must not outlive the
// context or the findings list.
struct ObjectNames {
    const CheckContext& context;
    std::vector<std::string_view> markerNames;
    std::vector<std::string_view> imageNames;
    FindingList& findings;

    // No recorded read means that the object's loader never asks for the attribute, and no text
    // means that it was left out and the default holds; neither is a mistake in a keyword. An
    // empty text was written by the author, so it is compared like any other.
    void checkKeywords(const OutlineObject& object, const std::vector<AttributeRead>& reads) {
        for (const KeywordAttribute& keyword : keywordAttributes()) {
            const AttributeRead* read = findRead(reads, keyword.attribute);
            if (!read || !read->text || isOneOf(*read->text, keyword.keywords)) continue;
            findings.add(object.element.line(),
                         keywordAdvice(std::string(keyword.attribute) + " " + quotedText(*read->text) + " is not " +
                                           keyword.what + ": " + keyword.consequence,
                                       *read->text, keyword));
        }
    }

    void checkMarkers(const OutlineObject& object, const std::vector<AttributeRead>& reads) {
        for (const MarkerAttribute& marker : markerAttributes) {
            const AttributeRead* read = findRead(reads, marker.attribute);
            // An absent or empty name is passed over, because there is no name to look up; for
            // flights that failed to load, checkFlightMarkers deals with it.
            if (!read || !read->text || read->text->empty() || context.markers.contains(*read->text)) continue;
            findings.add(object.element.line(),
                         withSuggestion("marker " + quotedText(*read->text) + " is not defined: " + marker.consequence,
                                        similarName(*read->text, markerNames)));
        }
    }

    // A flight without one of its marker names fails to load, and with it the scene and the rest of the script.
    void checkFlightMarkers(const OutlineObject& object, const std::vector<AttributeRead>& reads) {
        // Limited to flights that failed to load, since the error says that the rest of the script
        // is lost, which would be untrue of an object that did load.
        if (object.loaded || !dynamic_cast<const Launch*>(object.object)) return;
        for (const char* attribute : {"startMarker", "endMarker"}) {
            const AttributeRead* read = findRead(reads, attribute);
            if (read && read->text && !read->text->empty()) continue;
            findings.error(object.element.line(), describeObject(object) + " has no \"" + attribute +
                                                    "\": the production stops loading the script here and drops "
                                                    "this scene and every scene after it");
        }
    }

    // Tells two cases apart: the loader asked for an image and the tag has none, or the tag names
    // one that the library does not hold. Objects whose loader never asks for an image are left
    // alone.
    void checkImage(const OutlineObject& object, const std::vector<AttributeRead>& reads) {
        const AttributeRead* read = findRead(reads, "image");
        if (!read) return;
        if (!read->text) {
            findings.add(object.element.line(), describeObject(object) + " names no \"image\": it draws nothing");
        } else if (!context.images.find(*read->text)) {
            findings.add(object.element.line(),
                         withSuggestion("image " + quotedText(*read->text) + " is not defined: the object draws nothing",
                                        similarName(*read->text, imageNames)));
        }
    }

    void checkLogo(const OutlineObject& object) {
        // The logo's image is a fixed name and not taken from an attribute, so checkImage cannot
        // find it missing. The message spells that name out and must change together with
        // logoImage.
        if (!dynamic_cast<const VesmarLogo*>(object.object) || context.images.find(logoImage)) return;
        findings.add(object.element.line(), "the logo draws the image \"logoElement\", which is not defined: the "
                                            "logo shows nothing");
    }
};

// Collects the candidate names once, then runs the checks on each object. Markers without a name
// and images without a name or file are left out, so that no suggestion points to a tag that
// defines nothing.
void checkObjects(const CheckContext& context, FindingList& findings) {
    std::vector<std::string_view> markerNames;
    for (const OutlineMarker& marker : context.show.outline.markers) {
        if (!marker.name.empty()) markerNames.emplace_back(marker.name);
    }
    std::vector<std::string_view> imageNames;
    for (const OutlineImage& image : context.show.outline.images) {
        if (!image.name.empty() && !image.filename.empty()) imageNames.emplace_back(image.name);
    }
    // Initialised by position, so the values must follow the order of the members; the two name
    // lists have the same type, and swapping them would still compile.
    ObjectNames names{context, markerNames, imageNames, findings};
    for (const OutlineScene& scene : context.show.outline.scenes) {
        for (const OutlineObject& object : scene.objects) {
            // A null object stands for an unknown type, which has no loader and so nothing to
            // compare.
            if (!object.object) continue;
            const std::vector<AttributeRead>& reads = readsOf(context.show.reads, object.element.key);
            names.checkKeywords(object, reads);
            names.checkMarkers(object, reads);
            names.checkFlightMarkers(object, reads);
            names.checkImage(object, reads);
            names.checkLogo(object);
        }
    }
}

// The library names that some object draws.
std::set<std::string> usedImages(const CheckContext& context) {
    std::set<std::string> used;
    for (const OutlineScene& scene : context.show.outline.scenes) {
        for (const OutlineObject& object : scene.objects) {
            // A logo uses its image without naming it; without this line that image would be
            // reported as never used.
            if (dynamic_cast<const VesmarLogo*>(object.object)) used.insert(logoImage);
            const AttributeRead* read = findRead(readsOf(context.show.reads, object.element.key), "image");
            // When the attribute is absent the loader falls back on its default, so an image of
            // that name counts as used.
            if (read) used.insert(read->text ? *read->text : read->defaultValue);
        }
    }
    return used;
}

// The line of the first object of an unknown type that names `image`, or 0.
int ignoredObjectNaming(const CheckContext& context, const std::string& image) {
    // The name comes from the outline and not from the reads, because an object of an unknown type
    // is not loaded.
    for (const OutlineScene& scene : context.show.outline.scenes) {
        for (const OutlineObject& object : scene.objects) {
            if (!object.object && object.image == image) return object.element.line();
        }
    }
    return 0;
}

void checkImageSection(const CheckContext& context, FindingList& findings) {
    const std::set<std::string> used = usedImages(context);
    std::map<std::string, int> firstLine;
    for (const OutlineImage& image : context.show.outline.images) {
        if (image.name.empty() || image.filename.empty()) continue;  // the production reports these itself
        const int line = image.element.line();
        auto [first, isFirst] = firstLine.emplace(image.name, line);
        if (!isFirst) {
            findings.add(line, "image " + quotedText(image.name) + " is defined again (first at line " +
                                   std::to_string(first->second) +
                                   "): this tag's position and scale replace the earlier ones, and the drawings of "
                                   "both files are drawn together");
        }
        // Tested at the first definition only, so an unused image gets one finding however often
        // it is defined.
        if (isFirst && !used.count(image.name)) {
            // Named by an object the production skips: told at that object, after the reason it is skipped.
            if (const int ignoredLine = ignoredObjectNaming(context, image.name)) {
                findings.add(ignoredLine, "image " + quotedText(image.name) + " (line " + std::to_string(line) +
                                              ") is named only by this ignored object: it is never used");
            } else {
                findings.add(line, "image " + quotedText(image.name) + " is defined but never used");
            }
        }
    }
}

void checkMarkerSection(const CheckContext& context, FindingList& findings) {
    for (const OutlineMarker& marker : context.show.outline.markers) {
        if (marker.name.empty()) findings.add(marker.element.line(), "marker without a \"name\" is ignored");
    }
}

// Attributes that the loader of a tag never asks for are ignored, whatever they say.
void checkUnreadAttributes(const CheckContext& context, const OutlineElement& element, FindingList& findings) {
    // The reads include attributes that the loader asked for and did not find. That is what makes
    // a suggestion possible: the right name of a misspelt attribute is among them although the tag
    // does not have it.
    const std::vector<AttributeRead>& reads = readsOf(context.show.reads, element.key);
    std::vector<std::string_view> readNames;
    for (const AttributeRead& read : reads) readNames.emplace_back(read.attribute);
    for (const std::string& attribute : element.attributes) {
        if (findRead(reads, attribute)) continue;
        findings.add(element.line(), withSuggestion("attribute " + quotedText(attribute) + " of <" + element.key.tag +
                                                        "> is not read: it is ignored",
                                                    similarName(attribute, readNames)));
    }
}

// Leaves out tags whose loader stops before asking for everything. Their remaining attributes were
// never asked for, so each would be reported as ignored although its name is right.
void checkAttributes(const CheckContext& context, FindingList& findings) {
    const ScriptOutline& outline = context.show.outline;
    for (const OutlineImage& image : outline.images) {
        // A tag without a name or a file is skipped (and reported by the production) before the rest is read.
        if (!image.name.empty() && !image.filename.empty()) checkUnreadAttributes(context, image.element, findings);
    }
    // Repeats the loader's rule that the first marker of a name wins: of two markers with the same
    // name, only the first has its attributes checked. The empty name is tested first and never
    // enters the set.
    std::set<std::string> markerNames;
    for (const OutlineMarker& marker : outline.markers) {
        // A marker without a name, or with a name taken already, is skipped before its position is read.
        if (!marker.name.empty() && markerNames.insert(marker.name).second) {
            checkUnreadAttributes(context, marker.element, findings);
        }
    }
    for (const OutlineScene& scene : outline.scenes) {
        checkUnreadAttributes(context, scene.element, findings);
        for (const OutlineObject& object : scene.objects) {
            // Unknown types are reported by the production; their attributes mean nothing either way.
            if (object.object) checkUnreadAttributes(context, object.element, findings);
        }
    }
    for (const OutlineElement& settings : outline.settings) checkUnreadAttributes(context, settings, findings);
}
}  // namespace

// The order of the calls shows in the report: findings of equal severity on the same line keep it,
// so an image's "never used" comes before a note on its unread attributes.
void checkNames(const CheckContext& context, FindingList& findings) {
    checkObjects(context, findings);
    checkImageSection(context, findings);
    checkMarkerSection(context, findings);
    checkAttributes(context, findings);
}
