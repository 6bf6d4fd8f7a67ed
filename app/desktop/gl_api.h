#pragma once
// The GL the renderer draws with: desktop OpenGL 3.3 core through libepoxy, or OpenGL ES 3.0 in
// the web build (WebGL 2). HH_GLES marks the few places where the two differ.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define HH_GLES 1
#else
#include <epoxy/gl.h>
#endif
