# Include check: every folder of src/ includes only from its own layer and the layers below it.
#   cmake -DSOURCE_DIR=<repository>/src -P CheckIncludes.cmake
# Reads each source file's #include lines and fails naming every file and include that points up or sideways.
# An include names a folder by its first path component ("map/Image.h", as -I src resolves it) or through "../".
# A folder of src/ that has no line below fails too: a new folder must be placed in a layer first.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/ReportProblems.cmake)

# The layers, bottom up: each folder and the folders it may include besides its own.
set(uses_toolkit "")                              # platform: window, GL, sound, XML, log; knows no show
set(uses_timeline toolkit)                        # Object base, scenes, frame effects, camera, fade, shake
set(uses_type toolkit timeline)                   # stroke font, Text and its writers, colour names
set(uses_map toolkit timeline type)               # drawings, markers, Image, Launch, the logo (in type's colours)
set(uses_show toolkit timeline type map)          # the factory, where the kinds meet
set(uses_app toolkit timeline type map show)      # set-up, update, draw, configuration, post chain, program state
set(programs capture check preview web)           # programs: all of the above, never another program
foreach(program IN LISTS programs)
  set(uses_${program} toolkit timeline type map show app)
endforeach()
# The exceptions: programs that run the script checker's own code as a library (check/ScriptCheck.h and its
# findings) rather than a copy of it or a second process: the author preview at every load, and the capture tool
# before it renders (it also takes the show's end from it).
list(APPEND uses_preview check)
list(APPEND uses_capture check)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "CheckIncludes: SOURCE_DIR '${SOURCE_DIR}' is not a folder")
endif()

set(problems "")
file(GLOB entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(folder IN LISTS entries)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    continue()
  endif()
  if(NOT DEFINED uses_${folder})
    list(APPEND problems "src/${folder}/ is in no layer: give it a line in the table above")
    continue()
  endif()
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*")
  list(FILTER files INCLUDE REGEX "\\.(h|hh|hpp|inl|c|cc|cpp|cxx|mm)$")
  foreach(file IN LISTS files)
    get_filename_component(file_dir "${file}" DIRECTORY)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
      set(target "")
      if(included MATCHES "^\\.\\.?/")
        get_filename_component(resolved "${included}" ABSOLUTE BASE_DIR "${file_dir}")
        file(RELATIVE_PATH inside "${SOURCE_DIR}" "${resolved}")
        if(inside MATCHES "^([^/.][^/]*)/")
          set(target "${CMAKE_MATCH_1}")
        endif()
      elseif(included MATCHES "^([^/]+)/")
        if(IS_DIRECTORY "${SOURCE_DIR}/${CMAKE_MATCH_1}")
          set(target "${CMAKE_MATCH_1}")
        endif()
      endif()
      if(target STREQUAL "" OR target STREQUAL folder OR target IN_LIST uses_${folder})
        continue()
      endif()
      string(STRIP "${line}" line)
      list(APPEND problems "src/${shown}: ${line}: ${folder} may not use ${target}")
    endforeach()
  endforeach()
endforeach()

report_problems("${problems}" "problem(s) with the layers of tests/layers/CheckIncludes.cmake")
