#!/usr/bin/env bash
# Plays quellor.exe under Wine on the X display in DISPLAY, as a player would.
#   wine-play.sh SCENARIO path/to/quellor.exe path/to/box_text.exe
# Scenarios:
#   windowed  No to the start-up question: a framed window with a 640x480
#             client area shows the walled board and the score; the Up arrow
#             sets the snake moving; Escape ends the program with status 0.
#   fallback  Yes, on a display without a 640x480 mode: the "not supported"
#             question comes ("Orvo GL"); Yes opens the window windowed
#             (framed, 640x480 client area, the board shown);
#             Escape ends the program with status 0.
#   fullscreen  Yes, on a display of 640x480: a borderless 640x480 window at
#             the screen's corner shows the board; F1 brings it back as a
#             framed window; Escape ends the program with status 0.
#   held-key  Yes, on a display of 640x480: Up held while F1 makes the
#             window anew, both ways, and let go once the new window has the
#             keyboard: the snake runs into the wall and the next game
#             stands (a key the game still thought down would set it off
#             again in every new game); the next press of Up sets it off.
#   declined  Yes, then No to "Orvo GL": the "ERROR" notice comes and no game
#             window ever opens; OK ends the program with status 1, the
#             status of a program that could not open its window.
# Each message box's text and buttons are read off the Windows side with
# box_text.exe. Wine's message boxes take Return for their default (first)
# button, Yes or OK, and the N key for No.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
# shellcheck source=../lib/hands.sh
. "$root/tests/lib/hands.sh"
board="$root/tests/lib/board.py"
scenario="$1"
exe="$2"
boxText="$3"
Fail() {
  echo "FAIL ($scenario): $*" >&2
  ListWindows >&2
  exit 1
}

notSupported='The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?'

# The box titled CAPTION says TEXT (line breaks as \n) and has BUTTONS.
BoxSays() {
  local caption="$1" text="$2" buttons="$3" said shownButtons
  said=$("$root/tools/wine-run.sh" "$boxText" "$caption" | tr -d '\r') || Fail "cannot read the box \"$caption\""
  grep -Fxq "Static: $text" <<<"$said" || Fail "the box \"$caption\" says"$'\n'"$said"$'\n'"not: $text"
  shownButtons=$(sed -n 's/^Button: //p' <<<"$said" | tr '\n' ' ' | sed 's/ $//')
  [ "$shownButtons" = "$buttons" ] || Fail "the box \"$caption\" has the buttons \"$shownButtons\", not \"$buttons\""
}

"$root/tools/wine-run.sh" "$exe" &
game=$!
box=$(WaitWindow "Start FullScreen?" 60) || Fail "the start-up question did not come"
BoxSays "Start FullScreen?" "Would You Like To Run In Fullscreen Mode?" "&Yes &No"

ShowsBoard() {
  local window="$1"
  local size
  size=$(WindowSize "$window")
  [ "$size" = "640x480" ] || Fail "the game window is $size, not 640x480"
  for _ in $(seq 1 40); do
    TakePicture "$work/screen.xwd"
    "$board" shown "$work/screen.xwd" "$(WindowRegion "$window")" >/dev/null 2>&1 && return 0
    sleep 0.25
  done
  "$board" shown "$work/screen.xwd" "$(WindowRegion "$window")" ||
    Fail "the window does not show the walled board and the score"
}

IsFramed() {
  [ "$(OuterRegion "$1")" != "$(WindowRegion "$1")" ] || Fail "the window has no frame: it is not windowed"
}

EndsWithEscape() {
  local window="$1"
  HoldKey "$window" Escape
  WaitExit "$game" 20 || Fail "Escape did not end the program"
  game=""
  [ "$exitStatus" = "0" ] || Fail "the program ended with status $exitStatus after Escape, not 0"
  ! HasWindow "$title" || Fail "the game window is still there after the program ended"
}

# The whole screen as a region (a window on a 640x480 screen hangs over
# its edges).
ScreenRegion() {
  xwininfo -root | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w "x" h "+0+0"}'
}

# Waits up to 20 s for the snake to stand: two pictures of the screen in a
# row the same. A new game's snake stands until an arrow is pressed.
WaitStanding() {
  local region
  region=$(ScreenRegion)
  for _ in $(seq 1 40); do
    TakePicture "$work/before.xwd"
    sleep 0.3
    TakePicture "$work/standing.xwd"
    "$board" compare "$work/before.xwd" "$region" "$work/standing.xwd" "$region" "$work/diff.ppm" \
      >/dev/null 2>&1 && return 0
  done
  Fail "the snake does not stand still: $1"
}

# Waits up to 5 s for the screen to differ from the last standing
# picture: the snake moves.
WaitMoving() {
  local region
  region=$(ScreenRegion)
  for _ in $(seq 1 20); do
    sleep 0.25
    TakePicture "$work/now.xwd"
    "$board" compare "$work/standing.xwd" "$region" "$work/now.xwd" "$region" "$work/diff.ppm" \
      >/dev/null 2>&1 || return 0
  done
  Fail "the snake does not move: $1"
}

# Waits up to 10 s for the X keyboard focus to be in WINDOW.
WaitFocus() {
  local window="$1" focus
  for _ in $(seq 1 100); do
    focus=$(xdotool getwindowfocus 2>/dev/null) || focus=""
    if [ "$focus" = "$((window))" ] || xwininfo -id "$window" -children 2>/dev/null | grep -q "^ *$(printf '0x%x' "${focus:-0}") "; then
      return 0
    fi
    sleep 0.1
  done
  Fail "the new window $window does not get the keyboard"
}

# Yes to the start-up question on a display without the mode: the "not
# supported" question comes (its window in `question`).
AskedForWindowed() {
  HoldKey "$box" Return
  question=$(WaitWindow "Orvo GL" 60) || Fail "no \"not supported\" question after Yes on a display without 640x480"
  BoxSays "Orvo GL" "$notSupported" "&Yes &No"
}

case "$scenario" in
  windowed)
    HoldKey "$box" n
    window=$(WaitWindow "$title" 60) || Fail "no game window after No"
    HasWindow "Orvo GL" && Fail "a windowed start asked about the fullscreen mode"
    IsFramed "$window"
    ShowsBoard "$window"
    cp "$work/screen.xwd" "$work/standing.xwd"
    HoldKey "$window" Up
    WaitMoving "after the Up arrow"
    EndsWithEscape "$window"
    ;;
  fallback)
    AskedForWindowed
    HoldKey "$question" Return
    window=$(WaitWindow "$title" 60) || Fail "no game window after Yes to windowed mode"
    IsFramed "$window"
    ShowsBoard "$window"
    EndsWithEscape "$window"
    ;;
  fullscreen)
    HoldKey "$box" Return
    window=$(WaitWindow "$title" 60) || Fail "no game window after Yes on a display with a 640x480 mode"
    HasWindow "Orvo GL" && Fail "the 640x480 mode was refused"
    [ "$(OuterRegion "$window")" = "640x480+0+0" ] ||
      Fail "the fullscreen window is at $(OuterRegion "$window"), not a borderless 640x480+0+0"
    ShowsBoard "$window"
    HoldKey "$window" F1
    for _ in $(seq 1 100); do
      window=$(FindWindows "$title" | sed -n 1p)
      if [ -n "$window" ] && [ "$(OuterRegion "$window")" != "$(WindowRegion "$window")" ]; then break; fi
      sleep 0.1
    done
    [ -n "$window" ] && [ "$(OuterRegion "$window")" != "$(WindowRegion "$window")" ] ||
      Fail "F1 did not bring back a framed window"
    EndsWithEscape "$window"
    ;;
  held-key)
    HoldKey "$box" Return
    window=$(WaitWindow "$title" 60) || Fail "no game window after Yes on a display with a 640x480 mode"
    ShowsBoard "$window"
    for way in "fullscreen to windowed" "windowed to fullscreen"; do
      WaitStanding "before F1, $way"
      xdotool keydown Up
      sleep 0.3
      xdotool keydown F1
      sleep 0.25
      xdotool keyup F1
      WaitGone "$window" || Fail "the window stayed after F1, $way"
      window=$(WaitWindow "$title" 60) || Fail "no game window after F1, $way"
      WaitFocus "$window"
      xdotool keyup Up
      WaitStanding "Up let go after F1, $way"
      # Held until the snake moves: a busy machine may run a frame pass
      # less often than a quick tap lasts.
      xdotool keydown Up
      WaitMoving "the next press of Up after F1, $way"
      xdotool keyup Up
    done
    EndsWithEscape "$window"
    ;;
  declined)
    AskedForWindowed
    HoldKey "$question" n
    notice=$(WaitWindow "ERROR" 30) || Fail "no notice after declining windowed mode"
    BoxSays "ERROR" "Program Will Now Close." "OK"
    HasWindow "$title" && Fail "a game window opened although windowed mode was declined"
    HoldKey "$notice" Return
    WaitExit "$game" 20 || Fail "the program did not end after the notice"
    game=""
    [ "$exitStatus" = "1" ] || Fail "the program ended with status $exitStatus, not 1"
    ;;
  *)
    echo "wine-play.sh: unknown scenario $scenario" >&2
    exit 2
    ;;
esac
echo "PASS ($scenario)"
