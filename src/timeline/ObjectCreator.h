// ObjectCreator: the factory that a scene loader is handed by its caller, and the loading of one "object" tag
// through it.
//
// The timeline knows no kind of object: whoever loads a script (the application, a tool, a test) passes the
// factory that turns a "type" keyword into a new object. An unknown type is not an error: the tag is skipped
// with the warning "Unknown scene object '<type>', ignoring". Only an object whose own load fails makes
// loadSceneObject report failure.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "timeline/Object.h"

class ofxXmlSettings;

// A new object of the class that `type` names, with its constructor defaults; nullptr for an unknown type.
using ObjectCreator = std::function<std::unique_ptr<Object>(const std::string& type)>;

// Creates the index-th "object" tag of the scene the reader stands in and loads it. A loaded object is appended
// to `objects`; an unknown type is skipped with the warning. False only when the object's load failed (the
// object is then destroyed and nothing is appended).
bool loadSceneObject(ofxXmlSettings& reader, int index, std::vector<std::unique_ptr<Object>>& objects,
                     const ObjectCreator& create);
