// ObjectFactory: turns the "type" keyword of an "object" tag into a new scene object of the production's kinds.
// The kinds of the timeline, the text and the map meet here, so that none of them needs to know the others;
// whoever loads the script hands createObject to the scene loaders as their ObjectCreator.
//
// Keywords are matched exactly, letter case included.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "timeline/ObjectCreator.h"

// A new object of the class that `type` names, with its constructor defaults; nullptr for an unknown type.
std::unique_ptr<Object> createObject(const std::string& type);

// Every "type" keyword that createObject knows, in the order they are tried.
std::vector<std::string_view> objectTypes();
