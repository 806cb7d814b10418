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
