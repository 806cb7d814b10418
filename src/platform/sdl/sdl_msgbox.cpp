// The SDL backend's message boxes: SDL's own modal boxes, closed by a request
// to end (posix_signals.cpp). On Wayland SDL shows them with zenity, on the
// compositor that has the game's windows even where DISPLAY is set too;
// without zenity there is no box, and the core writes to standard error.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"

bool BackendMessageBox(const char* text, const char* caption, NativeBoxIcon icon, const NativeBoxButton* buttons,
                       int buttonCount, int* answer) {
  if (SdlEnding()) {
    *answer = -1;  // the program is ending: closed at once
    return true;
  }
  X11LetBoxHaveKeyboard();
  std::vector<SDL_MessageBoxButtonData> sdlButtons;
  for (int i = 0; i < buttonCount; ++i) {
    Uint32 flags = 0;
    if (buttons[i].returnKey) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (buttons[i].escapeKey) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    sdlButtons.push_back(SDL_MessageBoxButtonData{flags, buttons[i].answer, buttons[i].label});
  }
  SDL_MessageBoxData data;
  SDL_zero(data);
  data.flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.flags |= icon == NativeBoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
                : icon == NativeBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                 : SDL_MESSAGEBOX_INFORMATION;
  data.title = caption;
  data.message = text;
  data.numbuttons = buttonCount;
  data.buttons = sdlButtons.data();
  // SDL shows its X11 box wherever DISPLAY names an X server, even when the
  // game's windows are on Wayland: it goes without DISPLAY for the box.
  const char* display = std::getenv("DISPLAY");
  std::string hiddenDisplay;
  bool hideDisplay = display && SdlOnWayland();
  if (hideDisplay) {
    hiddenDisplay = display;
    unsetenv("DISPLAY");
  }
  int pressed = -1;
  SdlBoxShowing(true);
  int shown = SDL_ShowMessageBox(&data, &pressed);
  SdlBoxShowing(false);
  if (hideDisplay) setenv("DISPLAY", hiddenDisplay.c_str(), 1);
  if (SdlEnding()) {
    *answer = -1;  // closed by the request to end
    return true;
  }
  if (shown != 0) return false;
  *answer = pressed;
  return true;
}
