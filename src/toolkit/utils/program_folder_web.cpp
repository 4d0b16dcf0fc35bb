// ofProgramFolder in the browser: the program is a module of the page, not a file in a folder, and its show is
// the data packaged with it; there is no folder beside it to look in.
#include "toolkit/utils/ofProgramFolder.h"

std::filesystem::path ofProgramFolder() { return {}; }
