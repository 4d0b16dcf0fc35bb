# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour, which gives
# std::thread and std::mutex).
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DLUMARET_WINDOWS_PREFIX=/path/to/prefix ...
#
# LUMARET_WINDOWS_PREFIX is the folder the Windows libraries were installed into (scripts/windows/build-deps);
# libraries, headers, CMake packages and pkg-config files are looked for there and in MinGW's own folder only,
# never among the build machine's Linux libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LUMARET_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMARET_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMARET_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMARET_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${LUMARET_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${LUMARET_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile projects re-read this file without the cache; hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMARET_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${LUMARET_MINGW_TRIPLE})
if(LUMARET_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${LUMARET_WINDOWS_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} "${LUMARET_WINDOWS_PREFIX}/lib/pkgconfig:${LUMARET_WINDOWS_PREFIX}/share/pkgconfig")
else()
  set(ENV{PKG_CONFIG_LIBDIR} "/usr/${LUMARET_MINGW_TRIPLE}/lib/pkgconfig")
endif()
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs of a cross build run under Wine.
find_program(LUMARET_WINE NAMES wine)
if(LUMARET_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMARET_WINE})
endif()
