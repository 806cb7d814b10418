// The web backend's clock and turns. The clock is the page's monotonic
// clock (performance.now()), read through page_clock.h. The browser's
// event loop shares the program's thread: it draws the page and hands over
// input only when the program returns to it, so the program's calls that
// may spin (the core's clock reads and message peeks, and every buffer
// swap) give it a turn. The program's state stays as it is across a turn
// (emscripten's asyncify unwinds and rewinds its stack). A turn is taken
// when the program has kept the thread for kTurnEveryMs, and at once after
// a swap.
//
// A visible page gets the thread back as soon as the browser is done (a
// message to itself, which browsers do not delay as they delay timers).
// After a swap that is not enough: a browser shows a canvas's new picture
// in its next animation frame, and an event loop that always has a message
// waiting runs too few of them. Firefox then ran one every 83 ms, so every
// other picture never reached the screen, even on an idle machine; Chromium
// lost half of them as soon as the machine had other work. So after a swap
// the turns wait for the next animation frame, and then for one message,
// which runs once the browser is done with the frame: the program's thread
// sleeps meanwhile instead of spinning, which leaves the processor to the
// browser's drawing. If no frame comes within kPresentWaitMs of the swap (a
// browser throttling them, or a machine too busy), the turns go on as
// before, so the game's pace never waits on the browser. Key events are
// queued by the page's listeners whenever they run, and the core reads
// them after the turn: a wait loses none.
//
// A hidden page, whose program draws nothing, waits kHiddenTurnMs or as
// long as the browser makes it (browsers slow the timers of hidden pages
// down to once a second, or a minute), and no longer than until it is
// shown again.
#include <emscripten.h>

#include "platform/web/page_clock.h"
#include "platform/web/web_backend.h"

namespace {

const double kTurnEveryMs = 4.0;
const int kHiddenTurnMs = 40;
const int kPresentWaitMs = 34;  // a 40 ms pass less the drawing of a frame

double lastTurn = 0.0;  // when the program last got the thread back

// clang-format off
EM_ASYNC_JS(void, WebYield, (int hiddenWaitMs, int presentWaitMs, int swapped), {
  await new Promise(function(resume) {
    if (typeof document !== "undefined" && document.hidden) {
      // Back at once when the page is shown: a browser may hold the timer
      // of a page hidden for long for a minute.
      var woken = false;
      var Wake = function() {
        if (woken) return;
        woken = true;
        document.removeEventListener("visibilitychange", Wake);
        resume();
      };
      document.addEventListener("visibilitychange", Wake);
      setTimeout(Wake, hiddenWaitMs);
      return;
    }
    var turns = Module["quellorTurns"];
    if (!turns) {
      turns = Module["quellorTurns"] = new MessageChannel();
      turns.port1.onmessage = function() {
        var waiting = turns.waiting;
        turns.waiting = null;
        if (waiting) waiting();
      };
      turns.framePending = false;  // an animation frame is asked for and has not come
      turns.frameWaiter = null;
      turns.deadline = 0;
    }
    var Message = function() {
      turns.waiting = resume;
      turns.port2.postMessage(0);
    };
    if (swapped && presentWaitMs > 0 && typeof requestAnimationFrame === "function") {
      // The picture just drawn goes to the screen in the next animation
      // frame. A frame still asked for (the last picture's) serves this one
      // too; the last picture then never had one, and the page's figures
      // count it.
      var web = Module["quellorWeb"];
      if (turns.framePending && web) web.unframedSwaps = (web.unframedSwaps || 0) + 1;
      turns.deadline = performance.now() + presentWaitMs;
      if (!turns.framePending) {
        turns.framePending = true;
        requestAnimationFrame(function() {
          turns.framePending = false;
          var waiter = turns.frameWaiter;
          turns.frameWaiter = null;
          if (waiter) waiter();
        });
      }
    }
    var left = turns.deadline - performance.now();
    if (!turns.framePending || left <= 0) {
      Message();
      return;
    }
    // Until the frame has come, or the deadline: then a message, which
    // runs once the browser is done with the frame.
    var timer = 0, done = false;
    var Go = function() {
      if (done) return;
      done = true;
      clearTimeout(timer);
      turns.frameWaiter = null;
      Message();
    };
    turns.frameWaiter = Go;
    timer = setTimeout(Go, left);
  });
});
// clang-format on

}  // namespace

int64_t BackendMonotonicNanoseconds() {
  static PageClock clock;
  return ReadPageClock(clock, int64_t(emscripten_get_now() * 1e6));
}

void BackendTakeTurn(bool now) {
  if (!now && emscripten_get_now() - lastTurn < kTurnEveryMs) return;
  WebYield(kHiddenTurnMs, kPresentWaitMs, now);
  lastTurn = emscripten_get_now();
}
