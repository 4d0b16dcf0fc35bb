/*
 * Goes by the name's prefix alone: "database/x" becomes "data/database/x", an empty name "data/".
 */
#include "toolkit/ofDataPath.h"

std::string ofToDataPath(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    if (name.rfind("data/", 0) == 0) return name;
    return "data/" + name;
}
