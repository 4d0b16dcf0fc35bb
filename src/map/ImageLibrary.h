// ImageLibrary: the named vector drawings of the "images" section of config.xml.
//
// Filled once by load during set-up, read-only afterwards. Names compare byte by byte, letter case included.
// An "image" tag without a name or a filename is reported ("Couldn't load image '%s'", with the filename) and
// skipped; a missing or unreadable file leaves its entry without paths, silently. A name used twice keeps one
// entry: the later tag's position and scale, the paths of both files in tag order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "map/VectorImage.h"

class ofxXmlSettings;

// 32 MiB: the image files that one load reads in all (two files at the file size limit, four hundred times the
// shipped world map). Past it, the files of the remaining tags are not read (each reported), so a section that
// names one big file many times cannot take the start-up and the memory with it; their entries exist without
// paths.
inline constexpr size_t imageLibraryMaxBytes = size_t{32} << 20;

class ImageLibrary {
public:
    // Replaces the library with the "images" section at the reader's level and leaves the reader at that level.
    // False when there is no such section (the library is then empty).
    bool load(ofxXmlSettings& reader);

    // Draws the image `name` with its position and scale under the current transform, in the current colour
    // and line width. An unknown name draws nothing.
    void draw(const char* name) const;

    // The entry of `name`, or nullptr.
    const VectorImage* find(std::string_view name) const;
    size_t size() const { return images.size(); }

private:
    // Transparent comparison: drawing by name looks up a string_view, with no temporary string per frame.
    std::map<std::string, VectorImage, std::less<>> images;
};

// The program's one image library: points into the show on screen (null before a show is loaded).
extern ImageLibrary* imageLibrary;
