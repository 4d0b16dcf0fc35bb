// ofToDataPath: where the program finds its data files; ofFindDataRoot: which folder a program runs from.
//
// A relative name that does not already begin with "data/" is taken inside "data/" of the working
// directory; a name that begins with "data/", or one with a root ("/..."; on Windows also "C:/..." or "C:..."), is
// used as it is. Only names are built here: whether the file exists is for the caller to find out.
//
// Programs that take a show folder on their command line accept two forms of it, the same way: the folder
// that holds "data/" (data/config.xml inside it) or the data folder itself (a folder named "data" holding
// config.xml). ofFindDataRoot turns either into the folder to make the working directory; a folder that is
// neither gives nothing, and ofNoDataFolderMessage is the one line every program prints for it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

std::string ofToDataPath(const std::string& name);

// A file name held as UTF-8 (every name in this program is) as a path the file system calls take: the same bytes
// on Linux, UTF-16 for the wide-character calls on Windows. A name that is not valid UTF-8 gives an empty path
// on Windows (which names no file), never an exception.
std::filesystem::path ofPathFromUtf8(const std::string& name);

// The folder holding "data/config.xml" for the show folder `folder` (either form above); nothing when there is none.
// Never throws: a folder that cannot be read counts as one without config.xml.
std::optional<std::filesystem::path> ofFindDataRoot(const std::filesystem::path& folder);

// The show installed with the programs: the folder holding data/ that the build names (a package's
// /usr/share/games/lumaret); empty for a build that installs none (Windows, the browser).
std::filesystem::path ofInstalledDataRoot();

// The show of a program whose command line may name one: the named folder (either form above); with none named
// (`named` empty), the working directory when it holds data/, else the folder of the program's own file when
// data/ is beside it (an unpacked release started from elsewhere), else the installed show when there is one.
// Nothing when there is none. A show found beside the program is given as that folder's absolute path.
std::optional<std::filesystem::path> ofFindShowRoot(const std::filesystem::path& named);

// The folders ofFindShowRoot tries, first to last, for a `named` folder (empty: none named), the program's folder
// and the installed show's folder (either empty when there is none).
std::vector<std::filesystem::path> ofShowRootPlaces(const std::filesystem::path& named,
                                                    const std::filesystem::path& programFolder,
                                                    const std::filesystem::path& installed);
// ofFindDataRoot of the first of `places` that holds a show; nothing when none does.
std::optional<std::filesystem::path> ofFirstShowRoot(const std::vector<std::filesystem::path>& places);

// "no data/config.xml in FOLDER: run from the folder that holds data/, or give OPTION FOLDER"; `option` names how
// the program takes a folder ("--dir" for the capture tool, "" for a program that takes it as its argument).
std::string ofNoDataFolderMessage(const std::filesystem::path& folder, const std::string& option);
// "no data/config.xml in FOLDER: run from the folder that holds data/", for a program that takes no folder.
std::string ofNoDataFolderMessage(const std::filesystem::path& folder);
