// ObjectFactory: turns the "type" keyword of an "object" tag into a new scene object, and creates and loads
// one object of a scene.
//
// Keywords are matched exactly, letter case included. An unknown type is not an error: the tag is skipped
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
std::unique_ptr<Object> createObject(const std::string& type);

// The factory that scene loaders use; createObject unless a caller (a tool, a test) brings kinds of its own.
using ObjectCreator = std::function<std::unique_ptr<Object>(const std::string& type)>;

// Creates the index-th "object" tag of the scene the reader stands in and loads it. A loaded object is appended
// to `objects`; an unknown type is skipped with the warning. False only when the object's load failed (the
// object is then destroyed and nothing is appended).
bool loadSceneObject(ofxXmlSettings& reader, int index, std::vector<std::unique_ptr<Object>>& objects,
                     const ObjectCreator& create = createObject);
