// ofProgramFolder on Linux: /proc/self/exe names the program's file with every link resolved, so a program
// started through a symbolic link (a desktop entry's, a folder of links) finds the folder it really lies in.
#include <system_error>

#include "toolkit/utils/ofProgramFolder.h"

std::filesystem::path ofProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // A program whose file was deleted while it runs is named "... (deleted)": its folder may hold no show now,
    // which the caller finds out like any other folder without one.
    if (error || !program.is_absolute()) return {};
    return program.parent_path();
}
