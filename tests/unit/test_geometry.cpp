// Uses the test display, one test program at a time.
// Geometry with real windows on the test display (1024 x 768).
#include "harness/fixture.h"
#include "harness/harness.h"
#include "config/config_file.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/auto_hide.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "dock/reserve_edge.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"
#include <gtest/gtest.h>

// Root dock of 5 slots; its slot 1.2 (index 2) holds a sub-dock of 3 slots,
// whose first slot holds a sub-dock of 2.
static const char TREE[] =
    "[Global 1]\r\nMaxDockSize=5\r\n"
    "[Slot 1.2]\r\nSlotType=SubDock\r\n[Dock Options 1.2]\r\nSlotCount=3\r\n"
    "[Slot 1.2.1]\r\nSlotType=SubDock\r\n[Dock Options 1.2.1]\r\nSlotCount=2\r\n";

struct GeometryTest : DockFixture {
    DockRecord *rootDock = nullptr, *sub = nullptr, *subsub = nullptr;
    void SetUp() override
    {
        DockFixture::SetUp();
        StartFrom(TREE);
        ASSERT_TRUE(root);
        rootDock = FindDock(root);
        sub = FindDock(rootDock->Slots[2].SubDockWnd);
        ASSERT_TRUE(sub);
        subsub = FindDock(sub->Slots[0].SubDockWnd);
        ASSERT_TRUE(subsub);
    }
    void Place(long left, long top, short orientation)
    {
        RootDockLeft = left;
        RootDockTop = top;
        PlaceRootDock(rootDock, orientation);
    }
    static RECT WindowRect(HWND wnd)
    {
        RECT r;
        GetWindowRect(wnd, &r);
        return r;
    }
};

TEST_F(GeometryTest, LevelsAlternate)
{
    for (short vertical : {0, 1}) {
        RootVertical = vertical;
        EXPECT_EQ(vertical, IsDockVertical(root));
        EXPECT_EQ(!vertical, IsDockVertical(sub->DockWnd));
        EXPECT_EQ(vertical, IsDockVertical(subsub->DockWnd));
        // A window that is not a dock counts as a root.
        EXPECT_EQ(vertical, IsDockVertical(GetDesktopWindow()));
    }
}

TEST_F(GeometryTest, PlacingTheRootDockClampsAndSizes)
{
    struct Case {
        long left, top;
        short orientation;
        RECT expected;
    };
    const Case cases[] = {
        {100, 50, ORIENT_HORIZONTAL, {100, 50, 100 + 5 * 38 + 2, 50 + 40}},
        {100, 50, ORIENT_VERTICAL, {100, 50, 140, 50 + 192}},
        {-20, -5, ORIENT_HORIZONTAL, {0, 0, 192, 40}},
        // Places no monitor shows: the whole dock onto the nearest one.
        {1024, 768, ORIENT_HORIZONTAL, {1024 - 192, 768 - 40, 1024, 768}},
        {5000, 0, 411, {1024 - 40, 0, 1024, 192}},
        // Partly shown: the first slot is kept on the screen.
        {1000, 100, ORIENT_HORIZONTAL, {1024 - 38, 100, 1024 - 38 + 192, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        Place(c.left, c.top, c.orientation);
        RECT r = WindowRect(root);
        EXPECT_EQ(c.expected.left, r.left);
        EXPECT_EQ(c.expected.top, r.top);
        EXPECT_EQ(c.expected.right, r.right);
        EXPECT_EQ(c.expected.bottom, r.bottom);
        EXPECT_EQ(c.orientation == ORIENT_HORIZONTAL ? 0 : 1, RootVertical);
        // The clamped place is where the dock is.
        EXPECT_EQ(c.expected.left, RootDockLeft);
        EXPECT_EQ(c.expected.top, RootDockTop);
        RootPlaceKept = 0;
        EXPECT_TRUE(IsWindowVisible(root));
    }
}

TEST_F(GeometryTest, SlotFromPointDividesByTheSlotSize)
{
    struct Case {
        short x, y;
        int index;
    };
    const Case horizontal[] = {{0, 0, 0}, {37, 37, 0}, {38, 0, 1}, {189, 5, 4}, {190, 5, -1}, {-37, 0, 0}, {-38, 0, -1}};
    RootVertical = 0;
    for (const Case& c : horizontal) {
        SCOPED_TRACE(c.x);
        SlotRecord* slot = SlotFromPoint(rootDock, c.x, c.y);
        EXPECT_EQ(c.index < 0 ? nullptr : &rootDock->Slots[c.index], slot);
    }
    RootVertical = 1;
    EXPECT_EQ(&rootDock->Slots[1], SlotFromPoint(rootDock, 500, 38));
    // The sub-dock of a vertical root runs across it.
    EXPECT_EQ(&sub->Slots[2], SlotFromPoint(sub, 80, 0));
    EXPECT_EQ(nullptr, SlotFromPoint(sub, 114, 0));
}

TEST_F(GeometryTest, SlotUnderDockPointFindsTheDockOnScreen)
{
    Place(200, 100, ORIENT_HORIZONTAL);
    PopOutDock(sub, 1);
    PumpMessages();
    // Same dock: as SlotFromPoint does.
    EXPECT_EQ(&rootDock->Slots[0], SlotUnderDockPoint(rootDock, 0, 0));
    EXPECT_EQ(&rootDock->Slots[4], SlotUnderDockPoint(rootDock, 189, 37));
    // The right border pixel belongs to the dock but to no slot.
    EXPECT_EQ(nullptr, SlotUnderDockPoint(rootDock, 190, 10));
    EXPECT_EQ(0, IsPointOffDocks(rootDock, 190, 10));
    // Below slot 2, in the popped-out sub-dock: its second slot.
    SlotRecord* below = SlotUnderDockPoint(rootDock, 2 * 38 + 5, 38 + 2 + 38 + 5);
    EXPECT_EQ(&sub->Slots[1], below);
    // Empty screen.
    EXPECT_EQ(nullptr, SlotUnderDockPoint(rootDock, 600, 300));
    EXPECT_EQ(1, IsPointOffDocks(rootDock, 600, 300));
    EXPECT_EQ(0, IsPointOffDocks(rootDock, 5, 5));
}

TEST_F(GeometryTest, SubDocksOpenBesideTheirSlot)
{
    struct Case {
        long left, top;
        short orientation;
        RECT expected;  // the sub-dock's window
    };
    const int n = 3, s = 38;
    const Case cases[] = {
        // Horizontal root in the upper half: downwards, in slot 2's column.
        {100, 50, ORIENT_HORIZONTAL, {100 + 2 * s, 50 + s, 100 + 3 * s + 2, 50 + s + n * s + 2}},
        // Exactly at half the screen: still downwards.
        {100, 384, ORIENT_HORIZONTAL, {100 + 2 * s, 384 + s, 100 + 3 * s + 2, 384 + s + n * s + 2}},
        // Below the middle: upwards.
        {100, 385, ORIENT_HORIZONTAL, {100 + 2 * s, 385 - n * s, 100 + 3 * s + 2, 385 + 2}},
        // Vertical root on the left: to the right, in slot 2's row.
        {100, 50, ORIENT_VERTICAL, {100 + s, 50 + 2 * s, 100 + s + n * s + 2, 50 + 3 * s + 2}},
        // Vertical root on the right half: to the left.
        {600, 50, ORIENT_VERTICAL, {600 - n * s, 50 + 2 * s, 600 + 2, 50 + 3 * s + 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.orientation);
        Place(c.left, c.top, c.orientation);
        PopOutDock(sub, 1);
        RECT r = WindowRect(sub->DockWnd);
        EXPECT_EQ(c.expected.left, r.left);
        EXPECT_EQ(c.expected.top, r.top);
        EXPECT_EQ(c.expected.right, r.right);
        EXPECT_EQ(c.expected.bottom, r.bottom);
        EXPECT_TRUE(IsWindowVisible(sub->DockWnd));
        EXPECT_EQ(1, IsDockPoppedOut(sub->DockWnd));
        PopOutDock(sub, 0);
        EXPECT_FALSE(IsWindowVisible(sub->DockWnd));
        EXPECT_EQ(0, IsDockPoppedOut(sub->DockWnd));
    }
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(GeometryTest, HidingRenamesAndClearsEvenWhenNotShown)
{
    // The slot moved: the next pop-out or hide takes the new identifier.
    sub->ParentSlot = &rootDock->Slots[4];
    rootDock->Slots[4].SubDockWnd = sub->DockWnd;
    PopOutDock(sub, 0);
    EXPECT_STREQ(L"1.4", sub->DockID);
    EXPECT_EQ(1, IsDockIDInUse(L"1.4"));
    EXPECT_EQ(0, IsDockPoppedOut(sub->DockWnd));
}

TEST_F(GeometryTest, PopDownHidesWholeBranchesButNeverTheRoot)
{
    Place(100, 50, ORIENT_HORIZONTAL);
    PopOutDock(sub, 1);
    PopOutDock(subsub, 1);
    PopDownDock(root);
    EXPECT_TRUE(IsWindowVisible(root));
    EXPECT_FALSE(IsWindowVisible(sub->DockWnd));
    EXPECT_FALSE(IsWindowVisible(subsub->DockWnd));
    EXPECT_EQ(0, IsDockPoppedOut(subsub->DockWnd));

    // A hidden sub-dock still hides its shown descendants.
    PopOutDock(subsub, 1);
    PopDownDock(sub->DockWnd);
    EXPECT_FALSE(IsWindowVisible(subsub->DockWnd));
    EXPECT_TRUE(AskedBoxes.empty());

    PopDownDock(GetDesktopWindow());
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Error, attempt to popdown non-owned window", AskedBoxes[0].Text);
}

TEST_F(GeometryTest, InvalidateSlotMarksOnlyShownSlots)
{
    Place(100, 50, ORIENT_HORIZONTAL);
    PumpMessages();
    ValidateRect(root, nullptr);
    RECT r;
    InvalidateSlot(rootDock, &rootDock->Slots[2], 0);
    ASSERT_TRUE(GetUpdateRect(root, &r, FALSE));
    EXPECT_EQ(76, r.left);
    EXPECT_EQ(114, r.right);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(38, r.bottom);
    ValidateRect(root, nullptr);
    rootDock->SlotCount = 2;
    InvalidateSlot(rootDock, &rootDock->Slots[2], 1);
    InvalidateSlot(rootDock, nullptr, 1);
    EXPECT_FALSE(GetUpdateRect(root, &r, FALSE));
}

// A place that the screen does not show (the file came from a larger screen or
// from a monitor that is gone): the dock is brought onto the screen, and the
// file keeps the place until the user moves the dock.
TEST_F(GeometryTest, APlaceOffTheScreenIsKeptForTheFileUntilTheDockMoves)
{
    Place(1500, 900, ORIENT_HORIZONTAL);
    RECT r = WindowRect(root);
    EXPECT_EQ(1024 - 192, r.left);
    EXPECT_EQ(768 - 40, r.top);
    EXPECT_EQ(1024 - 192, RootDockLeft);
    EXPECT_EQ(1, RootPlaceKept);
    WriteGlobalSettings();
    EXPECT_EQ(1500, (int)(short)GetPrivateProfileIntW(L"Global 1", L"RootDockLeft", 0, ConfigFileName));
    EXPECT_EQ(900, (int)(short)GetPrivateProfileIntW(L"Global 1", L"RootDockTop", 0, ConfigFileName));
    // The display changes and the place is still off it: brought back again.
    SendMessageW(root, WM_DISPLAYCHANGE, 24, MAKELPARAM(1024, 768));
    r = WindowRect(root);
    EXPECT_EQ(1024 - 192, r.left);
    EXPECT_EQ(1, RootPlaceKept);
    // Partly on the screen is the clamp of one screen: the clamped place is stored.
    RootPlaceKept = 0;
    Place(-20, 700, ORIENT_HORIZONTAL);
    EXPECT_EQ(0, RootPlaceKept);
    WriteGlobalSettings();
    EXPECT_EQ(0, (int)(short)GetPrivateProfileIntW(L"Global 1", L"RootDockLeft", 0, ConfigFileName));
    EXPECT_EQ(700, (int)(short)GetPrivateProfileIntW(L"Global 1", L"RootDockTop", 0, ConfigFileName));
}

// A dock longer than its monitor is shown at the slot size that fits it,
// wholly on the monitor, down to 8 pixels; SlotScale and the stored place stay
// in the file; one that does not fit even then is told once.
TEST_F(GeometryTest, ADockLongerThanItsMonitorIsShownAtASlotSizeThatFits)
{
    EndDocks();
    ResetSettings();
    StartFrom("[Global 1]\r\nMaxDockSize=30\r\nSlotScale=38\r\n");
    ASSERT_TRUE(root);
    rootDock = FindDock(root);
    struct Case {
        short orientation;
        long left, top;
        short slot;
        RECT window;
    };
    const Case cases[] = {
        {ORIENT_HORIZONTAL, 0, 0, (1024 - 2) / 30, {0, 0, 30 * 34 + 2, 36}},
        {ORIENT_VERTICAL, 0, 0, (768 - 2) / 30, {0, 0, 27, 30 * 25 + 2}},
        // Stored further along: pushed back to the far edge, wholly on the screen.
        {ORIENT_HORIZONTAL, 600, 100, 34, {1024 - 30 * 34 - 2, 100, 1024, 136}},
        {ORIENT_VERTICAL, 500, 300, 25, {500, 768 - 30 * 25 - 2, 527, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.left << "," << c.top);
        RootPlaceKept = 0;
        Place(c.left, c.top, c.orientation);
        EXPECT_EQ(c.slot, SlotWidth);
        EXPECT_EQ(c.slot, SlotHeight);
        EXPECT_EQ(38, SlotScale);
        RECT r = WindowRect(root);
        EXPECT_TRUE(EqualRect(&c.window, &r)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
        WriteGlobalSettings();
        EXPECT_EQ(38, (int)GetPrivateProfileIntW(L"Global 1", L"SlotScale", 38, ConfigFileName));
        EXPECT_EQ(c.left, (long)(short)GetPrivateProfileIntW(L"Global 1", L"RootDockLeft", 0, ConfigFileName));
        EXPECT_EQ(c.top, (long)(short)GetPrivateProfileIntW(L"Global 1", L"RootDockTop", 0, ConfigFileName));
    }
    EXPECT_TRUE(AskedBoxes.empty());
    // Fewer slots: the slots are SlotScale's size again.
    rootDock->SlotCount = 10;
    Place(0, 0, ORIENT_HORIZONTAL);
    EXPECT_EQ(38, SlotWidth);
    rootDock->SlotCount = 30;

    // Too long even at 8 pixels: that size, from the monitor's edge, told once.
    EndDocks();
    ResetSettings();
    StartFrom("[Global 1]\r\nMaxDockSize=200\r\n");
    ASSERT_TRUE(root);
    rootDock = FindDock(root);
    Place(300, 0, ORIENT_HORIZONTAL);
    EXPECT_EQ(8, SlotWidth);
    EXPECT_EQ(0, WindowRect(root).left);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_NE(std::wstring::npos, AskedBoxes[0].Text.find(L"200 slots do not fit")) << AskedBoxes[0].Text;
    Place(300, 0, ORIENT_VERTICAL);
    EXPECT_EQ(1u, AskedBoxes.size()) << "told twice";
}

// AutoHide: a root dock at a screen edge slides off it but for a strip of two
// pixels while the pointer is away from every dock, its open sub-docks
// closed, and comes back at a pointer move over it; never while the pointer
// is over a dock, a gesture holds the capture or the docks have the keyboard.
// The stored place does not change.
TEST_F(GeometryTest, AnAutoHiddenDockSlidesOffItsEdgeAndComesBack)
{
    AutoHide = 1;
    struct Case {
        long left, top;
        short orientation;
        RECT hidden;
    };
    const Case cases[] = {
        {200, 0, ORIENT_HORIZONTAL, {200, -38, 392, 2}},
        {200, 768 - 40, ORIENT_HORIZONTAL, {200, 766, 392, 806}},
        {0, 100, ORIENT_VERTICAL, {-38, 100, 2, 292}},
        {1024 - 40, 100, ORIENT_VERTICAL, {1022, 100, 1062, 292}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
        Place(c.left, c.top, c.orientation);
        RECT shown = WindowRect(root);
        PopOutDock(sub, 1);
        SetCursorPos(500, 400);
        ASSERT_TRUE(HideRootDockWhenAway());
        RECT r = WindowRect(root);
        EXPECT_TRUE(EqualRect(&c.hidden, &r)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
        EXPECT_FALSE(IsWindowVisible(sub->DockWnd)) << "the open sub-dock stayed";
        EXPECT_EQ(c.left, RootDockLeft);
        EXPECT_EQ(c.top, RootDockTop);
        // The pointer on the strip.
        SendMessageW(root, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        r = WindowRect(root);
        EXPECT_TRUE(EqualRect(&shown, &r));
        EXPECT_FALSE(RootDockHidden);
    }
    // Never while the pointer is over a dock, a gesture holds the capture or
    // the docks have the keyboard; never away from an edge or with AutoHide off.
    Place(200, 0, ORIENT_HORIZONTAL);
    SetCursorPos(210, 20);
    EXPECT_FALSE(HideRootDockWhenAway());
    SetCursorPos(500, 400);
    SetCapture(root);
    EXPECT_FALSE(HideRootDockWhenAway());
    ReleaseCapture();
    HoldRootDockShown(true);
    EXPECT_FALSE(HideRootDockWhenAway());
    HoldRootDockShown(false);
    Place(200, 100, ORIENT_HORIZONTAL);
    EXPECT_FALSE(HideRootDockWhenAway());
    AutoHide = 0;
    Place(200, 0, ORIENT_HORIZONTAL);
    EXPECT_FALSE(HideRootDockWhenAway());
    EXPECT_EQ(0, WindowRect(root).top);
}

// ReserveEdge: a root dock at a screen edge reserves the band of that edge as
// thick as the dock (under Wine the protocol answers, though it changes no
// work area: tests/e2e/test_wine_window_manager.sh), gives it back away from
// an edge, with ReserveEdge off or with AutoHide on, and stays where it is.
TEST_F(GeometryTest, ADockAtAnEdgeReservesItsBand)
{
    ReserveEdge = 1;
    struct Case {
        long left, top;
        short orientation;
        RECT band;
    };
    const Case cases[] = {
        {200, 0, ORIENT_HORIZONTAL, {0, 0, 1024, 40}},
        {200, 768 - 40, ORIENT_HORIZONTAL, {0, 728, 1024, 768}},
        {0, 100, ORIENT_VERTICAL, {0, 0, 40, 768}},
        {200, 100, ORIENT_HORIZONTAL, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
        Place(c.left, c.top, c.orientation);
        EXPECT_TRUE(EqualRect(&c.band, &ReservedBand) || (IsRectEmpty(&c.band) && IsRectEmpty(&ReservedBand)))
            << ReservedBand.left << "," << ReservedBand.top << " " << ReservedBand.right << "," << ReservedBand.bottom;
        EXPECT_EQ(c.left, WindowRect(root).left);
        EXPECT_EQ(c.top, WindowRect(root).top);
    }
    Place(200, 0, ORIENT_HORIZONTAL);
    AutoHide = 1;
    Place(200, 0, ORIENT_HORIZONTAL);
    EXPECT_TRUE(IsRectEmpty(&ReservedBand)) << "a hiding dock reserves nothing";
    AutoHide = 0;
    ReserveEdge = 0;
    Place(200, 0, ORIENT_HORIZONTAL);
    EXPECT_TRUE(IsRectEmpty(&ReservedBand));
    ReleaseReservedEdge();
}
