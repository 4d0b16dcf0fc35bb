// ofProgramFolder: the folder that holds the running program's own file, wherever it was started from.
//
// A release unpacked anywhere (the portable Linux archive, the Windows zip) keeps its show beside its programs;
// this folder is where a program looks for it when its working directory has none. The answer is an absolute
// path, found anew at each call: on Linux from /proc/self/exe (links resolved), on Windows from the module's
// file name. Empty when it cannot be known (no /proc, a name too long) and in the browser, whose program has no
// file of its own (its data is packaged with the page). Never throws.
#pragma once

#include <filesystem>

std::filesystem::path ofProgramFolder();
