// The SDL backend's X11 connection: SDL's own, noted once a window shows it,
// and X errors as failures instead of the end of the process, with windows
// destroyed by another client seen as lost. Nothing here acts unless SDL runs
// on X11. The other X11 parts: x11_windows.cpp (leaving fullscreen, the GLX
// context), x11_keyboard.cpp (AltGr, keys held, the keyboard for message
// boxes), x11_modes.cpp (display modes) and x11_display_guard.cpp (the
// watcher that gives the desktop its mode back).
//
// Xlib's own error handler prints the error and ends the process: a GLX
// context the server refuses (indirect GLX), a window destroyed from
// outside (xdotool windowclose) ended the game with status 1 and no word
// of its own. Here an error is recorded instead; the calls that can meet
// one check for it and fail as Win32 would, and an error about one of our
// windows means that window is gone.
#include <SDL2/SDL_syswm.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/x11.h"

namespace {

Display* sdlDisplay = nullptr;  // SDL's connection, once a window shows it
unsigned long errorCount = 0;
XErrorEvent lastError;
std::set<unsigned long> lostResources;  // resources errors were about

int RecordError(Display*, XErrorEvent* error) {
  ++errorCount;
  lastError = *error;
  if (error->error_code == BadWindow || error->error_code == BadDrawable) lostResources.insert(error->resourceid);
  return 0;
}

}  // namespace

bool X11Active() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

Display* X11DisplayOf(SDL_Window* window, ::Window* id) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  if (id) *id = info.info.x11.window;
  return info.info.x11.display;
}

Display* X11SdlDisplay() { return sdlDisplay; }

void X11CatchErrors() {
  if (X11Active()) XSetErrorHandler(RecordError);
}

void X11NoteWindow(SDL_Window* window) {
  if (X11Active() && !sdlDisplay) sdlDisplay = X11DisplayOf(window, nullptr);
}

void X11Settle() {
  // SDL puts Xlib's own handler back as its video ends, and that handler
  // ends the process: errors still on their way (a window another client
  // destroyed, destroyed again) are taken here first.
  if (sdlDisplay) XSync(sdlDisplay, False);
  sdlDisplay = nullptr;
}

unsigned long X11ErrorMark() { return errorCount; }

bool X11ErrorsSince(unsigned long mark, SDL_Window* window, const char* during, bool glxErrors) {
  if (!X11Active()) return false;
  Display* display = X11DisplayOf(window, nullptr);
  if (display) XSync(display, False);
  if (errorCount == mark) return false;
  int glx = -1, event = 0, error = 0;
  if (!glxErrors && display && XQueryExtension(display, "GLX", &glx, &event, &error) && lastError.request_code == glx)
    return false;
  char text[160] = "";
  XGetErrorText(lastError.display, lastError.error_code, text, sizeof text);
  std::fprintf(stderr, "%s: %s: X error %s (request %d.%d)\n", program_invocation_short_name, during, text,
               lastError.request_code, lastError.minor_code);
  return true;
}

bool X11WindowLost(SDL_Window* window) {
  if (!X11Active() || lostResources.empty()) return false;
  ::Window id = 0;
  return X11DisplayOf(window, &id) && lostResources.count(id) != 0;
}
