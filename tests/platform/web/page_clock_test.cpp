// The page's clock as the program's performance counter: it follows the
// page, never decreases, advances while the page's clock stands, and stays
// short of the page's next step; and a 40 ms wait written as the program
// writes it ends on time over a millisecond clock.
#include "platform/web/page_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

const int64_t kMs = 1000000;

struct Read {
  int64_t page;      // the page's clock, ns
  int64_t expected;  // the counter given out, ns
};

struct Case {
  const char* name;
  std::vector<Read> reads;
};

TEST(PageClock, FollowsThePageAndAdvancesWhileItStands) {
  const Case cases[] = {
      {"no step seen yet: the counter stands with the page", {{5 * kMs, 5 * kMs}, {5 * kMs, 5 * kMs}}},
      {"a millisecond clock: a microsecond a read while it stands",
       {{5 * kMs, 5 * kMs},
        {6 * kMs, 6 * kMs},
        {6 * kMs, 6 * kMs + 1000},
        {6 * kMs, 6 * kMs + 2000},
        {7 * kMs, 7 * kMs}}},
      {"a tenth of a millisecond: a tenth of a microsecond a read",
       {{100000, 100000}, {200000, 200000}, {200000, 200100}, {300000, 300000}}},
      {"a long gap between reads counts as a millisecond step at most",
       {{0, 0}, {2000 * kMs, 2000 * kMs}, {2000 * kMs, 2000 * kMs + 1000}}},
      {"a smaller step seen later is the page's step from then on",
       {{0, 0}, {kMs, kMs}, {kMs + 100000, kMs + 100000}, {kMs + 100000, kMs + 100100}}},
      {"a page clock that goes back is not followed back",
       {{0, 0}, {kMs, kMs}, {kMs - 5000, kMs + 1000}, {2 * kMs, 2 * kMs}}},
  };
  for (const Case& c : cases) {
    PageClock clock;
    for (size_t i = 0; i < c.reads.size(); ++i)
      EXPECT_EQ(ReadPageClock(clock, c.reads[i].page), c.reads[i].expected) << c.name << ", read " << i;
  }
}

TEST(PageClock, StaysShortOfThePagesNextStep) {
  PageClock clock;
  ReadPageClock(clock, 0);
  ReadPageClock(clock, kMs);
  int64_t last = kMs;
  for (int i = 0; i < 5000; ++i) {
    const int64_t now = ReadPageClock(clock, kMs);
    EXPECT_GE(now, last);
    EXPECT_LT(now, 2 * kMs);
    last = now;
  }
  EXPECT_EQ(last, 2 * kMs - 1);
  EXPECT_EQ(ReadPageClock(clock, 2 * kMs), 2 * kMs);
}

// The program's pass: the start read once as a float of milliseconds from
// a counter scaled by a float's 1e-9, then the counter polled until it
// reaches the start plus 40 ms. Over a page clock that moves a millisecond
// every `readsPerMs` reads, the page's time (ms) when the wait ends.
double WaitEndsAt(bool throughPageClock, int64_t startMs, int readsPerMs) {
  PageClock clock;
  const double secondsPerCount = double(float(1.0 / 1e9));
  int64_t page = (startMs - 1) * kMs;
  int reads = 0;
  auto Counter = [&]() {
    if (++reads % readsPerMs == 0) page += kMs;
    return throughPageClock ? ReadPageClock(clock, page) : page;
  };
  auto Milliseconds = [&](int64_t ticks) { return double(ticks) * secondsPerCount * double(1000.0f); };
  while (page < startMs * kMs) Counter();
  const float start = float(Milliseconds(Counter()));
  const double end = double(start) + 40.0;
  while (Milliseconds(Counter()) < end) {
  }
  return double(page) / double(kMs) - double(startMs);
}

TEST(PageClock, AFortyMillisecondWaitEndsOnTimeOverAMillisecondClock) {
  for (int64_t startMs : {1000, 60000, 600000}) {
    // The page's clock as it is: the wait runs a whole step over.
    EXPECT_EQ(WaitEndsAt(false, startMs, 200), 41.0) << "start " << startMs << " ms";
    EXPECT_EQ(WaitEndsAt(true, startMs, 200), 40.0) << "start " << startMs << " ms";
  }
}

}  // namespace
