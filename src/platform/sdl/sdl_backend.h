// What the SDL backend's files share.
#pragma once

#include <SDL2/SDL.h>

#include "platform/core/backend.h"

struct NativeWindow {
  SDL_Window* sdl;
  bool lostReported;  // its loss to another client has been told as a close
};

struct NativeContext {
  SDL_GLContext gl;
};

// sdl_video.cpp: SDL's video runs on Wayland.
bool SdlOnWayland();
// The backend's window for an SDL window id; null for windows
// it did not make (a message box's).
NativeWindow* SdlFindWindow(Uint32 windowId);
// A window destroyed by another client and not yet told of; null if none.
NativeWindow* SdlLostWindow();

// sdl_gl.cpp: SDL's GL attributes for a format (null: SDL's defaults),
// set before a window or context is made.
void SdlApplyFormat(const NativeFormat* format);
// Lets go of the GL library the backend holds from its first context on,
// before video ends.
void SdlReleaseGl();

// sdl_keys.cpp: the Win32 virtual-key code of an SDL key, with its PC scan
// code; false for keys Win32 has no code for.
bool SdlVirtualKeyOf(SDL_Keycode keycode, SDL_Scancode scancode, int* virtualKey, int* scanCode, bool* extended);
// The PC scan code of the key at an SDL scan code's place on the keyboard
// (whatever the layout makes it type); false for keys Win32 has no code for.
bool SdlPcKeyOf(SDL_Scancode scancode, int* pcScancode, bool* extended);
// The SDL key of a virtual-key code (the left one of a pair); false if none.
bool SdlKeyOfVirtualKey(int virtualKey, SDL_Keycode* keycode, SDL_Scancode* scancode);
// The Linux kernel's number of the key at an SDL scan code's place (as
// X servers and compositors number keys, less 8 on X); 0 if none.
int SdlKernelKeyOf(SDL_Scancode scancode);

// wayland_keys.cpp: the keys the compositor has down for our windows, on
// Wayland, from a keyboard of the backend's own on SDL's connection.
// Starts watching on the first window (nothing elsewhere than Wayland).
void WaylandKeysStart(SDL_Window* window);
// Takes in what the compositor has said since, once SDL has read it.
void WaylandKeysUpdate();
// Whether the keys are watched (Wayland, and the seat has a keyboard).
bool WaylandKeysKnown();
// Whether a window of ours has the keyboard, as the compositor last said.
bool WaylandHasKeyboard();
// Whether the compositor has the key (a kernel number) down.
bool WaylandKeyDown(int kernelKey);
// Before SDL's video ends.
void WaylandKeysStop();

// posix_signals.cpp: SIGINT, SIGTERM, SIGHUP and SIGQUIT as requests to
// end, caught from before SDL video starts.
void SdlCatchEndSignals();
// True once for each time the signals asked since the last call.
bool SdlTakeEndRequest();
// A request to end has come: boxes close, or do not show.
bool SdlEnding();
// Around SDL's message box, so that a request to end can close it.
void SdlBoxShowing(bool showing);

// x11_*.cpp: the parts that only an X server needs (x11_connection.cpp,
// x11_windows.cpp, x11_keyboard.cpp, x11_modes.cpp, sharing x11.h).
// X errors are recorded from here on, never the end of the process.
void X11CatchErrors();
// SDL's connection, known from its first window.
void X11NoteWindow(SDL_Window* window);
// Takes the errors still on their way, before SDL's video ends.
void X11Settle();
// The errors so far; after a call that may meet one, whether any came since
// the mark (the window's connection synced first), with a line on standard
// error naming it and what was being done. Without `glxErrors`, a last
// error of a GLX request (SDL probing GL as it makes a window) is not one.
unsigned long X11ErrorMark();
bool X11ErrorsSince(unsigned long mark, SDL_Window* window, const char* during, bool glxErrors);
// Before a real mode change: a watcher outside the process gives the
// desktop its mode back should the process end without doing so.
void X11GuardDesktop();
// The desktop has its mode back: the watcher forgets it.
void X11DesktopBack();
// SDL_SetWindowFullscreen(window, 0), without SDL's wait for a window
// manager on X11.
void X11LeaveFullscreen(SDL_Window* window);
// The right Alt key is AltGr on this keyboard (it types the third level).
bool X11RightAltIsAltGr();
// An X error said the window no longer exists (another client destroyed it).
bool X11WindowLost(SDL_Window* window);
// A message box about to be shown gets the keyboard on a server without a
// window manager.
void X11LetBoxHaveKeyboard();
// The key (a kernel number) is down on the X server's keyboard now; false
// when it is up, or when the display cannot say (not X11).
bool X11KeyDown(int kernelKey);
// A GLX context is current on this thread (made by the backend or by anyone).
bool X11ContextCurrent();

// x11_modes.cpp: display modes switched through XRandR on an X server.
enum class X11ModeResult {
  Done,     // the mode is in force
  Failed,   // the server refused it; the desktop's mode is as it was
  NotHere,  // not an X server with XRandR 1.2: SDL's fullscreen windows switch
};
// Sets the mode of that size (and refresh rate, when not 0), the desktop's
// mode recorded first and guarded (x11_display_guard.h).
X11ModeResult X11EnterMode(int width, int height, int refresh);
// A mode set by X11EnterMode is in force.
bool X11ModeInForce();
// The desktop's recorded mode and screen size again, if X11EnterMode set
// another.
void X11LeaveMode();
// A window not yet shown that covers the screen in the mode: a window
// manager is asked to keep it fullscreen.
void X11MarkFullscreen(SDL_Window* window);
