// The SDL backend's display connection and windows, and the cursor.
//
// SDL video starts on a real display only, never an off-screen driver, so a
// machine without a display has no windows: the ones the player names in
// SDL_VIDEODRIVER (x11, wayland), otherwise X11 where DISPLAY is set (on a
// Wayland desktop, its XWayland), then Wayland where a compositor is named.
// When none starts, one line on standard error names each display or
// compositor socket that failed. Windows are made hidden and GL-capable; one that
// covers the screen in a display mode is an SDL fullscreen window in that
// mode.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"

namespace {
bool videoStarted = false;
std::vector<NativeWindow*> windows;

bool IsRealDriver(const std::string& name) { return name == "x11" || name == "wayland"; }

// The drivers to try, in order: the real ones of the player's SDL_VIDEODRIVER
// (a comma-separated list, as SDL reads it), otherwise X11 where DISPLAY is
// set and Wayland where WAYLAND_DISPLAY is. Names that are no display
// (offscreen, dummy) or unknown are left out and given back in `ignored`.
std::vector<std::string> DriversToTry(std::string* ignored) {
  std::vector<std::string> drivers;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) {
    std::string list = asked;
    size_t at = 0;
    while (at <= list.size()) {
      size_t comma = list.find(',', at);
      if (comma == std::string::npos) comma = list.size();
      std::string name = list.substr(at, comma - at);
      at = comma + 1;
      if (name.empty()) continue;
      if (IsRealDriver(name)) {
        drivers.push_back(name);
      } else {
        if (!ignored->empty()) *ignored += ",";
        *ignored += name;
      }
    }
    if (!drivers.empty()) return drivers;
  }
  // Without a compositor to name, asking libwayland only prints a complaint
  // about the runtime directory; without DISPLAY, Xlib has nothing to open.
  if (SDL_getenv("DISPLAY")) drivers.push_back("x11");
  if (SDL_getenv("WAYLAND_DISPLAY")) drivers.push_back("wayland");
  return drivers;
}

// Why a driver did not start, naming the display or the compositor's socket
// it was to reach (SDL's own words say only that the driver is unavailable).
std::string WhyNot(const std::string& driver) {
  if (driver == "x11") {
    const char* display = SDL_getenv("DISPLAY");
    if (!display || !*display)
      return std::string("cannot open an X display: DISPLAY is not set (") + SDL_GetError() + ")";
    return std::string("cannot open the X display \"") + display + "\" (" + SDL_GetError() + ")";
  }
  // libwayland's rule: WAYLAND_DISPLAY (wayland-0 when unset) is a socket in
  // XDG_RUNTIME_DIR unless it is an absolute path.
  const char* name = SDL_getenv("WAYLAND_DISPLAY");
  std::string socket = name && *name ? name : "wayland-0";
  if (socket[0] != '/') {
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
      return "cannot reach the Wayland compositor \"" + socket + "\": XDG_RUNTIME_DIR is not set";
    socket = std::string(runtime) + "/" + socket;
  }
  return "cannot reach the Wayland compositor at \"" + socket + "\" (" + SDL_GetError() + ")";
}

SDL_Window* MakeSdlWindow(const NativeWindowRequest& request) {
  unsigned long mark = X11ErrorMark();
  SdlApplyFormat(request.format);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (!request.framed) flags |= SDL_WINDOW_BORDERLESS;
  if (request.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // Where the backend set the mode itself, the window is a plain one that
  // covers the screen.
  bool sdlFullscreen = request.fullscreenMode && !X11ModeInForce();
  if (sdlFullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN;
    X11GuardDesktop();
  }
  SDL_Window* sdl =
      SDL_CreateWindow(request.title, request.x, request.y, request.clientWidth, request.clientHeight, flags);
  if (!sdl) {
    std::fprintf(stderr, "%s: no window: %s\n", program_invocation_short_name, SDL_GetError());
    return nullptr;
  }
  X11NoteWindow(sdl);
  WaylandKeysStart(sdl);
  if (X11ErrorsSince(mark, sdl, "making a window", false)) {
    SDL_DestroyWindow(sdl);
    return nullptr;
  }
  if (request.fullscreenMode && !sdlFullscreen) X11MarkFullscreen(sdl);
  if (!sdlFullscreen) return sdl;
  SDL_DisplayMode wanted, closest;
  SDL_zero(wanted);
  wanted.w = request.fullscreenMode->width;
  wanted.h = request.fullscreenMode->height;
  wanted.refresh_rate = request.fullscreenMode->refreshRate;
  if (!SDL_GetClosestDisplayMode(0, &wanted, &closest) || SDL_SetWindowDisplayMode(sdl, &closest) != 0) {
    SDL_DestroyWindow(sdl);
    return nullptr;
  }
  return sdl;
}
}  // namespace

NativeWindow* SdlFindWindow(Uint32 windowId) {
  for (NativeWindow* window : windows)
    if (SDL_GetWindowID(window->sdl) == windowId) return window;
  return nullptr;
}

NativeWindow* SdlLostWindow() {
  for (NativeWindow* window : windows) {
    if (window->lostReported || !X11WindowLost(window->sdl)) continue;
    window->lostReported = true;
    return window;
  }
  return nullptr;
}

bool SdlOnWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "wayland") == 0;
}

bool BackendVideoStarted() { return videoStarted; }

bool BackendVideoStart() {
  if (videoStarted) return true;
  SdlCatchEndSignals();
  std::string ignored;
  std::vector<std::string> drivers = DriversToTry(&ignored);
  std::string reasons;
  for (const std::string& driver : drivers) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      videoStarted = true;
      break;
    }
    if (!reasons.empty()) reasons += "; ";
    reasons += WhyNot(driver);
  }
  if (!videoStarted) {
    static bool told = false;  // once: every window and box asks again
    if (!told) {
      if (reasons.empty()) reasons = "DISPLAY is not set";
      if (!ignored.empty()) reasons += " (SDL_VIDEODRIVER \"" + ignored + "\" names no display the game can use)";
      std::fprintf(stderr, "%s: no display: %s\n", program_invocation_short_name, reasons.c_str());
    }
    told = true;
    return false;
  }
  X11CatchErrors();
  // A fullscreen window stays in its mode when another window takes the
  // focus, and closing the last window is just its close button.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  return true;
}

void BackendShutdown() {
  if (videoStarted) {
    SdlReleaseGl();
    X11Settle();
    WaylandKeysStop();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
  }
  SDL_Quit();
}

NativeWindow* BackendCreateWindow(const NativeWindowRequest& request) {
  SDL_Window* sdl = MakeSdlWindow(request);
  if (!sdl) return nullptr;
  NativeWindow* window = new NativeWindow{sdl, false};
  windows.push_back(window);
  return window;
}

NativeWindow* BackendRemakeWindow(NativeWindow* old, const NativeWindowRequest& request, bool visible) {
  // An X server fixes a window's visual when it is made: the new buffers
  // need a new window. The old one stays until the new one exists.
  SDL_Window* sdl = MakeSdlWindow(request);
  if (!sdl) return nullptr;
  SDL_DestroyWindow(old->sdl);
  old->sdl = sdl;
  if (visible) SDL_ShowWindow(sdl);
  return old;
}

void BackendDestroyWindow(NativeWindow* window) {
  for (auto it = windows.begin(); it != windows.end(); ++it)
    if (*it == window) {
      windows.erase(it);
      break;
    }
  bool inMode = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_DestroyWindow(window->sdl);  // gives the desktop its mode back
  if (inMode) X11DesktopBack();
  delete window;
}

void BackendShowWindow(NativeWindow* window) { SDL_ShowWindow(window->sdl); }

void BackendHideWindow(NativeWindow* window) { SDL_HideWindow(window->sdl); }

void BackendMinimiseWindow(NativeWindow* window) { SDL_MinimizeWindow(window->sdl); }

void BackendRestoreWindow(NativeWindow* window) { SDL_RestoreWindow(window->sdl); }

void BackendRaiseWindow(NativeWindow* window) {
  // A Wayland client cannot raise its own window: the compositor gives the
  // keyboard to a window as it is shown. SDL asks there with an activation
  // token that comes back later, when the window may already be hidden
  // again, and asking for a hidden window crashes some compositors (sway 1.7).
  if (!SdlOnWayland()) SDL_RaiseWindow(window->sdl);
  SDL_SetWindowInputFocus(window->sdl);
}

void BackendFocusWindow(NativeWindow* window) { SDL_SetWindowInputFocus(window->sdl); }

void BackendLeaveFullscreen(NativeWindow* window) {
  if (!(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN)) return;  // the mode is the backend's
  X11LeaveFullscreen(window->sdl);
  X11DesktopBack();
}

void BackendDrawableSize(NativeWindow* window, int* width, int* height) {
  SDL_GL_GetDrawableSize(window->sdl, width, height);
}

void BackendShowCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
