# Building for the browser (WebAssembly, WebGL 2, Web Audio) with Debian's emscripten.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten-wasm32.cmake -DLUMARET_WEB_PREFIX=/path/to/prefix ...
#
# The compiler, its system libraries and CMake's platform rules are emscripten's own (its Emscripten.cmake, found
# through em-config). LUMARET_WEB_PREFIX is the folder scripts/web/build-deps installed the web libraries into;
# libraries, headers and pkg-config files are looked for there and in emscripten's sysroot only. Run under
# scripts/web/env.bash, which sets what Debian's emscripten needs in the environment.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE LUMARET_EMSCRIPTEN_ROOT
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE em_config_status)
if(NOT em_config_status EQUAL 0 OR NOT EXISTS "${LUMARET_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten-wasm32.cmake: em-config does not name emscripten's folder (is emscripten installed?)")
endif()
include("${LUMARET_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# try_compile projects re-read this file without the cache; hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMARET_WEB_PREFIX)
if(LUMARET_WEB_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${LUMARET_WEB_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} "${LUMARET_WEB_PREFIX}/lib/pkgconfig:${LUMARET_WEB_PREFIX}/share/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# The toolkit's GL header (src/toolkit/gl/ofGL.h): OpenGL ES 3 as WebGL 2 offers it, with what the toolkit's files
# name besides.
set(LUMARET_GL_HEADER "<toolkit/gl/gl_web.h>" CACHE STRING "GL header included by src/toolkit/gl/ofGL.h")
