#include "type/VectorFont.h"

VectorFont::VectorFont(const std::string&) {}
void VectorFont::draw(const char*) const {}
ofVec3f VectorFont::measure(const char*) const { return {}; }
