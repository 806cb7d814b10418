#!/usr/bin/env bash
# The real game where the machine lacks something it needs.
#   tests/faults/real_game.sh no-display <path to quellor>
#       No X display at all: the start-up question and the failure go to
#       standard error in the program's own words, with one line of the
#       reason, exit status 1, at once.
#   tests/faults/real_game.sh dead-display <path to quellor>
#       A DISPLAY or WAYLAND_DISPLAY that names nothing alive, or a player's
#       SDL_VIDEODRIVER that names such a one: the reason line names the
#       display or the compositor's socket that failed, and the game ends
#       with status 1 as without a display. Needs no display of its own.
# (A machine without fonts is shown in-process by no_fonts_play_test.cpp.)
set -euo pipefail
scenario="$1"
game="$2"
pid=""
scratch=$(mktemp -d)
Cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap Cleanup EXIT
Fail() {
  echo "FAIL ($scenario): $*" >&2
  exit 1
}

case "$scenario" in
  no-display)
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 "$game" >"$scratch/out" 2>"$scratch/err" || status=$?
    [ "$status" -eq 1 ] || Fail "exit status $status, not 1"
    grep -qxF "Start FullScreen?: Would You Like To Run In Fullscreen Mode?" "$scratch/err" ||
      Fail "the start-up question is not on standard error: $(cat "$scratch/err")"
    grep -qxF "ERROR: Window Creation Error." "$scratch/err" ||
      Fail "the failure is not on standard error: $(cat "$scratch/err")"
    grep -qxF "quellor: no display: DISPLAY is not set" "$scratch/err" ||
      Fail "the reason is not on standard error: $(cat "$scratch/err")"
    [ "$(grep -c . "$scratch/err")" -eq 3 ] || Fail "more than the two messages and the reason: $(cat "$scratch/err")"
    ;;
  dead-display)
    runtime="$scratch/runtime"
    mkdir -m 700 "$runtime"
    : >"$runtime/wayland-dead" # a socket's name with no compositor behind it
    # Each case: the environment, then the words the reason line must hold.
    cases=(
      "DISPLAY=:97|cannot open the X display \":97\""
      "WAYLAND_DISPLAY=wayland-dead|cannot reach the Wayland compositor at \"$runtime/wayland-dead\""
      "WAYLAND_DISPLAY=$scratch/gone|cannot reach the Wayland compositor at \"$scratch/gone\""
      "DISPLAY=:97 WAYLAND_DISPLAY=wayland-dead|cannot open the X display \":97\" (x11 not available); cannot reach the Wayland compositor at \"$runtime/wayland-dead\""
      "SDL_VIDEODRIVER=wayland DISPLAY=${DISPLAY:-:97} WAYLAND_DISPLAY=wayland-dead|no display: cannot reach the Wayland compositor at \"$runtime/wayland-dead\" (wayland not available)"
      "SDL_VIDEODRIVER=wayland|cannot reach the Wayland compositor at \"$runtime/wayland-0\""
      "SDL_VIDEODRIVER=x11 DISPLAY=:97 WAYLAND_DISPLAY=wayland-dead|no display: cannot open the X display \":97\" (x11 not available)"
    )
    for case in "${cases[@]}"; do
      settings="${case%%|*}"
      want="${case#*|}"
      status=0
      # shellcheck disable=SC2086 # the settings are words for env
      env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" $settings \
        timeout 30 "$game" >"$scratch/out" 2>"$scratch/err" || status=$?
      [ "$status" -eq 1 ] || Fail "$settings: exit status $status, not 1"
      reason=$(grep "^quellor: no display: " "$scratch/err") || Fail "$settings: no reason line: $(cat "$scratch/err")"
      [[ "$reason" == *"$want"* ]] || Fail "$settings: the reason \"$reason\" does not say \"$want\""
      grep -qxF "ERROR: Window Creation Error." "$scratch/err" || Fail "$settings: the failure is not on standard error"
    done
    ;;
  *)
    Fail "unknown scenario"
    ;;
esac
echo "ok ($scenario)"
