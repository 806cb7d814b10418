// The SDL backend's display modes on an X server, switched through XRandR
// here rather than by SDL's fullscreen windows.
//
// SDL changes the mode when a fullscreen window is shown, and then, with the
// window on the screen, asks the window manager to make it fullscreen and
// waits for the window to move or change size: up to 100 ms in steps of
// 10 ms, the whole time where no manager runs or the window is already in
// place. It does the same again on the way back. Here the mode changes when
// the program asks for it, as on Windows, the way SDL would change it (the
// output's CRTC to the mode, the screen to its size with its millimetres
// scaled, under a server grab), and the window covering the screen is a
// borderless window at 0,0 of the mode's size, marked fullscreen for a
// window manager before it is shown. The desktop's CRTC and screen size are
// recorded first and set again when the program gives the mode back; the
// watcher (x11_display_guard.cpp) is armed before the change.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/x11.h"
#include "platform/sdl/x11_display_guard.h"

namespace {

Display* modeDisplay = nullptr;  // a connection of its own, kept once opened
bool modeTried = false;

struct Desktop {
  RRCrtc crtc = 0;
  RROutput output = 0;
  RRMode mode = 0;
  int x = 0, y = 0;
  Rotation rotation = RR_Rotate_0;
  std::vector<RROutput> outputs;
  int width = 0, height = 0, mmWidth = 0, mmHeight = 0;
};
Desktop desktop;
bool inForce = false;  // a mode of the program's is set; `desktop` holds what was

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The connection, when the server has XRandR 1.2 or later.
Display* ModeDisplay() {
  if (modeTried) return modeDisplay;
  modeTried = true;
  Display* display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (display && (!XRRQueryExtension(display, &event, &error) || !XRRQueryVersion(display, &major, &minor) ||
                  major < 1 || (major == 1 && minor < 2))) {
    XCloseDisplay(display);
    display = nullptr;
  }
  modeDisplay = display;
  return modeDisplay;
}

// The screen's size now in pixels, and in millimetres as SDL reckons them:
// those of the connection's start, scaled to the size.
void ScreenSize(Display* display, int* width, int* height, int* mmWidth, int* mmHeight) {
  Window root;
  int x, y;
  unsigned w = 0, h = 0, border, depth;
  XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &w, &h, &border, &depth);
  int screen = DefaultScreen(display);
  *width = int(w);
  *height = int(h);
  *mmWidth =
      DisplayWidth(display, screen) ? int(w) * DisplayWidthMM(display, screen) / DisplayWidth(display, screen) : 0;
  *mmHeight =
      DisplayHeight(display, screen) ? int(h) * DisplayHeightMM(display, screen) / DisplayHeight(display, screen) : 0;
}

// The output the game's display is: the primary one, else the first
// connected output with a CRTC.
bool FindOutput(Display* display, XRRScreenResources* resources, RROutput* found, XRROutputInfo** info) {
  RROutput primary = XRRGetOutputPrimary(display, DefaultRootWindow(display));
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < resources->noutput; ++i) {
      if (pass == 0 && resources->outputs[i] != primary) continue;
      XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
      if (output && output->connection == RR_Connected && output->crtc) {
        *found = resources->outputs[i];
        *info = output;
        return true;
      }
      if (output) XRRFreeOutputInfo(output);
    }
  }
  return false;
}

// The output's mode of that size, of that refresh rate when one is given
// and listed (rounded as SDL rounds it).
RRMode FindMode(XRRScreenResources* resources, XRROutputInfo* output, int width, int height, int refresh) {
  RRMode first = 0;
  for (int i = 0; i < output->nmode; ++i) {
    for (int j = 0; j < resources->nmode; ++j) {
      const XRRModeInfo& mode = resources->modes[j];
      if (mode.id != output->modes[i] || int(mode.width) != width || int(mode.height) != height) continue;
      int rate = mode.hTotal && mode.vTotal
                     ? int(std::lround(double(mode.dotClock) / (double(mode.hTotal) * mode.vTotal)))
                     : 0;
      if (refresh == 0 || rate == refresh) return mode.id;
      if (!first) first = mode.id;
    }
  }
  return first;
}

// The CRTC off, the screen's size, then the CRTC in `mode` at x,y; under a
// server grab, as SDL does it.
bool SetCrtc(Display* display, XRRScreenResources* resources, RRCrtc crtc, RRMode mode, int x, int y, Rotation rotation,
             RROutput* outputs, int count, int width, int height, int mmWidth, int mmHeight) {
  XGrabServer(display);
  Status status = XRRSetCrtcConfig(display, resources, crtc, CurrentTime, 0, 0, None, rotation, nullptr, 0);
  if (status == RRSetConfigSuccess) {
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    XRRSetScreenSize(display, DefaultRootWindow(display), width, height, mmWidth, mmHeight);
    XSync(display, False);
    XSetErrorHandler(previous);
    status = XRRSetCrtcConfig(display, resources, crtc, CurrentTime, x, y, mode, rotation, outputs, count);
  }
  XUngrabServer(display);
  XSync(display, False);
  return status == RRSetConfigSuccess;
}

}  // namespace

X11ModeResult X11EnterMode(int width, int height, int refresh) {
  if (!OnX11()) return X11ModeResult::NotHere;
  Display* display = ModeDisplay();
  if (!display) return X11ModeResult::NotHere;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
  if (!resources) return X11ModeResult::Failed;
  RROutput output = 0;
  XRROutputInfo* outputInfo = nullptr;
  XRRCrtcInfo* crtcInfo = nullptr;
  RRMode mode = 0;
  bool done = false, tried = false;
  if (FindOutput(display, resources, &output, &outputInfo) &&
      (mode = FindMode(resources, outputInfo, width, height, refresh)) != 0 &&
      (crtcInfo = XRRGetCrtcInfo(display, resources, outputInfo->crtc)) != nullptr) {
    if (!inForce) {
      desktop = Desktop{};
      desktop.crtc = outputInfo->crtc;
      desktop.output = output;
      desktop.mode = crtcInfo->mode;
      desktop.x = crtcInfo->x;
      desktop.y = crtcInfo->y;
      desktop.rotation = crtcInfo->rotation;
      desktop.outputs.assign(crtcInfo->outputs, crtcInfo->outputs + crtcInfo->noutput);
      ScreenSize(display, &desktop.width, &desktop.height, &desktop.mmWidth, &desktop.mmHeight);
    }
    if (crtcInfo->mode == mode) {
      done = true;
    } else {
      X11GuardDesktopMode(display);
      tried = true;
      int mmWidth = desktop.width ? width * desktop.mmWidth / desktop.width : 0;
      int mmHeight = desktop.height ? height * desktop.mmHeight / desktop.height : 0;
      done = SetCrtc(display, resources, outputInfo->crtc, mode, crtcInfo->x, crtcInfo->y, crtcInfo->rotation, &output,
                     1, width, height, mmWidth, mmHeight);
    }
  }
  if (crtcInfo) XRRFreeCrtcInfo(crtcInfo);
  if (outputInfo) XRRFreeOutputInfo(outputInfo);
  XRRFreeScreenResources(resources);
  if (done) {
    inForce = true;
  } else if (tried && !inForce) {
    inForce = true;  // what the failed change left is undone
    X11LeaveMode();
  }
  return done ? X11ModeResult::Done : X11ModeResult::Failed;
}

bool X11ModeInForce() { return inForce; }

void X11LeaveMode() {
  if (!inForce) return;
  inForce = false;
  Display* display = ModeDisplay();
  if (!display) return;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
  XRRCrtcInfo* now = resources ? XRRGetCrtcInfo(display, resources, desktop.crtc) : nullptr;
  int width = 0, height = 0, mmWidth = 0, mmHeight = 0;
  ScreenSize(display, &width, &height, &mmWidth, &mmHeight);
  // Nothing to set when the desktop already was in the mode asked for.
  bool same = now && now->mode == desktop.mode && width == desktop.width && height == desktop.height;
  if (now) XRRFreeCrtcInfo(now);
  if (resources && !same) {
    SetCrtc(display, resources, desktop.crtc, desktop.mode, desktop.x, desktop.y, desktop.rotation,
            desktop.outputs.data(), int(desktop.outputs.size()), desktop.width, desktop.height, desktop.mmWidth,
            desktop.mmHeight);
  }
  if (resources) XRRFreeScreenResources(resources);
  X11DesktopModeRestored();
}

void X11MarkFullscreen(SDL_Window* window) {
  ::Window id = 0;
  Display* own = ModeDisplay() ? X11DisplayOf(window, &id) : nullptr;
  if (!own) return;
  Atom state = XInternAtom(own, "_NET_WM_STATE", False);
  Atom fullscreen = XInternAtom(own, "_NET_WM_STATE_FULLSCREEN", False);
  XChangeProperty(own, id, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&fullscreen), 1);
  XFlush(own);
}

void X11GuardDesktop() {
  if (X11Active()) X11GuardDesktopMode(X11SdlDisplay());
}

void X11DesktopBack() {
  if (X11Active()) X11DesktopModeRestored();
}
