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
#include "platform/web/page_clock.h"

#include <algorithm>

int64_t ReadPageClock(PageClock& clock, int64_t pageNs) {
  if (clock.lastPage >= 0 && pageNs > clock.lastPage) {
    const int64_t gap = std::min(pageNs - clock.lastPage, kPageClockLongestStepNs);
    if (clock.step == 0 || gap < clock.step) clock.step = gap;
  }
  clock.lastPage = std::max(clock.lastPage, pageNs);
  const int64_t page = clock.lastPage;
  if (page > clock.reported) {
    clock.reported = page;
  } else if (clock.step > 0) {
    // A thousandth of a step a read, up to the last nanosecond before the
    // page's next step.
    const int64_t ahead = std::max<int64_t>(1, clock.step / 1000);
    clock.reported = std::max(clock.reported, std::min(clock.reported + ahead, page + clock.step - 1));
  }
  return clock.reported;
}
