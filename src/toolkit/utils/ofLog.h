// ofLog: the program's log.
//
// A line is "OF: <LEVEL NAME>: <message>", for example "OF: OF_LOG_WARNING: Loading settings..".
// Lines below the error level go to standard output, error and fatal lines to standard error; each line is
// flushed at once. Lines below the threshold are dropped; OF_LOG_SILENT as threshold drops everything.
// Messages are printf-style: text that comes from content must always be passed as an argument, never as
// the format. Every control byte of a message, a line end included, is written as \xNN (ofEscapeControlBytes),
// so that content can neither forge a line nor steer the terminal; a text of several lines is put on one line
// first (a compiler's log: its lines joined by "; "). Tests can capture the lines instead of printing them (ofSetLogCapture).
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum ofLogLevel {
    OF_LOG_VERBOSE,
    OF_LOG_NOTICE,
    OF_LOG_WARNING,
    OF_LOG_ERROR,
    OF_LOG_FATAL_ERROR,
    OF_LOG_SILENT,
};

void ofSetLogLevel(ofLogLevel threshold);
ofLogLevel ofGetLogLevel();

// Writes one line at the given level when the level reaches the threshold.
void ofLog(ofLogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// `text` with every control byte (below 0x20, and 0x7F) written as \xNN, such as "\x1B" for escape: the one
// rule for every program that prints text from content, the log's lines and the checker's findings alike.
// Other bytes, UTF-8 included, are kept as they are.
std::string ofEscapeControlBytes(std::string_view text);

// The name a line carries for its level, such as "OF_LOG_WARNING".
const char* ofGetLogLevelName(ofLogLevel level);

// The whole line ("OF: OF_LOG_WARNING: ...") as it is printed, without the line end.
std::string ofFormatLogLine(ofLogLevel level, const std::string& message);

// While set, lines are appended to `lines` instead of being printed. Pass nullptr to print again.
void ofSetLogCapture(std::vector<std::string>* lines);
// The capture in force (nullptr: lines are printed), so that code which captures for a while can put it back.
std::vector<std::string>* ofGetLogCapture();
