/*
 * Builds the named drawings from the "images" tags and paints them on request. load handles the
 * tags in order: it finds or creates the entry, sets its placement, then appends the outlines
 * parsed from the file. draw wraps an entry's placement around its paths, and callers in the map
 * code reach it through the global pointer after testing that for null.
 */
#include "map/ImageLibrary.h"

#include "toolkit/gl/ofGraphics.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/xml/ofxXmlSettings.h"

ImageLibrary* imageLibrary = nullptr;

bool ImageLibrary::load(ofxXmlSettings& reader) {
    images.clear();
    if (!reader.pushTag("images")) return false;
    int count = reader.getNumTags("image");
    // Bytes of image files read by this load: many tags naming one big file must not read it without end.
    size_t bytesRead = 0;
    for (int i = 0; i < count; ++i) {
        std::string name = reader.getAttribute("image", "name", std::string(), i);
        std::string filename = reader.getAttribute("image", "filename", std::string(), i);
        if (name.empty() || filename.empty()) {
            ofLog(OF_LOG_WARNING, "Couldn't load image '%s'", filename.c_str());
            continue;
        }
        // For a name already present, try_emplace returns the existing entry, so its earlier paths
        // survive while the placement is overwritten, with defaults where the later tag omits an
        // attribute.
        VectorImage& image = images.try_emplace(name).first->second;
        image.position.x = static_cast<float>(reader.getAttribute("image", "posX", 0.0, i));
        image.position.y = static_cast<float>(reader.getAttribute("image", "posY", 0.0, i));
        image.scale.x = static_cast<float>(reader.getAttribute("image", "scaleX", 1.0, i));
        image.scale.y = static_cast<float>(reader.getAttribute("image", "scaleY", 1.0, i));
        // Tested before the read, so the file that crosses the limit is still read whole: at 31
        // MiB a 2 MiB file is taken, and the next one is refused.
        if (bytesRead >= imageLibraryMaxBytes) {
            ofLog(OF_LOG_WARNING, "ImageLibrary: image files past %zu MiB in all, '%s' not read",
                  imageLibraryMaxBytes >> 20, filename.c_str());
            continue;
        }
        ofBuffer file;
        if (file.load(ofToDataPath(filename))) {
            bytesRead += file.size();
            appendVectorImagePaths(file.getText(), image.paths);
        }
    }
    // Undoes the pushTag above, so the caller can go on reading its own sections.
    reader.popTag();
    return true;
}

void ImageLibrary::draw(const char* name) const {
    if (!name) return;
    auto found = images.find(std::string_view(name));
    if (found == images.end()) return;
    const VectorImage& image = found->second;
    ofPushMatrix();
    ofTranslate(image.position.x, image.position.y, 0);
    ofScale(image.scale.x, image.scale.y, 1);
    image.drawPaths();
    ofPopMatrix();
}

const VectorImage* ImageLibrary::find(std::string_view name) const {
    auto found = images.find(name);
    return found == images.end() ? nullptr : &found->second;
}
