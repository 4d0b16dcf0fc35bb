# The libraries of the portable Linux build (scripts/build-portable, inside the Debian 11 root that
# scripts/portable/build-deps made): the static libraries built into LUMARET_PORTABLE_PREFIX, Debian 11's static
# X extensions, libpng and zlib, and the C and C++ runtimes are linked into the programs. What must match the
# viewer's machine stays shared, and is all the programs ask of it: glibc, GL and EGL (libglvnd's front ends, which
# load the machine's driver), libX11 and libXext.
if(NOT LUMARET_PORTABLE_LIBS_FROM STREQUAL LUMARET_PORTABLE_PREFIX)
  unset(__pkg_config_checked_PORTABLE_LIBS CACHE)
  set(LUMARET_PORTABLE_LIBS_FROM "${LUMARET_PORTABLE_PREFIX}" CACHE INTERNAL "prefix of the cached library flags")
endif()
set(ENV{PKG_CONFIG_PATH} "${LUMARET_PORTABLE_PREFIX}/lib/pkgconfig:${LUMARET_PORTABLE_PREFIX}/share/pkgconfig")
pkg_check_modules(PORTABLE_LIBS REQUIRED epoxy tinyxml2 sndfile sdl2 glut egl libpng)
set(machine_libraries X11 Xext xcb Xau Xdmcp GL EGL dl m pthread rt)

# Every other library is named by the path of its static archive, so that the linker cannot take a shared one.
set(ldflags ${PORTABLE_LIBS_STATIC_LDFLAGS})
# FLTK has no pkg-config file; freeglut's leaves out the XInput library it calls.
list(PREPEND ldflags -lfltk -lXinerama -lXfixes -lXcursor -lXrender -lXi -lXext -lX11)
set(libraries)
set(system_libraries)
foreach(flag ${ldflags})
  if(NOT flag MATCHES "^-l(.+)$")
    continue()
  endif()
  set(name ${CMAKE_MATCH_1})
  if(name IN_LIST machine_libraries)
    list(APPEND system_libraries ${flag})
    continue()
  endif()
  find_library(LUMARET_STATIC_${name} NAMES lib${name}.a
    HINTS ${LUMARET_PORTABLE_PREFIX}/lib ${PORTABLE_LIBS_STATIC_LIBRARY_DIRS})
  if(NOT LUMARET_STATIC_${name})
    message(FATAL_ERROR "the portable build links ${name} statically, and finds no lib${name}.a")
  endif()
  list(APPEND libraries ${LUMARET_STATIC_${name}})
endforeach()
list(REMOVE_DUPLICATES libraries)
list(REMOVE_DUPLICATES system_libraries)

target_compile_options(lumaret_libraries INTERFACE ${PORTABLE_LIBS_STATIC_CFLAGS})
target_include_directories(lumaret_libraries SYSTEM INTERFACE ${LUMARET_PORTABLE_PREFIX}/include)
# A group, since the archives call each other in no one order.
target_link_libraries(lumaret_libraries INTERFACE -Wl,--start-group ${libraries} -Wl,--end-group
  ${system_libraries} Threads::Threads)
target_link_options(lumaret_libraries INTERFACE -static-libgcc -static-libstdc++ -Wl,--as-needed)
