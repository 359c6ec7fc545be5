// Uses the test display, one test program at a time.
// Slot and dock dragging: sequences of real messages with the real mouse
// capture across real dock windows on the test display (1024 x 768), the file
// byte for byte after each ending, the cursor shown and the screen read back.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dialogs/clock_options_dialog.h"
#include "dock/dock_create.h"
#include "window/drag.h"
#include "window/keyboard.h"
#include "dock/geometry.h"
#include "window/gesture.h"
#include "dock/paint.h"
#include "dock/removals.h"
#include "dock/subdock.h"
#include "dock/slot_records.h"
#include "dock/swap.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <utility>

static std::string Icons()
{
    return Narrow(FixturePath(L"icons3.dll"));
}

// Sections exactly as the program writes them.
static std::string App(const std::string& id, const std::string& name, int iconPos)
{
    return "[Slot " + id + "]\r\nSlotType=Normal\r\nAppName=" + name + "\r\nCmdLine=\r\nRunTimeDir=\r\nTitle=" + name +
           "\r\nStartState=2\r\nStartOnTop=No\r\nStartSeparate=No\r\nWinX=0\r\nWinY=0\r\nWinWidth=400\r\n"
           "WinHeight=200\r\nIconFile=" + Icons() + "\r\nIconPos=" + std::to_string(iconPos) + "\r\n";
}

static std::string Sub(const std::string& id, const std::string& title)
{
    return "[Slot " + id + "]\r\nSlotType=SubDock\r\nIconFile=" + Icons() + "\r\nIconPos=1\r\nTitle=" + title + "\r\n";
}

static std::string Count(const std::string& id, int n)
{
    return "[Dock Options " + id + "]\r\nSlotCount=" + std::to_string(n) + "\r\n";
}

// A configuration file as its sections in order, to say what a change leaves.
struct Ini {
    std::vector<std::pair<std::string, std::string>> sections;
    void Add(const std::string& text)
    {
        std::string name = text.substr(1, text.find(']') - 1);
        sections.push_back({name, text});
    }
    void Remove(const std::string& name)
    {
        for (size_t i = 0; i < sections.size(); ++i)
            if (sections[i].first == name) {
                sections.erase(sections.begin() + i);
                return;
            }
        ADD_FAILURE() << "no section " << name;
    }
    std::string Bytes() const
    {
        std::string out;
        for (const auto& s : sections) out += s.second;
        return out;
    }
};

// The root dock, horizontal at (100, 100) unless told otherwise, with the four
// built-in slots at indices 0 to 3, then:
//   #1 (index 4) a.exe, icon 0          #2 (index 5) b.exe, icon 2
//   #3 (index 6) empty
//   #4 (index 7) sub-dock 1.4 "Four", 3 slots: 1.4.1 c.exe; 1.4.2 sub-dock
//        "FourTwo" of 2 slots (1.4.2.1 d.exe); 1.4.3 empty
//   #5 (index 8) sub-dock 1.5 "Five", 2 slots: 1.5.1 e.exe
//   #6, #7 (indices 9, 10) empty
static Ini Fixture(const std::string& global = "", int left = 100, int top = 100)
{
    Ini ini;
    ini.Add("[Global 1]\r\nRootDockLeft=" + std::to_string(left) + "\r\nRootDockTop=" + std::to_string(top) +
            "\r\nMaxDockSize=11\r\nWinExitActive=Yes\r\nMailActive=Yes\r\nClockActive=Yes\r\n" + global);
    ini.Add(Count("1", 11));
    ini.Add(App("1.1", "a.exe", 0));
    ini.Add(App("1.2", "b.exe", 2));
    ini.Add(Sub("1.4", "Four"));
    ini.Add(Count("1.4", 3));
    ini.Add(App("1.4.1", "c.exe", 0));
    ini.Add(Sub("1.4.2", "FourTwo"));
    ini.Add(Count("1.4.2", 2));
    ini.Add(App("1.4.2.1", "d.exe", 2));
    ini.Add(Sub("1.5", "Five"));
    ini.Add(Count("1.5", 2));
    ini.Add(App("1.5.1", "e.exe", 1));
    return ini;
}

// The colour of the fixture's icon at a position: icon i, counted from 1, has
// every pixel RGB((i*37)%256, (i*91)%256, (i*53+40)%256).
static COLORREF IconColour(int iconPos)
{
    int i = iconPos + 1;
    return RGB((i * 37) % 256, (i * 91) % 256, (i * 53 + 40) % 256);
}

// Pixels of a screen area, read in one copy: row by row, as COLORREFs.
struct Shot {
    RECT area{};
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[(size_t)(y - area.top) * (area.right - area.left) + (x - area.left)]; }
};

// Copies a rectangle of a DC into COLORREFs through a DIB section.
static std::vector<COLORREF> ReadPixels(HDC source, int x, int y, int w, int h)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP dib = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, source, x, y, SRCCOPY);
    GdiFlush();
    std::vector<COLORREF> px((size_t)w * h);
    const DWORD* p = (const DWORD*)bits;
    for (size_t i = 0; i < px.size(); ++i) px[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    return px;
}

static Shot Snapshot(RECT area)
{
    Shot shot;
    shot.area = area;
    HDC screen = GetDC(nullptr);
    shot.px = ReadPixels(screen, area.left, area.top, area.right - area.left, area.bottom - area.top);
    ReleaseDC(nullptr, screen);
    return shot;
}

static RECT WindowRect(HWND wnd)
{
    RECT r;
    GetWindowRect(wnd, &r);
    return r;
}

// A window of coloured blocks that the drag image passes over, so that a
// wrongly given back screen shows.
static LRESULT CALLBACK PatternProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        for (int by = 0; by < 50; ++by)
            for (int bx = 0; bx < 60; ++bx) {
                RECT block = {bx * 4, by * 4, bx * 4 + 4, by * 4 + 4};
                HBRUSH brush = CreateSolidBrush(RGB((bx * 41) % 256, (by * 67) % 256, ((bx + by) * 23) % 256));
                FillRect(dc, &block, brush);
                DeleteObject(brush);
            }
        EndPaint(wnd, &ps);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

static HWND MakePattern(int x, int y)
{
    static bool registered;
    if (!registered) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = PatternProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TarnwickDragPattern";
        RegisterClassW(&wc);
        registered = true;
    }
    HWND wnd = CreateWindowExW(0, L"TarnwickDragPattern", L"pattern", WS_POPUP, x, y, 240, 200, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    ShowWindow(wnd, SW_SHOWNOACTIVATE);
    UpdateWindow(wnd);
    return wnd;
}

struct DragTest : DockFixture {
    DockRecord* rootDock = nullptr;
    Ini ini;
    HWND pressedWnd = 0;
    HCURSOR removeCursor = 0;

    void SetUp() override
    {
        DockFixture::SetUp();
        removeCursor = LoadCursorW(AppInstance, L"RemoveSlot");
    }
    void Start(const std::string& global = "", int left = 100, int top = 100, short orientation = ORIENT_HORIZONTAL)
    {
        EndDocks();
        ini = Fixture(global, left, top);
        file = UseConfigFile(dir, ini.Bytes());
        ResetSettings();
        ReadGlobalSettings();
        Boot(orientation);
    }
    void Boot(short orientation = ORIENT_HORIZONTAL)
    {
        root = StartDocks();
        ASSERT_TRUE(root);
        rootDock = FindDock(root);
        PlaceRootDock(rootDock, orientation);
        RootPlaced = 1;
        Settle();
    }
    // As the program starting again on the same file.
    void Restart()
    {
        EndDocks();
        ProfileForget();
        ResetSettings();
        ReadGlobalSettings();
        Boot((short)(ORIENT_HORIZONTAL + RootVertical));
    }
    static void Settle()
    {
        PumpMessages();
        PumpMessages();
    }
    std::string Bytes() { return ReadBytes(file); }
    DockRecord* SubOf(DockRecord* dock, int index) { return FindDock(dock->Slots[index].SubDockWnd); }

    // The screen centre of a slot.
    static POINT Centre(DockRecord* dock, int index)
    {
        RECT r = WindowRect(dock->DockWnd);
        bool vertical = IsDockVertical(dock->DockWnd) != 0;
        int along = index * SlotWidth + SlotWidth / 2, across = SlotWidth / 2;
        return POINT{r.left + 1 + (vertical ? across : along), r.top + 1 + (vertical ? along : across)};
    }
    // A screen point in the client coordinates of a dock window.
    static LPARAM ClientAt(HWND wnd, POINT screen)
    {
        RECT r = WindowRect(wnd);
        return MAKELPARAM((WORD)(short)(screen.x - r.left - 1), (WORD)(short)(screen.y - r.top - 1));
    }
    void Press(DockRecord* dock, int index)
    {
        pressedWnd = dock->DockWnd;
        SendMessageW(pressedWnd, WM_LBUTTONDOWN, MK_LBUTTON, ClientAt(pressedWnd, Centre(dock, index)));
    }
    // Moves and the release go to the pressed window, as the capture sends them.
    void MoveTo(POINT p, WPARAM keys = MK_LBUTTON)
    {
        SendMessageW(pressedWnd, WM_MOUSEMOVE, keys, ClientAt(pressedWnd, p));
    }
    void ReleaseAt(POINT p) { SendMessageW(pressedWnd, WM_LBUTTONUP, 0, ClientAt(pressedWnd, p)); }
    // A press, a few moves along the way, a release.
    void Drag(DockRecord* dock, int index, POINT to)
    {
        Press(dock, index);
        POINT from = Centre(dock, index);
        for (int k = 1; k <= 4; ++k) MoveTo({from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4});
        ReleaseAt(to);
    }
    void Click(DockRecord* dock, int index)
    {
        Press(dock, index);
        ReleaseAt(Centre(dock, index));
        Settle();
    }
    void RightClick(DockRecord* dock, int index)
    {
        // A right click that is not refused opens the slot's options, which
        // are cancelled as soon as they show.
        SendCancellingDialogs(dock->DockWnd, WM_RBUTTONDOWN, MK_RBUTTON, ClientAt(dock->DockWnd, Centre(dock, index)));
    }
    // Whether the slot's rectangle is waiting to be painted.
    static bool Invalid(DockRecord* dock, int index)
    {
        RECT slot;
        SlotClientRect(dock, &dock->Slots[index], &slot);
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(dock->DockWnd, region, FALSE);
        bool inside = RectInRegion(region, &slot) != 0;
        DeleteObject(region);
        return inside;
    }
    void ExpectIdle()
    {
        EXPECT_EQ(0, Gesture()->SlotDragging);
        EXPECT_EQ(0, Gesture()->DockMoving);
        EXPECT_EQ((HWND)0, Gesture()->Wnd);
        EXPECT_EQ((HWND)0, GetCapture());
    }
};

// One gesture record for the whole tree, the root dock window's: a press on a
// sub-dock is in it, reached from either window, and it goes with the root dock.
TEST_F(DragTest, TheGestureRecordIsTheRootDocksWindowsForEveryDock)
{
    Start();
    Click(rootDock, 7);
    DockRecord* sub = SubOf(rootDock, 7);
    ASSERT_TRUE(sub);
    GestureRecord* g = GestureOf(root);
    ASSERT_TRUE(g);
    EXPECT_EQ(g, GestureOf(sub->DockWnd));
    EXPECT_EQ(g, GestureOf(0));
    EXPECT_EQ(g, (GestureRecord*)GetWindowLongPtrW(root, GWLP_USERDATA));
    EXPECT_EQ(0, GetWindowLongPtrW(sub->DockWnd, GWLP_USERDATA));
    Press(sub, 0);
    EXPECT_EQ(sub->DockWnd, g->Wnd);
    EXPECT_EQ(&sub->Slots[0], g->PressedSlot);
    MoveTo({600, 600});
    EXPECT_EQ(1, g->SlotDragging);
    CancelGesture(sub->DockWnd);
    ExpectIdle();
    EndDocks();
    root = 0;
    EXPECT_EQ(nullptr, GestureOf(0));
}

// A dock made while a slot is dragged (a sub-dock made when it is first
// wanted) leaves the drag under way: let go where it was, the slot is back.
TEST_F(DragTest, ADockMadeDuringADragLeavesTheDragUnderWay)
{
    Start();
    Press(rootDock, 4);
    MoveTo({600, 600});
    ASSERT_EQ(1, Gesture()->SlotDragging);
    ASSERT_EQ(SLOT_EMPTY, rootDock->Slots[4].SlotType);
    HWND made = CreateDock(1, root, L"1.77");
    ASSERT_TRUE(made);
    EXPECT_EQ(1, Gesture()->SlotDragging);
    EXPECT_TRUE(Gesture()->EscapeHook);
    MoveTo(Centre(rootDock, 4));
    ReleaseAt(Centre(rootDock, 4));
    EXPECT_EQ(SLOT_APP, rootDock->Slots[4].SlotType);
    ExpectIdle();
    DestroyDock(made);
    EXPECT_EQ(ini.Bytes(), Bytes());
}

TEST_F(DragTest, AMoveAtThePressPositionIsIgnoredOnce)
{
    Start();
    unsigned long saves = ProfileSaveCount;
    // Press, the move at the press position, release: a click, which opens the sub-dock.
    Press(rootDock, 7);
    EXPECT_EQ(root, GetCapture());
    MoveTo(Centre(rootDock, 7));
    EXPECT_EQ(0u, Gesture()->PressPosition);
    EXPECT_EQ(0, Gesture()->Started);
    ReleaseAt(Centre(rootDock, 7));
    EXPECT_EQ(SLOT_SUBDOCK, rootDock->Slots[7].SlotType);
    EXPECT_TRUE(IsWindowVisible(rootDock->Slots[7].SubDockWnd));
    ExpectIdle();
    // A second move at the press position counts: the slot is dragged, and
    // released where it was nothing changes.
    Press(rootDock, 4);
    MoveTo(Centre(rootDock, 4));
    MoveTo(Centre(rootDock, 4));
    EXPECT_EQ(1, Gesture()->Started);
    EXPECT_EQ(1, Gesture()->SlotDragging);
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[4].SlotType);
    EXPECT_EQ(SLOT_APP, Gesture()->SavedSlotType);
    ReleaseAt(Centre(rootDock, 4));
    EXPECT_EQ(SLOT_APP, rootDock->Slots[4].SlotType);
    ExpectIdle();
    // A press at client (0, 0) has no move ignored: its first move moves the dock.
    pressedWnd = root;
    SendMessageW(root, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
    SendMessageW(root, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, 0));
    EXPECT_EQ(1, Gesture()->DockMoving);
    SendMessageW(root, WM_LBUTTONUP, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(100, WindowRect(root).left);
    ExpectIdle();
    EXPECT_EQ(ini.Bytes(), Bytes());
    EXPECT_EQ(saves, ProfileSaveCount);
}

TEST_F(DragTest, ASlotDraggedAwayAndBackToThePressPixelStays)
{
    Start();
    Click(rootDock, 8);
    DockRecord* five = SubOf(rootDock, 8);
    ASSERT_TRUE(five);
    const struct {
        const char* name;
        POINT via;
    } cases[] = {
        {"off every dock", {600, 600}},
        {"over another slot", Centre(rootDock, 6)},
        {"over another dock", Centre(five, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned long saves = ProfileSaveCount;
        Press(rootDock, 4);
        MoveTo(c.via);
        EXPECT_EQ(1, Gesture()->SlotDragging);
        // Back to the very pixel of the press: a move like any other.
        MoveTo(Centre(rootDock, 4));
        EXPECT_EQ(0, Gesture()->OffDocks);
        EXPECT_EQ(HandCursor, GetCursor());
        ReleaseAt(Centre(rootDock, 4));
        ExpectIdle();
        EXPECT_EQ(SLOT_APP, rootDock->Slots[4].SlotType);
        EXPECT_STREQ(L"a.exe", rootDock->Slots[4].AppName);
        EXPECT_EQ(ini.Bytes(), Bytes());
        EXPECT_EQ(saves, ProfileSaveCount);
    }
}

// The colour of a client point of a dock as its window holds it: Wine keeps
// a window's drawing in a buffer of its own, which every refresh of the
// window brings back to the screen.
static COLORREF WindowPixel(HWND wnd, int x, int y)
{
    HDC dc = GetDC(wnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(wnd, dc);
    return c;
}

TEST_F(DragTest, TheDraggedSlotsPlaceStaysEmptyWhateverRefreshesTheDock)
{
    Start();
    POINT place = Centre(rootDock, 4);
    int cx = 4 * SlotWidth + SlotWidth / 2, cy = SlotHeight / 2;
    ASSERT_EQ(IconColour(0), WindowPixel(root, cx, cy));
    Press(rootDock, 4);
    MoveTo({place.x + 2, place.y + 1});
    MoveTo({600, 600});
    EXPECT_EQ(RGB(192, 192, 192), WindowPixel(root, cx, cy));
    // Everything that makes the dock show its window afresh: a full repaint,
    // another window shown over it and gone, a change of activation.
    std::function<void()> refreshes[] = {
        [&] { RedrawWindow(root, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW); },
        [&] {
            HWND over = MakePattern(place.x - 60, place.y - 40);
            Settle();
            DestroyWindow(over);
        },
        [&] {
            HWND other = MakePattern(700, 100);
            SetActiveWindow(other);
            Settle();
            SetActiveWindow(root);
            DestroyWindow(other);
        },
    };
    int n = 0;
    for (auto& refresh : refreshes) {
        SCOPED_TRACE(n++);
        refresh();
        Settle();
        EXPECT_EQ(1, Gesture()->SlotDragging);
        EXPECT_EQ(RGB(192, 192, 192), WindowPixel(root, cx, cy));
        // The screen shows a window that has gone only once the display has
        // drawn what it uncovered, later on a busy machine: the place is read
        // until it is all background, for a second at most.
        RECT around = {place.x - 3, place.y - 3, place.x + 4, place.y + 4};
        auto AllBackground = [](const Shot& shot) {
            return std::all_of(shot.px.begin(), shot.px.end(), [](COLORREF c) { return c == RGB(192, 192, 192); });
        };
        Shot shot = Snapshot(around);
        for (int wait = 0; wait < 20 && !AllBackground(shot); ++wait) {
            Sleep(50);
            Settle();
            shot = Snapshot(around);
        }
        for (COLORREF c : shot.px) EXPECT_EQ(RGB(192, 192, 192), c);
    }
    // The drag goes on and ends as usual: back on its own place, the picture returns.
    if (GetCapture() != root) {
        ADD_FAILURE() << "the refreshes ended the drag";
        return;
    }
    MoveTo(place);
    ReleaseAt(place);
    Settle();
    ExpectIdle();
    EXPECT_EQ(SLOT_APP, rootDock->Slots[4].SlotType);
    EXPECT_EQ(IconColour(0), Snapshot({place.x, place.y, place.x + 1, place.y + 1}).px[0]);
    EXPECT_EQ(ini.Bytes(), Bytes());
}

TEST_F(DragTest, MovesWithAnotherKeyOrButtonDownDoNotDrag)
{
    Start();
    const WPARAM keys[] = {MK_LBUTTON | MK_SHIFT, MK_LBUTTON | MK_RBUTTON, MK_LBUTTON | MK_CONTROL, MK_SHIFT, 0};
    for (WPARAM k : keys) {
        SCOPED_TRACE(k);
        for (int index : {4, 0}) {
            HCURSOR before = GetCursor();
            Press(rootDock, index);
            MoveTo({600, 600}, k);
            MoveTo({650, 500}, k);
            EXPECT_EQ(0, Gesture()->Started);
            EXPECT_EQ(0, Gesture()->SlotDragging + Gesture()->DockMoving);
            EXPECT_EQ(before, GetCursor());
            ReleaseAt({650, 500});
            ExpectIdle();
            EXPECT_EQ(index == 4 ? SLOT_APP : SLOT_TITLE, rootDock->Slots[index].SlotType);
            EXPECT_EQ(100, WindowRect(root).left);
        }
    }
    EXPECT_EQ(ini.Bytes(), Bytes());
}

TEST_F(DragTest, ALockedDockKeepsItsSlotsButTheTitleSlotStillMovesIt)
{
    Start("DockLocked=Yes\r\n");
    unsigned long saves = ProfileSaveCount;
    for (int index : {4, 7}) {
        Drag(rootDock, index, {600, 600});
        EXPECT_EQ(0, Gesture()->Started);
        ExpectIdle();
        // Released on another slot, it is a click on that slot: the sub-dock
        // slot there opens its sub-dock, and the next such click closes it.
        Drag(rootDock, index, Centre(rootDock, 8));
        EXPECT_EQ(0, Gesture()->Started);
        EXPECT_EQ(index == 4, IsWindowVisible(rootDock->Slots[8].SubDockWnd) != 0);
    }
    EXPECT_EQ(SLOT_APP, rootDock->Slots[4].SlotType);
    EXPECT_EQ(SLOT_SUBDOCK, rootDock->Slots[7].SlotType);
    EXPECT_EQ(saves, ProfileSaveCount);
    EXPECT_EQ(ini.Bytes(), Bytes());

    POINT title = Centre(rootDock, 0);
    Drag(rootDock, 0, {title.x + 30, title.y + 40});
    RECT r = WindowRect(root);
    EXPECT_EQ(130, r.left);
    EXPECT_EQ(140, r.top);
    EXPECT_EQ(Fixture("DockLocked=Yes\r\n", 130, 140).Bytes(), Bytes());
    EXPECT_EQ(saves + 1, ProfileSaveCount);
}

TEST_F(DragTest, DropsOnItselfOrOnABuiltInSlotChangeNothing)
{
    Start();
    unsigned long saves = ProfileSaveCount;
    for (int target : {4, 0, 1, 2, 3}) {
        SCOPED_TRACE(target);
        HCURSOR before = GetCursor();
        ValidateRect(root, nullptr);
        Press(rootDock, 4);
        MoveTo(Centre(rootDock, 6));
        EXPECT_EQ(HandCursor, GetCursor());
        MoveTo(Centre(rootDock, target));
        ReleaseAt(Centre(rootDock, target));
        ExpectIdle();
        EXPECT_EQ(before, GetCursor());
        EXPECT_EQ(SLOT_APP, rootDock->Slots[4].SlotType);
        EXPECT_STREQ(L"a.exe", rootDock->Slots[4].AppName);
        // The dragged slot, the target and the target's neighbours are repainted.
        EXPECT_TRUE(Invalid(rootDock, 4));
        EXPECT_TRUE(Invalid(rootDock, target));
        if (target > 0) {
            EXPECT_TRUE(Invalid(rootDock, target - 1));
        }
        EXPECT_TRUE(Invalid(rootDock, target + 1));
        Settle();
    }
    EXPECT_EQ(ini.Bytes(), Bytes());
    EXPECT_EQ(saves, ProfileSaveCount);
    // The slot is painted in its place again.
    HDC screen = GetDC(nullptr);
    POINT c = Centre(rootDock, 4);
    EXPECT_EQ(IconColour(0), GetPixel(screen, c.x, c.y));
    ReleaseDC(nullptr, screen);
}

TEST_F(DragTest, AnApplicationSlotMovesOntoAnEmptySlotOfAnotherDock)
{
    Start();
    Click(rootDock, 7);
    DockRecord* four = SubOf(rootDock, 7);
    unsigned long saves = ProfileSaveCount;
    Drag(rootDock, 4, Centre(four, 2));
    ExpectIdle();
    ini.Remove("Slot 1.1");
    ini.Add(App("1.4.3", "a.exe", 0));
    EXPECT_EQ(ini.Bytes(), Bytes());
    EXPECT_EQ(saves + 1, ProfileSaveCount);
    // Contents moved; the places kept their numbers.
    EXPECT_EQ(SLOT_APP, four->Slots[2].SlotType);
    EXPECT_STREQ(L"a.exe", four->Slots[2].AppName);
    EXPECT_EQ(3, four->Slots[2].SlotNumber);
    EXPECT_EQ(2, four->Slots[2].SlotIndex);
    EXPECT_EQ(SlotCellX(2), four->Slots[2].CacheX);
    EXPECT_EQ(four, four->Slots[2].OwnerDock);
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[4].SlotType);
    EXPECT_EQ(1, rootDock->Slots[4].SlotNumber);
    EXPECT_EQ(rootDock, rootDock->Slots[4].OwnerDock);
    EXPECT_EQ(11, rootDock->SlotCount);
    EXPECT_EQ(3, four->SlotCount);
    Settle();
    HDC screen = GetDC(nullptr);
    POINT there = Centre(four, 2), here = Centre(rootDock, 4);
    EXPECT_EQ(IconColour(0), GetPixel(screen, there.x, there.y));
    EXPECT_EQ(RGB(192, 192, 192), GetPixel(screen, here.x, here.y));
    ReleaseDC(nullptr, screen);
}

TEST_F(DragTest, TwoApplicationSlotsChangePlaces)
{
    Start();
    Drag(rootDock, 4, Centre(rootDock, 5));
    ini.Remove("Slot 1.1");
    ini.Remove("Slot 1.2");
    ini.Add(App("1.2", "a.exe", 0));
    ini.Add(App("1.1", "b.exe", 2));
    EXPECT_EQ(ini.Bytes(), Bytes());
    Settle();
    HDC screen = GetDC(nullptr);
    POINT four = Centre(rootDock, 4), five = Centre(rootDock, 5);
    EXPECT_EQ(IconColour(2), GetPixel(screen, four.x, four.y));
    EXPECT_EQ(IconColour(0), GetPixel(screen, five.x, five.y));
    ReleaseDC(nullptr, screen);
}

// Swap after swap, each saved at once: the file is every time what the swap
// makes of the one before, byte for byte.
TEST_F(DragTest, SwapAfterSwapEachFileIsTheOneBeforeWithTheTwoSlotsExchanged)
{
    Start();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        Drag(rootDock, 4, Centre(rootDock, 5));
        ini.Remove("Slot 1.1");
        ini.Remove("Slot 1.2");
        ini.Add(k % 2 ? App("1.2", "b.exe", 2) : App("1.2", "a.exe", 0));
        ini.Add(k % 2 ? App("1.1", "a.exe", 0) : App("1.1", "b.exe", 2));
        EXPECT_EQ(ini.Bytes(), Bytes());
    }
}

TEST_F(DragTest, AnApplicationSlotAndAnotherSubDockChangePlaces)
{
    Start();
    Click(rootDock, 8);
    Click(rootDock, 7);
    DockRecord* four = SubOf(rootDock, 7);
    DockRecord* five = SubOf(rootDock, 8);
    ASSERT_TRUE(IsWindowVisible(five->DockWnd));
    unsigned long saves = ProfileSaveCount;
    Drag(four, 0, Centre(rootDock, 8));
    ExpectIdle();
    ini.Remove("Slot 1.4.1");
    ini.Remove("Slot 1.5");
    ini.Remove("Dock Options 1.5");
    ini.Remove("Slot 1.5.1");
    ini.Add(App("1.5", "c.exe", 0));
    ini.Add(Sub("1.4.1", "Five"));
    ini.Add(App("1.4.1.1", "e.exe", 1));
    ini.Add(Count("1.4.1", 2));
    EXPECT_EQ(ini.Bytes(), Bytes());
    EXPECT_EQ(saves + 1, ProfileSaveCount);
    // The other sub-dock went into 1.4, one level deeper, and was closed.
    EXPECT_EQ(SLOT_APP, rootDock->Slots[8].SlotType);
    EXPECT_EQ(SLOT_SUBDOCK, four->Slots[0].SlotType);
    EXPECT_EQ(five->DockWnd, four->Slots[0].SubDockWnd);
    EXPECT_EQ(&four->Slots[0], five->ParentSlot);
    EXPECT_EQ(four->DockWnd, FindParentWnd(five->DockWnd));
    EXPECT_STREQ(L"1.4.1", five->DockID);
    EXPECT_FALSE(IsWindowVisible(five->DockWnd));
    EXPECT_EQ(0, IsDockPoppedOut(five->DockWnd));
    EXPECT_EQ(0, IsDockIDInUse(L"1.5"));
    // Opened from its new place it runs like the root dock, beside its slot.
    Click(four, 0);
    RECT slot = WindowRect(four->DockWnd), opened = WindowRect(five->DockWnd);
    EXPECT_EQ(0, IsDockVertical(five->DockWnd));
    EXPECT_EQ(slot.right - 2, opened.left);
    EXPECT_EQ(slot.top, opened.top);

    Restart();
    four = SubOf(rootDock, 7);
    EXPECT_STREQ(L"c.exe", rootDock->Slots[8].AppName);
    ASSERT_EQ(SLOT_SUBDOCK, four->Slots[0].SlotType);
    DockRecord* moved = SubOf(four, 0);
    EXPECT_STREQ(L"1.4.1", moved->DockID);
    EXPECT_EQ(2, moved->SlotCount);
    EXPECT_STREQ(L"e.exe", moved->Slots[0].AppName);
    EXPECT_STREQ(L"Five", four->Slots[0].Title);
}

TEST_F(DragTest, TwoSubDocksChangePlacesWithTheirWholeTrees)
{
    Start();
    Click(rootDock, 8);
    DockRecord* four = SubOf(rootDock, 7);
    DockRecord* five = SubOf(rootDock, 8);
    Drag(rootDock, 7, Centre(rootDock, 8));
    ExpectIdle();
    for (const char* name : {"Slot 1.4", "Dock Options 1.4", "Slot 1.4.1", "Slot 1.4.2", "Dock Options 1.4.2",
                             "Slot 1.4.2.1", "Slot 1.5", "Dock Options 1.5", "Slot 1.5.1"})
        ini.Remove(name);
    ini.Add(Sub("1.5", "Four"));
    ini.Add(App("1.5.1", "c.exe", 0));
    ini.Add(Sub("1.5.2", "FourTwo"));
    ini.Add(App("1.5.2.1", "d.exe", 2));
    ini.Add(Sub("1.4", "Five"));
    ini.Add(App("1.4.1", "e.exe", 1));
    ini.Add(Count("1.5", 3));
    ini.Add(Count("1.5.2", 2));
    ini.Add(Count("1.4", 2));
    EXPECT_EQ(ini.Bytes(), Bytes());
    EXPECT_EQ(four->DockWnd, rootDock->Slots[8].SubDockWnd);
    EXPECT_EQ(five->DockWnd, rootDock->Slots[7].SubDockWnd);
    EXPECT_STREQ(L"1.5", four->DockID);
    EXPECT_STREQ(L"1.4", five->DockID);
    EXPECT_STREQ(L"1.5.2", SubOf(four, 1)->DockID);
    EXPECT_EQ(root, FindParentWnd(four->DockWnd));
    EXPECT_EQ(root, FindParentWnd(five->DockWnd));
    // The shown target was closed before it moved.
    EXPECT_FALSE(IsWindowVisible(five->DockWnd));
    EXPECT_EQ(0, IsDockIDInUse(L"1.4.2"));

    Restart();
    EXPECT_STREQ(L"Five", rootDock->Slots[7].Title);
    EXPECT_EQ(2, SubOf(rootDock, 7)->SlotCount);
    EXPECT_EQ(3, SubOf(rootDock, 8)->SlotCount);
    EXPECT_STREQ(L"d.exe", SubOf(SubOf(rootDock, 8), 1)->Slots[0].AppName);
}

TEST_F(DragTest, ASubDockMovedFromNumberFourToSevenComesBackThereAfterARestart)
{
    Start();
    HWND fourWnd = rootDock->Slots[7].SubDockWnd;
    short docks = DockRegistryCount;
    unsigned long saves = ProfileSaveCount;
    Drag(rootDock, 7, Centre(rootDock, 10));
    ExpectIdle();
    for (const char* name :
         {"Slot 1.4", "Dock Options 1.4", "Slot 1.4.1", "Slot 1.4.2", "Dock Options 1.4.2", "Slot 1.4.2.1"})
        ini.Remove(name);
    ini.Add(Sub("1.7", "Four"));
    ini.Add(App("1.7.1", "c.exe", 0));
    ini.Add(Sub("1.7.2", "FourTwo"));
    ini.Add(App("1.7.2.1", "d.exe", 2));
    ini.Add(Count("1.7", 3));
    ini.Add(Count("1.7.2", 2));
    EXPECT_EQ(ini.Bytes(), Bytes());
    EXPECT_EQ(saves + 1, ProfileSaveCount);
    EXPECT_EQ(std::string::npos, Bytes().find("1.4"));
    DockRecord* seven = SubOf(rootDock, 10);
    EXPECT_EQ(fourWnd, seven->DockWnd);
    EXPECT_STREQ(L"1.7", seven->DockID);
    EXPECT_STREQ(L"1.7.2", SubOf(seven, 1)->DockID);
    EXPECT_EQ(root, FindParentWnd(fourWnd));
    EXPECT_EQ(&rootDock->Slots[10], seven->ParentSlot);
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[7].SlotType);
    EXPECT_EQ((HWND)0, rootDock->Slots[7].SubDockWnd);
    EXPECT_EQ(docks, DockRegistryCount);
    EXPECT_EQ(0, IsDockIDInUse(L"1.4"));
    EXPECT_EQ(0, IsDockIDInUse(L"1.4.2"));
    // It opens beside its new slot.
    Click(rootDock, 10);
    RECT opened = WindowRect(fourWnd);
    EXPECT_EQ(100 + 10 * 38, opened.left);
    EXPECT_EQ(100 + 38, opened.top);

    Restart();
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[7].SlotType);
    ASSERT_EQ(SLOT_SUBDOCK, rootDock->Slots[10].SlotType);
    EXPECT_STREQ(L"Four", rootDock->Slots[10].Title);
    seven = SubOf(rootDock, 10);
    EXPECT_STREQ(L"1.7", seven->DockID);
    EXPECT_EQ(3, seven->SlotCount);
    EXPECT_STREQ(L"c.exe", seven->Slots[0].AppName);
    ASSERT_EQ(SLOT_SUBDOCK, seven->Slots[1].SlotType);
    DockRecord* sevenTwo = SubOf(seven, 1);
    EXPECT_STREQ(L"1.7.2", sevenTwo->DockID);
    EXPECT_EQ(2, sevenTwo->SlotCount);
    EXPECT_STREQ(L"d.exe", sevenTwo->Slots[0].AppName);
    EXPECT_EQ(docks, DockRegistryCount);
}

TEST_F(DragTest, DropsIntoTheDraggedSlotsOwnBranchAreRefused)
{
    struct Case {
        const char* what;
        int level;      // 1: a slot of 1.4; 2: a slot of 1.4.2
        int index;      // the dragged slot in that dock
        short type;
    };
    const Case cases[] = {
        {"an application slot of 1.4", 1, 0, SLOT_APP},
        {"the sub-dock slot of 1.4.2", 1, 1, SLOT_SUBDOCK},
        {"an application slot of 1.4.2", 2, 0, SLOT_APP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Click(rootDock, 7);
        DockRecord* dock = SubOf(rootDock, 7);
        if (c.level == 2) {
            Click(dock, 1);
            dock = SubOf(dock, 1);
        }
        unsigned long saves = ProfileSaveCount;
        Drag(dock, c.index, Centre(rootDock, 7));
        ExpectIdle();
        EXPECT_EQ(c.type, dock->Slots[c.index].SlotType);
        EXPECT_TRUE(Invalid(dock, c.index));
        EXPECT_EQ(ini.Bytes(), Bytes());
        EXPECT_EQ(saves, ProfileSaveCount);
        // A right click right after is not refused: on the sub-dock slot it
        // closes the sub-dock first.
        RightClick(rootDock, 7);
        EXPECT_FALSE(IsWindowVisible(rootDock->Slots[7].SubDockWnd));
        EXPECT_FALSE(IsWindowVisible(SubOf(rootDock, 7)->Slots[1].SubDockWnd));
    }
}

TEST_F(DragTest, AReleaseOverADocksBorderBeyondItsLastSlotIsARefusedDrop)
{
    Start();
    Click(rootDock, 7);
    DockRecord* four = SubOf(rootDock, 7);
    RECT rootRect = WindowRect(root), fourRect = WindowRect(four->DockWnd);
    const POINT borders[] = {{rootRect.right - 1, 120}, {Centre(four, 0).x, fourRect.bottom - 1}};
    unsigned long saves = ProfileSaveCount;
    for (POINT at : borders) {
        SCOPED_TRACE(at.x);
        ValidateRect(root, nullptr);
        Drag(rootDock, 5, at);
        EXPECT_EQ(0, Gesture()->OffDocks);
        ExpectIdle();
        EXPECT_EQ(SLOT_APP, rootDock->Slots[5].SlotType);
        EXPECT_TRUE(Invalid(rootDock, 5));
        Settle();
    }
    EXPECT_EQ(ini.Bytes(), Bytes());
    EXPECT_EQ(saves, ProfileSaveCount);
}

TEST_F(DragTest, AnApplicationSlotDraggedOffEveryDockIsRemoved)
{
    Start();
    unsigned long saves = ProfileSaveCount;
    Drag(rootDock, 4, {600, 600});
    ExpectIdle();
    ini.Remove("Slot 1.1");
    EXPECT_EQ(ini.Bytes(), Bytes());
    // The configuration once, and once the removals file that keeps it.
    EXPECT_EQ(saves + 2, ProfileSaveCount);
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[4].SlotType);
    EXPECT_STREQ(L"", rootDock->Slots[4].AppName);
    EXPECT_EQ(11, rootDock->SlotCount);
    EXPECT_EQ(11 * 38 + 2, WindowRect(root).right - WindowRect(root).left);
    Restart();
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[4].SlotType);
}

TEST_F(DragTest, ASubDockDraggedOffEveryDockGoesWithItsWholeBranch)
{
    Start();
    Click(rootDock, 7);
    DockRecord* four = SubOf(rootDock, 7);
    Click(four, 1);
    HWND fourWnd = four->DockWnd, fourTwoWnd = four->Slots[1].SubDockWnd;
    HWND fiveWnd = rootDock->Slots[8].SubDockWnd;
    ASSERT_TRUE(IsWindowVisible(fourTwoWnd));
    unsigned long saves = ProfileSaveCount;
    Drag(rootDock, 7, {600, 600});
    ExpectIdle();
    for (const char* name :
         {"Slot 1.4", "Dock Options 1.4", "Slot 1.4.1", "Slot 1.4.2", "Dock Options 1.4.2", "Slot 1.4.2.1"})
        ini.Remove(name);
    EXPECT_EQ(ini.Bytes(), Bytes());
    EXPECT_EQ(saves + 2, ProfileSaveCount);
    EXPECT_EQ(2, DockRegistryCount);
    EXPECT_EQ(0, IsDockWindow(fourWnd));
    EXPECT_EQ(0, IsDockWindow(fourTwoWnd));
    EXPECT_EQ(1, IsDockWindow(fiveWnd));
    EXPECT_FALSE(IsWindowVisible(fourWnd));
    EXPECT_FALSE(IsWindowVisible(fourTwoWnd));
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[7].SlotType);
    EXPECT_EQ((HWND)0, rootDock->Slots[7].SubDockWnd);
    EXPECT_EQ(11, rootDock->SlotCount);
    EXPECT_TRUE(AskedBoxes.empty());
    Restart();
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[7].SlotType);
    EXPECT_EQ(2, DockRegistryCount);
    // Kept across the restart, the branch comes back whole at its place.
    ASSERT_EQ(RESTORE_DONE, RestoreRemoval(0, nullptr));
    EXPECT_EQ(Fixture().Bytes(), Bytes());
    EXPECT_EQ(4, DockRegistryCount);
    EXPECT_STREQ(L"Four", rootDock->Slots[7].Title);
    EXPECT_STREQ(L"FourTwo", SubOf(rootDock, 7)->Slots[1].Title);
}

// With RemoveByDrag off, a slot let go off every dock goes back, a sub-dock
// with its whole branch, with the hand shown all the way and nothing
// written; swaps still work.
TEST_F(DragTest, WithRemoveByDragOffASlotDroppedOffTheDocksGoesBack)
{
    Start("RemoveByDrag=No\r\n");
    Click(rootDock, 7);
    DockRecord* four = SubOf(rootDock, 7);
    HWND fourWnd = four->DockWnd;
    unsigned long saves = ProfileSaveCount;
    struct Case {
        const char* what;
        DockRecord* dock;
        int index;
        short type;
    };
    const Case cases[] = {
        {"an application slot of the root dock", rootDock, 4, SLOT_APP},
        {"an application slot of a sub-dock", four, 0, SLOT_APP},
        {"a sub-dock slot", rootDock, 8, SLOT_SUBDOCK},
        {"the open sub-dock's slot", rootDock, 7, SLOT_SUBDOCK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(c.dock, c.index);
        MoveTo({600, 600});
        EXPECT_EQ(0, Gesture()->OffDocks);
        EXPECT_EQ(HandCursor, GetCursor());
        MoveTo({610, 590});
        ReleaseAt({610, 590});
        ExpectIdle();
        EXPECT_EQ(c.type, c.dock->Slots[c.index].SlotType);
        EXPECT_EQ(ini.Bytes(), Bytes());
        EXPECT_EQ(saves, ProfileSaveCount);
    }
    EXPECT_EQ(4, DockRegistryCount);
    EXPECT_EQ(1, IsDockWindow(fourWnd));
    EXPECT_TRUE(AskedBoxes.empty());
    // A swap is no removal.
    Drag(rootDock, 4, Centre(rootDock, 6));
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[4].SlotType);
    EXPECT_EQ(SLOT_APP, rootDock->Slots[6].SlotType);
    EXPECT_EQ(saves + 1, ProfileSaveCount);
    Restart();
    EXPECT_EQ(SLOT_APP, rootDock->Slots[6].SlotType);
    EXPECT_EQ(SLOT_SUBDOCK, rootDock->Slots[8].SlotType);
}

TEST_F(DragTest, TheRemoveCursorShowsExactlyWhileOffEveryDock)
{
    Start();
    Click(rootDock, 7);
    DockRecord* four = SubOf(rootDock, 7);
    // A dock move leaves the hand until the pointer next moves over a window.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    HCURSOR before = GetCursor();
    ASSERT_NE(HandCursor, before);
    ASSERT_NE(removeCursor, before);
    Press(rootDock, 5);
    struct Step {
        POINT at;
        bool off;
    };
    const Step steps[] = {
        {Centre(rootDock, 6), false},
        {{600, 600}, true},
        {{610, 590}, true},
        {Centre(four, 2), false},
        {{WindowRect(root).right - 1, 110}, false},
        {{700, 50}, true},
        {{Centre(rootDock, 5).x + 3, Centre(rootDock, 5).y}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.at.x << "," << s.at.y);
        MoveTo(s.at);
        EXPECT_EQ(s.off ? 1 : 0, Gesture()->OffDocks);
        EXPECT_EQ(s.off ? removeCursor : HandCursor, GetCursor());
    }
    ReleaseAt(Centre(rootDock, 5));
    EXPECT_EQ(before, GetCursor());
    EXPECT_EQ(ini.Bytes(), Bytes());
    // A dock move shows the hand too.
    Press(rootDock, 0);
    MoveTo({300, 300});
    EXPECT_EQ(HandCursor, GetCursor());
    ReleaseAt({300, 300});
}

TEST_F(DragTest, TheDragImageFollowsThePointerAndTheScreenIsGivenBack)
{
    for (int scale : {38, 76, 19}) {
        SCOPED_TRACE(scale);
        Start("SlotScale=" + std::to_string(scale) + "\r\n");
        HWND pattern = MakePattern(500, 380);
        Settle();
        RECT area = {460, 340, 780, 620};
        Shot before = Snapshot(area);
        ASSERT_NE(before.At(510, 390), before.At(530, 430));
        // The picture the drag shows: the slot's cell at the slot size.
        HDC screen = GetDC(nullptr);
        HDC picture = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, SlotWidth, SlotHeight);
        HGDIOBJ old = SelectObject(picture, bitmap);
        ReleaseDC(nullptr, screen);
        SetStretchBltMode(picture, COLORONCOLOR);
        StretchBlt(picture, 0, 0, SlotWidth, SlotHeight, rootDock->CacheDC, rootDock->Slots[4].CacheX, 0, CELL_SIZE,
                   CELL_SIZE, SRCCOPY);
        std::vector<COLORREF> image = ReadPixels(picture, 0, 0, SlotWidth, SlotHeight);
        SelectObject(picture, old);
        DeleteObject(bitmap);
        DeleteDC(picture);

        POINT press = Centre(rootDock, 4);
        Press(rootDock, 4);
        std::vector<POINT> path = {{600, 470}};
        for (int k = 0; k < 8; ++k) path.push_back({path.back().x + 3, path.back().y + 2});
        path.push_back({path.back().x + 40, path.back().y - 30});
        path.push_back({path.back().x - 20, path.back().y + 25});
        path.push_back({path.back().x - 5, path.back().y - 60});
        // Further than the old and the new place fit together, and on from there.
        path.push_back({path.back().x - 144, path.back().y + 139});
        path.push_back({path.back().x + 3, path.back().y + 2});
        path.push_back({path.back().x, path.back().y});
        bool first = true;
        for (POINT p : path) {
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
            MoveTo(p);
            EXPECT_EQ(p.x, Gesture()->ImagePoint.x);
            EXPECT_EQ(p.y, Gesture()->ImagePoint.y);
            if (first) {
                // The slot's place on the dock shows empty once the image has left it.
                Shot dock = Snapshot({press.x - 2, press.y - 2, press.x + 3, press.y + 3});
                for (COLORREF c : dock.px) EXPECT_EQ(RGB(192, 192, 192), c);
                first = false;
            }
            Shot now = Snapshot(area);
            int left = p.x - SlotWidth / 2, top = p.y - SlotHeight / 2;
            int wrong = 0;
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x) {
                    bool inImage = x >= left && x < left + SlotWidth && y >= top && y < top + SlotHeight;
                    COLORREF want = inImage ? image[(size_t)(y - top) * SlotWidth + (x - left)] : before.At(x, y);
                    if (now.At(x, y) != want) ++wrong;
                }
            EXPECT_EQ(0, wrong);
        }
        EXPECT_EQ(IconColour(0), Snapshot({path.back().x, path.back().y, path.back().x + 1, path.back().y + 1}).px[0]);
        // Released over the pattern, which is no dock: the slot goes, and the
        // screen is as it was.
        ReleaseAt(path.back());
        Shot after = Snapshot(area);
        int wrong = 0;
        for (size_t i = 0; i < after.px.size(); ++i) wrong += after.px[i] != before.px[i];
        EXPECT_EQ(0, wrong);
        EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[4].SlotType);
        DestroyWindow(pattern);
    }
}

// The dock moved to a denser monitor after the drag buffers were made (at 40
// pixels a side): the drag image is the slot at its new size, whole, beside
// the screen as it was, and the release gives the screen back. (At 76 the
// dock's 11 slots would no longer fit the screen at 192 dpi.)
TEST_F(DragTest, AfterADensityChangeTheDragImageIsTheNewSlotSizeWhole)
{
    Start("SlotScale=40\r\n");
    SendMessageW(root, WM_DPICHANGED, MAKEWPARAM(192, 192), 0);
    ASSERT_EQ(80, SlotWidth);
    HWND pattern = MakePattern(500, 380);
    Settle();
    RECT area = {420, 300, 800, 660};
    Shot before = Snapshot(area);
    COLORREF first = GetPixel(rootDock->CacheDC, rootDock->Slots[4].CacheX, 0);
    COLORREF last = GetPixel(rootDock->CacheDC, rootDock->Slots[4].CacheX + CELL_SIZE - 1, CELL_SIZE - 1);
    Press(rootDock, 4);
    POINT p = {610, 480};
    MoveTo({600, 470});
    MoveTo(p);
    Shot now = Snapshot(area);
    EXPECT_EQ(IconColour(0), now.At(p.x, p.y));
    EXPECT_EQ(first, now.At(p.x - 40, p.y - 40));
    EXPECT_EQ(last, now.At(p.x + 39, p.y + 39));
    EXPECT_EQ(before.At(p.x + 40, p.y + 40), now.At(p.x + 40, p.y + 40));
    EXPECT_EQ(before.At(p.x - 41, p.y - 41), now.At(p.x - 41, p.y - 41));
    ReleaseAt(p);
    std::vector<COLORREF> after = Snapshot(area).px;
    EXPECT_TRUE(after == before.px) << "the release did not give the screen back";
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[4].SlotType);
    DestroyWindow(pattern);
}

TEST_F(DragTest, TheDockMoveOutlineFollowsThePointerAndTheDockLandsWhereLeft)
{
    Start();
    Settle();
    RECT area = {0, 0, 1024, 768};
    Shot before = Snapshot(area);
    POINT title = Centre(rootDock, 0);
    Press(rootDock, 0);
    // Only the outline's edges differ from the screen before.
    auto check = [&](RECT outline) {
        Shot now = Snapshot(area);
        int onEdges = 0, elsewhere = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                if (now.At(x, y) == before.At(x, y)) continue;
                bool edge = ((x == outline.left || x == outline.right - 1) && y >= outline.top && y < outline.bottom) ||
                            ((y == outline.top || y == outline.bottom - 1) && x >= outline.left && x < outline.right);
                ++(edge ? onEdges : elsewhere);
            }
        EXPECT_GT(onEdges, 0);
        EXPECT_EQ(0, elsewhere);
    };
    MoveTo({title.x + 60, title.y + 250});
    EXPECT_EQ(1, Gesture()->DockMoving);
    RECT expected = {160, 350, 160 + 11 * 38, 350 + 38};
    EXPECT_TRUE(EqualRect(&expected, &Gesture()->MoveOutline));
    check(expected);
    MoveTo({title.x + 60, title.y + 300});
    SetRect(&expected, 160, 400, 160 + 11 * 38, 400 + 38);
    EXPECT_TRUE(EqualRect(&expected, &Gesture()->MoveOutline));
    check(expected);
    // The window has not moved yet.
    EXPECT_EQ(100, WindowRect(root).left);
    EXPECT_EQ(100, WindowRect(root).top);
    unsigned long saves = ProfileSaveCount;
    ReleaseAt({title.x + 60, title.y + 300});
    ExpectIdle();
    RECT r = WindowRect(root);
    EXPECT_EQ(160, r.left);
    EXPECT_EQ(400, r.top);
    EXPECT_EQ(11 * 38 + 2, r.right - r.left);
    EXPECT_EQ(Fixture("", 160, 400).Bytes(), Bytes());
    EXPECT_EQ(saves + 1, ProfileSaveCount);
}

TEST_F(DragTest, ADockMoveClosesTheSubDocksAndIsClampedToTheScreen)
{
    struct Case {
        const char* global;
        short orientation;
        int dx, dy;
        RECT window;
        RECT outline;  // after the first move
    };
    const int len = 11 * 38;
    const Case cases[] = {
        {"", ORIENT_HORIZONTAL, 50, 20, {150, 120, 150 + len + 2, 160}, {150, 120, 150 + len, 158}},
        {"", ORIENT_HORIZONTAL, -500, -300, {0, 0, len + 2, 40}, {-400, -200, -400 + len, -162}},
        // Off every monitor: the whole dock comes onto the nearest one.
        {"", ORIENT_HORIZONTAL, 1500, 1000, {1024 - len - 2, 768 - 40, 1024, 768}, {1600, 1100, 1600 + len, 1138}},
        {"Position=Vertical\r\n", ORIENT_VERTICAL, 50, 20, {150, 120, 190, 120 + len + 2}, {150, 120, 188, 120 + len}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.global << c.dx << "," << c.dy);
        Start(c.global, 100, 100, c.orientation);
        Click(rootDock, 7);
        Click(rootDock, 8);
        POINT title = Centre(rootDock, 0);
        Press(rootDock, 0);
        MoveTo({title.x + c.dx, title.y + c.dy});
        EXPECT_TRUE(EqualRect(&c.outline, &Gesture()->MoveOutline));
        EXPECT_FALSE(IsWindowVisible(rootDock->Slots[7].SubDockWnd));
        EXPECT_FALSE(IsWindowVisible(rootDock->Slots[8].SubDockWnd));
        EXPECT_EQ(0, IsDockPoppedOut(rootDock->Slots[7].SubDockWnd));
        ReleaseAt({title.x + c.dx, title.y + c.dy});
        RECT r = WindowRect(root);
        EXPECT_TRUE(EqualRect(&c.window, &r));
        EXPECT_EQ(Fixture(c.global, c.window.left, c.window.top).Bytes(), Bytes());
    }
}

TEST_F(DragTest, RightClicksAreRefusedWhileADragOrMoveIsUnderWay)
{
    Start();
    Click(rootDock, 8);
    HWND five = rootDock->Slots[8].SubDockWnd;
    Press(rootDock, 4);
    MoveTo(Centre(rootDock, 6));
    RightClick(rootDock, 8);
    EXPECT_TRUE(IsWindowVisible(five));
    ReleaseAt(Centre(rootDock, 4));
    Press(rootDock, 0);
    MoveTo({300, 300});
    PopOutDock(FindDock(five), 1);
    RightClick(rootDock, 8);
    EXPECT_TRUE(IsWindowVisible(five));
    ReleaseAt({300, 300});
}

TEST_F(DragTest, MovesAfterTheSecondPressOfADoubleClickDoNotDrag)
{
    Start();
    Press(rootDock, 7);
    ReleaseAt(Centre(rootDock, 7));
    EXPECT_TRUE(IsWindowVisible(rootDock->Slots[7].SubDockWnd));
    // The second press comes as a double click and takes no capture; the
    // moves that follow reach the dock only while over it.
    SendMessageW(root, WM_LBUTTONDBLCLK, MK_LBUTTON, ClientAt(root, Centre(rootDock, 7)));
    EXPECT_EQ((HWND)0, GetCapture());
    MoveTo(Centre(rootDock, 8));
    MoveTo(Centre(rootDock, 6));
    EXPECT_EQ(0, Gesture()->Started);
    EXPECT_EQ(0, Gesture()->SlotDragging);
    EXPECT_EQ(SLOT_SUBDOCK, rootDock->Slots[7].SlotType);
    // Its release is a click on the first press's slot: the sub-dock closes.
    SendMessageW(root, WM_LBUTTONUP, 0, ClientAt(root, Centre(rootDock, 7)));
    ExpectIdle();
    EXPECT_EQ(SLOT_SUBDOCK, rootDock->Slots[7].SlotType);
    EXPECT_FALSE(IsWindowVisible(rootDock->Slots[7].SubDockWnd));
    EXPECT_EQ(ini.Bytes(), Bytes());
}

// Ways a gesture loses its capture, or a modal dialog comes, while it runs.
static HWND OtherWindow;
static void LoseByReleasingTheCapture(HWND) { ReleaseCapture(); }
static void LoseToAnotherWindow(HWND) { SetCapture(OtherWindow); }
static void LoseByCancelModeToTheRoot(HWND) { SendMessageW(DockRegistry[0].DockWnd, WM_CANCELMODE, 0, 0); }
// As a modal dialog owned by the root dock does while it runs.
static void LoseByDisablingTheRoot(HWND) { EnableWindow(DockRegistry[0].DockWnd, FALSE); }
// Esc as real keyboard input, which the focused window (the other one) would get.
static void LoseByEscapeElsewhere(HWND)
{
    SetForegroundWindow(OtherWindow);
    SetFocus(OtherWindow);
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof keys[0]);
    PumpMessages();
}
// Esc as the docks get it while they have the keyboard: one of their hot keys
// (no dock is ever active to get it as a key message).
static void LoseByEscapeToTheDock(HWND)
{
    HWND root = FindRootDockWnd();
    SendMessageW(root, WM_HOTKEY, DOCK_HOTKEY_ID, 0);
    SendMessageW(root, WM_HOTKEY, DockKeyHotKeyId(0, VK_ESCAPE), MAKELPARAM(0, VK_ESCAPE));
    EndKeyboardFocus();
}

TEST_F(DragTest, ALostCaptureOrADialogEndsTheGestureCleanly)
{
    OtherWindow = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 700, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ShowWindow(OtherWindow, SW_SHOWNOACTIVATE);
    struct Way {
        const char* what;
        void (*lose)(HWND);
    };
    const Way ways[] = {
        {"the capture released", LoseByReleasingTheCapture},
        {"the capture taken by another window", LoseToAnotherWindow},
        {"modes cancelled at the root dock", LoseByCancelModeToTheRoot},
        {"the root dock disabled", LoseByDisablingTheRoot},
        {"Esc while another window has the keyboard", LoseByEscapeElsewhere},
        {"Esc to the pressed dock", LoseByEscapeToTheDock},
    };
    // Esc before any move leaves the press a click.
    const size_t waysBeforeAnyMove = 4;
    struct Kind {
        const char* what;
        int level;  // 0: press on the root dock, 1: on sub-dock 1.4
        int index;
        short type;
    };
    const Kind gestures[] = {
        {"a slot drag on the root dock", 0, 4, SLOT_APP},
        {"a slot drag on a sub-dock", 1, 0, SLOT_APP},
        {"a sub-dock slot drag", 0, 8, SLOT_SUBDOCK},
        {"a dock move", 0, 0, SLOT_TITLE},
    };
    for (const Way& way : ways)
        for (const Kind& g : gestures) {
            SCOPED_TRACE(testing::Message() << g.what << ", " << way.what);
            Start();
            DockRecord* dock = rootDock;
            if (g.level) {
                Click(rootDock, 7);
                dock = SubOf(rootDock, 7);
            }
            Settle();
            RECT area = {0, 0, 1024, 768};
            Shot before = Snapshot(area);
            unsigned long saves = ProfileSaveCount;
            HCURSOR cursor = GetCursor();
            Press(dock, g.index);
            MoveTo({600, 600});
            MoveTo({620, 580});
            EXPECT_EQ(1, Gesture()->Started);
            way.lose(dock->DockWnd);
            EXPECT_EQ(0, Gesture()->SlotDragging);
            EXPECT_EQ(0, Gesture()->DockMoving);
            EXPECT_EQ((HWND)0, Gesture()->Wnd);
            EXPECT_EQ(g.type, dock->Slots[g.index].SlotType);
            EnableWindow(root, TRUE);
            // What the user does next changes nothing: no drag, no drop, no click.
            MoveTo({640, 560});
            ReleaseAt(Centre(rootDock, 6));
            if (GetCapture() == OtherWindow) ReleaseCapture();
            EXPECT_EQ(g.type, dock->Slots[g.index].SlotType);
            EXPECT_EQ(ini.Bytes(), Bytes());
            EXPECT_EQ(saves, ProfileSaveCount);
            EXPECT_EQ(100, WindowRect(root).left);
            if (g.type != SLOT_TITLE) {
                EXPECT_EQ(cursor, GetCursor());
            }
            // The outline and the image are off the screen, the slot painted again.
            Settle();
            Shot after = Snapshot(area);
            int wrong = 0;
            for (size_t i = 0; i < after.px.size(); ++i) wrong += after.px[i] != before.px[i];
            EXPECT_EQ(0, wrong);
            EXPECT_TRUE(AskedBoxes.empty());
        }
    // Lost before any move: the release is no click either.
    for (size_t w = 0; w < waysBeforeAnyMove; ++w) {
        const Way& way = ways[w];
        SCOPED_TRACE(way.what);
        Start();
        Press(rootDock, 7);
        way.lose(root);
        EnableWindow(root, TRUE);
        ReleaseAt(Centre(rootDock, 7));
        if (GetCapture() == OtherWindow) ReleaseCapture();
        EXPECT_FALSE(IsWindowVisible(rootDock->Slots[7].SubDockWnd));
        ExpectIdle();
        // The next press starts afresh.
        Click(rootDock, 7);
        EXPECT_TRUE(IsWindowVisible(rootDock->Slots[7].SubDockWnd));
    }
    DestroyWindow(OtherWindow);
}

// The test's part while a real modal dialog runs: the user goes on dragging
// and lets go, then the dialog is closed.
static std::function<void()> WhileDialogRuns;
static void CALLBACK DialogTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    HWND dialog = FindWindowW(L"#32770", L"Clock Options");
    if (WhileDialogRuns) WhileDialogRuns();
    if (dialog) PostMessageW(dialog, WM_COMMAND, 11, 0);
}

TEST_F(DragTest, AModalDialogOpeningDuringADragEndsIt)
{
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        Start();
        DockRecord* dock = rootDock;
        if (level) {
            Click(rootDock, 7);
            dock = SubOf(rootDock, 7);
        }
        unsigned long saves = ProfileSaveCount;
        int index = level ? 0 : 4;
        Press(dock, index);
        MoveTo({600, 600});
        bool draggedDuring = true, laterDragged = true;
        WhileDialogRuns = [&]() {
            MoveTo({300, 400});
            draggedDuring = Gesture()->SlotDragging != 0;
            ReleaseAt(Centre(rootDock, 5));
            // Nor does a new drag start while the dialog is open, from a dock
            // it does not own either.
            DockRecord* four = SubOf(rootDock, 7);
            if (IsWindowVisible(four->DockWnd)) {
                Press(four, 0);
                MoveTo({300, 450});
                MoveTo({320, 450});
                laterDragged = Gesture()->SlotDragging != 0 || Gesture()->Started != 0;
                ReleaseAt({320, 450});
            } else {
                laterDragged = false;
            }
        };
        SetTimer(nullptr, 0, 50, DialogTimer);
        OpenClockOptionsDialog(root);
        WhileDialogRuns = nullptr;
        EXPECT_FALSE(draggedDuring);
        EXPECT_FALSE(laterDragged);
        ExpectIdle();
        EXPECT_EQ(SLOT_APP, SubOf(rootDock, 7)->Slots[0].SlotType);
        EXPECT_EQ(SLOT_APP, dock->Slots[index].SlotType);
        EXPECT_EQ(ini.Bytes(), Bytes());
        EXPECT_EQ(saves, ProfileSaveCount);
    }
}

TEST_F(DragTest, ADockRemovedDuringADragTakesTheGestureWithIt)
{
    // A sub-dock removed (as the Sub-Dock Options dialog does) while one of its
    // slots is dragged: its sections all go, the dragged slot's too.
    Start();
    Click(rootDock, 7);
    DockRecord* four = SubOf(rootDock, 7);
    HWND fourWnd = four->DockWnd;
    Press(four, 0);
    MoveTo({600, 600});
    ASSERT_EQ(1, Gesture()->SlotDragging);
    DestroyDock(fourWnd);
    ExpectIdle();
    EXPECT_EQ(nullptr, Gesture()->PressedSlot);
    pressedWnd = root;
    MoveTo({620, 600});
    ReleaseAt(Centre(rootDock, 7));
    for (const char* name :
         {"Slot 1.4", "Dock Options 1.4", "Slot 1.4.1", "Slot 1.4.2", "Dock Options 1.4.2", "Slot 1.4.2.1"})
        ini.Remove(name);
    EXPECT_EQ(ini.Bytes(), Bytes());
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[7].SlotType);
    // A drop onto a dock that has just gone finds nothing there.
    Press(rootDock, 5);
    MoveTo({300, 300});
    POINT gone = {WindowRect(root).left + 7 * 38 + 20, 160};
    MoveTo(gone);
    EXPECT_EQ(1, Gesture()->OffDocks);
    ReleaseAt(gone);
    ini.Remove("Slot 1.2");
    EXPECT_EQ(ini.Bytes(), Bytes());
    // The root dock's window going in the middle of a drag ends it too, and
    // its gesture record goes with it.
    Press(rootDock, 4);
    MoveTo({600, 600});
    EndDocks();
    root = 0;
    EXPECT_EQ(nullptr, GestureOf(0));
    EXPECT_EQ((HWND)0, GetCapture());
    EXPECT_EQ(ini.Bytes(), Bytes());
}

TEST_F(DragTest, SwapSlotsKeepsThePlacesAndMovesEverythingElse)
{
    Start();
    DockRecord* five = SubOf(rootDock, 8);
    SlotRecord* a = &rootDock->Slots[8];
    SlotRecord* b = SlotAt(SubOf(rootDock, 7), 2);
    SwapSlots(a, b);
    EXPECT_EQ(SLOT_EMPTY, a->SlotType);
    EXPECT_EQ((HWND)0, a->SubDockWnd);
    EXPECT_EQ(5, a->SlotNumber);
    EXPECT_EQ(8, a->SlotIndex);
    EXPECT_EQ(SlotCellX(8), a->CacheX);
    EXPECT_EQ(rootDock, a->OwnerDock);
    EXPECT_EQ(SLOT_SUBDOCK, b->SlotType);
    EXPECT_STREQ(L"Five", b->Title);
    EXPECT_EQ(five->DockWnd, b->SubDockWnd);
    EXPECT_EQ(3, b->SlotNumber);
    EXPECT_EQ(2, b->SlotIndex);
    EXPECT_EQ(SlotCellX(2), b->CacheX);
    EXPECT_EQ(b, five->ParentSlot);
    EXPECT_EQ(b->OwnerDock->DockWnd, FindParentWnd(five->DockWnd));
    // Its identifier follows at the next write or pop-out; the file is untouched.
    EXPECT_STREQ(L"1.5", five->DockID);
    EXPECT_EQ(ini.Bytes(), Bytes());
    // The sub-dock background is drawn in its new cell, and the old cell shows no icon.
    EXPECT_EQ(IconColour(1), GetPixel(b->OwnerDock->CacheDC, b->CacheX + 19, 19));
    EXPECT_NE(IconColour(1), GetPixel(rootDock->CacheDC, a->CacheX + 19, 19));
}

TEST_F(DragTest, ASubDockOpensOnlyFromAShownDockAndItsDragClosesItsWholeBranch)
{
    Start();
    DockRecord* four = SubOf(rootDock, 7);
    DockRecord* fourTwo = SubOf(four, 1);
    // 1.4 is hidden: its sub-dock slot opens nothing.
    ToggleSubDock(&four->Slots[1]);
    EXPECT_FALSE(IsWindowVisible(fourTwo->DockWnd));
    EXPECT_EQ(0, IsDockPoppedOut(fourTwo->DockWnd));
    ToggleSubDock(&rootDock->Slots[7]);
    ToggleSubDock(&four->Slots[1]);
    EXPECT_TRUE(IsWindowVisible(fourTwo->DockWnd));
    ToggleSubDock(&rootDock->Slots[7]);
    EXPECT_FALSE(IsWindowVisible(fourTwo->DockWnd));
    // Should a dock below a hidden sub-dock be shown, dragging the sub-dock's
    // slot still closes it.
    PopOutDock(fourTwo, 1);
    ASSERT_TRUE(IsWindowVisible(fourTwo->DockWnd));
    Press(rootDock, 7);
    MoveTo({600, 600});
    EXPECT_FALSE(IsWindowVisible(fourTwo->DockWnd));
    EXPECT_EQ(0, IsDockPoppedOut(fourTwo->DockWnd));
    POINT back = {Centre(rootDock, 7).x + 3, Centre(rootDock, 7).y};
    MoveTo(back);
    ReleaseAt(back);
    EXPECT_EQ(SLOT_SUBDOCK, rootDock->Slots[7].SlotType);
    EXPECT_EQ(ini.Bytes(), Bytes());
}
