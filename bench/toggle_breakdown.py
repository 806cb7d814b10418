#!/usr/bin/env python3
"""Where an F1 toggle's time goes, both builds, from the traced runs of
bench/modes-toggle.sh:

    bench/toggle_breakdown.py LINUX-PROBE-FILE WINE-RELAY-FILE

The Linux build's calls come from bench/toggle_probe.cpp (SDL, XRandR and GL
calls, times from the F1 event); the Windows build's from Wine's relay trace
of the program's own Win32 calls (+timestamp,+relay, millisecond
resolution). Both are cut into the same steps of the program's toggle
(CloseMainWindow, then OpenMainWindow in the other mode, then the first
frame), each from the start of its first call to the end of its last:

  close         the old window, context and (to windowed) the mode given back
  mode          to fullscreen: the new mode (and, Linux, the guard armed)
  window        CreateWindowExA and GetDC
  pixel format  ChoosePixelFormat, SetPixelFormat (Linux: the window made
                again for the format's visual)
  context       wglCreateContext, wglMakeCurrent
  show          ShowWindow, SetForegroundWindow, SetFocus
  glyph lists   wglUseFontOutlinesA (Linux: the 255 glyph lists compiled)
  first frame   the rest of the scene, the first frame drawn and swapped
  total         the start of close to the end of that swap

Gaps between steps (the program's own work in between) count in the
total only. Prints a Markdown table of medians over the toggles of each
direction, "-" where a step has nothing."""
import os
import statistics
import sys

STEPS = ["close", "mode", "window", "pixel format", "context", "show", "glyph lists", "first frame", "total"]


def linux_toggles(path):
    toggles = {}
    for line in open(path):
        f = line.split()
        if len(f) < 7 or f[0] != "toggle":
            continue
        name = " ".join(f[3:-3])
        toggles.setdefault(int(f[1]), (f[2], []))[1].append((name, float(f[-3]), float(f[-2])))
    result = []
    for direction, spans in toggles.values():
        spans = [s for s in spans if not s[0].endswith(".sleep")]
        spans.sort(key=lambda s: s[1])
        # The first swap is the old window's last frame.
        if not spans or spans[0][0] != "SDL_GL_SwapWindow":
            continue
        spans = spans[1:]
        names = [s[0] for s in spans]
        try:
            destroy = names.index("SDL_DestroyWindow")
            create = names.index("SDL_CreateWindow")
            remake = names.index("SDL_CreateWindow", create + 1)
            context = names.index("SDL_GL_CreateContext")
            show = names.index("SDL_ShowWindow")
            glyphs = names.index("glGenLists(256).lists")
            swap = names.index("SDL_GL_SwapWindow")
        except ValueError:
            continue
        step = {"close": spans[destroy][2] - spans[0][1]}
        step["mode"] = spans[create][1] - spans[destroy][2] if direction == "to_fullscreen" else None
        step["window"] = spans[create][2] - spans[create][1]
        step["pixel format"] = spans[remake + 1][2] - spans[remake][1]
        step["context"] = spans[show - 1][2] - spans[context][1]
        step["show"] = spans[glyphs - 1][2] - spans[show][1]
        step["glyph lists"] = spans[glyphs][2] - spans[glyphs][1]
        step["first frame"] = spans[swap][2] - spans[glyphs][2]
        step["total"] = spans[swap][2] - spans[0][1]
        result.append((direction, step))
    return result


def wine_calls(path):
    calls = []  # (name, start, end), outermost calls of the main thread
    open_calls = []
    for line in open(path, errors="replace"):
        parts = line.split(":", 2)
        if len(parts) < 3:
            continue
        rest = parts[2]
        if not (rest.startswith("Call ") or rest.startswith("Ret  ")):
            continue
        name = rest[5:].split("(", 1)[0].strip()
        if "." not in name or name.startswith("PE DLL"):
            continue
        name = name.split(".", 1)[1]
        try:
            t = float(parts[0]) * 1000  # seconds
        except ValueError:
            continue
        if rest.startswith("Call "):
            open_calls.append((name, t))
        else:
            for i in range(len(open_calls) - 1, -1, -1):
                if open_calls[i][0] == name:
                    start = open_calls[i][1]
                    del open_calls[i:]
                    if not open_calls:
                        calls.append((name, start, t))
                    break
    return calls


def wine_toggles(path):
    calls = wine_calls(path)
    names = [c[0] for c in calls]
    result = []
    i = 0
    while True:
        try:
            destroy = names.index("DestroyWindow", i)
        except ValueError:
            break
        i = destroy + 1
        first = destroy
        while first > 0 and names[first - 1] != "SwapBuffers":
            first -= 1
        try:
            register = names.index("RegisterClassA", destroy)
            create = names.index("CreateWindowExA", destroy)
            get_dc = names.index("GetDC", create)
            choose = names.index("ChoosePixelFormat", create)
            set_format = names.index("SetPixelFormat", create)
            context = names.index("wglCreateContext", create)
            current = names.index("wglMakeCurrent", context)
            show = names.index("ShowWindow", current)
            focus = names.index("SetFocus", show)
            glyphs = names.index("wglUseFontOutlinesA", focus)
            swap = names.index("SwapBuffers", glyphs)
        except ValueError:
            break
        mode = [k for k in range(register, create) if names[k] == "ChangeDisplaySettingsA"]
        direction = "to_fullscreen" if mode else "to_windowed"
        close_end = max(calls[k][2] for k in range(first, register))
        step = {"close": close_end - calls[first][1]}
        step["mode"] = (calls[mode[-1]][2] - calls[mode[0]][1]) if mode else None
        step["window"] = calls[get_dc][2] - calls[create][1]
        step["pixel format"] = calls[set_format][2] - calls[choose][1]
        step["context"] = calls[current][2] - calls[context][1]
        step["show"] = calls[focus][2] - calls[show][1]
        step["glyph lists"] = calls[glyphs][2] - calls[glyphs][1]
        step["first frame"] = calls[swap][2] - calls[glyphs][2]
        step["total"] = calls[swap][2] - calls[first][1]
        result.append((direction, step))
    return result


def medians(toggles, direction):
    chosen = [s for d, s in toggles if d == direction]
    out = {}
    for name in STEPS:
        values = [s[name] for s in chosen if s.get(name) is not None]
        out[name] = statistics.median(values) if values else None
    return out, len(chosen)


def main():
    linux = linux_toggles(sys.argv[1])
    wine = wine_toggles(sys.argv[2]) if len(sys.argv) > 2 and os.path.exists(sys.argv[2]) else []
    columns = []
    for direction in ("to_fullscreen", "to_windowed"):
        for label, toggles in (("Linux", linux), ("Wine", wine)):
            columns.append(("%s %s" % (label, direction.replace("_", " ")),) + medians(toggles, direction))
    print("| step, ms (median) | " + " | ".join("%s (%d)" % (c[0], c[2]) for c in columns) + " |")
    print("|---" * (len(columns) + 1) + "|")
    for name in STEPS:
        cells = []
        for c in columns:
            v = c[1][name]
            cells.append("-" if v is None else "%.1f" % v)
        print("| %s | %s |" % (name, " | ".join(cells)))


main()
