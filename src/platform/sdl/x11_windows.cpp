// The SDL backend's X11 windows: leaving fullscreen without waiting for a
// window manager that is not there, and whether a GLX context is current.
// Nothing here acts unless SDL runs on X11.
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <initializer_list>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/x11.h"

// SDL gives the desktop its mode back and then, for a window on the screen,
// asks the window manager to take it out of fullscreen and waits for the
// window to move or change size, up to 100 ms in steps of 10 ms: the whole
// time where no manager runs, or where the window keeps its place. For a
// window off the screen it only sets the window's state. So the window is
// taken off the screen for the change and put back at once; the program is
// not told (the window's unmap and map, and the focus it lost and got back,
// are taken out of the queue), as its window never left the screen for it.
void X11LeaveFullscreen(SDL_Window* window) {
  ::Window id = 0;
  Display* display = X11Active() ? X11DisplayOf(window, &id) : nullptr;
  XWindowAttributes attributes;
  bool mapped = display && XGetWindowAttributes(display, id, &attributes) && attributes.map_state != IsUnmapped;
  ::Window focus = None;
  int revert = 0;
  if (mapped) {
    XGetInputFocus(display, &focus, &revert);
    XUnmapWindow(display, id);
    XSync(display, False);
  }
  SDL_SetWindowFullscreen(window, 0);
  if (!mapped) return;
  XMapRaised(display, id);
  XSync(display, False);
  if (focus == id && XGetWindowAttributes(display, id, &attributes) && attributes.map_state == IsViewable)
    XSetInputFocus(display, id, revert, CurrentTime);
  XSync(display, False);
  XEvent event;
  for (int type : {UnmapNotify, MapNotify, FocusOut, FocusIn})
    while (XCheckTypedWindowEvent(display, id, type, &event)) {
    }
}

bool X11ContextCurrent() {
  // No driver yet (before video starts) asks GLX too: a context made there
  // is GLX's.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && !X11Active()) return false;
  return glXGetCurrentContext() != nullptr;
}
