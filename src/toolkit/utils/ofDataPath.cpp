/*
 * Turns content names into paths under data/ and finds the folder a show runs from. The search
 * goes from a list of candidate places, in order of preference, to a check of each for a regular
 * config.xml, and the first that passes wins. It keeps no state and leaves the working directory
 * as it is, so acting on the result is up to the caller.
 */
#include "toolkit/utils/ofDataPath.h"

#include <system_error>

#include "toolkit/utils/ofProgramFolder.h"

std::filesystem::path ofPathFromUtf8(const std::string& name) {
    // Only a conversion to UTF-16 can throw; content names may be any bytes.
    try {
        // The char8_t string marks the bytes as UTF-8; a plain one would be read in the system's
        // narrow encoding on Windows.
        return std::filesystem::path(std::u8string(name.begin(), name.end()));
    } catch (const std::exception&) {
        return {};
    }
}

std::string ofToDataPath(const std::string& name) {
    if (!name.empty() && (name.front() == '/' || ofPathFromUtf8(name).has_root_path())) return name;
    if (name.rfind("data/", 0) == 0) return name;
    // "music/a.ogg" becomes "data/music/a.ogg", and an empty name becomes "data/".
    return "data/" + name;
}

namespace {
bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    // With the error code given, a failed lookup answers false instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}
}  // namespace

std::optional<std::filesystem::path> ofFindDataRoot(const std::filesystem::path& folder) {
    const std::filesystem::path given = folder.empty() ? std::filesystem::path(".") : folder;
    if (isRegularFile(given / "data" / "config.xml")) return given;
    // The data folder itself: its name is "data" once a trailing separator or "." is taken off.
    std::filesystem::path named = given;
    while (!named.empty() && (named.filename().empty() || named.filename() == ".")) named = named.parent_path();
    if (named.filename() == "data" && isRegularFile(named / "config.xml")) {
        // "shows/data" gives "shows"; plain "data" has an empty parent, which stands for the
        // working directory.
        const std::filesystem::path parent = named.parent_path();
        return parent.empty() ? std::filesystem::path(".") : parent;
    }
    return std::nullopt;
}

std::filesystem::path ofInstalledDataRoot() { return LUMARET_INSTALLED_DATA_ROOT; }

std::vector<std::filesystem::path> ofShowRootPlaces(const std::filesystem::path& named,
                                                    const std::filesystem::path& programFolder,
                                                    const std::filesystem::path& installed) {
    // A named folder shuts out the other places, so a mistyped name finds nothing rather than
    // starting another show.
    if (!named.empty()) return {named};
    std::vector<std::filesystem::path> places{"."};
    if (!programFolder.empty()) places.push_back(programFolder);
    if (!installed.empty()) places.push_back(installed);
    return places;
}

std::optional<std::filesystem::path> ofFindShowRoot(const std::filesystem::path& named) {
    // The program's folder is only asked for when nothing was named: a named show needs no other place.
    const std::filesystem::path programFolder = named.empty() ? ofProgramFolder() : std::filesystem::path();
    return ofFirstShowRoot(ofShowRootPlaces(named, programFolder, ofInstalledDataRoot()));
}

std::optional<std::filesystem::path> ofFirstShowRoot(const std::vector<std::filesystem::path>& places) {
    for (const std::filesystem::path& place : places) {
        // The root can differ from the place tried: "shows/data" yields "shows".
        if (auto root = ofFindDataRoot(place)) return root;
    }
    return std::nullopt;
}

std::string ofNoDataFolderMessage(const std::filesystem::path& folder) {
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    return "no data/config.xml in " + name + ": run from the folder that holds data/";
}

std::string ofNoDataFolderMessage(const std::filesystem::path& folder, const std::string& option) {
    // Option "--dir" ends the line with "or give --dir DIR".
    return ofNoDataFolderMessage(folder) + ", or give " +
           (option.empty() ? std::string("the show's folder") : option + " DIR");
}
