// Real input from the X server, pressed with xdotool as a player (or the
// end-to-end tests) would: keys through SDL's own keyboard handling, and
// real SDL message boxes answered with Return and Escape. These tests move
// the X focus and the pointer, so they run alone.
#include <SDL2/SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "layer_fixture.h"

namespace layer_test {
namespace {

bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0 && std::getenv("DISPLAY"); }

class RealKeyTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    window = MakeShownWindow();  // with no window manager, SDL gives it the X focus
    ASSERT_NE(window, nullptr);
    SetForegroundWindow(window);
    SetFocus(window);
    Pump();
  }

  static std::vector<MSG> Take() {
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) taken.push_back(msg);
    return taken;
  }

  HWND window = nullptr;
};

// Real key presses from the X server (xdotool), through SDL's own keyboard
// handling: the codes must not depend on the driver's injected events.
// (xdotool presses the right-hand modifiers together with the left-hand
// ones, so those are left to the injected-event test above.)
TEST_F(RealKeyTest, RealKeysFromTheXServerGetTheirVirtualKeyCodes) {
  if (!HaveXdotool()) GTEST_SKIP() << "needs xdotool and an X display";
  const std::pair<const char*, int> keys[] = {
      {"a", 'A'},
      {"z", 'Z'},
      {"0", '0'},
      {"7", '7'},
      {"F1", VK_F1},
      {"F12", VK_F12},
      {"Left", VK_LEFT},
      {"Up", VK_UP},
      {"Right", VK_RIGHT},
      {"Down", VK_DOWN},
      {"Escape", VK_ESCAPE},
      {"Return", VK_RETURN},
      {"space", VK_SPACE},
      {"Tab", VK_TAB},
      {"BackSpace", VK_BACK},
      {"Shift_L", VK_SHIFT},
      {"Control_L", VK_CONTROL},
      {"Prior", VK_PRIOR},
      {"Delete", VK_DELETE},
      {"KP_Add", VK_ADD},
      {"KP_Multiply", VK_MULTIPLY},
      {"KP_Enter", VK_RETURN},
      {"semicolon", VK_OEM_1},
      {"minus", VK_OEM_MINUS},
      {"equal", VK_OEM_PLUS},
      {"bracketleft", VK_OEM_4},
      {"apostrophe", VK_OEM_7},
      {"grave", VK_OEM_3},
      {"slash", VK_OEM_2},
      {"backslash", VK_OEM_5},
  };
  std::string command = "xdotool key --delay 5";
  std::vector<WPARAM> expected;
  for (const auto& key : keys) {
    command += std::string(" ") + key.first;
    expected.push_back(WPARAM(key.second));
  }
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<WPARAM> pressed;
  for (int tries = 0; tries < 200 && pressed.size() < expected.size(); ++tries) {
    for (const MSG& msg : Take())
      if (msg.message == WM_KEYDOWN) pressed.push_back(msg.wParam);
    SDL_Delay(10);
  }
  EXPECT_EQ(pressed, expected);
}

// AltGr is Control and Alt on Windows: keys pressed with it are key
// messages, not system keys, so AltGr+F4 closes nothing; with a right Alt
// that is plain Alt, Alt+F4 is the system key that closes the window.
TEST_F(RealKeyTest, AltGrIsControlAndAltNotTheSystemKey) {
  if (!HaveXdotool() || std::system("command -v xmodmap >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs xdotool, xmodmap and an X display";
  struct Row {
    const char* keysym;  // what the right Alt key (keycode 108) types
    UINT f4Message;
  };
  const Row rows[] = {{"ISO_Level3_Shift", WM_KEYDOWN}, {"Alt_R", WM_SYSKEYDOWN}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keysym);
    ASSERT_EQ(std::system((std::string("xmodmap -e 'keycode 108 = ") + row.keysym + "'").c_str()), 0);
    SDL_Delay(200);
    Take();
    ASSERT_EQ(std::system("xdotool keydown 108 key F4 keyup 108"), 0);
    std::vector<MSG> f4;
    for (int tries = 0; tries < 100 && f4.empty(); ++tries) {
      for (const MSG& msg : Take())
        if (msg.wParam == VK_F4 && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)) f4.push_back(msg);
      SDL_Delay(10);
    }
    ASSERT_EQ(f4.size(), 1u);
    EXPECT_EQ(f4[0].message, row.f4Message);
  }
  std::system("xmodmap -e 'keycode 108 = Alt_R'");
}

// A key held while the window that has the keyboard is made anew (the old
// one destroyed, a new one shown and activated, as the game's F1 does) is
// still down until it comes up, and then its release reaches the new
// window, as on Windows: SDL lets go of every key as the old window goes
// and reports no release of them afterwards.
struct HeldThroughRemake {
  const char* name;
  bool otherKey;  // F1 pressed while it is held, so the display stops repeating it
  bool repeated;  // the display repeats it into the new window before it comes up
};

class HeldKeyTest : public RealKeyTest, public ::testing::WithParamInterface<HeldThroughRemake> {
 protected:
  static bool IsLeft(const MSG& msg, UINT message) { return msg.message == message && msg.wParam == VK_LEFT; }

  // Takes messages for up to `ms` milliseconds, or until `message` for the
  // Left arrow has come.
  static std::vector<MSG> TakeUntil(int ms, UINT message) {
    std::vector<MSG> taken;
    for (Uint32 end = SDL_GetTicks() + Uint32(ms); SDL_GetTicks() < end && !(message && Find(taken, message));) {
      for (const MSG& msg : Take()) taken.push_back(msg);
      SDL_Delay(10);
    }
    return taken;
  }

  static const MSG* Find(const std::vector<MSG>& taken, UINT message) {
    for (const MSG& msg : taken)
      if (IsLeft(msg, message)) return &msg;
    return nullptr;
  }

  static int Count(const std::vector<MSG>& taken, UINT message) {
    int count = 0;
    for (const MSG& msg : taken) count += IsLeft(msg, message) ? 1 : 0;
    return count;
  }
};

TEST_P(HeldKeyTest, ReleasedInTheNewWindowOnceItComesUp) {
  if (!HaveXdotool()) GTEST_SKIP() << "needs xdotool and an X display";
  const HeldThroughRemake& c = GetParam();
  struct LetGo {  // whatever fails, the key is not left down for the next test
    ~LetGo() { std::system("xdotool keyup Left"); }
  } letGo;
  ASSERT_EQ(std::system("xdotool keydown Left"), 0);
  ASSERT_EQ(Count(TakeUntil(3000, WM_KEYDOWN), WM_KEYDOWN), 1);
  if (c.otherKey) ASSERT_EQ(std::system("xdotool key F1"), 0);

  DestroyWindow(window);
  Forget(window);
  HWND remade = MakeWindow();
  ASSERT_NE(remade, nullptr);
  ShowWindow(remade, SW_SHOW);
  SetForegroundWindow(remade);
  SetFocus(remade);
  std::vector<MSG> held;
  for (int tries = 0; tries < 500 && !SDL_GetKeyboardFocus(); ++tries) {
    for (const MSG& msg : Take()) held.push_back(msg);
    SDL_Delay(10);
  }
  ASSERT_NE(SDL_GetKeyboardFocus(), nullptr) << "the new window never got the keyboard";
  // Held on for a while in the new window: a second is past the display's
  // delay before it repeats a key.
  for (const MSG& msg : TakeUntil(1000, 0)) held.push_back(msg);
  EXPECT_EQ(Count(held, WM_KEYUP), 0) << "released while still held";
  int repeats = 0;
  for (const MSG& msg : held) {
    if (!IsLeft(msg, WM_KEYDOWN)) continue;
    EXPECT_EQ(msg.hwnd, remade);
    EXPECT_NE(msg.lParam & (1 << 30), 0) << "a repeat of a held key taken for a new press";
    ++repeats;
  }
  EXPECT_EQ(repeats > 0, c.repeated);

  ASSERT_EQ(std::system("xdotool keyup Left"), 0);
  std::vector<MSG> released = TakeUntil(3000, WM_KEYUP);
  ASSERT_EQ(Count(released, WM_KEYUP), 1) << "the release never came";
  EXPECT_EQ(Find(released, WM_KEYUP)->hwnd, remade);

  // The next press is a press.
  ASSERT_EQ(std::system("xdotool key Left"), 0);
  std::vector<MSG> pressed = TakeUntil(3000, WM_KEYDOWN);
  ASSERT_EQ(Count(pressed, WM_KEYDOWN), 1);
  EXPECT_EQ(Find(pressed, WM_KEYDOWN)->lParam & (1 << 30), 0) << "a new press taken for a repeat";
}

INSTANTIATE_TEST_SUITE_P(Remade, HeldKeyTest,
                         ::testing::Values(HeldThroughRemake{"F1PressedMeanwhile", true, false},
                                           HeldThroughRemake{"RepeatedByTheDisplay", false, true}),
                         [](const ::testing::TestParamInfo<HeldThroughRemake>& info) { return info.param.name; });

// A real SDL box on the X display, answered by pressing keys with xdotool
// the way a player (or the end-to-end tests) would: Return takes the first
// button, Escape the last.
struct KeyAnswer {
  const char* name;
  const char* key;
  UINT style;
  int answer;
};

class RealBoxTest : public LayerTest, public ::testing::WithParamInterface<KeyAnswer> {};

TEST_P(RealBoxTest, KeyAnswersTheBox) {
  if (!HaveXdotool()) GTEST_SKIP() << "needs xdotool and an X display";
  const KeyAnswer& c = GetParam();
  DriveRealBoxes(true);
  // The key is pressed once the box is on the screen (looked for every
  // 0.1 s, 10 s at most), and again while it stays (a press that comes
  // before the box reads the keyboard is lost); the box takes the keyboard.
  // The presser is waited for, so that it never presses into the next
  // test's box (a new client's window may get the same id).
  const std::string done = "/tmp/quellor-box-key-" + std::to_string(getpid());
  std::remove(done.c_str());
  std::string press = std::string(
                          "(for i in $(seq 1 100); do"
                          "   w=$(xwininfo -root -tree | awk '/\"Start FullScreen[?]\"/ {print $1; exit}');"
                          "   [ -n \"$w\" ] && xwininfo -id \"$w\" | grep -q IsViewable && break; sleep 0.1; done;"
                          " for i in $(seq 1 30); do xwininfo -id \"$w\" | grep -q IsViewable || break;"
                          "   xdotool key ") +
                      c.key + "; sleep 0.3; done; touch " + done + ") >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(press.c_str()), 0);
  EXPECT_EQ(MessageBoxA(nullptr, "Would You Like To Run In Fullscreen Mode?", "Start FullScreen?", c.style), c.answer);
  for (int i = 0; i < 100 && access(done.c_str(), F_OK) != 0; ++i) usleep(100000);
  std::remove(done.c_str());
  ASSERT_EQ(DriveShownBoxes().size(), 1u);
  EXPECT_EQ(DriveShownBoxes()[0].answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(Keys, RealBoxTest,
                         ::testing::Values(KeyAnswer{"ReturnIsYes", "Return", MB_YESNO | MB_ICONQUESTION, IDYES},
                                           KeyAnswer{"EscapeIsNo", "Escape", MB_YESNO | MB_ICONQUESTION, IDNO},
                                           KeyAnswer{"ReturnIsOk", "Return", MB_OK | MB_ICONWARNING, IDOK},
                                           KeyAnswer{"EscapeIsOk", "Escape", MB_OK | MB_ICONERROR, IDOK}),
                         [](const ::testing::TestParamInfo<KeyAnswer>& info) { return info.param.name; });

}  // namespace
}  // namespace layer_test
