// The sink that draws the display-list piece's output with WebGL (OpenGL ES
// 2.0 through emscripten): one small shader, the fixed-function matrix
// stacks on the CPU, a vertex buffer kept for every batch of a list, and
// runs of calls of one kept batch under translations drawn as one
// instanced draw where the browser offers it.
#pragma once

#include "gl_lists.h"

#include <emscripten/html5.h>

// Makes a sink for a WebGL context; it draws only while that context is
// current. Its shader is made on its first draw.
GlSink* CreateWebGlSink(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);
// Draws what the sink has held back, so the picture is whole: before a
// buffer swap, and before another context becomes current.
void FlushWebGlSink(GlSink* sink);
// The browser took the sink's context away: it draws nothing until
// RestoreWebGlSink.
void LoseWebGlSink(GlSink* sink);
// The context is back, empty: before it next draws, the sink makes its
// shader and buffers again from the lists' own vertices and sets the fixed
// state the program last set.
void RestoreWebGlSink(GlSink* sink);
// Frees the sink's shader and buffers if its context is still current; a
// context already gone took them with it.
void DeleteWebGlSink(GlSink* sink);
