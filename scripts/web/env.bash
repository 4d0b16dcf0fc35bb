# What Debian's emscripten needs in the environment on this machine (sourced by the web build's scripts):
#   EMSDK_PYTHON   the python its wrappers start (they otherwise look for one of their own)
#   NODE_PATH      where the optimizer finds acorn and the other node modules Debian packages separately
#   NODE_OPTIONS   Node 20's fetch would otherwise be used by the generated loader to read the wasm under node
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch"
