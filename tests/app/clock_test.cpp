// The frame clock over virtual time: both sources, the float tick length,
// the millisecond clock's wrap, and the zeroed start.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/clock.h"
#include "platform/testing/driver.h"

namespace {

// SetUp fills frameClock with 0xA5 bytes, so any field StartFrameClock leaves unset shows up as a
// wrong value rather than a lucky zero.
class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    // Leftovers from an earlier start must not survive the next one.
    std::memset(&frameClock, 0xA5, sizeof frameClock);
  }
  // Puts the driver back on real time after each test, so virtual counters and milliseconds never
  // leak into the next test.
  void TearDown() override { DriveRealTime(); }
};

TEST_F(Clock, MegahertzCounter) {
  DriveVirtualTime(true, 1000000);
  DriveSetCounter(5000000);
  StartFrameClock();

  EXPECT_TRUE(frameClock.usesCounter);
  EXPECT_EQ(frameClock.countsPerSecond, 1000000);
  // The tick length is 1 / 1,000,000 stored as a 32-bit float, which is why it is not exactly
  // 1e-6.
  EXPECT_EQ(double(frameClock.secondsPerCount), 9.999999974752427e-07);
  EXPECT_EQ(frameClock.counterStart, 5000000);
  EXPECT_EQ(frameClock.counterMark, 5000000);
  // With the counter chosen, the millisecond-clock fields stay zero even though SetUp filled them
  // with 0xA5.
  EXPECT_EQ(frameClock.coarseStart, 0u);
  EXPECT_EQ(frameClock.coarseMark, 0u);

  EXPECT_EQ(ReadFrameClock(), 0.0);
  DriveSetCounter(5000000 + 40000);
  // 40,000 counts × 9.999999974752427e-07 × 1000 gives 39.99999989900971 ms rather than 40,
  // because the float tick length is slightly short.
  EXPECT_EQ(ReadFrameClock(), 39.99999989900971);
}

// One counter frequency and a tick count read past the arbitrary start 123,456,789; only the
// difference from the start enters the reading.
struct CounterCase {
  int64_t frequency;
  double secondsPerCount;  // 1 / frequency rounded to a 32-bit float
  int64_t ticks;
  double milliseconds;  // ticks x secondsPerCount x 1000, left to right
};

class ClockCounter : public Clock, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(ClockCounter, ReadsTicksTimesTheFloatTickLength) {
  const CounterCase& c = GetParam();
  DriveVirtualTime(true, c.frequency);
  DriveSetCounter(123456789);
  StartFrameClock();
  EXPECT_EQ(double(frameClock.secondsPerCount), c.secondsPerCount);
  DriveSetCounter(123456789 + c.ticks);
  EXPECT_EQ(ReadFrameClock(), c.milliseconds);
}

// The cases cover 1 MHz, 1 GHz, 3,579,545 Hz and 10 MHz. Zero ticks must read exactly 0.0 at any
// frequency.
INSTANTIATE_TEST_SUITE_P(Frequencies, ClockCounter,
                         ::testing::Values(CounterCase{1000000, 9.999999974752427e-07, 40000, 39.99999989900971},
                                           CounterCase{1000000, 9.999999974752427e-07, 1000000, 999.9999974752427},
                                           CounterCase{1000000000, 9.999999717180685e-10, 40000, 0.03999999886872274},
                                           CounterCase{1000000000, 9.999999717180685e-10, 1000000000,
                                                       999.9999717180685},
                                           CounterCase{3579545, 2.793651106003381e-07, 40000, 11.174604424013523},
                                           CounterCase{10000000, 1.0000000116860974e-07, 40000, 4.00000004674439},
                                           CounterCase{10000000, 1.0000000116860974e-07, 0, 0.0}));

// With no counter, the clock reports 1000 counts per second, records the millisecond reading as
// its start, and zeroes the counter fields even though the counter reads 777.
TEST_F(Clock, WithoutACounterUsesTheMillisecondClock) {
  DriveVirtualTime(false, 0);
  DriveSetCounter(777);
  DriveSetMilliseconds(123456);
  StartFrameClock();

  EXPECT_FALSE(frameClock.usesCounter);
  EXPECT_EQ(frameClock.countsPerSecond, 1000);
  EXPECT_EQ(double(frameClock.secondsPerCount), 0.0010000000474974513);
  EXPECT_EQ(frameClock.counterStart, 0);
  EXPECT_EQ(frameClock.counterMark, 0);
  EXPECT_EQ(frameClock.coarseStart, 123456u);
  EXPECT_EQ(frameClock.coarseMark, 123456u);

  EXPECT_EQ(ReadFrameClock(), 0.0);
  DriveSetMilliseconds(123456 + 40);
  EXPECT_EQ(ReadFrameClock(), 40.0 * 0.0010000000474974513 * 1000.0);
  // The counter is not consulted once the millisecond clock is chosen.
  DriveSetCounter(1 << 30);
  EXPECT_EQ(ReadFrameClock(), 40.0 * 0.0010000000474974513 * 1000.0);
}

struct MillisecondCase {
  const char* name;
  uint32_t start;
  uint32_t reading;
  double milliseconds;
};

class ClockMilliseconds : public Clock, public ::testing::WithParamInterface<MillisecondCase> {};

// Elapsed is reading minus start in unsigned 32-bit arithmetic, times the float tick length, times
// 1000. The second check shows a wrap never yields a negative time.
TEST_P(ClockMilliseconds, ElapsedIsTheUnsignedDifference) {
  const MillisecondCase& c = GetParam();
  DriveVirtualTime(false, 0);
  DriveSetMilliseconds(c.start);
  StartFrameClock();
  DriveSetMilliseconds(c.reading);
  EXPECT_EQ(ReadFrameClock(), c.milliseconds);
  EXPECT_GE(ReadFrameClock(), 0.0);
}

// FromZero: 40 × 1.0000000474974513 = 40.00000189989805. WrapToZero: 0 − 4294967295 wraps to 1.
// AlmostAFullTurn: 0 − 1 wraps to 4,294,967,295 counts.
INSTANTIATE_TEST_SUITE_P(Cases, ClockMilliseconds,
                         ::testing::Values(MillisecondCase{"AtStart", 4000, 4000, 0.0},
                                           MillisecondCase{"FromZero", 0, 40, 40.00000189989805},
                                           // 2^32 - 256 to 16: 272 ms across the wrap, 272 x 1.0000000474974513.
                                           MillisecondCase{"AcrossTheWrap", 4294967040u, 16, 272.00001291930676},
                                           MillisecondCase{"WrapToZero", 4294967295u, 0, 1.0000000474974513},
                                           // One short of a full turn: the largest elapsed count, still positive.
                                           MillisecondCase{"AlmostAFullTurn", 1, 0, 4294967499.0}),
                         [](const ::testing::TestParamInfo<MillisecondCase>& info) {
                           // Each case is named after its name field, so a failure names the case.
                           return std::string(info.param.name);
                         });

TEST_F(Clock, NotStartedReadsZero) {
  DriveVirtualTime(true, 1000000);
  DriveSetCounter(99999);
  // A value-initialised clock that was never started reads 0.0, even though the counter reads
  // 99,999.
  frameClock = FrameClock{};
  EXPECT_EQ(ReadFrameClock(), 0.0);
}

TEST_F(Clock, RestartZeroesTheOtherSource) {
  DriveVirtualTime(false, 0);
  DriveSetMilliseconds(5000);
  StartFrameClock();
  EXPECT_EQ(frameClock.coarseStart, 5000u);

  // Restarting with the counter must clear the millisecond start of 5,000 recorded by the first
  // start.
  DriveVirtualTime(true, 1000000);
  DriveSetCounter(42);
  StartFrameClock();
  EXPECT_TRUE(frameClock.usesCounter);
  EXPECT_EQ(frameClock.coarseStart, 0u);
  EXPECT_EQ(frameClock.coarseMark, 0u);
  EXPECT_EQ(frameClock.counterStart, 42);
}

TEST_F(Clock, EveryReadAdvancesWithAnAutoAdvancingCounter) {
  // Each clock query moves the virtual counter on, as a busy-wait sees it.
  DriveVirtualTime(true, 1000000);
  // Each clock query moves the counter 1,000 counts on, so the i-th read is i × 1,000 counts after
  // the start.
  DriveAutoAdvance(1000, 0);
  StartFrameClock();
  double previous = 0.0;
  for (int i = 1; i <= 50; ++i) {
    double now = ReadFrameClock();
    EXPECT_EQ(now, double(i * 1000) * 9.999999974752427e-07 * 1000.0);
    EXPECT_GT(now, previous);
    previous = now;
  }
}

// On the real clock a counter is expected to exist, with a positive tick length. Readings may
// repeat but must never decrease.
TEST_F(Clock, RealTimeNeverRunsBackwards) {
  DriveRealTime();
  StartFrameClock();
  EXPECT_TRUE(frameClock.usesCounter);
  EXPECT_GT(frameClock.secondsPerCount, 0.0f);
  double previous = ReadFrameClock();
  EXPECT_GE(previous, 0.0);
  for (int i = 0; i < 1000; ++i) {
    double now = ReadFrameClock();
    EXPECT_GE(now, previous);
    previous = now;
  }
}

}  // namespace
