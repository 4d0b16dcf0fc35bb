# Writes the version header of the Windows resource scripts from the build's version.txt (its first line, as
# cmake/ProgramVersion.cmake writes it at every build), only when it changed, so that an unchanged version
# compiles no resource again. A build before or past the release's tag, or with changes, is flagged as a pre-release.
#   cmake -DVERSION_FILE=generated/version.txt -DOUTPUT=generated/version_resource.h -P this file
cmake_minimum_required(VERSION 3.20)
file(STRINGS ${VERSION_FILE} version LIMIT_COUNT 1)
set(flags 0)
if(version MATCHES "[~+]")
  set(flags VS_FF_PRERELEASE)
endif()
set(text "// Written by cmake/windows/WriteVersionHeader.cmake at build time.\n#define LUMARET_VERSION_TEXT \"${version}\"\n#define LUMARET_VERSION_FLAGS ${flags}\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} before)
  if(before STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${text}")
