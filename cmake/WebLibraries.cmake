# The libraries of the browser build: tinyxml2 from LUMARET_WEB_PREFIX (scripts/web/build-deps), and what
# emscripten brings: WebGL 2 behind the OpenGL ES 3 headers, html5.h for the canvas, keys and the animation-frame
# loop. The browser itself decodes and plays the music (Web Audio).
# Emscripten's platform file points pkg-config at its own sysroot alone, and CMake may read that file again after
# the toolchain file has pointed it at the prefix (CMake 3.31, Debian 13's, does): the prefix is named again here.
if(LUMARET_WEB_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${LUMARET_WEB_PREFIX}/lib/pkgconfig:${LUMARET_WEB_PREFIX}/share/pkgconfig")
endif()
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
target_link_libraries(lumaret_libraries INTERFACE PkgConfig::TINYXML2)
target_link_options(lumaret_libraries INTERFACE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2  # WebGL 2 only: OpenGL ES 3.0 calls, no emulation layer
  -sALLOW_MEMORY_GROWTH=1
  # The stack's size said, not left to the toolchain: Debian 12's emscripten gives 5 MiB, Debian 13's 64 KiB, below
  # which an overflow wraps under address 0 (Chromium's renderer then crashes). TOTAL_STACK is the name both read.
  -sTOTAL_STACK=5242880
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0                             # main returns while the page (start screen, show) goes on
  -sFORCE_FILESYSTEM=1)                        # the show's data arrives as a package loaded beside the program
