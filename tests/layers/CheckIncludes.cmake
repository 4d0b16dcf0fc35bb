# Include check: every folder of src/ includes only from its own layer and the layers below it.
#   cmake -DSOURCE_DIR=<repository>/src -P CheckIncludes.cmake
# Reads each source file's #include lines and fails naming every file and include that points up or sideways.
# An include names a folder by its first path component ("map/Image.h", as -I src resolves it) or through "../".
# A folder of src/ that has no line below fails too: a new folder must be placed in a layer first.
# Inside src/toolkit the same holds for its rooms (one folder per service): an include "toolkit/gl/..." from
# toolkit/sound/ points sideways. Every folder above the toolkit may use all of its rooms.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/ReportProblems.cmake)

# The layers, bottom up: each folder and the folders it may include besides its own.
set(uses_toolkit "")                              # platform: window, GL, sound, XML, log; knows no show
# The toolkit's rooms, bottom up, as "toolkit/<room>" beside the rooms each may include besides its own.
set(toolkit_rooms utils xml sound gl app)
set(uses_toolkit/utils "")                        # log, data path, files and signatures, numbers, random, sleep, links
set(uses_toolkit/xml toolkit/utils)               # the settings reader
set(uses_toolkit/sound toolkit/utils)             # the player, decoding, device playback and its clock, back ends
set(uses_toolkit/gl toolkit/utils)                # GL loading, renderer, matrices, frame buffers, textures, shaders
set(uses_toolkit/app toolkit/gl toolkit/utils)    # the runner, the window interface and each platform's window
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
# The folders to check: each folder of src/ but the toolkit, and each room of the toolkit. A file directly in
# src/toolkit (a header every room shares) is the toolkit's own and may include no room.
file(GLOB entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*" "${SOURCE_DIR}/toolkit/*")
list(REMOVE_ITEM entries toolkit)
foreach(folder IN LISTS entries)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    continue()
  endif()
  if(NOT DEFINED uses_${folder})
    if(folder MATCHES "^toolkit/")
      list(APPEND problems "src/${folder}/ is no room of the toolkit: give it a line in the table above")
    else()
      list(APPEND problems "src/${folder}/ is in no layer: give it a line in the table above")
    endif()
    continue()
  endif()
  # Every folder above the toolkit may use each of its rooms.
  if(NOT folder MATCHES "^toolkit/" AND "toolkit" IN_LIST uses_${folder})
    foreach(room IN LISTS toolkit_rooms)
      list(APPEND uses_${folder} toolkit/${room})
    endforeach()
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
        if(inside MATCHES "^toolkit/([^/.][^/]*)/")
          set(target "toolkit/${CMAKE_MATCH_1}")
        elseif(inside MATCHES "^([^/.][^/]*)/")
          set(target "${CMAKE_MATCH_1}")
        endif()
      elseif(included MATCHES "^toolkit/([^/]+)/")
        if(IS_DIRECTORY "${SOURCE_DIR}/toolkit/${CMAKE_MATCH_1}")
          set(target "toolkit/${CMAKE_MATCH_1}")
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
