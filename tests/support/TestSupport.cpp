/*
 * Undoes process-wide changes in destructors: the log level and sink, or the working directory,
 * change on construction and go back when the object dies, even if a test returns early.
 */
#include "support/TestSupport.h"

#include <fstream>
#include <random>
#include <sstream>

LogCapture::LogCapture() : previousThreshold(ofGetLogLevel()) {
    ofSetLogLevel(OF_LOG_VERBOSE);
    ofSetLogCapture(&captured);
}

LogCapture::~LogCapture() {
    ofSetLogCapture(nullptr);
    ofSetLogLevel(previousThreshold);
}

// Adds one for each matching line however often the text occurs in it; an empty text matches every
// line.
int LogCapture::count(const std::string& text) const {
    int n = 0;
    for (const auto& line : captured) n += line.find(text) != std::string::npos;
    return n;
}

ScratchFolder::ScratchFolder(bool enter) : entered(enter) {
    std::random_device seed;
    root = std::filesystem::temp_directory_path() / ("lumaret-test-" + std::to_string(seed()));
    std::filesystem::create_directories(root);
    if (entered) {
        previousWorkingDirectory = std::filesystem::current_path();
        std::filesystem::current_path(root);
    }
}

ScratchFolder::~ScratchFolder() {
    // Leaves the folder before deleting it, since some platforms refuse to remove the current
    // directory. The error_code overload keeps a failed removal from throwing out of the
    // destructor.
    if (entered) std::filesystem::current_path(previousWorkingDirectory);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path ScratchFolder::write(const std::string& relative, const std::string& content) const {
    std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

std::string testDataPath(const std::string& relative) { return std::string(LUMARET_TEST_DATA) + "/" + relative; }

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}
