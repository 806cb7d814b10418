// The SDL backend's X11 keyboard: whether right Alt is AltGr, whether a key
// is down on the server's keyboard, and the keyboard for message boxes on a
// bare X server. Nothing here acts unless SDL runs on X11.
#include <SDL2/SDL.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/x11.h"

bool X11RightAltIsAltGr() {
  if (!X11Active() || !X11SdlDisplay()) return false;
  // SDL reports the key of X keycode 108 (evdev's right Alt) as right Alt
  // whatever it types; the keyboard map says whether it is AltGr.
  const KeyCode rightAlt = 108;
  KeySym keysym = XkbKeycodeToKeysym(X11SdlDisplay(), rightAlt, 0, 0);
  return keysym == XK_ISO_Level3_Shift || keysym == XK_Mode_switch;
}

// SDL's X11 message box does not take the keyboard focus itself. Under a
// window manager the manager gives it the focus; on a bare X server (no
// manager) the keyboard would stay with whatever had it, or with nothing once
// that window is gone. There the focus is set to follow the pointer and the
// pointer put at (width / 2, height / 3) of the screen, a point every box
// covers, since SDL places a box of height h at top (height - h) / 3.
void X11LetBoxHaveKeyboard() {
  if (!X11Active()) return;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  ::Window root = DefaultRootWindow(display);
  Atom managerCheck = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  bool managed = false;
  if (managerCheck != None) {
    Atom type = None;
    unsigned long items = 0, after = 0;
    int format = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, managerCheck, 0, 1, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) == Success) {
      managed = items > 0;
      if (data) XFree(data);
    }
  }
  if (!managed) {
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XFlush(display);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0) SDL_WarpMouseGlobal(bounds.x + bounds.w / 2, bounds.y + bounds.h / 3);
  }
  XCloseDisplay(display);
}

bool X11KeyDown(int kernelKey) {
  if (!X11Active() || !X11SdlDisplay() || kernelKey <= 0 || kernelKey > 247) return false;
  // The server numbers keys as the kernel does, plus 8 (evdev keycodes, as
  // for the right Alt above).
  int keycode = kernelKey + 8;
  char keys[32];
  XQueryKeymap(X11SdlDisplay(), keys);
  return (keys[keycode / 8] >> (keycode % 8)) & 1;
}
