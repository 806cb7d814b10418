#!/usr/bin/env bash
# The F1 toggle with a real display-mode switch: the Linux build and the
# Windows build under Wine, one after the other on the same X server with
# real modes (Xorg's dummy driver), timed from outside the same way
# (bench/toggle_timer.py).
#   bench/modes-toggle.sh CYCLES LINUX-GAME WINDOWS-EXE
# Runs itself under tools/with-xorg-dummy.sh. Prints "linux <figure> <ms>"
# and "wine <figure> <ms>" lines, figures to_windowed_ms and to_fullscreen_ms
# (the window and the screen) and to_windowed_frame_ms and
# to_fullscreen_frame_ms (its first frame on the screen).
# With QUELLOR_TOGGLE_TRACE=DIR, one more run of each build is traced: the
# Linux build with QUELLOR_TOGGLE_PROBE=path/to/libtoggle_probe.so preloaded
# (DIR/linux.txt), the Windows build under Wine's relay trace of its own
# calls (DIR/wine.txt); bench/toggle_breakdown.py makes a table of them. The
# timed runs carry no probe and no trace.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${QUELLOR_BENCH_XORG:-}" != 1 ]; then
  QUELLOR_BENCH_XORG=1 exec "$root/tools/with-xorg-dummy.sh" "$0" "$@"
fi
cycles="$1"
linux="$2"
exe="$3"
# shellcheck source=../tests/lib/hands.sh
. "$root/tests/lib/hands.sh"
game=""
trap '[ -z "$game" ] || kill "$game" 2>/dev/null || true; HandsCleanup' EXIT

TimeBuild() {  # label command...
  local label="$1"
  shift
  "$@" >/dev/null 2>&1 &
  game=$!
  box=$(WaitWindow "Start FullScreen?" 60)
  HoldKey "$box" Return  # Yes: fullscreen
  # A toggle that does not finish ends this build's run (toggle_timer.py
  # says which); the figures measured until then are kept.
  "$root/bench/toggle_timer.py" "$cycles" | sed "s/^/$label /" ||
    echo "modes-toggle.sh: the $label run stopped early" >&2
  window=$(WaitWindow "Quellor, coded by r0vane" 10)
  HoldKey "$window" Escape
  WaitExit "$game" 20 || kill "$game" 2>/dev/null || true
  game=""
}

TimeBuild linux "$linux"
trace="${QUELLOR_TOGGLE_TRACE:-}"
if [ -n "$trace" ] && [ -n "${QUELLOR_TOGGLE_PROBE:-}" ]; then
  mkdir -p "$trace"
  TimeBuild linux-traced env LD_PRELOAD="$QUELLOR_TOGGLE_PROBE" QUELLOR_PROBE_OUT="$trace/linux.txt" "$linux" \
    >/dev/null
fi
if [ -f "$exe" ]; then
  # The Wine prefix and server warmed by one start that is not timed.
  TimeBuild wine "$root/tools/wine-run.sh" "$exe" >/dev/null
  TimeBuild wine "$root/tools/wine-run.sh" "$exe"
  if [ -n "$trace" ]; then
    # Wine's relay trace of the program's own calls of a toggle, only those.
    mkdir -p "$trace"
    calls="user32.ChangeDisplaySettingsA;user32.CreateWindowExA;user32.DestroyWindow;user32.ShowWindow"
    calls+=";user32.ShowCursor;user32.GetDC;user32.ReleaseDC;user32.SetForegroundWindow;user32.SetFocus"
    calls+=";user32.UnregisterClassA;user32.RegisterClassA;gdi32.ChoosePixelFormat;gdi32.SetPixelFormat"
    calls+=";gdi32.SwapBuffers;opengl32.wglCreateContext;opengl32.wglMakeCurrent;opengl32.wglDeleteContext"
    calls+=";opengl32.wglUseFontOutlinesA"
    key='HKCU\Software\Wine\Debug'
    "$root/tools/wine-run.sh" reg add "$key" /v RelayInclude /d "$calls" /f >/dev/null 2>&1
    TimeBuild wine-traced env QUELLOR_WINE_DEBUG=+timestamp,+relay bash -c 'exec "$0" "$@" 2>"'"$trace"'/wine.txt"' \
      "$root/tools/wine-run.sh" "$exe" >/dev/null
    "$root/tools/wine-run.sh" reg delete "$key" /v RelayInclude /f >/dev/null 2>&1 || true
  fi
fi
