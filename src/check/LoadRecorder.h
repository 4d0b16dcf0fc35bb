// LoadRecorder: watches the production's loaders at work. While it lives, every attribute that any XML reader
// reads is recorded under the element it came from, and every log line is captured and tied to the line of the
// tag that was being read when it was logged.
//
// Loaders read a tag's attributes before they report on it, so a logged line belongs to the element of the read
// just before it (for a missing element, to the element that was searched in; 0 at the top level). Reading
// something that is not a tag (the font file, the music) is marked with atLine. Only lines at warning level and
// above are kept, without the "OF: <LEVEL>: " prefix; the "Loading settings.." banner is not about content and is
// dropped. The log threshold is the production's (everything) while recording and restored afterwards.
#pragma once

#include <tuple>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "check/Finding.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/xml/ofxXmlSettings.h"

// Where an element stands: its source line, its tag name and its index among the same-named elements at its level.
struct ElementKey {
    int line = 0;
    std::string tag;
    int which = 0;
    bool operator==(const ElementKey&) const = default;
    bool operator<(const ElementKey& other) const {
        return std::tie(line, tag, which) < std::tie(other.line, other.tag, other.which);
    }
};

// One attribute as a loader asked for it.
struct AttributeRead {
    std::string attribute;
    ofxXmlRead::Kind kind;
    std::optional<std::string> text;  // the attribute's text; none when absent
    std::string defaultValue;         // what the loader falls back on, as text
    bool operator==(const AttributeRead&) const = default;
};

// Every element that a loader read from, with each attribute it asked for once, in the order of asking.
using ReadRecord = std::map<ElementKey, std::vector<AttributeRead>>;

class LoadRecorder {
public:
    LoadRecorder();
    ~LoadRecorder();
    LoadRecorder(const LoadRecorder&) = delete;
    LoadRecorder& operator=(const LoadRecorder&) = delete;

    // Lines logged from now on belong to `line` (until the next XML read).
    void atLine(int line);
    // Ties the lines captured so far to their tag and stops recording; called by the destructor if not before.
    void finish();

    const ReadRecord& reads() const { return record; }
    // The kept log lines, each with the line of its tag, in the order logged.
    const std::vector<Finding>& warnings() const { return logged; }

private:
    void onRead(const ofxXmlRead& read);
    void flush();

    ofxXmlReadListener listener;
    std::vector<std::string> captured;
    ofLogLevel previousThreshold;
    int currentLine = 0;
    bool recording = true;
    ReadRecord record;
    std::vector<Finding> logged;
};

// Adds the reads of `more` that `into` does not hold yet.
void mergeReads(ReadRecord& into, const ReadRecord& more);
