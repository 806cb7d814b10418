// Every layer operation that can fail, made to fail by the driver: it
// returns its own Win32 failure value, changes nothing, and works again once
// the fault is spent.
#include <functional>

#include "layer_fixture.h"

namespace layer_test {
namespace {

// The objects a failing call works on, made before the fault is armed.
struct Scene {
  // Filled by FaultTest::SetUp before any fault is armed, so the objects exist when the operation
  // under test is told to fail; context is set only for cases with needsContext.
  HWND window = nullptr;
  HDC dc = nullptr;
  HGLRC context = nullptr;
  int format = 0;
};

// One row of the parameter table: operation is both the name handed to DriveFail to arm the fault
// and the test-name suffix given by the naming lambda at INSTANTIATE_TEST_SUITE_P, so it must be
// unique in kFaults and usable in a test name.
struct FaultCase {
  const char* operation;
  bool needsContext;  // the scene has a format and a current context
  // Calls the operation; true when its result is the failure value.
  std::function<bool(Scene&)> callFails;
};

// A 640 by 480 request, the one mode the ChangeDisplaySettingsA case offers through
// DriveDisplayModes, so the mode itself is never the reason for a refusal.
DEVMODEA SmallMode() { return DisplayModeRequest(640, 480); }

// Each lambda runs three or four times in one test (armed, spent, then armed with a count), so the
// lambdas that make something (a class, a window, a context) undo it on success and leave the
// scene as SetUp built it.
const FaultCase kFaults[] = {
    {"RegisterClassA", false,
     [](Scene&) {
       WNDCLASSA record = {};
       record.lpfnWndProc = RecordingProc;
       record.lpszClassName = "Another";
       ATOM atom = RegisterClassA(&record);
       // Unregistering at once leaves the name "Another" free, so the next call's registration
       // starts from the same state.
       if (atom) UnregisterClassA("Another", nullptr);
       return atom == 0;
     }},
    {"UnregisterClassA", false,
     [](Scene&) {
       WNDCLASSA record = {};
       record.lpfnWndProc = RecordingProc;
       record.lpszClassName = "Another";
       // Only UnregisterClassA is armed in this case, so this registration is expected to succeed
       // and is not checked.
       RegisterClassA(&record);
       BOOL done = UnregisterClassA("Another", nullptr);
       // A failed unregister leaves the class registered; clearing the faults and unregistering
       // again frees the name for the next call.
       if (!done) {
         DriveClearFaults();
         UnregisterClassA("Another", nullptr);
       }
       return done == FALSE;
     }},
    {"CreateWindowExA", false,
     [](Scene&) {
       // kClassName was registered in SetUp, so only the armed fault can make this creation fail.
       HWND window = CreateWindowExA(0, kClassName, "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
       if (window) DestroyWindow(window);
       return window == nullptr;
     }},
    {"DestroyWindow", false,
     [](Scene&) {
       HWND window = CreateWindowExA(0, kClassName, "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
       BOOL done = DestroyWindow(window);
       // A refused destroy leaves the window live, as FailedDestroyLeavesTheWindowAndItsClass
       // shows, so it is destroyed again once the faults are cleared.
       if (!done) {
         DriveClearFaults();
         DestroyWindow(window);
       }
       return done == FALSE;
     }},
    {"GetDC", false, [](Scene& s) { return GetDC(s.window) == nullptr; }},
    {"ReleaseDC", false, [](Scene& s) { return ReleaseDC(s.window, s.dc) == 0; }},
    {"ChoosePixelFormat", false,
     [](Scene& s) {
       // Choosing a format changes nothing on the DC, so the same request can fail and then
       // succeed.
       PIXELFORMATDESCRIPTOR request = GameFormatRequest();
       return ChoosePixelFormat(s.dc, &request) == 0;
     }},
    {"SetPixelFormat", false,
     [](Scene& s) {
       PIXELFORMATDESCRIPTOR request = GameFormatRequest();
       // The fault is armed for SetPixelFormat only, so the inner ChoosePixelFormat gives a real
       // index; a success sets the window's format for good, which is why the test body stops
       // before a third call.
       return SetPixelFormat(s.dc, ChoosePixelFormat(s.dc, &request), &request) == FALSE;
     }},
    {"wglCreateContext", true,
     [](Scene& s) {
       HGLRC context = wglCreateContext(s.dc);
       if (context) wglDeleteContext(context);
       return context == nullptr;
     }},
    {"wglMakeCurrent", true, [](Scene& s) { return wglMakeCurrent(s.dc, s.context) == FALSE; }},
    {"wglDeleteContext", true,
     [](Scene& s) {
       // A fresh context is made to be deleted, so the scene's current context stays for the
       // following calls.
       HGLRC context = wglCreateContext(s.dc);
       BOOL done = wglDeleteContext(context);
       if (!done) {
         DriveClearFaults();
         wglDeleteContext(context);
       }
       return done == FALSE;
     }},
    {"SwapBuffers", true, [](Scene& s) { return SwapBuffers(s.dc) == FALSE; }},
    {"ChangeDisplaySettingsA", false,
     [](Scene&) {
       // Offers exactly one display mode, the 640 by 480 that SmallMode asks for.
       DriveDisplayModes({{640, 480}});
       DEVMODEA mode = SmallMode();
       // Only DISP_CHANGE_FAILED counts as the failure value; any other refusal code would not
       // make this case pass.
       return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_FAILED;
     }},
    {"MessageBoxA", false, [](Scene&) { return MessageBoxA(nullptr, "text", "caption", MB_YESNO) == 0; }},
    {"AdjustWindowRectEx", false,
     [](Scene&) {
       RECT rect = {0, 0, 640, 480};
       // A failure must also leave the rectangle untouched: right still 640.
       return AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0) == FALSE && rect.right == 640;
     }},
    {"SetForegroundWindow", false, [](Scene& s) { return SetForegroundWindow(s.window) == FALSE; }},
    {"SetFocus", false,
     [](Scene&) {
       // SetFocus answers the previous focus, which may be null: the new
       // window getting WM_SETFOCUS tells success.
       HWND window = CreateWindowExA(0, kClassName, "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
       // Only messages received after this index are scanned, so earlier WM_SETFOCUS deliveries
       // are not counted.
       size_t before = ReceivedMessages().size();
       SetFocus(window);
       bool focused = false;
       for (size_t i = before; i < ReceivedMessages().size(); ++i)
         focused = focused || ReceivedMessages()[i].message == WM_SETFOCUS;
       DestroyWindow(window);
       return !focused;
     }},
    {"LoadIconA", false, [](Scene&) { return LoadIconA(nullptr, IDI_WINLOGO) == nullptr; }},
    {"LoadCursorA", false, [](Scene&) { return LoadCursorA(nullptr, IDC_ARROW) == nullptr; }},
};

class FaultTest : public LayerTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    ASSERT_TRUE(Register());
    // Context cases get a window with a format and a current context from MakeGLWindow; the rest
    // get only a window and its device context.
    if (GetParam().needsContext) {
      ASSERT_TRUE(MakeGLWindow(&scene.window, &scene.dc, &scene.context));
    } else {
      scene.window = MakeWindow();
      ASSERT_NE(scene.window, nullptr);
      scene.dc = GetDC(scene.window);
    }
  }
  Scene scene;
};

TEST_P(FaultTest, FailsOnTheArmedCallOnly) {
  const FaultCase& c = GetParam();
  // A single armed failure: the next call of the operation fails and the one after it succeeds, as
  // the two expectations check.
  DriveFail(c.operation);
  EXPECT_TRUE(c.callFails(scene)) << "the armed call fails";
  EXPECT_FALSE(c.callFails(scene)) << "the fault is spent";

  // With a count of 2 the fault waits one call: the first call from here succeeds and the second
  // fails.
  DriveFail(c.operation, 2);
  // A failed SetPixelFormat left the window without a format and the next
  // one set it; a format is set once per window, so there is no third try.
  if (std::string(c.operation) == "SetPixelFormat") return;
  EXPECT_FALSE(c.callFails(scene)) << "the first of two calls succeeds";
  EXPECT_TRUE(c.callFails(scene)) << "the second fails";
}

TEST_F(LayerTest, EveryCallFailsUntilTheFaultsAreCleared) {
  // A count of 0 arms a fault with no end: every GetDC fails until DriveClearFaults, while
  // Register and MakeWindow still work.
  DriveFail("GetDC", 0);
  ASSERT_TRUE(Register());
  HWND window = MakeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetDC(window), nullptr);
  EXPECT_EQ(GetDC(window), nullptr);
  DriveClearFaults();
  EXPECT_NE(GetDC(window), nullptr);
}

TEST_F(LayerTest, FailedDestroyLeavesTheWindowAndItsClass) {
  ASSERT_TRUE(Register());
  HWND window = MakeWindow();
  DriveFail("DestroyWindow");
  EXPECT_FALSE(DestroyWindow(window));
  // Still one live window: the failed destroy tore nothing down.
  EXPECT_EQ(DriveSnapshot().liveWindows, 1);
  EXPECT_FALSE(UnregisterClassA(kClassName, GetModuleHandleA(nullptr))) << "as on Windows: the window lives";
}

// Names each instance after its operation, for example
// Operations/FaultTest.FailsOnTheArmedCallOnly/GetDC.
INSTANTIATE_TEST_SUITE_P(Operations, FaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.operation; });

}  // namespace
}  // namespace layer_test
