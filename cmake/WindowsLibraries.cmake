# The libraries of a Windows build: the static libraries that scripts/windows/build-deps built into
# LUMARET_WINDOWS_PREFIX, found through their pkg-config files (the toolchain file points pkg-config there).
# Everything is linked statically, the C and C++ runtimes included, so the programs need no DLL beside them.
# pkg_check_modules keeps its answer in the cache and asks again only for other module names; a new prefix (new
# source versions or recipe, so a new cache folder) must be asked about afresh.
if(NOT LUMARET_WINDOWS_LIBS_FROM STREQUAL LUMARET_WINDOWS_PREFIX)
  unset(__pkg_config_checked_WINDOWS_LIBS CACHE)
  set(LUMARET_WINDOWS_LIBS_FROM "${LUMARET_WINDOWS_PREFIX}" CACHE INTERNAL "prefix of the cached library flags")
endif()
pkg_check_modules(WINDOWS_LIBS REQUIRED epoxy tinyxml2 sndfile sdl2 freeglut)

# SDL's pkg-config file is written for programs whose main() SDL wraps (SDL2main, -Dmain=SDL_main) and that are
# windowed; these programs have their own entry points, and each chooses its subsystem itself.
set(cflags ${WINDOWS_LIBS_STATIC_CFLAGS})
list(FILTER cflags EXCLUDE REGEX "^-Dmain=")
set(ldflags ${WINDOWS_LIBS_STATIC_LDFLAGS})
list(FILTER ldflags EXCLUDE REGEX "^(-lSDL2main|-mwindows|-lmingw32)$")
# freeglut's pkg-config file names its shared library; the static one has a name of its own.
list(TRANSFORM ldflags REPLACE "^-lfreeglut$" "-lfreeglut_static")

target_compile_options(lumaret_libraries INTERFACE ${cflags})
# Static libepoxy: its header otherwise declares every function as imported from a DLL (freeglut's pkg-config
# file says FREEGLUT_STATIC itself).
target_compile_definitions(lumaret_libraries INTERFACE EPOXY_PUBLIC=extern)
# Win32 calls and resource names in their wide-character (UTF-16) forms; M_PI and the other constants of
# <cmath>, which MinGW hides in strict C++ mode.
target_compile_definitions(lumaret_libraries INTERFACE UNICODE _UNICODE _USE_MATH_DEFINES)
# printf and friends are MinGW's C99 ones (%zu, %lld), not the system C runtime's. GCC checks a "printf"
# format against the system runtime's rules here, which would flag every %zu; the Linux build checks formats.
target_compile_definitions(lumaret_libraries INTERFACE __USE_MINGW_ANSI_STDIO=1)
target_compile_options(lumaret_libraries INTERFACE -Wno-format)
target_link_libraries(lumaret_libraries INTERFACE ${ldflags}
  opengl32 gdi32 winmm shell32 ole32 user32 Threads::Threads)
target_link_options(lumaret_libraries INTERFACE -static -static-libgcc -static-libstdc++)
# The same sources give the same bytes, wherever and whenever they are built: no link time in the PE header, and
# file names (assertions' __FILE__) relative to the source and build folders instead of this machine's paths.
# The linker strips the symbols itself: a later strip would write the time of its own run into the header.
target_link_options(lumaret_libraries INTERFACE -Wl,--no-insert-timestamp -s)
target_compile_options(lumaret_libraries INTERFACE
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
  -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/)
