// A scratch show for the preview's tests: the working directory while it lives, with data/ holding
// tests/data/preview/config.xml and the shipped font, shaders and the two drawings that config names.
#pragma once

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

class PreviewShowFolder {
public:
    PreviewShowFolder() : folder(true) {
        namespace fs = std::filesystem;
        const fs::path shipped = LUMARET_BIN_DATA;
        const fs::path data = folder.path() / "data";
        fs::create_directories(data / "images");
        fs::copy(shipped / "shaders", data / "shaders", fs::copy_options::recursive);
        fs::copy(shipped / "fonts", data / "fonts", fs::copy_options::recursive);
        for (const char* image : {"logo_element.vec", "ring.vec"}) fs::copy_file(shipped / "images" / image, data / "images" / image);
        fs::copy_file(testDataPath("preview/config.xml"), data / "config.xml");
    }

    // Writes `content` to data/`name`.
    void write(const std::string& name, const std::string& content) const { folder.write("data/" + name, content); }
    std::string read(const std::string& name) const { return readWholeFile(folder.path() / "data" / name); }
    void remove(const std::string& name) const { std::filesystem::remove(folder.path() / "data" / name); }

    ScratchFolder folder;
};
