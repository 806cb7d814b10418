#!/usr/bin/env bash
# The real game on Wayland: a headless sway (wlroots, the pixman renderer)
# run as an unprivileged user, a virtual keyboard kept on its seat for the
# whole session (wayland_keys.py), pictures of its output taken with grim.
#   tests/e2e/wayland.sh <scenario> <path to quellor> [directory for pictures]
# Scenarios:
#   play     the question closed with Escape (No); the board the same picture
#            as the X11 build's first frame on the X display in DISPLAY; the
#            snake steered; Escape, status 0
#   f1       F1 to fullscreen (the picture scaled to the output) and back,
#            the game going on there; Escape, status 0
#   closed   the compositor closes the question (No), then the game's window:
#            status 0
#   signal   SIGTERM while the question is up and during play: status 0
#   chosen   with DISPLAY set, the player's SDL_VIDEODRIVER=wayland puts the
#            game on the compositor; without it the game keeps to X11
# Run it under tools/with-xvfb.sh (play and chosen need DISPLAY). Exit status
# 77 when sway, grim or zenity are not installed (tools/deps/wayland-tests.txt).
# A compositor that crashes is reported and started again, at most three
# times in all; a failure of the game is never retried.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
scenario="$1"
binary="$2"
# The session is given absolute paths, and starts where it may not look.
[ "$scenario" = --session ] || binary="$(realpath "$binary")"
shots="${3:-}"
title="Quellor, coded by r0vane"
question="Start FullScreen?"
user="${QUELLOR_WAYLAND_USER:-nobody}"
crashed=75 # the session's status when the compositor went away under it

fail() {
  echo "FAIL (wayland $scenario): $*" >&2
  exit 1
}

# ---------------------------------------------------------------- the session
# Runs as the unprivileged user, in the scratch folder SCRATCH, with a clean
# environment.
if [ "$scenario" = --session ]; then
  scenario="$2"
  scratch="$3"
  binary="$4"
  cd "$scratch"
  sway=""
  game=""
  cleanup() {
    if [ -n "$game" ]; then
      # A game caught in a wait on the compositor may not take SIGTERM.
      kill "$game" 2>/dev/null || true
      for _ in $(seq 1 20); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
      done
      kill -KILL "$game" 2>/dev/null || true
    fi
    if [ -n "${KEYS_PID:-}" ]; then kill "$KEYS_PID" 2>/dev/null || true; fi
    if [ -n "$sway" ]; then
      kill "$sway" 2>/dev/null || true
      wait "$sway" 2>/dev/null || true
    fi
  }
  trap cleanup EXIT

  # A failure while the compositor is gone is the compositor's: reported as
  # such, with the end of its log, so the run is started again.
  fail() {
    if [ -n "$sway" ] && ! kill -0 "$sway" 2>/dev/null; then
      local status=0
      wait "$sway" || status=$?
      echo "the compositor ended (status $status) while the test was at: $*" >&2
      tail -n 5 sway.log | sed 's/^/  sway: /' >&2
      sway=""
      exit "$crashed"
    fi
    echo "FAIL (wayland $scenario): $*" >&2
    tail -n 20 game.out 2>/dev/null | sed 's/^/  game: /' >&2
    echo "windows on the compositor:" >&2
    Windows "" | sed 's/^/  /' >&2
    grim failed.png 2>/dev/null || true
    exit 1
  }

  mkdir -m 700 runtime
  cat >config <<'EOF'
xwayland disable
output * mode 1024x768 position 0 0
focus_follows_mouse no
# A key held repeats after 3 s, not the usual 0.6: F1 is held as long as
# the game takes to switch, which on a busy machine is longer than 0.6 s,
# and a repeat of F1 switches again, as it would on Windows.
input * repeat_delay 3000
# Every window floats at its own size, as on a stacking desktop.
for_window [title=".*"] floating enable
for_window [app_id=".*"] floating enable
EOF
  export XDG_RUNTIME_DIR="$scratch/runtime"
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c config >sway.log 2>&1 &
  sway=$!
  for _ in $(seq 1 100); do
    socket=$(find runtime -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
    ipc=$(find runtime -maxdepth 1 -type s -name 'sway-ipc.*' | head -n 1)
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    kill -0 "$sway" 2>/dev/null || fail "starting sway"
    sleep 0.1
  done
  [ -n "$socket" ] && [ -n "$ipc" ] || fail "sway made no socket within 10 s: $(tail -n 3 sway.log)"
  export WAYLAND_DISPLAY="$socket" SWAYSOCK="$scratch/$ipc"

  coproc KEYS { python3 "$here/wayland_keys.py" 2>keys.log; }
  read -r -t 10 reply <&"${KEYS[0]}" || reply=""
  [ "$reply" = ready ] || fail "the keyboard did not connect: $(cat keys.log)"
  # Presses a key (tap: down, a quarter second, up) on the focused window.
  Key() {
    echo "$1 $2" >&"${KEYS[1]}"
    read -r -t 10 reply <&"${KEYS[0]}" || reply=""
    [ "$reply" = ok ] || fail "the keyboard did not take \"$1 $2\": $(cat keys.log)"
  }

  # The windows titled TITLE, one line each: where the client area is on
  # the output, x y width height, then whether it is fullscreen and focused,
  # and the compositor's id of it.
  # With an empty title: every client's window, for messages.
  Windows() {
    { swaymsg -t get_tree 2>/dev/null || true; } | python3 -c '
import json, sys
try:
    tree = json.load(sys.stdin)
except ValueError:
    sys.exit(0)  # no answer: the compositor is going
def walk(node):
    if node.get("name") == sys.argv[1] and node.get("pid"):
        r, c, full = node["rect"], node["window_rect"], node.get("fullscreen_mode", 0)
        if full:  # the window covers the output, whatever size its buffer is
            c = {"x": 0, "y": 0, "width": r["width"], "height": r["height"]}
        print(r["x"] + c["x"], r["y"] + c["y"], c["width"], c["height"], full, int(node.get("focused", False)),
              node["id"])
    elif sys.argv[1] == "" and node.get("pid"):
        print(repr(node.get("name")), node.get("app_id"), "focused" if node.get("focused") else "", node["rect"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(tree)' "$1"
  }
  # Looks for up to SECONDS for a window titled TITLE that has the focus
  # and is windowed (WANT "window") or fullscreen ("fullscreen"), of SIZE
  # ("WxH") when given (the compositor may tell the new state before the
  # new size); sets x y w h and id, and `line` to what was seen last.
  Find() {
    local name="$1" want="$2" size="$3" seconds="$4" fs focused wantFs=0
    [ "$want" = window ] || wantFs=1
    line=""
    local deadline=$((SECONDS + seconds))
    while [ "$SECONDS" -le "$deadline" ]; do
      line=$(Windows "$name" | head -n 1)
      if [ -n "$line" ]; then
        read -r x y w h fs focused id <<<"$line"
        if [ "$focused" = 1 ] && [ "$fs" = "$wantFs" ] && { [ -z "$size" ] || [ "${w}x$h" = "$size" ]; }; then
          return 0
        fi
      fi
      if [ -n "$game" ] && ! kill -0 "$game" 2>/dev/null; then fail "the game ended while waiting for \"$name\""; fi
      kill -0 "$sway" 2>/dev/null || fail "waiting for \"$name\""
      sleep 0.1
    done
    return 1
  }
  WaitFocused() {
    Find "$1" "$2" "${3:-}" 15 ||
      fail "no focused $2 ${3:+of $3 }titled \"$1\" within 15 s; last seen: ${line:-none} (x y w h fullscreen focused id)"
  }
  # F1 until the game's window is WANT of SIZE. F1 is held until the old
  # window goes, as a player's press would be, and let go at once: held on
  # into the new window, it switches once only (the compositor repeats no
  # key, and the new window is not told of a key held from before).
  SwitchTo() {
    local want="$1" size="$2" old
    old=$(Windows "$title" | head -n 1 | cut -d' ' -f7)
    Key down F1
    for _ in $(seq 1 100); do
      [ "$(Windows "$title" | head -n 1 | cut -d' ' -f7)" = "$old" ] || break
      sleep 0.02
    done
    Key up F1
    WaitFocused "$title" "$want" "$size"
  }
  Gone() {
    for _ in $(seq 1 50); do
      [ -z "$(Windows "$1")" ] && return 0
      sleep 0.1
    done
    fail "\"$1\" is still shown"
  }

  # Starts the game on the compositor, with the environment given.
  StartGame() {
    env "$@" "$binary" >game.out 2>&1 &
    game=$!
  }
  EndsWith0() {
    local what="$1" status=0
    for _ in $(seq 1 100); do
      kill -0 "$game" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$game" 2>/dev/null && fail "the game did not end after $what"
    wait "$game" || status=$?
    game=""
    [ "$status" -eq 0 ] || fail "exit status $status after $what: $(cat game.out)"
  }

  # A picture of the area w x h at x y of the output.
  Picture() {
    grim -g "$2,$3 $4x$5" "$1" || fail "grim took no picture"
  }
  # Pixels that differ between two pictures, in the area w x h at x y, and
  # the grey of a pixel (tests/lib/board.py).
  Differ() {
    "$here/../lib/board.py" differ "$1" "$6" "$4x$5+$2+$3"
  }
  Grey() {
    "$here/../lib/board.py" grey "$1" "$2" "$3"
  }

  common=(XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" HOME="$scratch"
    LIBGL_ALWAYS_SOFTWARE=1 PATH="$PATH")
  for passed in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS LD_PRELOAD; do
    if [ -n "${!passed:-}" ]; then common+=("$passed=${!passed}"); fi
  done

  case "$scenario" in
    play)
      StartGame "${common[@]}"
      WaitFocused "$question" window
      Key tap Escape # closes the question: No
      WaitFocused "$title" window 640x480
      # The first frame stands until the first arrow: the same picture as
      # on X11 once drawn. (The compositor may still be placing the window:
      # where it is is asked each time.)
      differ=""
      for _ in $(seq 1 60); do
        WaitFocused "$title" window 640x480
        Picture first.png "$x" "$y" 640 480
        differ=$(Differ first.png 0 0 640 480 x11-first.png)
        [ "$differ" = 0 ] && break
        sleep 0.25
      done
      [ "$differ" = 0 ] || fail "the first frame differs from the X11 build's in $differ pixels (first.png, x11-first.png)"
      Key tap Right
      sleep 1
      Picture steered.png "$x" "$y" 640 480
      moved=$(Differ first.png 340 225 280 30 steered.png)
      [ "$moved" -gt 100 ] || fail "the snake did not move right ($moved pixels changed)"
      still=$(Differ first.png 40 300 560 160 steered.png)
      [ "$still" -lt 50 ] || fail "the lower board changed ($still pixels)"
      Key tap Escape
      EndsWith0 Escape
      ;;
    f1)
      StartGame "${common[@]}"
      WaitFocused "$question" window
      Key tap Escape
      WaitFocused "$title" window 640x480
      SwitchTo fullscreen 1024x768
      [ "$x $y" = "0 0" ] || fail "fullscreen at $x,$y, not over the output"
      # The 640x480 picture scaled to the output: walls at the edges, the
      # middle dark.
      fullscreen=""
      for _ in $(seq 1 40); do
        Picture fullscreen.png 0 0 1024 768
        if [ "$(Grey fullscreen.png 11 480)" -gt 127 ] && [ "$(Grey fullscreen.png 1011 480)" -gt 127 ] &&
          [ "$(Grey fullscreen.png 720 754)" -gt 127 ] && [ "$(Grey fullscreen.png 800 576)" -lt 64 ]; then
          fullscreen=ok
          break
        fi
        sleep 0.25
      done
      [ -n "$fullscreen" ] || fail "no board across the fullscreen output (fullscreen.png)"
      SwitchTo window 640x480
      Picture back.png "$x" "$y" 640 480
      Key tap Up
      sleep 0.6
      Picture back-up.png "$x" "$y" 640 480
      moved=$(Differ back.png 250 20 150 230 back-up.png)
      [ "$moved" -gt 100 ] || fail "the game stands after F1 back ($moved pixels changed)"
      Key tap Escape
      EndsWith0 Escape
      ;;
    closed)
      StartGame "${common[@]}"
      WaitFocused "$question" window
      swaymsg "[con_id=$id] kill" >/dev/null || fail "swaymsg could not close the question"
      WaitFocused "$title" window 640x480 # closed is No: a window
      sleep 0.5
      swaymsg "[con_id=$id] kill" >/dev/null || fail "swaymsg could not close the game"
      EndsWith0 "the compositor closed its window"
      ;;
    signal)
      for moment in question play; do
        StartGame "${common[@]}"
        WaitFocused "$question" window
        if [ "$moment" = play ]; then
          Key tap Escape
          WaitFocused "$title" window
          sleep 0.5
        fi
        kill -TERM "$game"
        EndsWith0 "SIGTERM during $moment"
        Gone "$title"
        Gone "$question"
      done
      ;;
    chosen)
      [ -n "${X_DISPLAY:-}" ] || fail "no X display to choose against (run under tools/with-xvfb.sh)"
      StartGame "${common[@]}" DISPLAY="$X_DISPLAY" SDL_VIDEODRIVER=wayland
      WaitFocused "$question" window
      Key tap Escape
      WaitFocused "$title" window
      Key tap Escape
      EndsWith0 "Escape with SDL_VIDEODRIVER=wayland"
      # Without the player's choice, DISPLAY wins (XWayland on a desktop):
      # the game and its question stay off the compositor.
      StartGame "${common[@]}" DISPLAY="$X_DISPLAY"
      sleep 3
      kill -0 "$game" 2>/dev/null || fail "the game ended on X11: $(cat game.out)"
      [ -z "$(Windows "$question")$(Windows "$title")" ] || fail "without SDL_VIDEODRIVER the game came to Wayland"
      kill -TERM "$game"
      EndsWith0 "SIGTERM on X11"
      ;;
    *)
      fail "unknown scenario"
      ;;
  esac
  exit 0
fi

# ---------------------------------------------------------------- the test
missing=""
for tool in sway grim zenity swaymsg python3 convert compare setpriv; do
  command -v "$tool" >/dev/null || missing="$missing $tool"
done
if [ -n "$missing" ]; then
  echo "SKIP (wayland $scenario): not installed:$missing (tools/install-deps.sh wayland-tests)"
  exit 77
fi

scratch=$(mktemp -d /tmp/quellor-wayland.XXXXXX)
game=""
finish() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
  if [ -n "$shots" ]; then
    rm -rf "$shots/wayland-$scenario"
    mkdir -p "$shots/wayland-$scenario"
    cp "$scratch"/*.png "$scratch"/*.log "$scratch/game.out" "$shots/wayland-$scenario/" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap finish EXIT

if [ "$scenario" = play ]; then
  # The X11 build's first frame, on the X display, answered No as a player
  # would: the picture the Wayland window must show.
  [ -n "${DISPLAY:-}" ] || fail "no X display for the X11 build's first frame (run under tools/with-xvfb.sh)"
  work="$scratch/x11"
  mkdir -p "$work"
  # shellcheck source=../lib/hands.sh
  . "$here/../lib/hands.sh"
  trap 'HandsCleanup; finish' EXIT
  "$binary" &
  game=$!
  HoldKey "$(WaitWindow "$question" 60)" Escape
  window=$(WaitWindow "$title" 60) || fail "no X11 game window"
  region=$(WindowRegion "$window")
  for tries in $(seq 1 60); do
    TakePicture "$work/x11.xwd"
    if "$here/../lib/board.py" shown "$work/x11.xwd" "$region" >/dev/null 2>&1; then break; fi
    [ "$tries" -lt 60 ] || fail "the X11 board never showed"
    sleep 0.25
  done
  convert "xwd:$work/x11.xwd" -crop "$region" +repage "$scratch/x11-first.png"
  HoldKey "$window" Escape
  WaitExit "$game" 20 || fail "Escape did not end the X11 game"
  game=""
fi

# The session runs as an unprivileged user (the compositor refuses to run as
# root); as such a user already, as that one.
run=()
session="$here/wayland.sh"
if [ "$(id -u)" = 0 ]; then
  run=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
  if ! "${run[@]}" test -x "$binary" || ! "${run[@]}" test -r "$here/wayland_keys.py" ||
    ! "${run[@]}" test -r "$here/../lib/board.py"; then
    # A build tree the user cannot reach (under a private home): the same
    # game and scripts, copied where it can.
    echo "$user cannot reach $binary or $here: running copies of them"
    mkdir -p "$scratch/copies/e2e" "$scratch/copies/lib"
    cp "$binary" "$scratch/copies/"
    cp "$here/wayland.sh" "$here/wayland_keys.py" "$scratch/copies/e2e/"
    cp "$here/../lib/board.py" "$scratch/copies/lib/"
    binary="$scratch/copies/$(basename "$binary")"
    session="$scratch/copies/e2e/wayland.sh"
  fi
  chown -R "$user" "$scratch"
fi
environment=(PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 X_DISPLAY="${DISPLAY:-}")
# The sanitizers' settings go along; a suppressions file the user cannot
# read (under a private home) goes as a copy.
for passed in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS LD_PRELOAD; do
  value="${!passed:-}"
  [ -n "$value" ] || continue
  if [[ "$value" =~ suppressions=([^:]+) ]] && [ "${#run[@]}" -gt 0 ] && ! "${run[@]}" test -r "${BASH_REMATCH[1]}"; then
    cp "${BASH_REMATCH[1]}" "$scratch/$passed.supp"
    chmod a+r "$scratch/$passed.supp"
    value="${value/"${BASH_REMATCH[1]}"/$scratch/$passed.supp}"
  fi
  # Under the sanitizers the game's leaks are judged on X11, where the same
  # layer runs; on Wayland SDL 2.26 and libwayland-client keep allocations
  # past the end of video and SDL unloads the EGL driver, and their reports
  # (one frame deep, in system libraries or none) cannot be told from the
  # game's. Memory errors and undefined behaviour are still caught here.
  [ "$passed" != ASAN_OPTIONS ] || value="$value:detect_leaks=0"
  environment+=("$passed=$value")
done

attempts=3
for attempt in $(seq 1 "$attempts"); do
  folder="$scratch/session-$attempt"
  mkdir "$folder"
  cp "$scratch"/x11-first.png "$folder/" 2>/dev/null || true
  [ "${#run[@]}" -eq 0 ] || chown -R "$user" "$folder"
  status=0
  (cd "$folder" && "${run[@]}" env -i "${environment[@]}" bash "$session" --session "$scenario" "$folder" "$binary") ||
    status=$?
  cp "$folder"/*.png "$folder"/*.log "$folder/game.out" "$scratch/" 2>/dev/null || true
  if [ "$status" -eq 0 ]; then
    [ "$attempt" -eq 1 ] || echo "compositor retries: $((attempt - 1))"
    echo "ok (wayland $scenario)"
    exit 0
  fi
  [ "$status" -eq "$crashed" ] || exit "$status"
  echo "the compositor crashed (attempt $attempt of $attempts)" >&2
done
fail "the compositor crashed in each of $attempts attempts"
