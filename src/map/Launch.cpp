#include "map/Launch.h"

Launch::Launch() = default;

bool Launch::load(ofxXmlSettings& reader, int index) { return Object::load(reader, index); }

void Launch::draw(float) {}
