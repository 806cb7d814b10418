#!/usr/bin/env bash
# The real game on a virtual X display, played through xdotool as a player
# would: the start-up question answered by key, the window measured, the
# picture checked, the snake steered, F1 and Escape pressed.
#   tests/e2e/play.sh <scenario> <path to quellor> [directory for screenshots]
# Run it under tools/with-xvfb.sh: "windowed" and "fallback" want a display
# without a 640x480 mode (1024x768x24), "fullscreen" one with it (640x480x24).
# "signals" ends the game with signals, "closed-outside" by destroying its
# window from another client. "held-key" holds an arrow through F1 both
# ways (on a display with a 640x480 mode). "demo" plays a short game for
# ./run.sh and keeps a picture of each turn.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../lib/hands.sh
. "$here/../lib/hands.sh"
scenario="$1"
binary="$2"
shots="${3:-$(mktemp -d)}"
mkdir -p "$shots"

Fail() {
  echo "FAIL ($scenario): $*" >&2
  exit 1
}

board="$here/../lib/board.py"

# Pictures of the whole screen (XWD, which the board reader reads at once).
Screenshot() {
  TakePicture "$1"
}

# Number of pixels that differ between two pictures in the area w x h at x y.
Difference() {
  "$board" differ "$1" "$6" "$4x$5+$2+$3"
}

read -r screen_w screen_h < <(xwininfo -root | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')

# The picture of a running game whose 640x480 client area starts at ox, oy
# shows the board (tests/lib/board.py); with a fourth argument "start", the
# snake where a game starts too.
CheckBoard() {
  local said
  said=$("$board" shown "$1" "640x480+$2+$3" ${4:+"$4"} 2>&1) || Fail "no board in $1: $said"
}

# Takes pictures into SHOT until the board shows in them (the first frame
# may take a while on a loaded machine), then checks the last one for real.
PictureBoard() {
  local shot="$1"
  shift
  for _ in $(seq 1 40); do
    Screenshot "$shot"
    (CheckBoard "$shot" "$@") >/dev/null 2>&1 && return 0
    sleep 0.25
  done
  CheckBoard "$shot" "$@"
}

# Takes pictures into SHOT, for up to 5 s, until more than 100 pixels of the
# area w x h at x y differ from BEFORE: the snake has moved there.
PictureMoved() {
  local before="$1" shot="$2" x="$3" y="$4" w="$5" h="$6" moved=0
  for _ in $(seq 1 50); do
    Screenshot "$shot"
    moved=$(Difference "$before" "$x" "$y" "$w" "$h" "$shot")
    [ "$moved" -gt 100 ] && return 0
    sleep 0.1
  done
  Fail "${7:-the snake did not move} ($moved pixels changed)"
}

# Waits up to 15 s for the snake to stand where a game starts in WINDOW:
# two pictures in a row the same, the snake in the middle row. A game starts with the snake standing until an arrow is
# pressed; a snake that keeps running, or starts off again in every new
# game, never stands.
WaitStanding() {
  local shot="$1" window="$2" changed ox oy
  for _ in $(seq 1 40); do
    read -r _ _ ox oy < <(WindowGeometry "$window")
    Screenshot "$work/before.xwd"
    sleep 0.3
    Screenshot "$shot"
    changed=$(Difference "$work/before.xwd" 0 0 "$screen_w" "$screen_h" "$shot")
    [ "$changed" = 0 ] && (CheckBoard "$shot" "$ox" "$oy" start) >/dev/null 2>&1 && return 0
  done
  Fail "the snake does not stand still at the start ($changed pixels changed): $3"
}

# Waits up to 5 s for the picture to differ from SHOT: the snake moves.
WaitMoving() {
  local shot="$1" changed=0
  for _ in $(seq 1 20); do
    sleep 0.25
    Screenshot "$work/now.xwd"
    changed=$(Difference "$shot" 0 0 "$screen_w" "$screen_h" "$work/now.xwd")
    [ "$changed" -gt 100 ] && return 0
  done
  Fail "the snake does not move ($changed pixels changed): $2"
}

# Waits up to 10 s for the X keyboard focus to be on WINDOW.
WaitFocus() {
  local window="$1"
  for _ in $(seq 1 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((window))" ] && return 0
    sleep 0.1
  done
  Fail "the new window $window does not get the keyboard"
}

StartGame() {
  "$binary" &
  game=$!
}

# Starts the game and answers the start-up question with KEY (Return: Yes,
# Escape: No).
StartAndAnswer() {
  StartGame
  HoldKey "$(Window "Start FullScreen?")" "$1"
}

Window() {
  WaitWindow "$1" "${2:-20}" || Fail "no window \"$1\""
}

# Ends the game with Escape in its window and checks the exit status is 0.
QuitWithEscape() {
  HoldKey "$1" Escape
  WaitExit "$game" 10 || Fail "the game did not end on Escape"
  game=""
  [ "$exitStatus" -eq 0 ] || Fail "exit status $exitStatus after Escape"
}

case "$scenario" in
  windowed)
    StartAndAnswer Escape
    win=$(Window "$title")
    read -r w h x y < <(WindowGeometry "$win")
    [ "$w" = 640 ] && [ "$h" = 480 ] || Fail "client area ${w}x${h}, not 640x480"
    PictureBoard "$shots/windowed-1.xwd" "$x" "$y" start
    HoldKey "$win" Right
    # The snake runs right: the middle band to the right of its start
    # changes, the area far from it does not (apart from the score).
    PictureMoved "$shots/windowed-1.xwd" "$shots/windowed-2.xwd" $((x + 340)) $((y + 225)) 280 30 \
      "the snake did not move right"
    CheckBoard "$shots/windowed-2.xwd" "$x" "$y"
    still=$(Difference "$shots/windowed-1.xwd" $((x + 40)) $((y + 300)) 560 160 "$shots/windowed-2.xwd")
    [ "$still" -lt 50 ] || Fail "the lower board changed ($still pixels)"
    QuitWithEscape "$win"
    ;;
  fallback)
    StartAndAnswer Return
    box=$(Window "Orvo GL")
    HoldKey "$box" Return  # Yes: windowed instead
    win=$(Window "$title")
    read -r w h x y < <(WindowGeometry "$win")
    [ "$w" = 640 ] && [ "$h" = 480 ] || Fail "client area ${w}x${h}, not 640x480"
    [ "$x $y" != "0 0" ] || Fail "the window has no frame: not windowed"
    PictureBoard "$shots/fallback.xwd" "$x" "$y" start
    QuitWithEscape "$win"
    ;;
  fullscreen)
    StartAndAnswer Return
    win=$(Window "$title")
    read -r w h x y < <(WindowGeometry "$win")
    [ "$w $h $x $y" = "$screen_w $screen_h 0 0" ] ||
      Fail "the window ($w x $h at $x,$y) does not cover the ${screen_w}x${screen_h} screen"
    PictureBoard "$shots/fullscreen-1.xwd" 0 0 start
    HoldKey "$win" F1
    WaitGone "$win" || Fail "the window stayed after F1"
    # Windowed: the client area sits inside the window frame, no longer at
    # the screen's corner (the new window may take a moment to settle there).
    for _ in $(seq 1 50); do
      win=$(Window "$title")
      read -r w h x y < <(WindowGeometry "$win")
      [ "$x $y" != "0 0" ] && break
      sleep 0.1
    done
    [ "$w" = 640 ] && [ "$h" = 480 ] || Fail "client area ${w}x${h} after F1, not 640x480"
    [ "$x $y" != "0 0" ] || Fail "the window after F1 still covers the screen"
    PictureBoard "$shots/fullscreen-2.xwd" "$x" "$y" start
    # The game goes on in the new window: the snake runs up when told to.
    HoldKey "$win" Up
    PictureMoved "$shots/fullscreen-2.xwd" "$shots/fullscreen-3.xwd" $((x + 250)) $((y + 20)) 150 230 \
      "the game stands after F1"
    QuitWithEscape "$win"
    ;;
  held-key)
    # Up is held while F1 makes the window anew, and let go only once the
    # new window has the keyboard: the game sees it let go. The snake runs
    # up into the wall and a new game starts with it standing (a key the
    # game still thought down would set it off again in every new game),
    # and the next press of Up sets it off.
    StartAndAnswer Return
    win=$(Window "$title")
    n=0
    for way in "fullscreen to windowed" "windowed to fullscreen"; do
      n=$((n + 1))
      WaitStanding "$shots/held-$n-standing.xwd" "$win" "before F1, $way"
      xdotool keydown Up
      sleep 0.3
      xdotool keydown F1
      sleep 0.25
      xdotool keyup F1
      WaitGone "$win" || Fail "the window stayed after F1, $way"
      win=$(Window "$title")
      WaitFocus "$win"
      xdotool keyup Up
      WaitStanding "$shots/held-$n-released.xwd" "$win" "Up let go after F1, $way"
      # Held until the snake moves: a busy machine may run a frame pass
      # less often than a quick tap lasts.
      xdotool keydown Up
      WaitMoving "$shots/held-$n-released.xwd" "the next press of Up after F1, $way"
      xdotool keyup Up
    done
    QuitWithEscape "$win"
    ;;
  signals)
    # SIGTERM, SIGINT, SIGHUP and SIGQUIT end the game as its close box
    # does (status 0, the window gone), during play and while the start-up
    # question is up (the box closes, as its close box would, and the game
    # that opens ends too).
    for signal in TERM INT HUP QUIT; do
      for moment in play question; do
        # Started with every signal's default, as from a terminal or a desktop
        # (a background job of a script starts with SIGINT and SIGQUIT ignored).
        env --default-signal=INT,QUIT "$binary" &
        game=$!
        box=$(Window "Start FullScreen?")
        if [ "$moment" = play ]; then
          HoldKey "$box" Escape  # No
          read -r _ _ x y < <(WindowGeometry "$(Window "$title")")
          PictureBoard "$work/playing.xwd" "$x" "$y"
        fi
        kill -s "$signal" "$game"
        WaitExit "$game" 3 || Fail "SIG$signal during $moment did not end the game"
        game=""
        [ "$exitStatus" -eq 0 ] || Fail "exit status $exitStatus after SIG$signal during $moment"
        ! HasWindow "$title" || Fail "a game window is left after SIG$signal during $moment"
        ! HasWindow "Start FullScreen?" || Fail "the question is left after SIG$signal during $moment"
      done
    done
    ;;
  closed-outside)
    # Another client destroys the game window (as a window manager's kill
    # might): the game takes it as its close command and ends with 0.
    StartAndAnswer Escape
    win=$(Window "$title")
    read -r _ _ x y < <(WindowGeometry "$win")
    PictureBoard "$work/playing.xwd" "$x" "$y"
    xdotool windowclose "$win"
    WaitExit "$game" 5 || Fail "the game did not end when its window was destroyed"
    game=""
    [ "$exitStatus" -eq 0 ] || Fail "exit status $exitStatus after the window was destroyed"
    ;;
  demo)
    # A short game for ./run.sh: a few turns round the middle of the board,
    # a picture of the game window after each.
    StartAndAnswer Escape
    win=$(Window "$title")
    sleep 1
    n=1
    import -window "$win" "$shots/demo-$n.png"
    for step in "Up 0.5" "Left 0.6" "Down 0.9" "Right 0.5" "Up 0.4"; do
      read -r key hold <<<"$step"
      HoldKey "$win" "$key"
      sleep "$hold"
      n=$((n + 1))
      import -window "$win" "$shots/demo-$n.png"
    done
    HoldKey "$win" Escape
    WaitExit "$game" 10 || Fail "the game did not end on Escape"
    game=""
    echo "The game ended with exit status $exitStatus."
    exit "$exitStatus"
    ;;
  *)
    Fail "unknown scenario"
    ;;
esac
echo "ok ($scenario): screenshots in $shots"
