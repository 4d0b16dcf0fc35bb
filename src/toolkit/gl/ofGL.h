// ofGL: the OpenGL declarations the toolkit's renderer files use, from the one header a platform names.
//
// The header is the build setting LUMARET_GL_HEADER (epoxy's <epoxy/gl.h> on the desktop, which loads the
// functions of whatever context the window made current); a platform with another GL (the browser's WebGL 2)
// names its own header there. Only files of src/toolkit include this: nothing above the toolkit calls GL.
#pragma once

#include LUMARET_GL_HEADER
