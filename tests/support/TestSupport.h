// Helpers shared by the test suites: log capture, scratch folders, fixture paths.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/utils/ofLog.h"

// Captures every log line at every level while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return captured; }
    // How many captured lines contain `text`.
    int count(const std::string& text) const;
    bool contains(const std::string& text) const { return count(text) > 0; }

private:
    std::vector<std::string> captured;
    ofLogLevel previousThreshold;
};

// A fresh folder under the system's temporary folder, removed with the object. While `enter` is in force the
// working directory is the folder, so "data/..." names resolve inside it.
class ScratchFolder {
public:
    explicit ScratchFolder(bool enter = false);
    ~ScratchFolder();
    const std::filesystem::path& path() const { return root; }
    // Writes `content` to `relative` inside the folder, creating folders on the way; returns the full path.
    std::filesystem::path write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path root;
    std::filesystem::path previousWorkingDirectory;
    bool entered;
};

std::string testDataPath(const std::string& relative);
std::string readWholeFile(const std::filesystem::path& path);
