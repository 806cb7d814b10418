// Window classes, windows and device contexts: their lifecycle, the client
// size in both of the game's styles, and the messages sent from inside the
// window-system calls.
#include "layer_fixture.h"

namespace layer_test {
namespace {

using Messages = std::vector<std::pair<UINT, std::string>>;

// Walks one class name through its life: unknown at first, registered once, refused a second time
// even when spelled in capitals, held while a window of it lives, and free again once it is
// unregistered.
TEST_F(LayerTest, ClassesAreKnownByNameUntilUnregistered) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  EXPECT_FALSE(UnregisterClassA(kClassName, module)) << "unknown class";
  ASSERT_TRUE(Register());
  EXPECT_EQ(DriveSnapshot().registeredClasses, 1);
  EXPECT_FALSE(Register()) << "a name already registered";

  WNDCLASSA other = {};
  other.lpfnWndProc = RecordingProc;
  other.lpszClassName = "LAYERTEST";  // class names ignore case
  EXPECT_EQ(RegisterClassA(&other), 0);
  EXPECT_EQ(RegisterClassA(nullptr), 0);

  HWND window = MakeWindow();
  ASSERT_NE(window, nullptr);
  // Unregistering fails while a window of the class exists; destroying that window first is what
  // lets the lower-case unregister below succeed, which shows the lookup ignores case there too.
  EXPECT_FALSE(UnregisterClassA(kClassName, module)) << "a window of the class still lives";
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_TRUE(UnregisterClassA("layertest", module));
  EXPECT_EQ(DriveSnapshot().registeredClasses, 0);
  EXPECT_FALSE(UnregisterClassA(kClassName, module)) << "already gone";
  EXPECT_TRUE(Register()) << "the name is free again";
}

// Register() is never called here, so creation fails, and the test checks that no half-made window
// is counted and that nothing was received.
TEST_F(LayerTest, CreateWindowNeedsARegisteredClass) {
  EXPECT_EQ(MakeWindow(), nullptr);
  EXPECT_EQ(DriveSnapshot().liveWindows, 0);
  EXPECT_TRUE(ReceivedMessages().empty());
}

// Stock handles compare equal across calls, so a caller may keep them; a numbered id the layer
// does not supply and a lookup in the program's own module both give null.
TEST_F(LayerTest, StockIconAndCursorHaveLastingHandles) {
  HICON logo = LoadIconA(nullptr, IDI_WINLOGO);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  EXPECT_NE(logo, nullptr);
  EXPECT_NE(arrow, nullptr);
  EXPECT_EQ(LoadIconA(nullptr, IDI_WINLOGO), logo);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(5)), nullptr);
  EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), IDC_ARROW), nullptr) << "the program has no resources";
}

// One parameter row: the style under test and the outer rectangle AdjustWindowRectEx must give for
// it.
struct StyleCase {
  const char* name;
  DWORD style;
  RECT adjusted;  // the adjusted outer rectangle of a 640x480 client area
};

class ClientSizeTest : public LayerTest, public ::testing::WithParamInterface<StyleCase> {};

// Checks that the frame arithmetic and the live window agree: the adjusted rectangle must match
// the row, and the client size must stay 640x480 before and after showing, with every WM_SIZE
// carrying 640 in its low word and 480 in its high word.
TEST_P(ClientSizeTest, ClientAreaIsExactlyTheRequestedSize) {
  const StyleCase& c = GetParam();
  RECT rect = {0, 0, 640, 480};
  ASSERT_TRUE(AdjustWindowRectEx(&rect, c.style, FALSE, WS_EX_APPWINDOW));
  EXPECT_EQ(rect.left, c.adjusted.left);
  EXPECT_EQ(rect.top, c.adjusted.top);
  EXPECT_EQ(rect.right, c.adjusted.right);
  EXPECT_EQ(rect.bottom, c.adjusted.bottom);

  ASSERT_TRUE(Register());
  HWND window = MakeWindow(c.style);
  ASSERT_NE(window, nullptr);
  int width = 0, height = 0;
  ASSERT_TRUE(DriveClientSize(window, &width, &height));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);

  ShowWindow(window, SW_SHOW);
  ASSERT_TRUE(DriveClientSize(window, &width, &height));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  bool sawSize = false;
  for (const Received& r : ReceivedMessages()) {
    if (r.message != WM_SIZE) continue;
    sawSize = true;
    EXPECT_EQ(LOWORD(r.lParam), 640);
    EXPECT_EQ(HIWORD(r.lParam), 480);
  }
  EXPECT_TRUE(sawSize);
}

// The overlapped row adds 8 on the left, right and bottom and 31 on top, so the frame is 640+8+8 =
// 656 wide and 480+31+8 = 519 high; the popup has no frame and keeps the client rectangle. Each
// instance is named after the row's name field.
INSTANTIATE_TEST_SUITE_P(BothStyles, ClientSizeTest,
                         ::testing::Values(StyleCase{"Overlapped", WS_OVERLAPPEDWINDOW, {-8, -31, 648, 488}},
                                           StyleCase{"Popup", WS_POPUP, {0, 0, 640, 480}}),
                         [](const ::testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

// A menu bar only raises the top edge and leaves the bottom where it was; a null rectangle is
// refused.
TEST_F(LayerTest, AdjustWindowRectCountsTheMenuBar) {
  RECT plain = {0, 0, 100, 100}, menu = {0, 0, 100, 100};
  AdjustWindowRectEx(&plain, WS_OVERLAPPEDWINDOW, FALSE, 0);
  AdjustWindowRectEx(&menu, WS_OVERLAPPEDWINDOW, TRUE, 0);
  EXPECT_LT(menu.top, plain.top);
  EXPECT_EQ(menu.bottom, plain.bottom);
  EXPECT_FALSE(AdjustWindowRectEx(nullptr, WS_POPUP, FALSE, 0));
}

// Each message is logged with the call it arrived during, so the expected lists pin both the order
// and which call sends each message.
TEST_F(LayerTest, WindowSystemCallsSendTheirMessagesToTheProcedure) {
  ASSERT_TRUE(Register());
  HWND window = MakeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(DeliveredSince(0), (Messages{{WM_NCCREATE, "CreateWindowExA"}, {WM_CREATE, "CreateWindowExA"}}));

  // Taking the log length first makes DeliveredSince(mark) see only what the next step sends.
  size_t mark = DriveDeliveredMessages().size();
  EXPECT_FALSE(ShowWindow(window, SW_SHOW)) << "was hidden";
  EXPECT_EQ(DeliveredSince(mark), (Messages{{WM_SHOWWINDOW, "ShowWindow"},
                                            {WM_ACTIVATE, "ShowWindow"},
                                            {WM_SETFOCUS, "ShowWindow"},
                                            {WM_SIZE, "ShowWindow"},
                                            {WM_MOVE, "ShowWindow"}}));
  // Index mark + 1 is the WM_ACTIVATE in the list above; its high word, the minimized state, must
  // be 0.
  const DeliveredMessage& activate = DriveDeliveredMessages()[mark + 1];
  EXPECT_EQ(LOWORD(activate.wParam), WA_ACTIVE);
  EXPECT_EQ(HIWORD(activate.wParam), 0);

  mark = DriveDeliveredMessages().size();
  // ShowWindow returns the previous visibility, so TRUE here; showing, activating and focusing a
  // window already in that state must send nothing.
  EXPECT_TRUE(ShowWindow(window, SW_SHOW)) << "was visible";
  EXPECT_TRUE(SetForegroundWindow(window));
  EXPECT_EQ(SetFocus(window), window);
  EXPECT_EQ(DeliveredSince(mark), Messages{}) << "nothing changes, nothing is sent";

  mark = DriveDeliveredMessages().size();
  // Destroying the active window first deactivates it (WA_INACTIVE in the first message) and drops
  // its focus, before WM_DESTROY and WM_NCDESTROY.
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(DeliveredSince(mark), (Messages{{WM_ACTIVATE, "DestroyWindow"},
                                            {WM_KILLFOCUS, "DestroyWindow"},
                                            {WM_DESTROY, "DestroyWindow"},
                                            {WM_NCDESTROY, "DestroyWindow"}}));
  EXPECT_EQ(LOWORD(DriveDeliveredMessages()[mark].wParam), WA_INACTIVE);
  // The handle is dead afterwards: both calls fail and no window is left alive.
  EXPECT_FALSE(DestroyWindow(window)) << "already destroyed";
  EXPECT_FALSE(ShowWindow(window, SW_SHOW));
  EXPECT_EQ(DriveSnapshot().liveWindows, 0);
}

// A window never shown was never activated or focused, so its destruction sends only the two
// destroy messages.
TEST_F(LayerTest, HiddenWindowIsDestroyedWithoutDeactivation) {
  ASSERT_TRUE(Register());
  HWND window = MakeWindow();
  ASSERT_NE(window, nullptr);
  size_t mark = DriveDeliveredMessages().size();
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(DeliveredSince(mark), (Messages{{WM_DESTROY, "DestroyWindow"}, {WM_NCDESTROY, "DestroyWindow"}}));
}

// With CreateAnswer() set to -1, CreateWindowExA returns null and tears the half-made window down
// inside the same call, so WM_DESTROY and WM_NCDESTROY arrive before it returns.
TEST_F(LayerTest, ProcedureCanRefuseCreation) {
  ASSERT_TRUE(Register());
  CreateAnswer() = -1;
  EXPECT_EQ(MakeWindow(), nullptr);
  EXPECT_EQ(DeliveredSince(0), (Messages{{WM_NCCREATE, "CreateWindowExA"},
                                         {WM_CREATE, "CreateWindowExA"},
                                         {WM_DESTROY, "CreateWindowExA"},
                                         {WM_NCDESTROY, "CreateWindowExA"}}));
  EXPECT_EQ(DriveSnapshot().liveWindows, 0);
}

// WS_VISIBLE makes creation show the window itself: the third message delivered is WM_SHOWWINDOW,
// and a later ShowWindow reports that the window was already visible.
TEST_F(LayerTest, VisibleStyleShowsTheWindowDuringCreation) {
  ASSERT_TRUE(Register());
  HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_NE(window, nullptr);
  Messages delivered = DeliveredSince(0);
  ASSERT_GE(delivered.size(), 3u);
  EXPECT_EQ(delivered[2].first, UINT(WM_SHOWWINDOW));
  EXPECT_TRUE(ShowWindow(window, SW_SHOW)) << "already visible";
}

// Each window keeps one device context: GetDC repeated on it gives the same handle and another
// window gets another. ReleaseDC answers 1 only for the matching pair and 0 otherwise; after
// destruction both calls fail for that window, and a null window gets no DC.
TEST_F(LayerTest, DeviceContextBelongsToItsWindow) {
  ASSERT_TRUE(Register());
  HWND first = MakeWindow();
  HWND second = MakeWindow();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  HDC dc = GetDC(first);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDC(first), dc) << "one private DC per window";
  EXPECT_NE(GetDC(second), dc);
  EXPECT_EQ(ReleaseDC(second, dc), 0) << "not that window's DC";
  EXPECT_EQ(ReleaseDC(first, dc), 1);
  EXPECT_EQ(GetDC(nullptr), nullptr);
  DestroyWindow(first);
  EXPECT_EQ(GetDC(first), nullptr);
  EXPECT_EQ(ReleaseDC(first, dc), 0);
}

// The snapshot starts empty; MakeGLWindow adds one window and leaves its context current,
// MakeWindow adds a second, and the one registered class serves both.
TEST_F(LayerTest, SnapshotCountsWindowsAndClasses) {
  LayerSnapshot empty = DriveSnapshot();
  EXPECT_EQ(empty.liveWindows, 0);
  EXPECT_EQ(empty.registeredClasses, 0);
  EXPECT_FALSE(empty.contextCurrent);
  ASSERT_TRUE(Register());
  HWND window;
  HDC dc;
  HGLRC context;
  ASSERT_TRUE(MakeGLWindow(&window, &dc, &context));
  MakeWindow();
  LayerSnapshot full = DriveSnapshot();
  EXPECT_EQ(full.liveWindows, 2);
  EXPECT_EQ(full.registeredClasses, 1);
  EXPECT_TRUE(full.contextCurrent);
}

}  // namespace
}  // namespace layer_test
