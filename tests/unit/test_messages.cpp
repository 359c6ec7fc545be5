// Uses the test display, one test program at a time.
// Message sequences through the dock window procedure: real windows, real
// messages, the mouse captured as a user's press would.
#include "harness/dialog_driver.h"
#include "harness/failing_allocator.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "config/config_file.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "builtin/titles.h"
#include "dock/geometry.h"
#include "dialogs/subdock_options_dialog.h"
#include "window/gesture.h"
#include "dock/paint.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"
#include <gtest/gtest.h>
#include <fstream>

// Root dock: title slot, then 1.1 a sub-dock whose first slot is a sub-dock
// too, 1.2 the probe program, 1.3 empty.
static std::string Tree(const std::wstring& probe, const std::string& global)
{
    std::string probeA(probe.begin(), probe.end());
    return "[Global 1]\r\nMaxDockSize=5\r\n" + global +
           "[Slot 1.1]\r\nSlotType=SubDock\r\n[Dock Options 1.1]\r\nSlotCount=2\r\n"
           "[Slot 1.1.1]\r\nSlotType=SubDock\r\n[Dock Options 1.1.1]\r\nSlotCount=1\r\n"
           "[Slot 1.2]\r\nAppName=" + probeA + "\r\nCmdLine=gesture\r\nRunTimeDir=c:\\windows\r\n";
}

struct MessagesTest : DockFixture {
    std::wstring log;
    DockRecord* dock = nullptr;
    void SetUp() override
    {
        DockFixture::SetUp();
        log = UseProbeLog();
    }
    void TearDown() override
    {
        ClosePrograms();
        DockFixture::TearDown();
    }
    void Start(const std::string& global)
    {
        UseConfigFile(dir, Tree(BuildDir() + L"\\probe.exe", global));
        ResetSettings();
        ReadGlobalSettings();
        root = StartDocks();
        ASSERT_TRUE(root);
        dock = FindDock(root);
        RootDockLeft = 100;
        RootDockTop = 100;
        PlaceRootDock(dock, ORIENT_HORIZONTAL);
        PumpMessages();
    }
    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    void Press(int slot) { SendMessageW(root, WM_LBUTTONDOWN, MK_LBUTTON, At(slot * 38 + 10, 10)); }
    void Release(int slot) { SendMessageW(root, WM_LBUTTONUP, 0, At(slot * 38 + 10, 10)); }
    void DoubleClick(int slot)
    {
        Press(slot);
        Release(slot);
        SendMessageW(root, WM_LBUTTONDBLCLK, MK_LBUTTON, At(slot * 38 + 10, 10));
        Release(slot);
    }
    int Starts(int expected, DWORD waitMs = 5000) { return ProbeStarts(log, expected, waitMs); }
    static void ClosePrograms() { CloseProbeWindows(); }
    DockRecord* Sub() { return FindDock(dock->Slots[1].SubDockWnd); }
};

TEST_F(MessagesTest, PressCapturesAndReleaseLetsGo)
{
    Start("");
    Press(2);
    EXPECT_EQ(root, GetCapture());
    EXPECT_EQ(&dock->Slots[2], Gesture()->PressedSlot);
    EXPECT_EQ((DWORD)At(2 * 38 + 10, 10), Gesture()->PressPosition);
    Release(2);
    EXPECT_EQ((HWND)0, GetCapture());
    EXPECT_EQ(0, Gesture()->SlotDragging + Gesture()->DockMoving);
}

TEST_F(MessagesTest, ClickingASubDockSlotOpensAndClosesItsBranch)
{
    Start("");
    DockRecord* sub = Sub();
    DockRecord* subsub = FindDock(sub->Slots[0].SubDockWnd);
    Press(1);
    Release(1);
    EXPECT_TRUE(IsWindowVisible(sub->DockWnd));
    EXPECT_EQ(1, IsDockPoppedOut(sub->DockWnd));
    PopOutDock(subsub, 1);
    Press(1);
    Release(1);
    EXPECT_FALSE(IsWindowVisible(sub->DockWnd));
    EXPECT_FALSE(IsWindowVisible(subsub->DockWnd));
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(MessagesTest, AClickOnAnApplicationSlotOnlyRepaintsIt)
{
    Start("");
    ValidateRect(root, nullptr);
    Press(2);
    Release(2);
    RECT r;
    ASSERT_TRUE(GetUpdateRect(root, &r, FALSE));
    EXPECT_EQ(76, r.left);
    EXPECT_EQ(114, r.right);
    EXPECT_EQ(0, Starts(1, 300));
}

TEST_F(MessagesTest, ADoubleClickStartsTheProgramOnce)
{
    for (const char* global : {"", "SingleClickStart=Yes\r\n"}) {
        SCOPED_TRACE(global);
        DeleteFileW(log.c_str());
        Start(global);
        DoubleClick(2);
        EXPECT_EQ(1, Starts(1));
        // Nothing more arrives later.
        EXPECT_EQ(1, Starts(2, 1000));
        ClosePrograms();
        EndDocks();
    }
}

TEST_F(MessagesTest, WithSingleClickStartAClickStartsAndADoubleClickKeepsASubDockOpen)
{
    Start("SingleClickStart=Yes\r\n");
    DoubleClick(1);
    EXPECT_TRUE(IsWindowVisible(Sub()->DockWnd));
    // (The started program's window may then cover the dock.)
    Press(2);
    Release(2);
    EXPECT_EQ(1, Starts(1));
}

TEST_F(MessagesTest, PointsOutsideTheShownSlotsDoNothing)
{
    Start("SingleClickStart=Yes\r\n");
    dock->SlotCount = 2;
    // A double click past the shown slots, and a click released off every dock.
    SendMessageW(root, WM_LBUTTONDBLCLK, MK_LBUTTON, At(2 * 38 + 10, 10));
    Press(1);
    SendMessageW(root, WM_LBUTTONUP, 0, At(10, 500));
    EXPECT_FALSE(IsWindowVisible(Sub()->DockWnd));
    // A press on an empty slot released on the sub-dock slot is no click.
    dock->SlotCount = 5;
    Press(3);
    Release(1);
    EXPECT_FALSE(IsWindowVisible(Sub()->DockWnd));
    EXPECT_EQ(0, Starts(1, 300));
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(MessagesTest, RightClicksAreRefusedDuringAGesture)
{
    Start("");
    Press(1);
    Release(1);
    ASSERT_TRUE(IsWindowVisible(Sub()->DockWnd));
    // Refused while a drag or a move is under way...
    Gesture()->SlotDragging = 1;
    SendMessageW(root, WM_RBUTTONDOWN, MK_RBUTTON, At(1 * 38 + 10, 10));
    EXPECT_TRUE(IsWindowVisible(Sub()->DockWnd));
    Gesture()->SlotDragging = 0;
    Gesture()->DockMoving = 1;
    SendMessageW(root, WM_RBUTTONDOWN, MK_RBUTTON, At(1 * 38 + 10, 10));
    EXPECT_TRUE(IsWindowVisible(Sub()->DockWnd));
    Gesture()->DockMoving = 0;
    // ...otherwise a right click on a sub-dock slot closes its sub-dock and
    // opens the sub-dock's options (cancelled here as soon as it shows).
    EXPECT_EQ(1, SendCancellingDialogs(root, WM_RBUTTONDOWN, MK_RBUTTON, At(1 * 38 + 10, 10)));
    EXPECT_FALSE(IsWindowVisible(Sub()->DockWnd));
}

TEST_F(MessagesTest, APressSuspendsTitlesAndTheReleaseResumesThem)
{
    Start("TitlesActive=Yes\r\n");
    SetActiveWindow(root);
    // As at start-up: making the pop-up must not take the focus from the dock
    // (which would suspend the titles before the user ever sees one).
    CreateTitleWindow(root);
    ResumeTitles();
    PumpMessages();
    EXPECT_EQ(0, TitlesSuspended);
    EXPECT_EQ(1, TitleTimerRunning);
    ShowSlotTitle(300, 300, L"Probe");
    ASSERT_EQ(1, TitleShown);
    Press(2);
    EXPECT_EQ(1, TitlesSuspended);
    EXPECT_EQ(0, TitleShown);
    Release(2);
    EXPECT_EQ(0, TitlesSuspended);
    EXPECT_EQ(1, TitleTimerRunning);
    DestroyTitleWindow();
}

TEST_F(MessagesTest, RunningOutOfMemoryInAHandlerIsToldAndTheDockGoesOn)
{
    Start("");
    // The probe slot dragged off every dock: its removal writes the file.
    Press(2);
    SendMessageW(root, WM_MOUSEMOVE, MK_LBUTTON, At(400, 500));
    ASSERT_EQ(1, Gesture()->SlotDragging);
    long failed = AllocationsFailed;
    FailingAllocation = 0;
    SendMessageW(root, WM_LBUTTONUP, 0, At(400, 500));
    FailingAllocation = -1;
    ASSERT_EQ(failed + 1, AllocationsFailed) << "the removal allocated nothing";
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
    EXPECT_EQ(0u, AskedBoxes[0].Text.find(L"Out of memory")) << AskedBoxes[0].Text;
    EXPECT_EQ((HWND)0, GetCapture());
    EXPECT_EQ(0, Gesture()->SlotDragging + Gesture()->DockMoving);
    // The dock goes on: a click opens the sub-dock.
    ClearBoxes();
    Press(1);
    Release(1);
    EXPECT_TRUE(IsWindowVisible(Sub()->DockWnd));
    EXPECT_TRUE(AskedBoxes.empty());
}

// The exit save (the root dock closed) fails one allocation further on each
// round, until a round allocates no more than that and ends the program's
// docks: whichever allocation fails, the procedure tells it, the save's
// bracket is closed, and the next write is saved at once.
TEST_F(MessagesTest, AFailureInsideTheExitSaveLeavesEveryLaterSaveOn)
{
    Start("");
    std::wstring path = dir + L"\\Tarnwk16.ini";
    for (long n = 0;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        ASSERT_LT(n, 5000) << "the exit save never ends";
        MailFreq = (short)(n % 30000 + 1);
        long failed = AllocationsFailed;
        FailingAllocation = n;
        SendMessageW(root, WM_CLOSE, 0, 0);
        FailingAllocation = -1;
        EXPECT_EQ(0, ProfileUpdateDepth());
        if (AllocationsFailed == failed) break;
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(0u, AskedBoxes[0].Text.find(L"Out of memory")) << AskedBoxes[0].Text;
        ClearBoxes();
        ASSERT_TRUE(IsWindow(root));
        ConfigWriteInt(L"Global 1", L"Round", (short)(n % 30000));
        ASSERT_NE(std::string::npos, ReadBytes(path).find("Round=" + std::to_string(n % 30000) + "\r\n"))
            << "a write after the failed save was not saved";
    }
    EXPECT_FALSE(IsWindow(root));
    EXPECT_NE(std::string::npos, ReadBytes(path).find("MailFreq=" + std::to_string(MailFreq) + "\r\n"));
}

TEST_F(MessagesTest, RunningOutOfMemoryInADialogIsToldAndTheDialogGoesOn)
{
    Start("");
    HookDialogs();
    long failed = AllocationsFailed;
    size_t boxes = 0;
    // OK writes the file, whose first allocation fails: the dialog stays
    // open, and Cancel still ends it.
    INT_PTR result = Drive([&] { return OpenSubDockOptionsDialog(root, &dock->Slots[1]); },
                           {[&](HWND dlg) {
                               FailingAllocation = 0;
                               ::Press(dlg, IDC_OK);
                               FailingAllocation = -1;
                               boxes = AskedBoxes.size();
                               EXPECT_TRUE(IsWindow(dlg));
                               ::Press(dlg, IDC_CANCEL);
                           }});
    UnhookDialogs();
    EXPECT_EQ(0, result);
    ASSERT_EQ(failed + 1, AllocationsFailed) << "OK allocated nothing";
    ASSERT_EQ(1u, boxes);
    EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
    EXPECT_EQ(0u, AskedBoxes[0].Text.find(L"Out of memory")) << AskedBoxes[0].Text;
}
