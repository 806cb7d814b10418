// The page's clock as the program's performance counter. Browsers coarsen
// performance.now() (Firefox and WebKit to a millisecond, Chromium to a
// tenth of one), so a program that polls it sees it stand still and then
// jump. A program that waits for "start + 40 ms" in floating point then
// overshoots by a whole step whenever its own arithmetic lands a hair short
// of the jump (a counter scaled by a float's 1e-9 does, every time), which
// made every 40 ms pass take 41 in Firefox and WebKit. So a read that finds
// the page's clock where it was advances a little past the last reading
// instead, as a finer counter would, but stays short of the page's next
// step: the counter never decreases, never stands still while polled, and
// is never ahead of the page by a step or more.
#pragma once

#include <cstdint>

struct PageClock {
  int64_t reported = -1;  // the last value given out, in nanoseconds
  int64_t lastPage = -1;  // the page's clock at the last read
  int64_t step = 0;       // the page's smallest step seen (0 until one is)
};

// The largest step taken for the page's own: a read that finds a longer
// gap is a program that read seldom, not a coarser clock.
const int64_t kPageClockLongestStepNs = 1000000;

// The counter for a read that finds the page's clock at `pageNs`.
int64_t ReadPageClock(PageClock& clock, int64_t pageNs);
