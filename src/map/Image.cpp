#include "map/Image.h"

Image::Image() = default;

bool Image::load(ofxXmlSettings& reader, int index) { return Object::load(reader, index); }

void Image::draw(float) {}
