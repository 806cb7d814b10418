// The keys the compositor has down, on Wayland: a keyboard of our own on
// SDL's connection, told what SDL's keyboard is told.
//
// SDL repeats a held key on a timer of its own, and lets go of the keys a
// window held when the window goes; the timer runs on after that, for no
// window or for the next one, and makes presses of its own once SDL has let
// go of the key (a key whose release the compositor told no window, let go
// between the old window going and the new one taking the keyboard, repeats
// for ever). The compositor's word says which of SDL's presses are the
// player's: a key it has down for one of our windows.
#include <SDL2/SDL_syswm.h>
#include <unistd.h>
#include <wayland-client.h>

#include <bitset>
#include <cstring>

#include "platform/sdl/sdl_backend.h"

namespace {

constexpr size_t kKernelKeys = 256;

struct wl_display* display = nullptr;
struct wl_event_queue* queue = nullptr;
struct wl_registry* registry = nullptr;
struct wl_seat* seat = nullptr;
struct wl_keyboard* keyboard = nullptr;
std::bitset<kKernelKeys> down;  // kernel key numbers, while a window of ours has the keyboard
bool entered = false;           // a window of ours has the keyboard

void ReleaseKeyboard() {
  if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
    wl_keyboard_release(keyboard);
  else
    wl_keyboard_destroy(keyboard);
}

void Keymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); }

void Enter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array* keys) {
  entered = true;
  down.reset();
  const uint32_t* key = static_cast<const uint32_t*>(keys->data);
  for (size_t i = 0; i < keys->size / sizeof *key; ++i)
    if (key[i] < kKernelKeys) down.set(key[i]);
}

void Leave(void*, wl_keyboard*, uint32_t, wl_surface*) {
  entered = false;
  down.reset();
}

void Key(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
  if (key < kKernelKeys) down.set(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
}

void Modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

void RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}

const wl_keyboard_listener keyboardListener = {Keymap, Enter, Leave, Key, Modifiers, RepeatInfo};

void Capabilities(void*, wl_seat* s, uint32_t capabilities) {
  if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard) {
    keyboard = wl_seat_get_keyboard(s);
    wl_keyboard_add_listener(keyboard, &keyboardListener, nullptr);
  } else if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && keyboard) {
    ReleaseKeyboard();
    keyboard = nullptr;
    entered = false;
    down.reset();
  }
}

void SeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener seatListener = {Capabilities, SeatName};

// The first seat: SDL takes the first too.
void Global(void*, wl_registry* r, uint32_t name, const char* interface, uint32_t version) {
  if (seat || std::strcmp(interface, wl_seat_interface.name) != 0) return;
  seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, version < 5 ? version : 5));
  wl_seat_add_listener(seat, &seatListener, nullptr);
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {Global, GlobalRemove};

}  // namespace

void WaylandKeysStart(SDL_Window* window) {
  if (display || !SdlOnWayland()) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND || !info.info.wl.display) return;
  display = info.info.wl.display;
  queue = wl_display_create_queue(display);
  struct wl_display* wrapped = static_cast<struct wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
  registry = wl_display_get_registry(wrapped);
  wl_proxy_wrapper_destroy(wrapped);
  wl_registry_add_listener(registry, &registryListener, nullptr);
  // The seat, then its keyboard: both known before the first key.
  for (int i = 0; i < 2; ++i) wl_display_roundtrip_queue(display, queue);
}

void WaylandKeysUpdate() {
  if (display) wl_display_dispatch_queue_pending(display, queue);
}

bool WaylandKeysKnown() { return keyboard != nullptr; }

bool WaylandHasKeyboard() { return keyboard != nullptr && entered; }

bool WaylandKeyDown(int kernelKey) {
  WaylandKeysUpdate();
  return kernelKey > 0 && size_t(kernelKey) < kKernelKeys && down.test(size_t(kernelKey));
}

void WaylandKeysStop() {
  if (!display) return;
  if (keyboard) ReleaseKeyboard();
  if (seat) {
    if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
      wl_seat_release(seat);
    else
      wl_seat_destroy(seat);
  }
  if (registry) wl_registry_destroy(registry);
  wl_display_flush(display);
  wl_event_queue_destroy(queue);
  keyboard = nullptr;
  seat = nullptr;
  registry = nullptr;
  queue = nullptr;
  display = nullptr;
  entered = false;
  down.reset();
}
