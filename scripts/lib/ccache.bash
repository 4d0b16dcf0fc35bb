# ccache for the builds of this project (sourced by scripts/build, scripts/build-package, scripts/build-windows and
# scripts/test-reliability; not run on its own). ccache keeps object files between builds and between clones:
# paths under the project ($root, which the caller sets) are hashed relative to it, so a fresh clone elsewhere hits
# the cache that an earlier build filled. The test suites compile against a precompiled header, which ccache
# serves only when told that the header's macros and the time macros may be taken as they are (our code uses
# neither __DATE__ nor __TIME__): without that every suite's files were compiled anew in each clone.
# Sets ccache_options: the CMake options that put ccache in front of the compilers (none without ccache).
ccache_options=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
  ccache_options=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
