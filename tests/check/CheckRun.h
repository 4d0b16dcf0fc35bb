// Running lumaret-check as an author would, on data folders assembled from the fixtures of tests/data/check.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `arguments` (argv, never a shell) in `workingDirectory` (the current one when empty), with
// an environment of `environment` ("NAME=value") when given, else the test's own, and with its address space
// limited to `addressSpaceBytes` when that is not 0.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingDirectory = {},
                      const std::vector<std::string>* environment = nullptr, size_t addressSpaceBytes = 0);

// bin/lumaret-check.
std::string checkProgram();

// A copy of bin/lumaret-check in `folder` (made when missing), as a release unpacked there holds it; a program
// finds a show beside its own file, so a test that wants none runs a copy placed away from bin/data.
std::string placeCheckProgram(const std::filesystem::path& folder);

// Fills `folder` with tests/data/check/base (a clean show: font, music, one image, config.xml), then puts
// scripts/<script> in place as data/config.xml (when given), lays folders/<overlay> over it (when given) and
// removes each of `removed` (paths inside `folder`).
void assembleCheckFolder(const std::filesystem::path& folder, const std::string& script, const std::string& overlay = {},
                         const std::vector<std::string>& removed = {});
