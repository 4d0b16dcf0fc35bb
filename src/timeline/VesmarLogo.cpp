/*
 * Loading rests on the base alone; drawing leaves the frame untouched.
 */
#include "timeline/VesmarLogo.h"

VesmarLogo::VesmarLogo() = default;

bool VesmarLogo::load(ofxXmlSettings& reader, int index) { return Object::load(reader, index); }

void VesmarLogo::draw(float) {}
