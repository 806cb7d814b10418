// The message queue: SDL events (injected as real SDL events) turned into
// window messages, the key mapping, characters, the quit message, and the
// default window procedure's close chain.
#include <SDL2/SDL.h>

#include "layer_fixture.h"

namespace layer_test {
namespace {

using Messages = std::vector<std::pair<UINT, std::string>>;

// Each test gets a shown window with its start-up messages pumped away and mark set past them, so
// DeliveredSince(mark) sees only what the test causes.
class MessageTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    window = MakeShownWindow();
    ASSERT_NE(window, nullptr);
    Pump();  // whatever the X server says about the new window
    // mark is taken after the pump, so deliveries from making and showing the window are not
    // counted.
    mark = DriveDeliveredMessages().size();
  }

  // Messages taken off the queue (not WM_CHAR & co., not dispatched).
  static std::vector<MSG> Take() {
    // Peeks without TranslateMessage, so no WM_CHAR is made and nothing reaches a window
    // procedure; it stops at the first empty peek.
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) taken.push_back(msg);
    return taken;
  }

  // Only the key messages: the X server may still report on the window
  // (focus, exposure) while a key test runs.
  static std::vector<MSG> TakeKeys() {
    std::vector<MSG> keys;
    for (const MSG& msg : Take()) {
      // WM_CHAR and WM_DEADCHAR lie inside this range too; they are absent only because Take never
      // translates.
      if (msg.message >= WM_KEYDOWN && msg.message <= WM_SYSKEYUP) keys.push_back(msg);
    }
    return keys;
  }

  // The fixture's shown window, the one every key message is expected to name.
  HWND window = nullptr;
  size_t mark = 0;
};

// extended is lParam bit 24; it is what tells keys with the same scan code apart, for example
// Insert and numpad 0, both 0x52, Insert with bit 24 set.
struct KeyCase {
  int virtualKey;
  int scanCode;
  bool extended;
};

// The whole keyboard: every key's virtual-key code and PC scan code.
const KeyCase kKeys[] = {
    {'A', 0x1E, false},           {'M', 0x32, false},         {'Q', 0x10, false},          {'Z', 0x2C, false},
    {'0', 0x0B, false},           {'1', 0x02, false},         {'9', 0x0A, false},          {VK_F1, 0x3B, false},
    {VK_F4, 0x3E, false},         {VK_F11, 0x57, false},      {VK_F12, 0x58, false},       {VK_LEFT, 0x4B, true},
    {VK_UP, 0x48, true},          {VK_RIGHT, 0x4D, true},     {VK_DOWN, 0x50, true},       {VK_ESCAPE, 0x01, false},
    {VK_RETURN, 0x1C, false},     {VK_SPACE, 0x39, false},    {VK_TAB, 0x0F, false},       {VK_BACK, 0x0E, false},
    {VK_SHIFT, 0x2A, false},      {VK_CONTROL, 0x1D, false},  {VK_INSERT, 0x52, true},     {VK_DELETE, 0x53, true},
    {VK_HOME, 0x47, true},        {VK_END, 0x4F, true},       {VK_PRIOR, 0x49, true},      {VK_NEXT, 0x51, true},
    {VK_NUMPAD0, 0x52, false},    {VK_NUMPAD5, 0x4C, false},  {VK_NUMPAD9, 0x49, false},   {VK_MULTIPLY, 0x37, false},
    {VK_ADD, 0x4E, false},        {VK_SUBTRACT, 0x4A, false}, {VK_DECIMAL, 0x53, false},   {VK_DIVIDE, 0x35, true},
    {VK_OEM_1, 0x27, false},      {VK_OEM_PLUS, 0x0D, false}, {VK_OEM_COMMA, 0x33, false}, {VK_OEM_MINUS, 0x0C, false},
    {VK_OEM_PERIOD, 0x34, false}, {VK_OEM_2, 0x35, false},    {VK_OEM_3, 0x29, false},     {VK_OEM_4, 0x1A, false},
    {VK_OEM_5, 0x2B, false},      {VK_OEM_6, 0x1B, false},    {VK_OEM_7, 0x28, false},     {VK_CAPITAL, 0x3A, false},
};

TEST_F(MessageTest, KeysArriveWithTheirVirtualKeyCodesAndScanCodes) {
  for (const KeyCase& key : kKeys) {
    SCOPED_TRACE(::testing::Message() << "virtual key 0x" << std::hex << key.virtualKey);
    // Down, down again as a repeat (the third argument), then up: three messages whose lParam
    // flags differ only in bits 30 and 31.
    DriveKey(key.virtualKey, true);
    DriveKey(key.virtualKey, true, true);
    DriveKey(key.virtualKey, false);
    std::vector<MSG> taken = TakeKeys();
    ASSERT_EQ(taken.size(), 3u);
    const UINT expected[] = {WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP};
    for (int i = 0; i < 3; ++i) {
      const MSG& msg = taken[i];
      EXPECT_EQ(msg.hwnd, window);
      EXPECT_EQ(msg.message, expected[i]);
      EXPECT_EQ(msg.wParam, WPARAM(key.virtualKey));
      // lParam layout: bits 0 to 15 repeat count, 16 to 23 scan code, 24 extended, 29 Alt held, 30
      // previous key state, 31 transition.
      uint32_t bits = uint32_t(msg.lParam);
      EXPECT_EQ(bits & 0xFFFF, 1u) << "repeat count";
      EXPECT_EQ((bits >> 16) & 0xFF, uint32_t(key.scanCode));
      EXPECT_EQ((bits >> 24) & 1, key.extended ? 1u : 0u);
      EXPECT_EQ((bits >> 29) & 1, 0u) << "no Alt";
      EXPECT_EQ((bits >> 30) & 1, i == 0 ? 0u : 1u) << "down before: repeats and key up";
      EXPECT_EQ((bits >> 31) & 1, i == 2 ? 1u : 0u) << "transition: key up";
    }
  }
}

TEST_F(MessageTest, RightHandModifiersReportTheGenericCodes) {
  // The right-hand keys are pressed as real SDL would send them.
  SDL_Event event;
  // SDL_GetScancodeFromKey gives each keycode its real scancode, so each event looks like a real
  // right-hand key press; both must map to the generic VK_SHIFT and VK_CONTROL.
  const SDL_Keycode right[] = {SDLK_RSHIFT, SDLK_RCTRL};
  const int generic[] = {VK_SHIFT, VK_CONTROL};
  for (int i = 0; i < 2; ++i) {
    SDL_zero(event);
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = right[i];
    event.key.keysym.scancode = SDL_GetScancodeFromKey(right[i]);
    SDL_PushEvent(&event);
    std::vector<MSG> taken = TakeKeys();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, UINT(WM_KEYDOWN));
    EXPECT_EQ(taken[0].wParam, WPARAM(generic[i]));
  }
}

struct SystemKeyCase {
  const char* name;
  int virtualKey;
  bool withAlt;
  UINT down, up;
};

TEST_F(MessageTest, AltCombinationsAndF10AreSystemKeys) {
  // Alt alone and F10 count as system keys without any other key held; F9 is the plain-key control
  // case.
  const SystemKeyCase cases[] = {
      {"Alt+F4", VK_F4, true, WM_SYSKEYDOWN, WM_SYSKEYUP},
      {"Alt+X", 'X', true, WM_SYSKEYDOWN, WM_SYSKEYUP},
      {"Alt alone", VK_MENU, false, WM_SYSKEYDOWN, WM_SYSKEYUP},
      {"F10", VK_F10, false, WM_SYSKEYDOWN, WM_SYSKEYUP},
      {"F9", VK_F9, false, WM_KEYDOWN, WM_KEYUP},
  };
  for (const SystemKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.withAlt) {
      DriveAltKey(c.virtualKey, true);
      DriveAltKey(c.virtualKey, false);
    } else {
      DriveKey(c.virtualKey, true);
      DriveKey(c.virtualKey, false);
    }
    std::vector<MSG> taken = TakeKeys();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, c.down);
    EXPECT_EQ(taken[1].message, c.up);
    EXPECT_EQ(taken[0].wParam, WPARAM(c.virtualKey));
    // Bit 29 is set for Alt combinations and for Alt itself (VK_MENU), and clear for F10 and F9.
    EXPECT_EQ((uint32_t(taken[0].lParam) >> 29) & 1, c.withAlt || c.virtualKey == VK_MENU ? 1u : 0u);
  }
}

TEST_F(MessageTest, TranslateMessageMakesTheTypedCharacters) {
  struct CharacterCase {
    std::vector<int> held;  // keys held down first
    int virtualKey;
    int character;  // 0: none
  } cases[] = {
      {{}, 'A', 'a'},      {{VK_SHIFT}, 'A', 'A'},      {{}, '1', '1'},         {{VK_SHIFT}, '1', '!'},
      {{}, VK_OEM_1, ';'}, {{VK_SHIFT}, VK_OEM_7, '"'}, {{}, VK_SPACE, ' '},    {{}, VK_RETURN, '\r'},
      {{}, VK_ESCAPE, 27}, {{}, VK_NUMPAD7, '7'},       {{VK_CONTROL}, 'C', 3}, {{}, VK_LEFT, 0},
      {{}, VK_F1, 0},
  };
  for (const CharacterCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "virtual key 0x" << std::hex << c.virtualKey);
    // Held keys go down before the key and up after it, so the modifier state is in force while
    // the key is translated.
    for (int key : c.held) DriveKey(key, true);
    DriveKey(c.virtualKey, true);
    DriveKey(c.virtualKey, false);
    for (int key : c.held) DriveKey(key, false);
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      taken.push_back(msg);
      // TranslateMessage posts WM_CHAR behind the key-down, so this same loop takes it on its next
      // pass, directly after that WM_KEYDOWN.
      TranslateMessage(&msg);
    }
    std::vector<int> characters;
    for (size_t i = 0; i < taken.size(); ++i) {
      if (taken[i].message != WM_CHAR) continue;
      characters.push_back(int(taken[i].wParam));
      // A WM_CHAR at index 0 would have no key before it.
      ASSERT_GT(i, 0u);
      EXPECT_EQ(taken[i - 1].message, UINT(WM_KEYDOWN)) << "the character comes right after its key";
    }
    // Keys with character 0 (arrows, F1) must make no WM_CHAR at all, the others exactly one;
    // Control with C gives 3, the letter's code 0x43 less 0x40.
    EXPECT_EQ(characters, c.character ? std::vector<int>{c.character} : std::vector<int>{});
  }
  // A WM_SYSKEYDOWN built by hand with the Alt bit 29 set; translating it posts WM_SYSCHAR with
  // the lower-case letter, 'x' for 'X'.
  MSG alt = {window, WM_SYSKEYDOWN, 'X', LPARAM(1u << 29), 0, {0, 0}};
  EXPECT_TRUE(TranslateMessage(&alt));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_SYSCHAR));
  EXPECT_EQ(msg.wParam, WPARAM('x'));
  MSG size = {window, WM_SIZE, 0, 0, 0, {0, 0}};
  // A message that is not a key is not translated, so the result is FALSE.
  EXPECT_FALSE(TranslateMessage(&size));
}

TEST_F(MessageTest, WindowEventsBecomeActivationAndSizeMessages) {
  struct Step {
    const char* name;
    void (*drive)();
    // Each pair is the message and its wParam; for WM_ACTIVATE the low word is the activation
    // state and the high word is non-zero when minimised.
    std::vector<std::pair<UINT, WPARAM>> expected;  // message, wParam
    LPARAM lastSize;                                // lParam of the WM_SIZE, if any
  } steps[] = {
      {"minimise", DriveMinimise, {{WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1)}, {WM_SIZE, SIZE_MINIMIZED}}, 0},
      {"minimise again", DriveMinimise, {}, 0},
      {"restore",
       DriveRestore,
       {{WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0)}, {WM_SIZE, SIZE_RESTORED}},
       MAKELPARAM(640, 480)},
      {"focus lost", [] { DriveFocus(false); }, {{WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0)}}, 0},
      {"focus gained", [] { DriveFocus(true); }, {{WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0)}}, 0},
      {"focus gained again", [] { DriveFocus(true); }, {}, 0},
      {"close button", DriveCloseButton, {{WM_CLOSE, 0}}, 0},
  };
  // The steps run in order on one window and their state carries over: minimising twice gives
  // messages once, restoring comes after the minimise, and a second focus gain changes nothing.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.drive();
    std::vector<MSG> taken = Take();
    ASSERT_EQ(taken.size(), step.expected.size());
    for (size_t i = 0; i < taken.size(); ++i) {
      EXPECT_EQ(taken[i].hwnd, window);
      EXPECT_EQ(taken[i].message, step.expected[i].first);
      EXPECT_EQ(taken[i].wParam, step.expected[i].second);
      if (taken[i].message == WM_SIZE) {
        // lastSize is checked only for WM_SIZE: 0 when minimised, MAKELPARAM(640, 480) on restore,
        // width in the low word and height in the high word.
        EXPECT_EQ(taken[i].lParam, step.lastSize);
      }
    }
  }
}

TEST_F(MessageTest, ResizingTheNativeWindowSendsTheNewClientSize) {
  SDL_Event event;
  SDL_zero(event);
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // The window's SDL id: the only shown SDL window there is.
  for (Uint32 id = 1; id < 64 && !event.window.windowID; ++id) {
    SDL_Window* native = SDL_GetWindowFromID(id);
    if (native && (SDL_GetWindowFlags(native) & SDL_WINDOW_SHOWN)) event.window.windowID = id;
  }
  ASSERT_NE(event.window.windowID, 0u);
  event.window.data1 = 800;
  event.window.data2 = 600;
  SDL_PushEvent(&event);
  SDL_PushEvent(&event);  // the same size twice: one message
  std::vector<MSG> taken = Take();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].message, UINT(WM_SIZE));
  EXPECT_EQ(taken[0].lParam, MAKELPARAM(800, 600));
}

TEST_F(MessageTest, DispatchCallsTheProcedureAndCloseChainDestroysByDefault) {
  // The test procedure leaves everything to DefWindowProcA, so Alt+F4 runs
  // Windows' whole default chain down to the window's destruction.
  DriveAltKey(VK_F4, true);
  // Pump dispatches, so DefWindowProcA's defaults run one inside another.
  Pump();
  Messages delivered = DeliveredSince(mark);
  // The dispatched Alt+F4 becomes WM_SYSCOMMAND in DefWindowProcA, that becomes WM_CLOSE, whose
  // default destroys the window, and the destruction sends deactivation, focus loss, WM_DESTROY
  // and WM_NCDESTROY in that order.
  EXPECT_EQ(delivered, (Messages{{WM_SYSKEYDOWN, "DispatchMessageA"},
                                 {WM_SYSCOMMAND, "DefWindowProcA"},
                                 {WM_CLOSE, "DefWindowProcA"},
                                 {WM_ACTIVATE, "DestroyWindow"},
                                 {WM_KILLFOCUS, "DestroyWindow"},
                                 {WM_DESTROY, "DestroyWindow"},
                                 {WM_NCDESTROY, "DestroyWindow"}}));
  // No window is left after the default close chain.
  EXPECT_EQ(DriveSnapshot().liveWindows, 0);
  MSG stale = {window, 0x0400, 0, 0, 0, {0, 0}};
  EXPECT_EQ(DispatchMessageA(&stale), 0) << "no window, no procedure";
}

TEST_F(MessageTest, DefaultProcedureAnswers) {
  // Each of these is answered inside DefWindowProcA, and none sets off a further message, as the
  // empty DeliveredSince(mark) check shows.
  EXPECT_EQ(DefWindowProcA(window, WM_NCCREATE, 0, 0), TRUE);
  EXPECT_EQ(DefWindowProcA(window, WM_SIZE, 0, MAKELPARAM(1, 1)), 0);
  // lParam 0 lacks the Alt bit 29, so this is not Alt+F4 and starts no close chain.
  EXPECT_EQ(DefWindowProcA(window, WM_SYSKEYDOWN, VK_F4, 0), 0) << "F4 without Alt";
  EXPECT_EQ(DefWindowProcA(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
  EXPECT_EQ(DeliveredSince(mark), Messages{});
}

TEST_F(MessageTest, QuitComesAfterThePostedMessages) {
  // Posted before the keys, yet taken after them: WM_QUIT waits until nothing else is queued, with
  // the exit code 3 in wParam and no window.
  PostQuitMessage(3);
  DriveKey('A', true);
  DriveKey('A', false);
  std::vector<MSG> taken = Take();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].message, UINT(WM_KEYDOWN));
  EXPECT_EQ(taken[1].message, UINT(WM_KEYUP));
  EXPECT_EQ(taken[2].message, UINT(WM_QUIT));
  EXPECT_EQ(taken[2].wParam, WPARAM(3));
  EXPECT_EQ(taken[2].hwnd, nullptr);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "one quit, taken once";
}

TEST_F(MessageTest, PeekLeavesMessagesWithNoRemoveAndHonoursFilters) {
  DriveKey('A', true);
  MSG msg;
  // PM_NOREMOVE leaves the key-down in the queue for the peeks that follow.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, UINT(WM_KEYDOWN));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "outside the range";
  // An address that is no window of the program, so the window filter passes over the queued key.
  EXPECT_FALSE(PeekMessageA(&msg, HWND(&msg), 0, 0, PM_REMOVE)) << "another window";
  // Both the window and the range WM_KEYDOWN to WM_KEYUP match, so the message left by PM_NOREMOVE
  // is removed now.
  ASSERT_TRUE(PeekMessageA(&msg, window, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_KEYDOWN));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "empty: returns at once";
}

// Keys go to the focus window, whichever window SDL names: another of the
// program's windows, one that is gone (SDL lets go of the keys a window
// holds as it goes), or none. A window of SDL's that is not the program's
// (a message box's) keeps its keys.
TEST_F(MessageTest, KeysGoToTheFocusWindowWhicheverWindowSdlNames) {
  // SDL numbers its windows upwards: the newest is the one just made.
  auto newest = [] {
    // Tries ids 1 to 999 and keeps the largest that names a live SDL window.
    Uint32 last = 0;
    for (Uint32 id = 1; id < 1000; ++id)
      if (SDL_GetWindowFromID(id)) last = id;
    return last;
  };
  // The newest SDL window before this test makes any, used as "another of the program's windows".
  Uint32 other = newest();
  HWND gone = MakeWindow();
  ASSERT_NE(gone, nullptr);
  Uint32 goneId = newest();
  DestroyWindow(gone);
  // Forget drops the destroyed window from the fixture's record of windows.
  Forget(gone);
  HWND focus = MakeWindow();
  ASSERT_NE(focus, nullptr);
  ShowWindow(focus, SW_SHOW);
  // SetForegroundWindow makes this the focus window every delivered row expects.
  SetForegroundWindow(focus);
  Uint32 focusId = newest();
  // Made with SDL directly rather than CreateWindowExA, so the layer does not hold it as one of
  // its windows.
  SDL_Window* foreign = SDL_CreateWindow("not the program's", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
  ASSERT_NE(foreign, nullptr);
  // Clears whatever the new windows caused, so TakeKeys below sees only the pushed key.
  Pump();

  const struct {
    const char* named;
    Uint32 windowId;
    bool delivered;
  } rows[] = {
      {"the focus window", focusId, true},
      {"another of the program's windows", other, true},
      {"a window that is gone", goneId, true},
      {"no window", 0, true},
      {"a window not the program's", SDL_GetWindowID(foreign), false},
  };
  // Each row pushes a key-up for 'A' naming a different window; id 0 stands for no window.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.named);
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_KEYUP;
    event.key.windowID = row.windowId;
    event.key.keysym.sym = SDLK_a;
    event.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&event);
    std::vector<MSG> keys = TakeKeys();
    // A key for the window not the program's stays with it: nothing reaches the program's queue.
    ASSERT_EQ(keys.size(), row.delivered ? 1u : 0u);
    if (!row.delivered) continue;
    EXPECT_EQ(keys[0].hwnd, focus);
    EXPECT_EQ(keys[0].message, UINT(WM_KEYUP));
    EXPECT_EQ(keys[0].wParam, WPARAM('A'));
  }
  SDL_DestroyWindow(foreign);
}

TEST_F(MessageTest, DestroyedWindowsPostedMessagesAreDropped) {
  DriveKey('A', true);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));  // translated, left waiting
  // Destroying the window drops the queued key-down addressed to it.
  DestroyWindow(window);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, PeekScriptRunsAtEveryPassWithItsCount) {
  std::vector<int> counts;
  // The script gets the pass count: 0 on the first peek, 1 on the second, when it posts Escape and
  // that same peek takes it.
  DriveOnPeek([&](int count) {
    counts.push_back(count);
    if (count == 1) DriveKey(VK_ESCAPE, true);
  });
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "the script's key is taken in the same pass";
  EXPECT_EQ(msg.wParam, WPARAM(VK_ESCAPE));
  EXPECT_EQ(counts, (std::vector<int>{0, 1}));
  // Clears the script so later peeks do not run it.
  DriveOnPeek(nullptr);
}

}  // namespace
}  // namespace layer_test
