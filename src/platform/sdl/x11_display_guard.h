// Keeps a changed display mode from outliving the process on an X server.
//
// Before each real mode change a program calls X11GuardDesktopMode: the
// watcher, a small process of its own, records the desktop's mode (every
// CRTC's mode, position, rotation and outputs, and the screen's size in
// pixels and millimetres, through XRandR on its own connection) and reports
// back; only then does the call return. When the program has given the
// desktop its mode back itself it calls X11DesktopModeRestored and the
// watcher forgets what it recorded. If the program ends any other way while
// guarded (SIGKILL, a crash, an X error that exits) the watcher sees it gone
// at once, sets the recorded mode and screen size again if they differ, and
// ends; a watcher that was told the mode is back just ends with the program.
//
// Nothing runs until the first call: a program that never changes the mode
// pays nothing. The watcher is started once, by the first call, and kept
// for the life of the process; every later call only has it record the
// desktop again. A guarded program pays nothing per frame (the watcher
// sleeps in a read). The watcher is a fresh start of the program's own
// executable (/proc/self/exe) by posix_spawn, safe with other threads
// running; it never touches the caller's X connection.
#pragma once

// Has the watcher (started if none runs) record the desktop's mode, unless
// it holds one already; `xDisplayOrNull` is the caller's Xlib Display* (only
// its display name is read) or null for $DISPLAY. Returns true once the
// desktop's mode is recorded; false (with a line on stderr) when no watcher
// could record it: the caller may still change the mode, unguarded. Call it
// from one thread, as the mode changes are made.
bool X11GuardDesktopMode(void* xDisplayOrNull);

// The caller has restored the desktop's mode: the watcher forgets it and
// will not act when the program ends. A later X11GuardDesktopMode records
// the desktop again.
void X11DesktopModeRestored();

// Whether the watcher holds a recorded desktop for this process (for tests).
bool X11DesktopModeGuarded();
