# The Windows programs' resources, compiled by the toolchain's windres from a resource script per program
# (cmake/windows/program.rc.in): the application manifest (cmake/windows/program.manifest.in: per-monitor DPI
# awareness, the supported Windows versions, UTF-8 as the active code page, long paths), the show's icon and the
# version information (product, version, description, copyright) that Explorer's Details show.
#
# LUMARET_WINDOWS_ICON is the icon file, rendered from the logo at 16 to 256 pixels by scripts/windows/render-icon
# (scripts/build-windows does it before it configures).
set(LUMARET_WINDOWS_ICON "" CACHE FILEPATH "The programs' icon (.ico), from scripts/windows/render-icon")
if(NOT EXISTS "${LUMARET_WINDOWS_ICON}")
  message(FATAL_ERROR "LUMARET_WINDOWS_ICON names no icon file (\"${LUMARET_WINDOWS_ICON}\"): scripts/build-windows "
                      "renders it with scripts/windows/render-icon")
endif()
set(LUMARET_COPYRIGHT "Copyright (c) 2012-2027 Vesmar. Code: MIT licence; the show: CC BY 4.0 (LICENSE.txt)")

# The version text changes with every commit without a new configure: its header follows version.txt.
set(LUMARET_VERSION_HEADER ${CMAKE_BINARY_DIR}/generated/version_resource.h)
add_custom_command(OUTPUT ${LUMARET_VERSION_HEADER}
  COMMAND ${CMAKE_COMMAND} -DVERSION_FILE=${CMAKE_BINARY_DIR}/generated/version.txt -DOUTPUT=${LUMARET_VERSION_HEADER}
          -P ${CMAKE_SOURCE_DIR}/cmake/windows/WriteVersionHeader.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/generated/version.txt ${CMAKE_SOURCE_DIR}/cmake/windows/WriteVersionHeader.cmake
  COMMENT "" VERBATIM)

# Gives `target` (a program, its .exe named after it) its resources; `description` is Explorer's "File description".
function(lumaret_windows_resources target description)
  set(LUMARET_PROGRAM ${target})
  set(LUMARET_DESCRIPTION ${description})
  set(LUMARET_NUMERIC_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  set(LUMARET_ICON ${LUMARET_WINDOWS_ICON})
  set(LUMARET_MANIFEST ${CMAKE_BINARY_DIR}/windows/${target}.manifest)
  set(script ${CMAKE_BINARY_DIR}/windows/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/program.manifest.in ${LUMARET_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/program.rc.in ${script} @ONLY)
  # windres is run on its own, not as a compiler of the target: the compile options and definitions of our C++
  # (quoted texts, "<epoxy/gl.h>") mean nothing to a resource script and break its preprocessor's command line.
  set(object ${CMAKE_BINARY_DIR}/windows/${target}_resources.o)
  add_custom_command(OUTPUT ${object}
    COMMAND ${CMAKE_RC_COMPILER} --input-format=rc --output-format=coff -i ${script} -o ${object}
    DEPENDS ${script} ${LUMARET_VERSION_HEADER} ${LUMARET_MANIFEST} ${LUMARET_ICON}
    COMMENT "Compiling the resources of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${object})
  add_dependencies(${target} lumaret_version)
endfunction()
