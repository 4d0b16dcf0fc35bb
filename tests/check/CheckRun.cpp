/*
 * Lays out show folders from the test data and runs a program as a child process, keeping its exit
 * status and both output streams. A test usually assembles a folder first, then runs the checker
 * on it. The child writes to files that are read once it has ended, so a long output cannot fill a
 * pipe and stall both sides.
 */
#include "check/CheckRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestSupport.h"

namespace {
// The result points into the given strings, so they must outlive it unchanged; exec needs the
// closing null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}
}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingDirectory, const std::vector<std::string>* environment,
                      size_t addressSpaceBytes) {
    ScratchFolder capture;
    const std::string outPath = (capture.path() / "out").string();
    const std::string errPath = (capture.path() / "err").string();
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = environment ? *environment : std::vector<std::string>{};
    // Built before the fork, so the child need not allocate memory before exec.
    std::vector<char*> argvPointers = pointers(argv);
    std::vector<char*> envPointers = pointers(envp);

    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
        // Comes before exec, so a relative program path would be looked up from the new folder.
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(127);
        const rlimit limit{addressSpaceBytes, addressSpaceBytes};
        if (addressSpaceBytes > 0 && setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
        // A null environment inherits this process's; an empty list means no variables at all.
        if (environment) execve(program.c_str(), argvPointers.data(), envPointers.data());
        else execv(program.c_str(), argvPointers.data());
        // Reached only when exec fails; _exit keeps the child from flushing buffers copied from
        // the test program.
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    // After a failed fork or a death by signal, exitStatus keeps its initial value.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    run.out = readWholeFile(outPath);
    run.err = readWholeFile(errPath);
    return run;
}

std::string checkProgram() { return std::string(LUMARET_BIN_DIR) + "/lumaret-check"; }

std::string placeCheckProgram(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    const fs::path copy = folder / "lumaret-check";
    fs::copy_file(checkProgram(), copy, fs::copy_options::overwrite_existing);
    return copy.string();
}

// Later steps win: script over base, overlay over both, removals last.
void assembleCheckFolder(const std::filesystem::path& folder, const std::string& script, const std::string& overlay,
                         const std::vector<std::string>& removed) {
    namespace fs = std::filesystem;
    fs::copy(testDataPath("check/base"), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (!script.empty()) {
        fs::copy_file(testDataPath("check/scripts/" + script), folder / "data" / "config.xml",
                      fs::copy_options::overwrite_existing);
    }
    if (!overlay.empty()) {
        fs::copy(testDataPath("check/folders/" + overlay), folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    for (const std::string& path : removed) fs::remove(folder / path);
}
