#pragma once
// The OpenGL entry points: through epoxy's loader on the desktop, and the browser's WebGL 2 (the
// OpenGL ES 3.0 calls, which are all the renderer makes) in the web build.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
