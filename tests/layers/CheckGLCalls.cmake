# GL check: only the toolkit's GL and window rooms (src/toolkit/gl, src/toolkit/app) call GL, and they draw the way every GL it runs on can (OpenGL ES and WebGL 2 too):
# no immediate mode, client-side arrays, fixed-function matrices or current colour.
#   cmake -DSOURCE_DIR=<repository>/src -P CheckGLCalls.cmake
# Fails naming each file and line that breaks either rule.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/ReportProblems.cmake)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "CheckGLCalls: SOURCE_DIR '${SOURCE_DIR}' is not a folder")
endif()

set(gl_call "(^|[^A-Za-z0-9_])gl[A-Z][A-Za-z0-9]*[ \t]*\\(|epoxy|toolkit/gl/ofGL\\.h")
set(fixed_function "(^|[^A-Za-z0-9_])(glBegin|glEnd|glVertex[0-9]|glTexCoord[0-9]|glColor[0-9]|glMatrixMode|glLoadIdentity|glOrtho|glFrustum|glLoadMatrix|glMultMatrix|glPushMatrix|glPopMatrix|glTranslate[fd]|glScale[fd]|glRotate[fd]|glVertexPointer|glTexCoordPointer|glColorPointer|glEnableClientState|glDisableClientState|glClientActiveTexture|glTexEnv)[ \t]*\\(")

set(problems "")
file(GLOB_RECURSE files "${SOURCE_DIR}/*")
list(FILTER files INCLUDE REGEX "\\.(h|cpp|in)$")
foreach(file IN LISTS files)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  if(shown MATCHES "^toolkit/(gl|app)/")
    set(pattern "${fixed_function}")
    set(why "the toolkit draws through vertex buffers and its own matrices and colour")
  else()
    set(pattern "${gl_call}")
    set(why "only src/toolkit/gl and the windows of src/toolkit/app call GL")
  endif()
  file(STRINGS "${file}" lines REGEX "${pattern}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND problems "src/${shown}: ${line}: ${why}")
  endforeach()
endforeach()

report_problems("${problems}" "GL call(s) out of place")
