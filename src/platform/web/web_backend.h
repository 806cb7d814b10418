// What the web backend's files share. Its machine is the page the program
// runs in: a canvas element for each window inside the page's game area
// (the element with id "game", else the body), the page's keyboard and
// visibility, the Fullscreen API, the browser's dialogs, and the browser's
// event loop, which draws the page and delivers input only between the
// program's turns (web_time.cpp). JavaScript is reached through
// emscripten's EM_JS functions; its state lives in one object,
// Module.quellorWeb, made when video starts.
//
// The JavaScript side, and which file owns each part (the owner makes it;
// others read it or add to it as said):
// - Module.quellorWeb (web_video.cpp, made by WebStartPage):
//   - events: the queue of the page's events for the program, each an array
//     [kind, window, down, repeat, Alt, Control, KeyboardEvent.code]; taken
//     by web_events.cpp. Kinds: 1 a key (down 1 or 0; pushed by the key
//     listeners of web_video.cpp, and by web_touch.cpp for swipes and the
//     arrow buttons), 2 a close, 3 the page hidden, 4 shown again, 5 the
//     browser window gained the keyboard, 6 lost it (web_video.cpp's
//     listeners). web_events.cpp maps the kinds to the backend's, both
//     ways, in one table, and queues the test driver's events.
//   - area: the page's game area; shown: the number of the shown window's
//     canvas (0 for none); title: the page's title before the program's.
//   - listeners: every listener the backend added, [target, type,
//     function], removed when the program ends (web_touch.cpp adds its own).
//   - end(): gives the page back (listeners, fullscreen, keyboard, cursor,
//     title); web_touch.cpp wraps it to take its buttons away too.
//   - ourFullscreen, escapeKept: the fullscreen the program asked for and
//     whether Keyboard Lock keeps Escape (set by web_modes.cpp);
//     leaveFullscreen() leaves it and unlocks the keyboard (called by
//     web_modes.cpp and at the end).
//   - swaps: the times of the program's buffer swaps (web_gl.cpp), for the
//     page's figures and for web_touch.cpp, which holds a swipe's key until
//     frames have been drawn since; unframedSwaps: swaps that had no
//     animation frame of their own (web_time.cpp).
// - Module.quellorTurns (web_time.cpp): the message channel and animation
//   frame of the program's turns.
// - Module.quellorFetch and Module.quellorCouldNotLoad (the page,
//   page/index.html): fetching a file watched for stalls, and saying the
//   game could not load; web_fonts.js uses both.
#pragma once

#include <emscripten/html5.h>

#include "gl_lists.h"
#include "platform/core/backend.h"

struct NativeWindow {
  int number;                             // its canvas is the element with id "quellor-window-<number>"
  int width, height;                      // the canvas's pixels
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl;  // the canvas's one WebGL context, 0 until a GL context is made
};

struct NativeContext {
  NativeWindow* window;  // a WebGL context draws into its own canvas only
  GlSink* sink;
  GlListContext* lists;
};

// web_video.cpp: the window whose canvas has this number; null for none.
NativeWindow* WebFindWindow(int number);
// The canvas of a window made anew (a WebGL context fixes a canvas's buffers).
void WebReplaceCanvas(NativeWindow* window);

// web_keys.cpp: the Win32 virtual-key code and PC scan code of a key by its
// KeyboardEvent.code; false for keys Win32 has no code for.
bool WebVirtualKeyOf(const char* code, int* virtualKey, int* scanCode, bool* extended);
// The KeyboardEvent.code of a virtual-key code (the left one of a pair); null if none.
const char* WebCodeOfVirtualKey(int virtualKey);

// web_touch.cpp: swipes and the page's key buttons as key presses, from
// video's start to the page's end.
void WebStartTouch();

// web_gl.cpp: a window goes, and its canvas's WebGL context with it: the GL
// contexts made for it draw nothing more.
void WebForgetWindowContexts(NativeWindow* window);
// Stops listening for the loss of the canvas's WebGL context, before the
// canvas or its context goes.
void WebUnwatchContext(NativeWindow* window);
