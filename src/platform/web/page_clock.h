// The page's clock as the program's performance counter: a counter that
// follows the page's coarse clock (performance.now()), never decreases and
// moves on while the page's clock stands, short of the page's next step.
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
