#include "type/Text.h"

Text::Text() = default;

bool Text::load(ofxXmlSettings& reader, int index) { return Object::load(reader, index); }

void Text::draw(float) {}
