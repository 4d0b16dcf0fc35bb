/*
 * Turns the log lines and XML reads of a load into findings and a record of attributes. Log lines
 * gather in captured until flush ties them to currentLine, and atLine flushes before it moves that
 * line, so text logged after a read stays with that read. onRead goes through atLine for each read
 * it is told of, then files the attribute under its element. finish flushes once more, then
 * detaches the hooks and restores the threshold.
 */
#include "check/LoadRecorder.h"

#include <algorithm>

namespace {
// The message of a captured line "OF: <LEVEL>: <message>" when its level is warning or above.
std::optional<std::string> contentMessage(const std::string& line) {
    for (ofLogLevel level : {OF_LOG_WARNING, OF_LOG_ERROR, OF_LOG_FATAL_ERROR}) {
        const std::string prefix = ofFormatLogLine(level, "");
        if (line.compare(0, prefix.size(), prefix) == 0) return line.substr(prefix.size());
    }
    return std::nullopt;
}

// The production announces the configuration at warning level; that line says nothing about the content.
constexpr const char* settingsBanner = "Loading settings..";
}  // namespace

LoadRecorder::LoadRecorder() : previousThreshold(ofGetLogLevel()) {
    listener = [this](const ofxXmlRead& read) { onRead(read); };
    ofSetLogLevel(OF_LOG_VERBOSE);
    // The log and the XML reader now point at members, so the recorder must stay at its address
    // until finish.
    ofSetLogCapture(&captured);
    ofxXmlSettings::setReadListener(&listener);
}

LoadRecorder::~LoadRecorder() { finish(); }

void LoadRecorder::finish() {
    // A second call returns here, so the destructor leaves alone whatever was hooked up after an
    // explicit finish.
    if (!recording) return;
    flush();
    ofxXmlSettings::setReadListener(nullptr);
    ofSetLogCapture(nullptr);
    ofSetLogLevel(previousThreshold);
    recording = false;
}

void LoadRecorder::atLine(int line) {
    flush();
    currentLine = line;
}

void LoadRecorder::flush() {
    for (const std::string& line : captured) {
        std::optional<std::string> message = contentMessage(line);
        if (message && *message != settingsBanner) {
            logged.push_back({configFile, currentLine, Severity::Warning, std::move(*message)});
        }
    }
    captured.clear();
}

void LoadRecorder::onRead(const ofxXmlRead& read) {
    atLine(read.line);
    if (!read.found || read.kind == ofxXmlRead::Kind::Enter) return;
    AttributeRead attribute{std::string(read.attribute), read.kind,
                            read.text ? std::optional<std::string>(read.text) : std::nullopt, read.defaultValue};
    std::vector<AttributeRead>& reads = record[ElementKey{read.line, std::string(read.tag), read.which}];
    // Equal reads are kept once, but the same attribute asked for with another default is an entry
    // of its own.
    if (std::find(reads.begin(), reads.end(), attribute) == reads.end()) reads.push_back(std::move(attribute));
}

void mergeReads(ReadRecord& into, const ReadRecord& more) {
    for (const auto& [key, reads] : more) {
        std::vector<AttributeRead>& target = into[key];
        for (const AttributeRead& read : reads) {
            if (std::find(target.begin(), target.end(), read) == target.end()) target.push_back(read);
        }
    }
}
