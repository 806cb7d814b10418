// The web backend's keyboard for a touch screen: on a phone or a tablet the
// page supplies the keys the program reads, as a tablet's on-screen
// keyboard does for a desktop program.
//
// - A swipe anywhere on the page (the game area and the page around it)
//   is the arrow key of its direction, pressed and released. A swipe is a
//   finger moving at least kSwipePx within kSwipeMs, mostly along one axis
//   (the longer side at least kAxisRatio times the shorter): a shorter
//   move is a tap and presses nothing, a slower one (a finger resting or
//   crawling) presses nothing either, and a move too close to a diagonal
//   is left out rather than guessed. One finger's long stroke can make
//   several swipes: each one starts where the last one ended. A second
//   finger on the screen ends the swipe; swipes that start on a button
//   are the button's.
// - A button of the page with a data-quellor-key attribute (a
//   KeyboardEvent.code, such as "F1" or "Escape") is that key pressed and
//   released when it is clicked or tapped. The press is queued inside the
//   click's handler: the tap is a user activation, so the browser lets the
//   program go fullscreen on it. One with data-quellor-hold as well (the
//   arrows) is held from the finger's touch until it lets go, as a key.
//
// The keys go into the queue the page's keyboard listeners fill
// (web_events.cpp), so the program sees them as key messages from a
// keyboard. Its steering looks at the keys once per 40 ms pass and keeps no
// record of presses: a press let go before a pass has looked is lost. So a
// key is held until the program has taken it from the queue and swapped
// twice since (a whole pass has looked at it), and for at least kHoldMs;
// and the next key goes in only once the program has seen the last one go
// (two swipes in quick succession are two presses, in their order, never
// one pass seeing both down at once). A program that draws nothing any
// more has its key let go after kLongestHoldMs all the same.
//
// While the program runs, the page neither pans, zooms nor scrolls under
// the player's finger (touch-action), selects no text, and a long press
// opens no menu. At the end everything is as it was: the listeners go with
// the page's others, keys not yet sent are dropped.
#include <emscripten.h>

#include "platform/web/web_backend.h"

namespace {

const int kSwipePx = 24;
const int kSwipeMs = 300;
const double kAxisRatio = 1.5;
const int kHoldMs = 100;
const int kSeenSwaps = 2;
const int kLongestHoldMs = 1000;

// clang-format off
EM_JS(void, WebStartTouchPage, (int swipePx, int swipeMs, double axisRatio, int holdMs, int seenSwaps,
                                int longestHoldMs), {
  var web = Module["quellorWeb"];
  if (!web || typeof document === "undefined") return;
  var root = document.documentElement;
  var style = document.createElement("style");
  style.textContent =
    ".quellor-steering, .quellor-steering * { touch-action: none; -webkit-touch-callout: none;" +
    " -webkit-user-select: none; user-select: none; }\n" +
    ".quellor-steering body { overscroll-behavior: none; }\n";
  document.head.appendChild(style);
  root.classList.add("quellor-steering");
  var ended = false;
  var pollMs = 8;

  // A lane sends its keys one after the other: each down or up waits in
  // flight until the program has seen it.
  function Lane() { return { steps: [], flight: null, timer: 0 }; }
  function SwapsSince(time) {
    var swaps = web.swaps, count = 0;
    for (var i = swaps.length - 1; i >= 0 && swaps[i] > time; --i) ++count;
    return count;
  }
  function Pump(lane) {
    lane.timer = 0;
    if (ended) return;
    var now = performance.now();
    var flight = lane.flight;
    if (flight) {
      if (!flight.takenAt && web.events.indexOf(flight.event) < 0) flight.takenAt = now;
      var seen = flight.takenAt && SwapsSince(flight.takenAt) >= seenSwaps;
      var held = !flight.event[2] || now - flight.queuedAt >= holdMs;
      if (!(seen && held) && now - flight.queuedAt < longestHoldMs) {
        lane.timer = setTimeout(Pump, pollMs, lane);
        return;
      }
      lane.flight = null;
    }
    var step = lane.steps.shift();
    if (!step) return;
    var event = [1, web.shown, step[1], 0, 0, 0, step[0]];
    web.events.push(event);
    lane.flight = { event: event, queuedAt: now, takenAt: 0 };
    lane.timer = setTimeout(Pump, pollMs, lane);
  }
  function Press(lane, code) {
    lane.steps.push([code, 1], [code, 0]);
    if (!lane.timer) Pump(lane);
  }

  function Listen(target, type, listener) {
    target.addEventListener(type, listener, { capture: true, passive: false });
    web.listeners.push([target, type, listener]);
  }

  // Swipes.
  var steering = Lane();
  var stroke = null;  // the finger being followed: its id and where and when its swipe starts
  var lastTouch = -1e9;
  function Ours(target) {
    return !(target && target.closest &&
             target.closest("button, a, input, select, textarea, label, [data-quellor-key]"));
  }
  function Finger(event) {
    for (var i = 0; i < event.changedTouches.length; ++i)
      if (event.changedTouches[i].identifier === stroke.id) return event.changedTouches[i];
    return null;
  }
  function Follow(event) {
    var finger = stroke && Finger(event);
    if (!finger) return;
    var dx = finger.clientX - stroke.x, dy = finger.clientY - stroke.y;
    var along = Math.max(Math.abs(dx), Math.abs(dy)), across = Math.min(Math.abs(dx), Math.abs(dy));
    if (along < swipePx) return;
    if (event.timeStamp - stroke.time <= swipeMs && along >= axisRatio * across) {
      var code = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? "ArrowRight" : "ArrowLeft")
                                             : (dy > 0 ? "ArrowDown" : "ArrowUp");
      Press(steering, code);
    }
    stroke.x = finger.clientX;
    stroke.y = finger.clientY;
    stroke.time = event.timeStamp;
  }
  Listen(document, "touchstart", function(event) {
    lastTouch = performance.now();
    if (event.touches.length !== 1 || !Ours(event.target)) {
      stroke = null;
      return;
    }
    var finger = event.changedTouches[0];
    stroke = { id: finger.identifier, x: finger.clientX, y: finger.clientY, time: event.timeStamp };
  });
  Listen(document, "touchmove", function(event) {
    lastTouch = performance.now();
    if (!stroke) return;
    if (event.cancelable) event.preventDefault();
    Follow(event);
  });
  Listen(document, "touchend", function(event) {
    lastTouch = performance.now();
    Follow(event);
    if (stroke && Finger(event)) stroke = null;
  });
  Listen(document, "touchcancel", function() { stroke = null; });
  Listen(document, "contextmenu", function(event) {
    if (event.pointerType === "touch" || performance.now() - lastTouch < 1500) event.preventDefault();
  });

  // The page's key buttons: pressed on a click; a held button
  // (data-quellor-hold) from the finger's touch until it lets go, with the
  // swipes' keys.
  var buttonLanes = {};
  function KeyButton(event) {
    var button = event.target && event.target.closest && event.target.closest("[data-quellor-key]");
    return button && !button.disabled ? button : null;
  }
  Listen(document, "click", function(event) {
    var button = KeyButton(event);
    if (!button) return;
    var code = button.getAttribute("data-quellor-key");
    if (!button.hasAttribute("data-quellor-hold"))
      Press(buttonLanes[code] = buttonLanes[code] || Lane(), code);
    else if (!button.quellorHeld && performance.now() - (button.quellorLetGo || -1e9) > 1000)
      Press(steering, code);  // clicked without a pointer (a screen reader, the keyboard)
  });
  Listen(document, "pointerdown", function(event) {
    var button = KeyButton(event);
    if (!button || !button.hasAttribute("data-quellor-hold") || button.quellorHeld) return;
    event.preventDefault();
    if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
    button.quellorHeld = true;
    button.quellorPointer = event.pointerId;
    steering.steps.push([button.getAttribute("data-quellor-key"), 1]);
    if (!steering.timer) Pump(steering);
  });
  function LetGo(event) {
    var button = KeyButton(event);
    if (!button || !button.quellorHeld || button.quellorPointer !== event.pointerId) return;
    button.quellorHeld = 0;
    button.quellorLetGo = performance.now();
    steering.steps.push([button.getAttribute("data-quellor-key"), 0]);
    if (!steering.timer) Pump(steering);
  }
  Listen(document, "pointerup", LetGo);
  Listen(document, "pointercancel", LetGo);
  Listen(document, "lostpointercapture", LetGo);

  var end = web.end;
  web.end = function() {
    ended = true;
    root.classList.remove("quellor-steering");
    style.remove();
    end();
  };
});
// clang-format on

}  // namespace

void WebStartTouch() { WebStartTouchPage(kSwipePx, kSwipeMs, kAxisRatio, kHoldMs, kSeenSwaps, kLongestHoldMs); }
