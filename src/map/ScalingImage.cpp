#include "map/ScalingImage.h"

ScalingImage::ScalingImage() = default;

bool ScalingImage::load(ofxXmlSettings& reader, int index) { return Object::load(reader, index); }

void ScalingImage::draw(float) {}
