// ofToDataPath: where the program finds its data files; ofFindDataRoot: which folder a program runs from.
//
// A relative name that does not already begin with "data/" is taken inside "data/" of the working
// directory; a name that begins with "data/", or an absolute name, is used as it is. Only names are
// built here: whether the file exists is for the caller to find out.
//
// Programs that take a show folder on their command line accept two forms of it, the same way: the folder
// that holds "data/" (data/config.xml inside it) or the data folder itself (a folder named "data" holding
// config.xml). ofFindDataRoot turns either into the folder to make the working directory; a folder that is
// neither gives nothing, and ofNoDataFolderMessage is the one line every program prints for it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

std::string ofToDataPath(const std::string& name);

// The folder holding "data/config.xml" for the show folder `folder` (either form above); nothing when there is none.
// Never throws: a folder that cannot be read counts as one without config.xml.
std::optional<std::filesystem::path> ofFindDataRoot(const std::filesystem::path& folder);

// "no data/config.xml in FOLDER: run from the folder that holds data/, or give OPTION FOLDER"; `option` names how
// the program takes a folder ("--dir" for the capture tool, "" for a program that takes it as its argument).
std::string ofNoDataFolderMessage(const std::filesystem::path& folder, const std::string& option);
// "no data/config.xml in FOLDER: run from the folder that holds data/", for a program that takes no folder.
std::string ofNoDataFolderMessage(const std::filesystem::path& folder);
