// Placing docks and title pop-ups on a display of two monitors side by side,
// each 1024 x 768 (monitor 0 at 0,0 and monitor 1 at 1024,0): real windows on
// the real monitors, the file byte for byte.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "builtin/titles.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "window/drag.h"
#include "dock/geometry.h"
#include "dock/monitors.h"
#include "dock/paint.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"
#include <gtest/gtest.h>
#include <string>

// A root dock of 5 slots; its slot 1.2 (index 2) holds a sub-dock of 3 slots.
static std::string Docks(long left, long top)
{
    return "[Global 1]\r\nRootDockLeft=" + std::to_string(left) + "\r\nRootDockTop=" + std::to_string(top) +
           "\r\nMaxDockSize=5\r\n[Slot 1.2]\r\nSlotType=SubDock\r\nTitle=Tools\r\n"
           "[Dock Options 1.2]\r\nSlotCount=3\r\n";
}

struct MonitorsTest : DockFixture {
    DockRecord *rootDock = nullptr, *sub = nullptr;
    void SetUp() override
    {
        if (GetSystemMetrics(SM_CMONITORS) != 2 || GetSystemMetrics(SM_CXVIRTUALSCREEN) != 2048)
            GTEST_SKIP() << "needs a display of two monitors of 1024 x 768 side by side";
        DockFixture::SetUp();
    }
    // As the program starting on a file with the root dock at (left, top).
    void Start(long left, long top, short orientation = ORIENT_HORIZONTAL)
    {
        EndDocks();
        ProfileForget();
        file = UseConfigFile(dir, Docks(left, top));
        Boot(orientation);
    }
    // As the program starting again on the file it wrote.
    void Boot(short orientation = ORIENT_HORIZONTAL)
    {
        ResetSettings();
        ReadGlobalSettings();
        root = StartDocks();
        ASSERT_TRUE(root);
        rootDock = FindDock(root);
        sub = FindDock(rootDock->Slots[2].SubDockWnd);
        ASSERT_TRUE(sub);
        PlaceRootDock(rootDock, orientation);
        RootPlaced = 1;
        PumpMessages();
    }
    static RECT WindowRect(HWND wnd)
    {
        RECT r;
        GetWindowRect(wnd, &r);
        return r;
    }
    std::string Bytes() { return ReadBytes(file); }
    // A move of the root dock by its title slot, by the displacement given.
    void MoveDockBy(int dx, int dy)
    {
        int cx = SlotWidth / 2, cy = SlotHeight / 2;
        SendMessageW(root, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, cy));
        for (int k = 1; k <= 4; ++k)
            SendMessageW(root, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((WORD)(short)(cx + dx * k / 4), (WORD)(short)(cy + dy * k / 4)));
        SendMessageW(root, WM_LBUTTONUP, 0, MAKELPARAM((WORD)(short)(cx + dx), (WORD)(short)(cy + dy)));
        PumpMessages();
    }
};

TEST_F(MonitorsTest, TheMonitorsAreThoseOfTheDisplay)
{
    RECT m0 = MonitorAreaOfPoint(POINT{10, 10}, 0), m1 = MonitorAreaOfPoint(POINT{2000, 10}, 0);
    RECT e0 = {0, 0, 1024, 768}, e1 = {1024, 0, 2048, 768};
    EXPECT_TRUE(EqualRect(&e0, &m0));
    EXPECT_TRUE(EqualRect(&e1, &m1));
    // A point or a rectangle that no monitor shows goes to the nearest one.
    RECT farOff = MonitorAreaOfPoint(POINT{-3000, 5000}, 1);
    EXPECT_TRUE(EqualRect(&e0, &farOff));
    RECT right = {3000, 100, 3038, 138};
    RECT nearest = MonitorAreaOfRect(&right, 1);
    EXPECT_TRUE(EqualRect(&e1, &nearest));
    // Across the seam: on the monitors; half off either: not.
    RECT seam = {1000, 100, 1038, 138}, off = {2030, 100, 2068, 138}, above = {1500, -10, 1538, 28};
    EXPECT_EQ(1, IsRectOnMonitors(&seam));
    EXPECT_EQ(0, IsRectOnMonitors(&off));
    EXPECT_EQ(0, IsRectOnMonitors(&above));
}

TEST_F(MonitorsTest, TheRootDockIsClampedToTheMonitorsAndAFarPlaceIsKeptForTheFile)
{
    const int len = 5 * 38 + 2;
    struct Case {
        const char* what;
        long left, top;
        short orientation;
        POINT placed;
        short kept;  // the place was shown by no monitor: the file keeps it
    };
    const Case cases[] = {
        {"on monitor 0", 100, 50, ORIENT_HORIZONTAL, {100, 50}, 0},
        {"on monitor 1", 1500, 300, ORIENT_HORIZONTAL, {1500, 300}, 0},
        {"across the seam", 1000, 100, ORIENT_HORIZONTAL, {1000, 100}, 0},
        {"first slot at monitor 1's right edge", 2010, 730, ORIENT_HORIZONTAL, {2010, 730}, 0},
        {"half off monitor 1's right edge", 2030, 100, ORIENT_HORIZONTAL, {2010, 100}, 0},
        // No monitor shows the place: the whole dock comes onto the nearest.
        {"beyond the right edge", 2048, 100, ORIENT_HORIZONTAL, {2048 - len, 100}, 1},
        {"beyond the right edge, vertical", 5000, 0, ORIENT_VERTICAL, {2048 - 40, 0}, 1},
        {"below monitor 1", 1500, 800, ORIENT_HORIZONTAL, {1500, 768 - 40}, 1},
        {"negative, half on monitor 0", -20, -5, ORIENT_HORIZONTAL, {0, 0}, 0},
        {"above monitor 1", 1200, -100, ORIENT_HORIZONTAL, {1200, 0}, 1},
        {"far off, left and below", -5000, 5000, ORIENT_HORIZONTAL, {0, 768 - 40}, 1},
        {"far off, right and above", 30000, -30000, ORIENT_VERTICAL, {2048 - 40, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.left, c.top, c.orientation);
        const std::string before = Bytes();
        RECT r = WindowRect(root);
        EXPECT_EQ(c.placed.x, r.left);
        EXPECT_EQ(c.placed.y, r.top);
        EXPECT_EQ(c.orientation == ORIENT_HORIZONTAL ? len : 40, r.right - r.left);
        // Where the dock stands is the place in force.
        EXPECT_EQ(c.placed.x, RootDockLeft);
        EXPECT_EQ(c.placed.y, RootDockTop);
        EXPECT_EQ(c.kept, RootPlaceKept);
        EXPECT_EQ(before, Bytes());
        // A write of the settings keeps the place the user gave while the
        // dock stands elsewhere only because no monitor showed that place.
        WriteGlobalSettings();
        const long wantLeft = c.kept ? c.left : c.placed.x, wantTop = c.kept ? c.top : c.placed.y;
        wchar_t text[16];
        GetPrivateProfileStringW(L"Global 1", L"RootDockLeft", L"", text, 16, file.c_str());
        EXPECT_EQ(std::to_wstring(wantLeft), text);
        GetPrivateProfileStringW(L"Global 1", L"RootDockTop", L"", text, 16, file.c_str());
        EXPECT_EQ(std::to_wstring(wantTop), text);
    }
}

TEST_F(MonitorsTest, ADockMovedToTheSecondMonitorStaysThereAndComesBackThere)
{
    Start(100, 100);
    MoveDockBy(1400, 200);
    RECT r = WindowRect(root);
    EXPECT_EQ(1500, r.left);
    EXPECT_EQ(300, r.top);
    EXPECT_EQ(0, RootPlaceKept);
    // Stored at once; the next start finds it there.
    EndDocks();
    ProfileForget();
    Boot();
    r = WindowRect(root);
    EXPECT_EQ(1500, r.left);
    EXPECT_EQ(300, r.top);
    EXPECT_EQ(1500, RootDockLeft);
    EXPECT_EQ(0, RootPlaceKept);
    // And back across the seam onto monitor 0, to its left edge and beyond.
    MoveDockBy(-1600, 0);
    r = WindowRect(root);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(300, r.top);
}

TEST_F(MonitorsTest, AFarPlaceIsStoredOnlyOnceTheUserMovesTheDock)
{
    Start(3000, 100);
    const std::string before = Bytes();
    RECT r = WindowRect(root);
    EXPECT_EQ(2048 - 192, r.left);
    // The display changes: the dock is brought back again, the file untouched.
    SendMessageW(root, WM_DISPLAYCHANGE, 24, MAKELPARAM(1024, 768));
    PumpMessages();
    r = WindowRect(root);
    EXPECT_EQ(2048 - 192, r.left);
    EXPECT_EQ(100, r.top);
    EXPECT_EQ(1, RootPlaceKept);
    EXPECT_EQ(before, Bytes());
    // A sub-dock's display change does nothing.
    SendMessageW(sub->DockWnd, WM_DISPLAYCHANGE, 24, MAKELPARAM(1024, 768));
    EXPECT_EQ(1, RootPlaceKept);
    // The user moves the dock 100 pixels left: that place is stored.
    MoveDockBy(-100, 0);
    r = WindowRect(root);
    EXPECT_EQ(2048 - 192 - 100, r.left);
    EXPECT_EQ(0, RootPlaceKept);
    ProfileForget();
    EXPECT_EQ(2048 - 192 - 100, (int)(short)GetPrivateProfileIntW(L"Global 1", L"RootDockLeft", 0, file.c_str()));
    EXPECT_EQ(100, (int)(short)GetPrivateProfileIntW(L"Global 1", L"RootDockTop", 0, file.c_str()));
}

TEST_F(MonitorsTest, ADisplayChangeClosesTheSubDocksAndPlacesTheDockAgain)
{
    Start(1500, 300);
    PopOutDock(sub, 1);
    // Moved elsewhere in memory only, as a place that no monitor shows.
    RootDockLeft = 2500;
    SendMessageW(root, WM_DISPLAYCHANGE, 24, MAKELPARAM(1024, 768));
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(sub->DockWnd));
    EXPECT_EQ(0, IsDockPoppedOut(sub->DockWnd));
    RECT r = WindowRect(root);
    EXPECT_EQ(2048 - 192, r.left);
    EXPECT_TRUE(IsWindowVisible(root));
}

TEST_F(MonitorsTest, SubDocksOpenTowardsTheRoomOnTheirParentsMonitor)
{
    struct Case {
        const char* what;
        long left, top;
        short orientation;
        RECT expected;  // the sub-dock's window
    };
    const int n = 3, s = 38;
    const Case cases[] = {
        {"monitor 1, upper half: downwards", 1500, 300, ORIENT_HORIZONTAL,
         {1500 + 2 * s, 300 + s, 1500 + 3 * s + 2, 300 + s + n * s + 2}},
        {"monitor 1, exactly at half its height: downwards", 1500, 384, ORIENT_HORIZONTAL,
         {1500 + 2 * s, 384 + s, 1500 + 3 * s + 2, 384 + s + n * s + 2}},
        {"monitor 1, lower half: upwards", 1500, 385, ORIENT_HORIZONTAL,
         {1500 + 2 * s, 385 - n * s, 1500 + 3 * s + 2, 385 + 2}},
        {"monitor 1, left half: to the right", 1100, 50, ORIENT_VERTICAL,
         {1100 + s, 50 + 2 * s, 1100 + s + n * s + 2, 50 + 3 * s + 2}},
        {"monitor 1, exactly at half its width: to the right", 1536, 50, ORIENT_VERTICAL,
         {1536 + s, 50 + 2 * s, 1536 + s + n * s + 2, 50 + 3 * s + 2}},
        {"monitor 1, right half: to the left", 1537, 50, ORIENT_VERTICAL,
         {1537 - n * s, 50 + 2 * s, 1537 + 2, 50 + 3 * s + 2}},
        {"monitor 0, right half: to the left", 600, 50, ORIENT_VERTICAL,
         {600 - n * s, 50 + 2 * s, 600 + 2, 50 + 3 * s + 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.left, c.top, c.orientation);
        PopOutDock(sub, 1);
        RECT r = WindowRect(sub->DockWnd);
        EXPECT_TRUE(EqualRect(&c.expected, &r)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        EXPECT_TRUE(IsWindowVisible(sub->DockWnd));
    }
}

TEST_F(MonitorsTest, TheTitlePopupStaysOnThePointersMonitor)
{
    Start(100, 100);
    CreateTitleWindow(root);
    ASSERT_EQ(1, TitleWindowExists);
    const wchar_t* text = L"Calculator";
    ShowSlotTitle(300, 200, text);
    RECT r;
    GetWindowRect(TitleWnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    struct Case {
        short x, y;
        int left, top;
    };
    const Case cases[] = {
        // Near monitor 0's right edge: pushed back onto monitor 0.
        {1020, 200, 1024 - w, 210},
        // Just right of the seam: beside the pointer on monitor 1.
        {1030, 200, 1040, 210},
        {1500, 300, 1510, 310},
        // Near monitor 1's right and bottom edges: onto its edges.
        {2040, 765, 2048 - w, 768 - h},
        {(short)(2048 - 10 - w - 1), 200, 2048 - w - 1, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ShowSlotTitle(c.x, c.y, text);
        GetWindowRect(TitleWnd, &r);
        EXPECT_EQ(c.left, r.left);
        EXPECT_EQ(c.top, r.top);
        EXPECT_EQ(w, r.right - r.left);
    }
    HideSlotTitle();
}
