// Linked into the test programs that need a display (quellor_test's
// NEEDS_DISPLAY): started where there is none, such a program says what it
// needs and ends with 77, CTest's skip, instead of failing test by test.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

class NeedsDisplay : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland)) return;
    std::fprintf(stderr,
                 "%s: skipped: it needs a display and neither DISPLAY nor WAYLAND_DISPLAY is set; "
                 "run it under tools/with-xvfb.sh, as ./test.sh does\n",
                 program_invocation_short_name);
    std::fflush(nullptr);
    std::_Exit(77);
  }
};

::testing::Environment* const needsDisplay = ::testing::AddGlobalTestEnvironment(new NeedsDisplay);

}  // namespace
