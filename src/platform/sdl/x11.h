// What the SDL backend's X11 files share: whether SDL runs on X11, and the
// X connection of its windows. Only the x11_*.cpp files include it (it
// brings Xlib's names).
#pragma once

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

// SDL's video runs on X11.
bool X11Active();
// The X connection of an SDL window, and its X window in `id` (may be null);
// null when the window has none on X11.
Display* X11DisplayOf(SDL_Window* window, ::Window* id);
// SDL's own connection, once a window has shown it (X11NoteWindow); null
// before and after video.
Display* X11SdlDisplay();
