// Uses the test display, one test program at a time.
// The window grabber and the previewer of the Application Options dialog.
// The grabber is driven with real mouse input: the cursor is moved and the
// left button pressed and released through SetCursorPos and SendInput while
// the dialog runs its modal loop. A probe program's window, the root dock, a
// sub-dock and the bare desktop are grabbed; outlines and the grabber picture
// are read back as pixels.
#include "harness/dialog_driver.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include <gtest/gtest.h>
#include "config/global_settings.h"
#include "config/profile.h"
#include "dialogs/app_options_dialog.h"
#include "dialogs/grabber.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"

// Where things stand on the 1024 x 768 screen: the dialog at the top left,
// the probe's window to its right, the root dock at the bottom with its
// sub-dock popped out above its slot 1.1, and nothing at all at EMPTY.
static const int PROBE_X = 700, PROBE_Y = 40, PROBE_W = 300, PROBE_H = 200;
static const POINT IN_PROBE = {PROBE_X + 100, PROBE_Y + 100}, IN_PROBE_TOO = {PROBE_X + 140, PROBE_Y + 120};
static const POINT EMPTY = {900, 420};

static const char GRAB_FILE[] =
    "[Global 1]\r\nRootDockLeft=0\r\nRootDockTop=700\r\nMaxDockSize=8\r\nHideDlgOnGrab=No\r\n"
    "[Slot 1.1]\r\nSlotType=SubDock\r\nTitle=Tools\r\n[Dock Options 1.1]\r\nSlotCount=3\r\n"
    "[Slot 1.2]\r\nAppName=c:\\windows\\notepad.exe\r\nTitle=Notes\r\nStartState=2\r\nWinX=11\r\nWinY=22\r\n"
    "WinWidth=333\r\nWinHeight=244\r\n";
// The section of slot 1.2 as OK writes it, with the place and state given.
static std::string NotesSection(const std::string& place, int state)
{
    // The directory and icon file left empty are saved as the program's own.
    return "[Slot 1.2]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nCmdLine=\r\n"
           "RunTimeDir=c:\\windows\r\nTitle=Notes\r\nStartState=" +
           std::to_string(state) + "\r\nStartOnTop=No\r\nStartSeparate=No\r\n" + place +
           "IconFile=c:\\windows\\notepad.exe\r\nIconPos=0\r\n";
}
static std::string Place(RECT r)
{
    return "WinX=" + std::to_string(r.left) + "\r\nWinY=" + std::to_string(r.top) +
           "\r\nWinWidth=" + std::to_string(r.right - r.left) + "\r\nWinHeight=" + std::to_string(r.bottom - r.top) +
           "\r\n";
}
static const RECT NOTES_PLACE = {11, 22, 11 + 333, 22 + 244};

static RECT WindowRectOf(HWND wnd)
{
    RECT r = {};
    GetWindowRect(wnd, &r);
    return r;
}

// The start-state radio button that is checked; 0 when none is.
static int CheckedStartButton(HWND dlg)
{
    int found = 0;
    for (int id = IDC_APPOPT_NORMAL; id <= IDC_APPOPT_STORED; ++id)
        if (Checked(dlg, id)) found = found ? -1 : id;
    return found;
}

// 40 pixels of the top edge of a window: read from the window's own device
// context for a window of this program, from the screen for any other (whose
// outline is drawn straight onto the screen). The desktop's is read at its
// top right corner, where no window lies.
static std::vector<COLORREF> TopEdge(HWND wnd)
{
    std::vector<COLORREF> row;
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    bool own = pid == GetCurrentProcessId();
    RECT r = WindowRectOf(wnd);
    int from = wnd == GetDesktopWindow() ? r.right - 44 : 0;
    HDC dc = own ? GetWindowDC(wnd) : GetDC(0);
    for (int x = from; x < from + 40; ++x) row.push_back(own ? GetPixel(dc, x, 0) : GetPixel(dc, r.left + x, r.top));
    ReleaseDC(own ? wnd : 0, dc);
    return row;
}

// How many pixels of the grabber frame show the target's red (the picture at
// rest has it, the picture of a grab has none), read from the frame itself.
static int RedInGrabber(HWND dlg)
{
    HWND frame = GetDlgItem(dlg, IDC_APPOPT_GRABBER);
    RECT r;
    GetClientRect(frame, &r);
    int red = 0;
    HDC dc = GetDC(frame);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (GetPixel(dc, x, y) == RGB(0xD0, 0x10, 0x10)) ++red;
    ReleaseDC(frame, dc);
    return red;
}

// Whether the dialog is there for the user: the window under its own centre.
static bool DialogShown(HWND dlg)
{
    return GetAncestor(WindowFromPoint(CentreOf(dlg)), GA_ROOT) == dlg;
}

// Message boxes asked while the dialog is hidden are counted by this
// recorder, which hands every box on to the harness's.
static MessageBoxFn HarnessBoxes;
static HWND WatchedDialog;
static int BoxesWhileHidden;
static int WINAPI RecordBoxVisibility(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    if (WatchedDialog && !DialogShown(WatchedDialog)) ++BoxesWhileHidden;
    return HarnessBoxes(owner, text, caption, type);
}

struct GrabberTest : DialogFixture {
    std::wstring log;
    HWND probeWnd = 0, subWnd = 0;
    DockRecord* dock = nullptr;
    PROCESS_INFORMATION probe = {};

    void SetUp() override
    {
        DialogFixture::SetUp();
        StartAsProgram(GRAB_FILE);
        ASSERT_TRUE(root);
        dock = FindDock(root);
        ShowWindow(root, SW_SHOWNA);
        PlaceRootDockOnce(dock);
        subWnd = dock->Slots[1].SubDockWnd;
        ASSERT_TRUE(IsDockWindow(subWnd));
        PopOutDock(FindDock(subWnd), 1);
        UpdateWindow(root);
        UpdateWindow(subWnd);
        StartProbe();
        // The cursor starts away from everything.
        SetCursorPos(EMPTY.x, EMPTY.y);
        PumpMessages();
    }
    void TearDown() override
    {
        if (probe.hProcess) {
            if (probeWnd) PostMessageW(probeWnd, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(probe.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(probe.hProcess, 1);
            CloseHandle(probe.hProcess);
            CloseHandle(probe.hThread);
        }
        DialogFixture::TearDown();
    }
    // Starts the probe program and puts its window at its place.
    void StartProbe()
    {
        log = UseProbeLog();
        std::wstring command = L"\"" + BuildDir() + L"\\probe.exe\"";
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        ASSERT_TRUE(
            CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &probe));
        for (int i = 0; i < 1000 && !probeWnd; ++i) {
            std::string text = ReadBytes(log);
            size_t at = text.find("hwnd=");
            if (at != std::string::npos && text.find("end", at) != std::string::npos)
                probeWnd = (HWND)(UINT_PTR)strtoull(text.c_str() + at + 5, nullptr, 16);
            else
                Sleep(10);
        }
        ASSERT_TRUE(IsWindow(probeWnd));
        SetWindowPos(probeWnd, HWND_TOP, PROBE_X, PROBE_Y, PROBE_W, PROBE_H, SWP_NOACTIVATE);
        for (int i = 0; i < 200 && !IsWindowVisible(probeWnd); ++i) Sleep(10);
    }
    // Opens the dialog on slot 1.2 (Notes, started Normal), moves it to the
    // top left corner of the screen, waits for its grabber picture and runs
    // the step.
    INT_PTR Open(DialogStep step)
    {
        return Drive([&] { return OpenAppOptionsDialog(root, &dock->Slots[2]); },
                     {[step](HWND dlg) {
                         SetWindowPos(dlg, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                         RunScript(dlg, {[dlg] { return RedInGrabber(dlg) > 0; }}, [step, dlg] { step(dlg); });
                     }});
    }
    // A point over the root dock's slot 1.3, and one over the sub-dock.
    POINT OverRootDock() const
    {
        RECT r = WindowRectOf(root);
        POINT pt = {r.left + 3 * SlotWidth + SlotWidth / 2, r.top + SlotHeight / 2};
        return pt;
    }
    POINT OverSubDock() const
    {
        RECT r = WindowRectOf(subWnd);
        POINT pt = {(r.left + r.right) / 2, r.top + SlotHeight / 2};
        return pt;
    }
};

// Whether the dialog's grab is under way.
static short GrabbingIn(HWND dlg)
{
    const GrabberRecord* g = AppOptionsGrabber(dlg);
    return g ? g->Grabbing : 0;
}

// The centre of the grabber frame on the screen.
static POINT GrabberCentre(HWND dlg)
{
    return CentreOf(GetDlgItem(dlg, IDC_APPOPT_GRABBER));
}

// The actions of a grab: a press on the grabber, moves through the points
// (each followed by check(i) once it has been handled) and the release at
// the last point.
static std::vector<ScriptAction> Grab(HWND dlg, std::vector<POINT> points, std::function<void(size_t)> check)
{
    POINT start = GrabberCentre(dlg);
    std::vector<ScriptAction> actions = {Do([start] { MouseTo(start.x, start.y); }), Do([] { LeftDown(); }),
                                         [dlg] { return GrabbingIn(dlg) != 0; }};
    for (size_t i = 0; i < points.size(); ++i) {
        POINT pt = points[i];
        actions.push_back(Do([pt] { MouseTo(pt.x, pt.y); }));
        actions.push_back(Do([check, i] {
            if (check) check(i);
        }));
    }
    actions.push_back(Do([] { LeftUp(); }));
    actions.push_back([dlg] { return GrabbingIn(dlg) == 0; });
    return actions;
}

TEST_F(GrabberTest, GrabbingAProgramWindowTakesItsPlaceAndSelectsStored)
{
    std::vector<COLORREF> probeAtRest = TopEdge(probeWnd), rootAtRest = TopEdge(root);
    HWND grabbed = 0;
    INT_PTR result = Open([&](HWND dlg) {
        EXPECT_EQ(IDC_APPOPT_NORMAL, CheckedStartButton(dlg));
        RunScript(dlg,
                  Grab(dlg, {IN_PROBE, IN_PROBE_TOO},
                       [&, dlg](size_t i) {
                           SCOPED_TRACE(i);
                           // The grab holds the mouse, shows its own cursor and the empty well.
                           EXPECT_EQ(dlg, GetCapture());
                           EXPECT_TRUE(GetCursor());
                           EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), GetCursor());
                           EXPECT_EQ(0, RedInGrabber(dlg));
                           // The probe is outlined, once: a second move inside it draws nothing more.
                           EXPECT_NE(probeAtRest, TopEdge(probeWnd));
                           EXPECT_EQ(rootAtRest, TopEdge(root));
                           EXPECT_TRUE(AskedBoxes.empty());
                       }),
                  [&, dlg] {
                      grabbed = probeWnd;
                      EXPECT_EQ(probeAtRest, TopEdge(probeWnd));
                      EXPECT_EQ(nullptr, GetCapture());
                      EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), GetCursor());
                      EXPECT_GT(RedInGrabber(dlg), 0);
                      EXPECT_EQ(IDC_APPOPT_STORED, CheckedStartButton(dlg));
                      ASSERT_EQ(1u, AskedBoxes.size());
                      EXPECT_EQ(L"Window Grabbed Successfully.", AskedBoxes[0].Text);
                      EXPECT_EQ(L"Tarnwick Information", AskedBoxes[0].Caption);
                      EXPECT_EQ((UINT)(MB_OK | MB_ICONASTERISK), AskedBoxes[0].Type);
                      // Nothing reaches the slot before OK.
                      EXPECT_EQ(START_NORMAL, dock->Slots[2].StartState);
                      EXPECT_EQ(11, dock->Slots[2].WinX);
                      Press(dlg, IDC_OK);
                  });
    });
    EXPECT_EQ(1, result);
    ASSERT_TRUE(grabbed);
    const SlotRecord& slot = dock->Slots[2];
    EXPECT_EQ(START_STORED, slot.StartState);
    EXPECT_EQ(PROBE_X, slot.WinX);
    EXPECT_EQ(PROBE_Y, slot.WinY);
    EXPECT_EQ(PROBE_W, slot.WinWidth);
    EXPECT_EQ(PROBE_H, slot.WinHeight);
    RECT probeRect = {PROBE_X, PROBE_Y, PROBE_X + PROBE_W, PROBE_Y + PROBE_H};
    EXPECT_EQ(NotesSection(Place(probeRect), START_STORED), SectionOf(ReadBytes(file), "Slot 1.2"));
}

// A slot that was empty at opening is saved with the place 0, 0, 400 by 200,
// whatever the grabber took; the start state is Stored as the grab checked it.
TEST_F(GrabberTest, AnEmptySlotKeepsTheDefaultPlaceWhateverWasGrabbed)
{
    INT_PTR result = Drive([&] { return OpenAppOptionsDialog(root, &dock->Slots[3]); },
                           {[&](HWND dlg) {
                               SetWindowPos(dlg, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                               SetDlgItemTextW(dlg, IDC_APPOPT_APPNAME, L"c:\\windows\\notepad.exe");
                               RunScript(dlg, Grab(dlg, {IN_PROBE}, nullptr), [dlg] {
                                   EXPECT_EQ(IDC_APPOPT_STORED, CheckedStartButton(dlg));
                                   Press(dlg, IDC_OK);
                               });
                           }});
    EXPECT_EQ(1, result);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Window Grabbed Successfully.", AskedBoxes[0].Text);
    const SlotRecord& slot = dock->Slots[3];
    EXPECT_EQ(SLOT_APP, slot.SlotType);
    EXPECT_EQ(START_STORED, slot.StartState);
    EXPECT_EQ(0, slot.WinX);
    EXPECT_EQ(0, slot.WinY);
    EXPECT_EQ(400, slot.WinWidth);
    EXPECT_EQ(200, slot.WinHeight);
    std::string section = SectionOf(ReadBytes(file), "Slot 1.3");
    EXPECT_NE(std::string::npos, section.find("StartState=3\r\n"));
    EXPECT_NE(std::string::npos, section.find("WinX=0\r\nWinY=0\r\nWinWidth=400\r\nWinHeight=200\r\n"));
}

// Docks, sub-docks and the desktop are refused with a message; their
// rectangle is taken all the same, and Stored is not selected.
TEST_F(GrabberTest, DocksAndTheDesktopAreRefused)
{
    struct Case {
        const char* name;
        POINT at;
        const wchar_t* text;
        HWND outlined;    // the window whose rectangle is taken
    };
    const Case cases[] = {
        {"root dock", OverRootDock(), L"Oops, that's a Tarnwick window, please try again.", root},
        // A sub-dock's top-level window is the root dock, through its owner.
        {"sub-dock", OverSubDock(), L"Oops, that's a Tarnwick window, please try again.", root},
        {"desktop", EMPTY, L"Oops, that's the Desktop window, please try again.", GetDesktopWindow()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoxes();
        std::vector<COLORREF> atRest = TopEdge(c.outlined);
        INT_PTR result = Open([&](HWND dlg) {
            RunScript(dlg, Grab(dlg, {c.at}, [&](size_t) { EXPECT_NE(atRest, TopEdge(c.outlined)); }),
                      [&, dlg] {
                          EXPECT_EQ(atRest, TopEdge(c.outlined));
                          ASSERT_EQ(1u, AskedBoxes.size());
                          EXPECT_EQ(c.text, AskedBoxes[0].Text);
                          EXPECT_EQ((UINT)(MB_OK | MB_ICONASTERISK), AskedBoxes[0].Type);
                          EXPECT_EQ(IDC_APPOPT_NORMAL, CheckedStartButton(dlg));
                          Press(dlg, IDC_OK);
                      });
        });
        EXPECT_EQ(1, result);
        EXPECT_EQ(START_NORMAL, dock->Slots[2].StartState);
        EXPECT_EQ(NotesSection(Place(WindowRectOf(c.outlined)), START_NORMAL), SectionOf(ReadBytes(file), "Slot 1.2"));
    }
}

// Across several windows only the one under the cursor is outlined, and no
// outline is left at the end.
TEST_F(GrabberTest, TheOutlineIsOnOneWindowAtATime)
{
    std::vector<COLORREF> probeAtRest = TopEdge(probeWnd), rootAtRest = TopEdge(root);
    std::vector<COLORREF> desktopAtRest = TopEdge(GetDesktopWindow());
    // Which window each point outlines: the probe, the root dock, the root
    // dock again (through the sub-dock, nothing is redrawn), the desktop, the probe.
    const std::vector<POINT> points = {IN_PROBE, OverRootDock(), OverSubDock(), EMPTY, IN_PROBE_TOO};
    const int outlined[] = {0, 1, 1, 2, 0};
    INT_PTR result = Open([&](HWND dlg) {
        RunScript(dlg,
                  Grab(dlg, points,
                       [&](size_t i) {
                           SCOPED_TRACE(i);
                           EXPECT_EQ(outlined[i] == 0, probeAtRest != TopEdge(probeWnd));
                           EXPECT_EQ(outlined[i] == 1, rootAtRest != TopEdge(root));
                           EXPECT_EQ(outlined[i] == 2, desktopAtRest != TopEdge(GetDesktopWindow()));
                       }),
                  [&, dlg] {
                      EXPECT_EQ(probeAtRest, TopEdge(probeWnd));
                      EXPECT_EQ(rootAtRest, TopEdge(root));
                      EXPECT_EQ(desktopAtRest, TopEdge(GetDesktopWindow()));
                      Press(dlg, IDC_CANCEL);
                  });
    });
    EXPECT_EQ(0, result);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Window Grabbed Successfully.", AskedBoxes[0].Text);
    EXPECT_EQ(GRAB_FILE, ReadBytes(file));
}

// "Hide Dialog" changes HideDlgOnGrab at once; the dialog then disappears at
// the press (nothing of it is under the cursor) and is back at the release,
// before the message.
TEST_F(GrabberTest, HideDialogHidesTheDialogDuringTheGrab)
{
    HarnessBoxes = MessageBoxSeam;
    MessageBoxSeam = RecordBoxVisibility;
    BoxesWhileHidden = 0;
    std::vector<bool> visible;
    INT_PTR result = Open([&](HWND dlg) {
        WatchedDialog = dlg;
        EXPECT_FALSE(Checked(dlg, IDC_APPOPT_HIDEDIALOG));
        EXPECT_TRUE(DialogShown(dlg));
        Press(dlg, IDC_APPOPT_HIDEDIALOG);
        EXPECT_EQ(1, HideDlgOnGrab);
        RunScript(dlg,
                  Grab(dlg, {IN_PROBE},
                       [&, dlg](size_t) {
                           visible.push_back(DialogShown(dlg));
                           EXPECT_EQ(dlg, GetCapture());
                       }),
                  [&, dlg] {
                      visible.push_back(DialogShown(dlg));
                      EXPECT_EQ(IDC_APPOPT_STORED, CheckedStartButton(dlg));
                      Press(dlg, IDC_CANCEL);
                  });
    });
    MessageBoxSeam = HarnessBoxes;
    WatchedDialog = 0;
    EXPECT_EQ(0, result);
    EXPECT_EQ((std::vector<bool>{false, true}), visible);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Window Grabbed Successfully.", AskedBoxes[0].Text);
    EXPECT_EQ(0, BoxesWhileHidden);
    // The setting stays changed although the dialog was cancelled; the file
    // gets it with the next write of the settings.
    EXPECT_EQ(1, HideDlgOnGrab);
    EXPECT_EQ(GRAB_FILE, ReadBytes(file));
}

// Over the dialog itself the top-level window is the root dock, the dialog's
// owner; with the dialog hidden, the desktop beneath it is grabbed instead.
TEST_F(GrabberTest, AHiddenDialogIsNotInTheWayOfTheGrab)
{
    struct Case {
        short hide;
        const wchar_t* text;
    };
    const Case cases[] = {{0, L"Oops, that's a Tarnwick window, please try again."},
                          {1, L"Oops, that's the Desktop window, please try again."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hide);
        ClearBoxes();
        HideDlgOnGrab = c.hide;
        Open([&](HWND dlg) {
            // A point of the dialog away from its controls, over the empty desktop.
            RECT r = WindowRectOf(dlg);
            POINT at = {r.right - 4, r.bottom - 4};
            RunScript(dlg, Grab(dlg, {at}, nullptr), [dlg] { Press(dlg, IDC_CANCEL); });
        });
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(c.text, AskedBoxes[0].Text);
    }
}

// A press outside the grabber frame starts nothing; its edges count as inside.
TEST_F(GrabberTest, OnlyAPressOnTheFrameStartsAGrab)
{
    std::vector<COLORREF> probeAtRest = TopEdge(probeWnd);
    struct Case {
        int dx;    // from the frame's right edge
        bool grabs;
    };
    const Case cases[] = {{0, true}, {1, false}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        ClearBoxes();
        std::vector<int> grabbing;
        INT_PTR result = Open([&](HWND dlg) {
            RECT frame = WindowRectOf(GetDlgItem(dlg, IDC_APPOPT_GRABBER));
            POINT at = {frame.right + c.dx, (frame.top + frame.bottom) / 2};
            RunScript(dlg,
                      {Do([at] { MouseTo(at.x, at.y); }), Do([] { LeftDown(); }),
                       Do([&, dlg] { grabbing.push_back(GrabbingIn(dlg)); }), Do([] { MouseTo(IN_PROBE.x, IN_PROBE.y); }),
                       Do([&, dlg] {
                           grabbing.push_back(GrabbingIn(dlg));
                           EXPECT_EQ(c.grabs, probeAtRest != TopEdge(probeWnd));
                       }),
                       Do([] { LeftUp(); }), [dlg] { return GrabbingIn(dlg) == 0; }},
                      [&, dlg] { Press(dlg, IDC_CANCEL); });
        });
        EXPECT_EQ(0, result);
        EXPECT_EQ((std::vector<int>{c.grabs, c.grabs}), grabbing);
        EXPECT_EQ(c.grabs ? 1u : 0u, AskedBoxes.size());
        EXPECT_EQ(probeAtRest, TopEdge(probeWnd));
    }
}

// A release before any move has tracked a window grabs nothing: no message,
// no place, no start state.
TEST_F(GrabberTest, AReleaseBeforeAnyMoveGrabsNothing)
{
    INT_PTR result = Open([&](HWND dlg) {
        HWND frame = GetDlgItem(dlg, IDC_APPOPT_GRABBER);
        RECT r = WindowRectOf(frame);
        POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ScreenToClient(dlg, &at);
        SendMessageW(dlg, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(1, GrabbingIn(dlg));
        EXPECT_EQ(dlg, GetCapture());
        SendMessageW(dlg, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(0, GrabbingIn(dlg));
        EXPECT_EQ(nullptr, GetCapture());
        EXPECT_TRUE(AskedBoxes.empty());
        EXPECT_EQ(IDC_APPOPT_NORMAL, CheckedStartButton(dlg));
        Press(dlg, IDC_OK);
    });
    EXPECT_EQ(1, result);
    EXPECT_EQ(START_NORMAL, dock->Slots[2].StartState);
    EXPECT_EQ(NotesSection(Place(NOTES_PLACE), START_NORMAL), SectionOf(ReadBytes(file), "Slot 1.2"));
}

// A grab that loses the mouse to another window ends without taking anything.
TEST_F(GrabberTest, AGrabThatLosesTheMouseEndsWithoutAResult)
{
    INT_PTR result = Open([&](HWND dlg) {
        RunScript(dlg,
                  {Do([dlg] {
                       POINT pt = GrabberCentre(dlg);
                       MouseTo(pt.x, pt.y);
                   }),
                   Do([] { LeftDown(); }), [dlg] { return GrabbingIn(dlg) != 0; }, Do([] { MouseTo(IN_PROBE.x, IN_PROBE.y); }),
                   Do([this] { SetCapture(root); }),
                   Do([dlg] {
                       EXPECT_EQ(0, GrabbingIn(dlg));
                       EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), GetCursor());
                       EXPECT_GT(RedInGrabber(dlg), 0);
                       ReleaseCapture();
                   }),
                   Do([] { LeftUp(); })},
                  [dlg] { Press(dlg, IDC_OK); });
    });
    EXPECT_EQ(1, result);
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_EQ(NotesSection(Place(NOTES_PLACE), START_NORMAL), SectionOf(ReadBytes(file), "Slot 1.2"));
}

// --- The previewer ------------------------------------------------------------

static const DialogLayout PREVIEWER_LAYOUT = {
    L"Stored Window Size / Position", 0, 0, 185, 92,
    {
        {IDC_OK, KIND_DEFPUSH, L"OK", 2, 1, 19, 15, 0, false},
        {IDC_CANCEL, KIND_PUSH, L"Cancel", 132, 76, 50, 14, 0, false},
        {-1, KIND_LTEXT,
         L"To modify the stored Window position for an application, move this window to the desired position and "
         L"size, then select OK.",
         5, 40, 155, 29, 0, false},
        {-1, KIND_LTEXT, L"Tarnwick Previewer for : \n\tStored Application Window Size && Position", 3, 18, 168, 20, 0,
         false},
        {-1, KIND_LTEXT, L"Select Cancel to leave Size / Position unchanged", 7, 71, 113, 18, 0, false},
    },
    L"MS Sans Serif",
    8,
    FRAME_SIZING};

// The previewer opens at the stored place and outer size; OK without moving
// stores the same rectangle and selects Stored.
TEST_F(GrabberTest, ThePreviewerOpensAtTheStoredPlaceAndOKKeepsIt)
{
    struct Case {
        const char* name;
        int slot;
        RECT opens;
    };
    // Slot 1.3 never had a place: an empty slot's is 0, 0, 400 by 200.
    const Case cases[] = {{"notes", 2, NOTES_PLACE}, {"empty", 3, {0, 0, 400, 200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT seen = {};
        int stateAfter = 0;
        INT_PTR result = Drive([&] { return OpenAppOptionsDialog(root, &dock->Slots[c.slot]); },
                               {[&](HWND dlg) { Press(dlg, IDC_APPOPT_PREVIEWER); },
                                [&](HWND previewer) {
                                    HWND owner = GetWindow(previewer, GW_OWNER);
                                    CheckLayout(previewer, owner, PREVIEWER_LAYOUT, false);
                                    seen = WindowRectOf(previewer);
                                    EXPECT_TRUE(IsWindowVisible(previewer));
                                    Press(previewer, IDC_OK);
                                    Later(owner, [&](HWND dlg) {
                                        stateAfter = CheckedStartButton(dlg);
                                        // An empty slot cannot be saved without a program.
                                        Press(dlg, c.slot == 3 ? IDC_CANCEL : IDC_OK);
                                    });
                                }});
        EXPECT_EQ(c.slot == 3 ? 0 : 1, result);
        EXPECT_TRUE(EqualRect(&c.opens, &seen))
            << seen.left << "," << seen.top << " " << seen.right << "," << seen.bottom;
        EXPECT_EQ(IDC_APPOPT_STORED, stateAfter);
    }
    // OK on Notes saved the same place, Stored.
    EXPECT_EQ(NotesSection(Place(NOTES_PLACE), START_STORED), SectionOf(ReadBytes(file), "Slot 1.2"));
}

// Moved and sized, the previewer's rectangle becomes the place; Cancel changes nothing.
TEST_F(GrabberTest, ThePreviewerStoresItsNewRectangleAndCancelKeepsTheOld)
{
    const RECT moved = {50, 60, 50 + 500, 60 + 300};
    struct Case {
        bool ok;
        RECT place;
        int state;
    };
    const Case cases[] = {{false, NOTES_PLACE, START_NORMAL}, {true, moved, START_STORED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ok);
        int stateAfter = 0;
        Drive([&] { return OpenAppOptionsDialog(root, &dock->Slots[2]); },
              {[&](HWND dlg) { Press(dlg, IDC_APPOPT_PREVIEWER); },
               [&](HWND previewer) {
                   HWND owner = GetWindow(previewer, GW_OWNER);
                   SetWindowPos(previewer, 0, moved.left, moved.top, moved.right - moved.left,
                                moved.bottom - moved.top, SWP_NOZORDER);
                   Press(previewer, c.ok ? IDC_OK : IDC_CANCEL);
                   Later(owner, [&](HWND dlg) {
                       stateAfter = CheckedStartButton(dlg);
                       Press(dlg, IDC_OK);
                   });
               }});
        EXPECT_EQ(c.ok ? IDC_APPOPT_STORED : IDC_APPOPT_NORMAL, stateAfter);
        EXPECT_EQ(NotesSection(Place(c.place), c.state), SectionOf(ReadBytes(file), "Slot 1.2"));
    }
}
