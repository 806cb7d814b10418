// A probe preloaded into the real game by bench/modes-toggle.sh
// (LD_PRELOAD) to see where an F1 toggle's time goes. The game is not
// changed: the probe stands in front of the SDL, GL and C library calls the
// layer makes for a toggle and passes every call on, noting when each one
// starts and returns.
//
// A toggle starts when the F1 key-down event leaves SDL's queue and ends when
// the first buffer swap of the new window returns. After each toggle the
// probe writes all toggles so far to QUELLOR_PROBE_OUT:
//   toggle <n> <direction> <call> <start ms> <end ms> <count>
// for every noted call, times from the F1 event; direction "to_fullscreen"
// or "to_windowed" by the window made (fullscreen or borderless, or framed).
// The lists named by one glGenLists call are noted as one span, from the
// first glNewList to the last glEndList, with their count; "<call>.sleep"
// is the time spent in nanosleep within that call (SDL waiting for the X
// server), summed.
#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <SDL.h>
#include <dlfcn.h>
#include <poll.h>
#include <spawn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double NowMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

struct Span {
  int toggle;
  std::string call;
  double start, end;
  int count;
};

std::vector<Span>& Spans() {
  static std::vector<Span> spans;
  return spans;
}
std::vector<std::string>& Directions() {
  static std::vector<std::string> directions;
  return directions;
}

int toggle = -1;         // the toggle being timed, -1 between toggles
int toggles = 0;         // toggles seen
double keyTime = 0;      // when its F1 event was taken
const char* open = "";   // the outermost noted call under way ("" if none)
double sleptInCall = 0;  // nanosleep time within it

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void Note(const char* call, double start, double end, bool merge = false, bool counted = true) {
  if (toggle < 0) return;
  std::vector<Span>& spans = Spans();
  if (merge) {
    for (Span& span : spans)
      if (span.toggle == toggle && span.call == call) {
        span.end = end - keyTime;
        if (counted) ++span.count;
        return;
      }
  }
  spans.push_back(Span{toggle, call, start - keyTime, end - keyTime, 1});
}

// Times `body` as `call`; nested noted calls are left to the outer one.
template <typename Body>
auto Timed(const char* call, Body body) -> decltype(body()) {
  bool outer = open[0] == '\0';
  if (outer) {
    open = call;
    sleptInCall = 0;
  }
  double start = NowMs();
  struct Done {
    const char* call;
    double start;
    bool outer;
    ~Done() {
      if (!outer) return;
      double end = NowMs();
      Note(call, start, end);
      if (sleptInCall > 0 && toggle >= 0) {
        Span slept{toggle, std::string(call) + ".sleep", 0, sleptInCall, 1};
        Spans().push_back(slept);
      }
      open = "";
    }
  } done{call, start, outer};
  return body();
}

void Write() {
  const char* path = std::getenv("QUELLOR_PROBE_OUT");
  if (!path) return;
  FILE* out = std::fopen(path, "w");
  if (!out) return;
  for (const Span& span : Spans()) {
    const std::string& direction =
        size_t(span.toggle) < Directions().size() ? Directions()[size_t(span.toggle)] : std::string("unknown");
    std::fprintf(out, "toggle %d %s %s %.3f %.3f %d\n", span.toggle, direction.c_str(), span.call.c_str(), span.start,
                 span.end, span.count);
  }
  std::fclose(out);
}

}  // namespace

extern "C" int SDL_PeepEvents(SDL_Event* events, int count, SDL_eventaction action, Uint32 minType, Uint32 maxType) {
  static auto real = Real<int (*)(SDL_Event*, int, SDL_eventaction, Uint32, Uint32)>("SDL_PeepEvents");
  int got = real(events, count, action, minType, maxType);
  if (action == SDL_GETEVENT)
    for (int i = 0; i < got; ++i)
      if (events[i].type == SDL_KEYDOWN && events[i].key.keysym.sym == SDLK_F1 && !events[i].key.repeat) {
        toggle = toggles++;
        keyTime = NowMs();
        Directions().push_back("unknown");
      }
  return got;
}

extern "C" SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  static auto real = Real<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
  if (toggle >= 0)
    Directions()[size_t(toggle)] =
        (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS)) ? "to_fullscreen" : "to_windowed";
  return Timed("SDL_CreateWindow", [&] { return real(title, x, y, w, h, flags); });
}

#define PROBE_VOID(name, params, args)              \
  extern "C" void name params {                     \
    static auto real = Real<void(*) params>(#name); \
    Timed(#name, [&] { real args; });               \
  }
#define PROBE_INT(name, params, args)               \
  extern "C" int name params {                      \
    static auto real = Real<int(*) params>(#name);  \
    return Timed(#name, [&] { return real args; }); \
  }

PROBE_VOID(SDL_DestroyWindow, (SDL_Window * w), (w))
PROBE_VOID(SDL_ShowWindow, (SDL_Window * w), (w))
PROBE_VOID(SDL_HideWindow, (SDL_Window * w), (w))
PROBE_VOID(SDL_RaiseWindow, (SDL_Window * w), (w))
PROBE_INT(SDL_SetWindowInputFocus, (SDL_Window * w), (w))
PROBE_INT(SDL_SetWindowFullscreen, (SDL_Window * w, Uint32 flags), (w, flags))
PROBE_INT(SDL_SetWindowDisplayMode, (SDL_Window * w, const SDL_DisplayMode* mode), (w, mode))
PROBE_INT(SDL_GL_MakeCurrent, (SDL_Window * w, SDL_GLContext c), (w, c))
PROBE_VOID(SDL_GL_DeleteContext, (SDL_GLContext c), (c))
PROBE_INT(SDL_ShowCursor, (int toggle), (toggle))

extern "C" Status XRRSetCrtcConfig(Display* display, XRRScreenResources* resources, RRCrtc crtc, Time time, int x,
                                   int y, RRMode mode, Rotation rotation, RROutput* outputs, int count) {
  static auto real =
      Real<Status (*)(Display*, XRRScreenResources*, RRCrtc, Time, int, int, RRMode, Rotation, RROutput*, int)>(
          "XRRSetCrtcConfig");
  return Timed("XRRSetCrtcConfig",
               [&] { return real(display, resources, crtc, time, x, y, mode, rotation, outputs, count); });
}

extern "C" void XRRSetScreenSize(Display* display, Window window, int width, int height, int mmWidth, int mmHeight) {
  static auto real = Real<void (*)(Display*, Window, int, int, int, int)>("XRRSetScreenSize");
  Timed("XRRSetScreenSize", [&] { real(display, window, width, height, mmWidth, mmHeight); });
}

extern "C" SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
  static auto real = Real<SDL_GLContext (*)(SDL_Window*)>("SDL_GL_CreateContext");
  return Timed("SDL_GL_CreateContext", [&] { return real(window); });
}

extern "C" int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                           const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
  static auto real = Real<int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                                  char* const[], char* const[])>("posix_spawn");
  return Timed("posix_spawn", [&] { return real(pid, path, actions, attributes, argv, envp); });
}

// The program waiting for the desktop-mode watcher's answer.
extern "C" int poll(struct pollfd* fds, nfds_t count, int timeout) {
  static auto real = Real<int (*)(struct pollfd*, nfds_t, int)>("poll");
  if (timeout <= 0) return real(fds, count, timeout);
  return Timed("poll", [&] { return real(fds, count, timeout); });
}

extern "C" int nanosleep(const timespec* wanted, timespec* left) {
  static auto real = Real<int (*)(const timespec*, timespec*)>("nanosleep");
  double start = NowMs();
  int result = real(wanted, left);
  if (open[0] != '\0') sleptInCall += NowMs() - start;
  return result;
}

// Lists are noted by the glGenLists call that named them: the glyph lists
// are the 256 names, the cube's and the walls' one each.
std::string listGroup = "glNewList.lists";

extern "C" GLuint glGenLists(GLsizei range) {
  static auto real = Real<GLuint (*)(GLsizei)>("glGenLists");
  listGroup = "glGenLists(" + std::to_string(range) + ").lists";
  return real(range);
}

extern "C" void glNewList(GLuint list, GLenum mode) {
  static auto real = Real<void (*)(GLuint, GLenum)>("glNewList");
  double start = NowMs();
  real(list, mode);
  Note(listGroup.c_str(), start, start, true);
}

extern "C" void glEndList() {
  static auto real = Real<void (*)()>("glEndList");
  real();
  double end = NowMs();
  Note(listGroup.c_str(), end, end, true, false);
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static auto real = Real<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
  double start = NowMs();
  real(window);
  if (toggle < 0) return;
  Note("SDL_GL_SwapWindow", start, NowMs());
  if (Directions()[size_t(toggle)] == "unknown") return;  // a frame of the old window
  toggle = -1;
  Write();
}
