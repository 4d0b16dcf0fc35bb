// ofToDataPath: where the program finds its data files.
//
// A relative name that does not already begin with "data/" is taken inside "data/" of the working
// directory; a name that begins with "data/", or an absolute name, is used as it is. Only names are
// built here: whether the file exists is for the caller to find out.
#pragma once

#include <string>

std::string ofToDataPath(const std::string& name);
