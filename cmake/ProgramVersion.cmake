# The version every program tells: the project's version (CMakeLists.txt) on the commit tagged "v<version>" in a
# tree without changes; past that tag "<version>+<commits since>.g<commit>"; before it (no such tag yet)
# "<version>~<commits>.g<commit>", Debian's pre-release form, which sorts before the release and, between builds
# before it, by the number of commits; and ".dirty" after any of them when the tree has uncommitted changes, so
# that a bug report names what was run. Every file name of a release carries the same version.
# A tree without git (an unpacked source archive) tells the project's version alone.
#
# Run as a script at every build (cmake -DLUMARET_VERSION=... -DSOURCE_DIR=... -DOUTPUT_DIR=... -P this file):
# writes OUTPUT_DIR/ProgramVersion.cpp and OUTPUT_DIR/version.txt only when the version changed, so that an
# unchanged version rebuilds nothing.
cmake_minimum_required(VERSION 3.18...3.20)

function(lumaret_describe_version base source_dir result)
  set(version ${base})
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS ${source_dir}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir} rev-parse --short=7 HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE no_commit ERROR_QUIET)
    if(NOT no_commit)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir} status --porcelain
                      OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir} rev-list --count v${base}..HEAD
                      OUTPUT_VARIABLE since OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE no_tag ERROR_QUIET)
      if(no_tag)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir} rev-list --count HEAD
                        OUTPUT_VARIABLE commits OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        set(version "${base}~${commits}.g${commit}")
      elseif(NOT since EQUAL 0)
        set(version "${base}+${since}.g${commit}")
      elseif(changes)
        set(version "${base}+0.g${commit}")
      endif()
      if(changes)
        string(APPEND version ".dirty")
      endif()
    endif()
  endif()
  set(${result} ${version} PARENT_SCOPE)
endfunction()

function(lumaret_write_version base source_dir output_dir)
  lumaret_describe_version(${base} ${source_dir} version)
  set(text "${version}\n")
  if(EXISTS ${output_dir}/version.txt)
    file(READ ${output_dir}/version.txt before)
    if(before STREQUAL text AND EXISTS ${output_dir}/ProgramVersion.cpp)
      return()
    endif()
  endif()
  file(WRITE ${output_dir}/ProgramVersion.cpp
       "// Written by cmake/ProgramVersion.cmake at build time.\n"
       "#include \"app/ProgramInfo.h\"\n\n"
       "const char* programVersion() { return \"${version}\"; }\n")
  file(WRITE ${output_dir}/version.txt "${text}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  lumaret_write_version(${LUMARET_VERSION} ${SOURCE_DIR} ${OUTPUT_DIR})
endif()
