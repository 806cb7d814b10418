// The SDL backend's events: SDL's key and window events as the backend's
// events, and events put into SDL's own queue for the test driver.
//
// Keys are the keyboard's: a key let go of is reported up once, when it
// comes up, even if the window that had the keyboard when it went down is
// gone by then. SDL lets go of every key it holds down as that window goes
// and reports no release of them afterwards; a key still down on the
// display then is reported up when the display says it is up (X11), or at
// once where the display cannot say.
#include <bitset>
#include <vector>

#include "platform/sdl/sdl_backend.h"

namespace {

// Keys SDL let go of with a window that went, while they are still down.
struct HeldOver {
  SDL_Scancode scancode;
  NativeEvent release;
};
std::vector<HeldOver> heldOver;

// The keys last reported down (SDL scan codes).
std::bitset<SDL_NUM_SCANCODES> reportedDown;

// On Wayland, whether SDL's key event is the player's. SDL repeats a held
// key on a timer of its own, which runs on after the key's window goes and
// presses the key again once SDL has let go of it with that window: a press
// is the player's only while the compositor has the key down, and is then a
// first press if the key was last reported up (SDL may call it a repeat)
// and a repeat otherwise. Where the compositor's word is not known (or the
// key has no number the layer knows), SDL's repeats of a key already
// reported up are dropped.
bool ThePlayers(const SDL_KeyboardEvent& key, NativeEvent* event) {
  if (!event->down || !SdlOnWayland()) return true;
  SDL_Scancode scancode = key.keysym.scancode;
  int kernelKey = SdlKernelKeyOf(scancode);
  if (!WaylandKeysKnown() || !kernelKey) return !(event->repeat && !reportedDown[scancode]);
  if (!WaylandKeyDown(kernelKey)) return false;
  event->repeat = reportedDown[scancode];
  return true;
}

// SDL's window for a backend window, 0 for none.
Uint32 WindowIdOf(const NativeWindow* window) { return window ? SDL_GetWindowID(window->sdl) : 0; }

bool FromKey(const SDL_KeyboardEvent& key, NativeEvent* event) {
  *event = NativeEvent();
  event->kind = NativeEventKind::Key;
  // On Wayland the compositor sends keys only to a window that has the
  // keyboard, but SDL may take a key from it before it has given that
  // window the focus: such a press or release is the player's, and goes to
  // the focus window as every key does. A repeat SDL reports for no window
  // is its own timer running on after the window went (the key's release
  // went to no window of ours): taken as the player's it would repeat F1
  // for ever.
  if (!key.windowID && key.repeat && SdlOnWayland()) return false;
  if (key.windowID) {
    event->window = SdlFindWindow(key.windowID);
    // A window of SDL's that is not ours is a message box's; a window SDL
    // no longer has went with the key still reported down.
    if (!event->window && SDL_GetWindowFromID(key.windowID)) return false;
  }
  if (!SdlVirtualKeyOf(key.keysym.sym, key.keysym.scancode, &event->virtualKey, &event->scanCode, &event->extended))
    return false;
  event->down = key.type == SDL_KEYDOWN;
  event->repeat = key.repeat != 0;
  event->altHeld = (key.keysym.mod & KMOD_ALT) != 0;
  event->controlHeld = (key.keysym.mod & KMOD_CTRL) != 0;
  // AltGr reaches a Windows program as Control and Alt held, with key
  // messages rather than system-key messages: AltGr+F4 closes nothing.
  bool altGrKey = key.keysym.scancode == SDL_SCANCODE_RALT || key.keysym.scancode == SDL_SCANCODE_MODE;
  bool altGrHeld = (key.keysym.mod & (KMOD_RALT | KMOD_MODE)) != 0 || (altGrKey && event->down);
  if (altGrHeld && X11RightAltIsAltGr()) event->controlHeld = true;
  return true;
}

bool StillDown(SDL_Scancode scancode) { return X11KeyDown(SdlKernelKeyOf(scancode)); }

// Whether SDL's key event is held back: SDL's release of a key of a window
// that went while the key is still down. A press of a held-back key (the
// display repeating it) is the key held on, a repeat, and SDL's own
// release of it comes again.
bool HoldBack(const SDL_KeyboardEvent& key, NativeEvent* event) {
  SDL_Scancode scancode = key.keysym.scancode;
  for (auto it = heldOver.begin(); it != heldOver.end(); ++it) {
    if (it->scancode != scancode) continue;
    if (!event->down) return true;
    heldOver.erase(it);
    event->repeat = true;
    return false;
  }
  bool windowGone = key.windowID && !SdlFindWindow(key.windowID);
  if (event->down || !windowGone || !StillDown(scancode)) return false;
  heldOver.push_back(HeldOver{scancode, *event});
  return true;
}

// A held-back key that has come up since, as its release; false if none.
bool ReleaseHeldOver(NativeEvent* event) {
  for (auto it = heldOver.begin(); it != heldOver.end(); ++it) {
    if (StillDown(it->scancode)) continue;
    *event = it->release;
    reportedDown[it->scancode] = false;
    heldOver.erase(it);
    return true;
  }
  return false;
}

// On Wayland, a key reported down that the compositor has up, as its
// release; false if none. SDL does not report a release it has no press
// for: a key it let go of with a window that went, then pressed again on
// its own timer, and let go while no window of ours had the keyboard, is
// up only by the compositor's word, which a window of ours has once it has
// the keyboard again.
bool ReleaseLetGo(NativeEvent* event) {
  if (!SdlOnWayland() || !WaylandHasKeyboard()) return false;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (!reportedDown[scancode]) continue;
    SDL_Scancode code = SDL_Scancode(scancode);
    int kernelKey = SdlKernelKeyOf(code);
    if (!kernelKey || WaylandKeyDown(kernelKey)) continue;
    reportedDown[scancode] = false;
    *event = NativeEvent();
    event->kind = NativeEventKind::Key;
    if (!SdlVirtualKeyOf(SDL_GetKeyFromScancode(code), code, &event->virtualKey, &event->scanCode, &event->extended))
      continue;
    return true;
  }
  return false;
}

// The window events that are only a kind, both ways.
const struct {
  Uint8 sdl;
  NativeEventKind kind;
} windowEventKinds[] = {
    {SDL_WINDOWEVENT_CLOSE, NativeEventKind::Close},
    {SDL_WINDOWEVENT_MINIMIZED, NativeEventKind::Minimised},
    {SDL_WINDOWEVENT_RESTORED, NativeEventKind::Restored},
    {SDL_WINDOWEVENT_FOCUS_GAINED, NativeEventKind::FocusGained},
    {SDL_WINDOWEVENT_FOCUS_LOST, NativeEventKind::FocusLost},
};

bool FromWindowEvent(const SDL_WindowEvent& windowEvent, NativeEvent* event) {
  *event = NativeEvent();
  event->window = SdlFindWindow(windowEvent.windowID);
  if (!event->window) return false;
  for (const auto& row : windowEventKinds) {
    if (row.sdl != windowEvent.event) continue;
    event->kind = row.kind;
    return true;
  }
  switch (windowEvent.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      event->kind = NativeEventKind::Resized;
      event->width = windowEvent.data1;
      event->height = windowEvent.data2;
      event->maximised = (SDL_GetWindowFlags(event->window->sdl) & SDL_WINDOW_MAXIMIZED) != 0;
      return true;
    case SDL_WINDOWEVENT_MOVED:
      event->kind = NativeEventKind::Moved;
      event->x = windowEvent.data1;
      event->y = windowEvent.data2;
      return true;
    default:
      return false;
  }
}

Uint8 SdlWindowEventOf(NativeEventKind kind) {
  for (const auto& row : windowEventKinds)
    if (row.kind == kind) return row.sdl;
  return SDL_WINDOWEVENT_NONE;
}

}  // namespace

bool BackendNextEvent(NativeEvent* event) {
  if (SdlTakeEndRequest()) {
    *event = NativeEvent();
    event->kind = NativeEventKind::EndRequested;
    return true;
  }
  SDL_PumpEvents();
  WaylandKeysUpdate();
  // A window another client destroyed is closed, as its close box would.
  if (NativeWindow* lost = SdlLostWindow()) {
    *event = NativeEvent();
    event->kind = NativeEventKind::Close;
    event->window = lost;
    return true;
  }
  SDL_Event sdl;
  while (SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if ((sdl.type == SDL_KEYDOWN || sdl.type == SDL_KEYUP) && FromKey(sdl.key, event) && !HoldBack(sdl.key, event) &&
        ThePlayers(sdl.key, event)) {
      reportedDown[sdl.key.keysym.scancode] = event->down;
      return true;
    }
    if (sdl.type == SDL_WINDOWEVENT && FromWindowEvent(sdl.window, event)) return true;
  }
  // After SDL's own events, so that a repeat of a held-back key waiting
  // there is taken as one.
  return ReleaseHeldOver(event) || ReleaseLetGo(event);
}

bool BackendInjectEvent(const NativeEvent& event) {
  SDL_Event sdl;
  SDL_zero(sdl);
  if (event.kind == NativeEventKind::Key) {
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    if (!SdlKeyOfVirtualKey(event.virtualKey, &keycode, &scancode)) return false;
    sdl.type = event.down ? SDL_KEYDOWN : SDL_KEYUP;
    sdl.key.timestamp = SDL_GetTicks();
    sdl.key.windowID = WindowIdOf(event.window);
    sdl.key.state = event.down ? SDL_PRESSED : SDL_RELEASED;
    sdl.key.repeat = event.repeat ? 1 : 0;
    sdl.key.keysym.scancode = scancode;
    sdl.key.keysym.sym = keycode;
    sdl.key.keysym.mod = Uint16((event.altHeld ? KMOD_LALT : 0) | (event.controlHeld ? KMOD_LCTRL : 0));
  } else {
    Uint8 what = SdlWindowEventOf(event.kind);
    if (what == SDL_WINDOWEVENT_NONE || !event.window) return false;
    sdl.type = SDL_WINDOWEVENT;
    sdl.window.timestamp = SDL_GetTicks();
    sdl.window.windowID = WindowIdOf(event.window);
    sdl.window.event = what;
  }
  return SDL_PushEvent(&sdl) == 1;
}
