/*
 * Reports numbers in a show's script that are read differently from how they are written, and
 * lengths or sizes that leave nothing to animate. The first half goes over the recorded attribute
 * reads, parses each numeric text again and compares where the number ends with where the text
 * ends. The second half looks at the loaded Launch and ScalingImage objects, so it judges the
 * values in effect. Both add to the same FindingList.
 */
#include "check/Checks.h"
#include "map/Launch.h"
#include "map/ScalingImage.h"
#include "timeline/MusicTempo.h"
#include "toolkit/utils/ofNumberPrefix.h"
#include "toolkit/utils/ofNumberText.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {
// Compares plain characters, so a byte of UTF-8 text above 127 is simply not blank; std::isspace
// would need it cast to unsigned char first.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Empty text counts as blank: that is a number that ends where its text ends.
bool onlyBlanks(const char* text) {
    for (; *text; ++text) {
        if (!isBlank(*text)) return false;
    }
    return true;
}

// A number as the production stores it: a 32-bit float, in its shortest exact form.
std::string storedNumber(double value) {
    // The cast comes first so that the message shows the rounding too: 16777217 becomes the float
    // 16777216.
    return ofShortestText(static_cast<float>(value));
}

std::string notANumber(const AttributeRead& read) {
    return quotedText(read.attribute) + " value " + quotedText(*read.text) + " is not a number: the default " +
           read.defaultValue + " is used";
}

std::string restIgnored(const AttributeRead& read, const std::string& value) {
    return quotedText(read.attribute) + " value " + quotedText(*read.text) + " is read as " + value + ": the rest is ignored";
}

void checkNumberRead(int line, const AttributeRead& read, FindingList& findings) {
    const char* text = read.text->c_str();
    if (read.kind == ofxXmlRead::Kind::Double) {
        double value = 0;
        const char* end = nullptr;
        if (!ofParseDoublePrefix(text, value, end)) findings.add(line, notANumber(read));
        else if (!onlyBlanks(end)) findings.add(line, restIgnored(read, storedNumber(value)));
        return;
    }
    int value = 0;
    const char* end = nullptr;
    if (!ofParseIntPrefix(text, value, end)) {
        findings.add(line, notANumber(read));
        return;
    }
    // The text is parsed again as a double to see whether the integer read lost a fraction or
    // exponent. "2.5 s" gives 2 and 2.5, which is one finding; the check after it then has " s"
    // left to look at.
    double written = 0;
    const char* writtenEnd = nullptr;
    if (ofParseDoublePrefix(text, written, writtenEnd) && writtenEnd > end && written != value) {
        findings.add(line, quotedText(read.attribute) + " value " + quotedText(*read.text) +
                               " is read as the whole number " + std::to_string(value));
        // Without this step "2.5" would get a second finding, for the ".5" that the first one
        // already explains.
        end = writtenEnd;
    }
    if (!onlyBlanks(end)) findings.add(line, restIgnored(read, std::to_string(value)));
}

void checkNumberReads(const ReadRecord& reads, FindingList& findings) {
    for (const auto& [key, attributes] : reads) {
        for (const AttributeRead& read : attributes) {
            const bool numeric = read.kind == ofxXmlRead::Kind::Double || read.kind == ofxXmlRead::Kind::Integer;
            // A time in bars and beats that is read as a number is the music-time checks' to explain.
            if (numeric && read.text && isTimeAttribute(key, read.attribute) && looksLikeBarBeat(*read.text)) continue;
            if (numeric && read.text) checkNumberRead(key.line, read, findings);
        }
    }
}

// Durations that divide (0 or below leaves nothing to divide by), and flight sizes below 0.
void checkDurations(const ScriptOutline& outline, FindingList& findings) {
    for (const OutlineScene& scene : outline.scenes) {
        for (const OutlineObject& object : scene.objects) {
            // The cast of a null pointer gives null, so objects of unknown types drop out here.
            const auto* launch = dynamic_cast<const Launch*>(object.object);
            // The negated comparison reports NaN as well. A landTime of 3 with a startTime of 5
            // leaves a flightTime of -2, and adding the two gives back the 3 that was written.
            if (launch && !(launch->flightTime > 0)) {
                // A landing given as a moment sets the flight time; the author wrote that moment, not a length.
                const std::string what =
                    object.element.has("landTime")
                        ? "\"landTime\" " + storedNumber(launch->startTime + launch->flightTime) +
                              " is not after \"startTime\" " + storedNumber(launch->startTime)
                        : "\"flightTime\" " + storedNumber(launch->flightTime) + " is not above 0";
                findings.add(object.element.line(), what + ": the flight shows as arrived from its start");
            }
            if (launch && launch->size < 0) {
                findings.add(object.element.line(), "\"size\" " + storedNumber(launch->size) +
                                                        " is below 0: the flight lands as with size 0, without a flash "
                                                        "and without a disc");
            }
            if (const auto* image = dynamic_cast<const ScalingImage*>(object.object); image && !(image->scaleTime > 0)) {
                findings.add(object.element.line(), "\"scaleTime\" " + storedNumber(image->scaleTime) +
                                                        " is not above 0: the image shows at its end scale from its start");
            }
        }
    }
}
}  // namespace

void checkNumbers(const CheckContext& context, FindingList& findings) {
    checkNumberReads(context.show.reads, findings);
    checkDurations(context.show.outline, findings);
}
