// Uses the test display, one test program at a time.
// The slot title pop-up on the test display (1024 x 768): the real cursor is
// moved with SetCursorPos and the poll run by hand, or by its own timer.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/dialog_driver.h"
#include "builtin/titles.h"
#include "config/global_settings.h"
#include "dock/slot_records.h"
#include "dock/geometry.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <gtest/gtest.h>
#include <string>

static const COLORREF LIGHT_GREY = RGB(192, 192, 192);

// A root dock of 5 slots: the title slot, Notepad, Calculator, a sub-dock
// "Tools" (Write and an empty slot) and an empty slot. The long period keeps
// the timer out of the tests that poll by hand.
static const char DOCKS[] =
    "[Global 1]\r\nMaxDockSize=5\r\nTitlesActive=Yes\r\nTitleTImer=30000\r\n"
    "[Slot 1.1]\r\nAppName=notepad.exe\r\nTitle=Notepad\r\n"
    "[Slot 1.2]\r\nAppName=calc.exe\r\nTitle=Calculator\r\n"
    "[Slot 1.3]\r\nSlotType=SubDock\r\nTitle=Tools\r\n[Dock Options 1.3]\r\nSlotCount=2\r\n"
    "[Slot 1.3.1]\r\nAppName=write.exe\r\nTitle=Write\r\n";

// A point of empty screen, away from every dock.
static const POINT OFF_DOCKS = {600, 500};

struct TitlesTest : DockFixture {
    DockRecord *dock = nullptr, *sub = nullptr;
    void SetUp() override
    {
        DockFixture::SetUp();
        StartFrom(DOCKS);
        ASSERT_TRUE(root);
        dock = FindDock(root);
        sub = FindDock(dock->Slots[3].SubDockWnd);
        ASSERT_TRUE(sub);
        Place(100, 100, ORIENT_HORIZONTAL);
        CreateTitleWindow(root);
        ASSERT_EQ(1, TitleWindowExists);
        PumpMessages();
    }
    void TearDown() override
    {
        EndDocks();
        SetCursorPos(OFF_DOCKS.x, OFF_DOCKS.y);
        DockFixture::TearDown();
    }
    void Place(long left, long top, short orientation)
    {
        RootDockLeft = left;
        RootDockTop = top;
        PlaceRootDock(dock, orientation);
        PumpMessages();
    }
    // The screen point of a slot's centre, plus an offset.
    static POINT SlotPoint(DockRecord* d, int index, int dx = 0, int dy = 0)
    {
        RECT wr, cr;
        GetWindowRect(d->DockWnd, &wr);
        SlotClientRect(d, SlotAt(d, index), &cr);
        POINT pt = {wr.left + BorderX + (cr.left + cr.right) / 2 + dx,
                    wr.top + BorderY + (cr.top + cr.bottom) / 2 + dy};
        return pt;
    }
    // Moves the real cursor and polls once.
    static short HoverAt(POINT pt)
    {
        SetCursorPos(pt.x, pt.y);
        return PollSlotUnderCursor();
    }
    static RECT TitleRect()
    {
        RECT r;
        GetWindowRect(TitleWnd, &r);
        return r;
    }
    // The size of a text in the pop-up's own device context.
    static SIZE Extent(const std::wstring& text)
    {
        SIZE size = {0, 0};
        HDC dc = GetDC(TitleWnd);
        GetTextExtentPoint32W(dc, text.c_str(), (int)text.size(), &size);
        ReleaseDC(TitleWnd, dc);
        return size;
    }
    // The pop-up shows the text with its corner 10 pixels right of and below
    // the point, sized to the text.
    static void ExpectShownBeside(POINT pt, const std::wstring& text)
    {
        EXPECT_EQ(1, TitleShown);
        EXPECT_TRUE(IsWindowVisible(TitleWnd));
        EXPECT_EQ(text, std::wstring(TitleText));
        SIZE size = Extent(text);
        RECT r = TitleRect();
        EXPECT_EQ(pt.x + 10, r.left);
        EXPECT_EQ(pt.y + 10, r.top);
        EXPECT_EQ(size.cx + 4, r.right - r.left);
        EXPECT_EQ(size.cy + 2, r.bottom - r.top);
    }
    static void ExpectHidden()
    {
        EXPECT_EQ(0, TitleShown);
        EXPECT_FALSE(IsWindowVisible(TitleWnd));
    }
};

// Runs the message loop until the thread timer `until` ticks (ten seconds at
// most) and returns, in order, the ticks seen: 'T' for the title timer and the
// letter of each thread timer given. Timers that expire together arrive in the
// order they expired, so the order tells the periods apart without timing.
struct RefTimer {
    char name;
    UINT period;
    UINT_PTR id;
};
static std::string RunUntil(std::vector<RefTimer*> timers, char until)
{
    std::string order;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000) {
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) continue;
        bool stop = false;
        if (msg.message == WM_TIMER) {
            if (msg.hwnd && msg.hwnd == TitleWnd && msg.wParam == TITLE_TIMER_ID) order += 'T';
            if (!msg.hwnd)
                for (RefTimer* t : timers)
                    if (t->id && msg.wParam == t->id) {
                        order += t->name;
                        stop = t->name == until;
                    }
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (stop) break;
    }
    return order;
}
static void SetRef(RefTimer& t)
{
    t.id = SetTimer(nullptr, 0, t.period, nullptr);
}
static void KillRefs(std::vector<RefTimer*> timers)
{
    for (RefTimer* t : timers)
        if (t->id) KillTimer(nullptr, t->id);
}
static size_t FirstOf(const std::string& order, char c)
{
    size_t i = order.find(c);
    return i == std::string::npos ? order.size() : i;
}

// Runs the message loop until the condition holds (ten seconds at most).
template <typename Condition> static bool WaitFor(Condition condition)
{
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > 10000) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

TEST_F(TitlesTest, WindowAndClassAsMade)
{
    WNDCLASSW wc;
    ASSERT_TRUE(GetClassInfoW(AppInstance, L"TarnwickTitleClass", &wc));
    EXPECT_EQ(0u, wc.style);
    EXPECT_EQ((WNDPROC)TITLEWNDPROC, wc.lpfnWndProc);
    EXPECT_EQ(0, wc.cbClsExtra);
    EXPECT_EQ(0, wc.cbWndExtra);
    EXPECT_EQ(nullptr, wc.hIcon);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), wc.hCursor);
    EXPECT_EQ((HBRUSH)GetStockObject(LTGRAY_BRUSH), wc.hbrBackground);
    EXPECT_EQ(nullptr, wc.lpszMenuName);

    wchar_t className[64];
    GetClassNameW(TitleWnd, className, 64);
    EXPECT_STREQ(L"TarnwickTitleClass", className);
    LONG style = GetWindowLongW(TitleWnd, GWL_STYLE);
    const LONG kinds = WS_POPUP | WS_VISIBLE | WS_BORDER | WS_CAPTION | WS_CHILD;
    EXPECT_EQ((LONG)(WS_POPUP | WS_VISIBLE | WS_BORDER), style & kinds);
    // A tool window, as the docks are.
    EXPECT_TRUE(GetWindowLongW(TitleWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(root, GetWindow(TitleWnd, GW_OWNER));
    EXPECT_EQ(L"", WindowText(TitleWnd));
    // Visible at 1 x 1 in the corner until the first title; hiding does
    // nothing before then.
    RECT r = TitleRect();
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(1, r.right);
    EXPECT_EQ(1, r.bottom);
    EXPECT_EQ(0, TitleShown);
    HideSlotTitle();
    EXPECT_TRUE(IsWindowVisible(TitleWnd));

    // The timer waits for the first ResumeTitles after the window exists.
    EXPECT_EQ(0, TitleTimerRunning);
    EXPECT_EQ(0, TitlesSuspended);
    ResumeTitles();
    EXPECT_EQ(1, TitleTimerRunning);
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(TitlesTest, ShowsTheTitleOfTheSlotUnderTheCursor)
{
    PopOutDock(sub, 1);
    PumpMessages();
    struct Case {
        bool inSub;
        int index;
        const wchar_t* text;
    };
    const Case cases[] = {
        {false, 1, L"Notepad"},
        {false, 2, L"Calculator"},
        {false, 0, L"Tarnwick Title Slot"},
        {false, 3, L"Tools"},
        {false, 4, L"Empty Slot"},
        {true, 0, L"Write"},
        {true, 1, L"Empty Slot"},
        {false, 1, L"Notepad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.inSub ? "sub " : "root ") << c.index);
        DockRecord* d = c.inSub ? sub : dock;
        POINT pt = SlotPoint(d, c.index, -7, 5);
        EXPECT_EQ(1, HoverAt(pt));
        EXPECT_EQ(&d->Slots[c.index], LastTitleSlot);
        ExpectShownBeside(pt, c.text);
    }
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(TitlesTest, ChangesOnlyWhenTheSlotChanges)
{
    POINT first = SlotPoint(dock, 1, -10, -10);
    HoverAt(first);
    ExpectShownBeside(first, L"Notepad");
    // Within the same slot the pop-up stays where it was.
    EXPECT_EQ(1, HoverAt(SlotPoint(dock, 1, 12, 12)));
    ExpectShownBeside(first, L"Notepad");
    // The next slot moves it and changes the text.
    POINT next = SlotPoint(dock, 2);
    HoverAt(next);
    ExpectShownBeside(next, L"Calculator");
    // A title changed under the resting cursor shows once the slot is looked at afresh.
    TextCopy(dock->Slots[2].Title, L"Sums");
    EXPECT_EQ(1, HoverAt(SlotPoint(dock, 2, 3, 3)));
    ExpectShownBeside(next, L"Calculator");
    RefreshSlotTitle();
    POINT rest = SlotPoint(dock, 2, 3, 3);
    HoverAt(rest);
    ExpectShownBeside(rest, L"Sums");
}

TEST_F(TitlesTest, HidesWhenTheCursorLeavesEveryDock)
{
    POINT pt = SlotPoint(dock, 1);
    HoverAt(pt);
    ASSERT_EQ(1, TitleShown);
    EXPECT_EQ(0, HoverAt(OFF_DOCKS));
    ExpectHidden();
    EXPECT_EQ(nullptr, LastTitleSlot);
    // Back on the same slot: shown again.
    HoverAt(pt);
    ExpectShownBeside(pt, L"Notepad");

    // A part of the dock with no slot (its right border) hides it too.
    RECT wr;
    GetWindowRect(root, &wr);
    EXPECT_EQ(0, HoverAt({wr.right - 1, pt.y}));
    ExpectHidden();
    EXPECT_EQ(nullptr, LastTitleSlot);

    // A sub-dock that is not popped out is not there to rest on.
    HoverAt(pt);
    POINT below = SlotPoint(dock, 3, 0, 38 + 5);
    PopOutDock(sub, 0);
    PumpMessages();
    EXPECT_EQ(0, HoverAt(below));
    ExpectHidden();
}

TEST_F(TitlesTest, ALastSlotHiddenByOtherMeansStaysTheLastSlot)
{
    POINT pt = SlotPoint(dock, 1);
    HoverAt(pt);
    SuspendTitles();
    ResumeTitles();
    ExpectHidden();
    // Still the slot last found: nothing new to show.
    EXPECT_EQ(0, HoverAt(pt));
    // Off every dock with nothing shown: the last slot is kept.
    EXPECT_EQ(0, HoverAt(OFF_DOCKS));
    EXPECT_EQ(&dock->Slots[1], LastTitleSlot);
    EXPECT_EQ(0, HoverAt(pt));
    ExpectHidden();
    // Another slot, then back.
    HoverAt(SlotPoint(dock, 2));
    ExpectShownBeside(SlotPoint(dock, 2), L"Calculator");
    HoverAt(pt);
    ExpectShownBeside(pt, L"Notepad");
}

TEST_F(TitlesTest, EmptyTitlesShowNothingAndUnknownTypesAreNamed)
{
    POINT notepad = SlotPoint(dock, 1), calc = SlotPoint(dock, 2);
    HoverAt(notepad);
    ASSERT_EQ(1, TitleShown);
    // A slot with an empty title hides the shown pop-up.
    dock->Slots[2].Title[0] = 0;
    EXPECT_EQ(0, HoverAt(calc));
    ExpectHidden();
    EXPECT_EQ(&dock->Slots[2], LastTitleSlot);

    // Types outside 0 to 6.
    for (short type : {7, -1, 300}) {
        SCOPED_TRACE(type);
        dock->Slots[2].SlotType = type;
        HoverAt(notepad);
        HoverAt(calc);
        ExpectShownBeside(calc, L"Unknown Slot Type");
    }

    // An empty text hides a shown pop-up.
    ShowSlotTitle(200, 200, L"");
    ExpectHidden();
}

TEST_F(TitlesTest, SizedToItsTextInAnyScript)
{
    std::wstring longTitle(TITLE_SIZE - 1, L'x');
    longTitle[0] = L'A';
    longTitle[TITLE_SIZE - 2] = L'Z';
    std::wstring w300(300, L'W');
    std::wstring cutEmoji = std::wstring(254, L'a') + Wide("\xF0\x9F\x93\x9D");  // 256 units, the last a pair
    struct Case {
        std::wstring text, shown;
    };
    const Case cases[] = {
        {L"Notepad", L"Notepad"},
        {L"W", L"W"},
        {L"Notepad and more Notepad", L"Notepad and more Notepad"},
        {Wide("Σημειωματάριο"), Wide("Σημειωματάριο")},
        {Wide("记事本 メモ帳"), Wide("记事本 メモ帳")},
        {Wide("المفكرة"), Wide("المفكرة")},
        {Wide("\xF0\x9F\x93\x9D Notes"), Wide("\xF0\x9F\x93\x9D Notes")},
        // At most 255 characters, never half of a pair.
        {w300, w300.substr(0, 255)},
        {cutEmoji, std::wstring(254, L'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.size() << " characters");
        ShowSlotTitle(100, 200, c.text.c_str());
        EXPECT_EQ(1, TitleShown);
        EXPECT_EQ(c.shown, std::wstring(TitleText));
        SIZE size = Extent(c.shown);
        EXPECT_GT(size.cx, 0);
        RECT r = TitleRect();
        EXPECT_EQ(size.cx + 4, r.right - r.left);
        EXPECT_EQ(size.cy + 2, r.bottom - r.top);
        // Inside the one-pixel border: the text and two pixels to spare.
        RECT client;
        GetClientRect(TitleWnd, &client);
        EXPECT_EQ(size.cx + 2, client.right);
        EXPECT_EQ(size.cy, client.bottom);
    }
    EXPECT_GT(Extent(L"Notepad and more Notepad").cx, Extent(L"Notepad").cx);

    // The longest slot title shows whole, beside the cursor.
    TextCopy(dock->Slots[1].Title, longTitle.c_str());
    POINT pt = SlotPoint(dock, 1);
    HoverAt(pt);
    EXPECT_EQ(longTitle, std::wstring(TitleText));
    RECT r = TitleRect();
    EXPECT_EQ(Extent(longTitle).cx + 4, r.right - r.left);
}

TEST_F(TitlesTest, PushedBackFromTheScreenEdges)
{
    const std::wstring text = L"Calculator";
    SIZE size = Extent(text);
    const int w = size.cx + 4, h = size.cy + 2;
    struct Case {
        short x, y;
        int left, top;
    };
    const Case cases[] = {
        {0, 0, 10, 10},
        {300, 200, 310, 210},
        // Far edge one short of the screen's edge: left alone.
        {(short)(1024 - 10 - w - 1), 200, 1024 - w - 1, 210},
        // On it or past it: pushed back onto it.
        {(short)(1024 - 10 - w), 200, 1024 - w, 210},
        {1020, 200, 1024 - w, 210},
        {300, (short)(768 - 10 - h - 1), 310, 768 - h - 1},
        {300, 765, 310, 768 - h},
        {1023, 767, 1024 - w, 768 - h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ShowSlotTitle(c.x, c.y, text.c_str());
        RECT r = TitleRect();
        EXPECT_EQ(c.left, r.left);
        EXPECT_EQ(c.top, r.top);
        EXPECT_EQ(w, r.right - r.left);
        EXPECT_EQ(h, r.bottom - r.top);
    }
    // Wider than the screen: its far edge still lies on the screen's edge.
    std::wstring wide(255, L'W');
    ShowSlotTitle(100, 100, wide.c_str());
    RECT r = TitleRect();
    ASSERT_GT(r.right - r.left, 1024);
    EXPECT_EQ(1024, r.right);
}

TEST_F(TitlesTest, APopupPushedUnderTheCursorLeavesTheDockUnderIt)
{
    // A vertical dock in the bottom-right corner: the pop-up of its last slot
    // is pushed back under the cursor.
    Place(1024 - 40, 768 - 5 * 38 - 2, ORIENT_VERTICAL);
    POINT pt = SlotPoint(dock, 4, 10, 15);
    ASSERT_EQ(1, HoverAt(pt));
    RECT r = TitleRect();
    ASSERT_TRUE(PtInRect(&r, pt));
    EXPECT_EQ(root, WindowFromPoint(pt));
    // The next polls still find the slot: the pop-up stays.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(1, PollSlotUnderCursor());
    EXPECT_TRUE(IsWindowVisible(TitleWnd));
    EXPECT_STREQ(L"Empty Slot", TitleText);
}

TEST_F(TitlesTest, BlackTextOnWhiteOverTheGreyBackground)
{
    const std::wstring text = L"Notepad";
    ShowSlotTitle(200, 300, text.c_str());
    UpdateWindow(TitleWnd);
    SIZE size = Extent(text);
    HDC dc = GetDC(TitleWnd);
    // Black, white and the greys of smoothed edges between them; no other colour.
    int black = 0, white = 0, other = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            if (c == RGB(0, 0, 0))
                ++black;
            else if (c == RGB(255, 255, 255))
                ++white;
            else if (GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c))
                ++other;
        }
    // The two spare columns keep the class's light grey.
    int grey = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = size.cx; x < size.cx + 2; ++x) grey += GetPixel(dc, x, y) == LIGHT_GREY;
    ReleaseDC(TitleWnd, dc);
    EXPECT_GT(black, 20);
    EXPECT_GT(white, black);
    EXPECT_EQ(0, other);
    EXPECT_EQ(2 * size.cy, grey);
}

TEST_F(TitlesTest, SuspendedShowsNothingUntilResumed)
{
    ResumeTitles();
    ASSERT_EQ(1, TitleTimerRunning);
    POINT notepad = SlotPoint(dock, 1), calc = SlotPoint(dock, 2);
    HoverAt(notepad);
    ASSERT_EQ(1, TitleShown);

    SuspendTitles();
    ExpectHidden();
    EXPECT_EQ(1, TitlesSuspended);
    EXPECT_EQ(0, TitleTimerRunning);
    // Neither the poll nor a direct request shows anything, nor does a restart start the timer.
    EXPECT_EQ(0, HoverAt(calc));
    EXPECT_EQ(&dock->Slots[1], LastTitleSlot);
    ShowSlotTitle(300, 300, L"Calculator");
    RestartTitleTimer();
    StartTitleTimer();
    ExpectHidden();
    EXPECT_EQ(0, TitleTimerRunning);
    // Suspending again changes nothing; one resume ends it.
    SuspendTitles();
    SuspendTitles();
    ResumeTitles();
    EXPECT_EQ(0, TitlesSuspended);
    EXPECT_EQ(1, TitleTimerRunning);
    EXPECT_EQ(1, HoverAt(calc));
    ExpectShownBeside(calc, L"Calculator");
}

TEST_F(TitlesTest, SuspendStopsTheRealTimer)
{
    TitleTImer = 100;
    ResumeTitles();
    SuspendTitles();
    RefTimer after = {'A', 400, 0};
    SetRef(after);
    std::string order = RunUntil({&after}, 'A');
    KillRefs({&after});
    EXPECT_EQ("A", order);
}

TEST_F(TitlesTest, SuspendAndResumeInAnyOrder)
{
    // Every sequence of four calls, with titles on and off.
    const char calls[] = {'S', 'R', 'T'};
    for (short active : {0, 1}) {
        for (int code = 0; code < 81; ++code) {
            DestroyTitleWindow();
            CreateTitleWindow(root);
            TitlesActive = active;
            ShowSlotTitle(300, 300, L"Notepad");
            std::string sequence;
            for (int i = 0, c = code; i < 4; ++i, c /= 3) sequence += calls[c % 3];
            SCOPED_TRACE(testing::Message() << "active " << active << " " << sequence);
            short wasRunning = 0;
            for (char call : sequence) {
                wasRunning = TitleTimerRunning;
                short wasSuspended = TitlesSuspended;
                if (call == 'S') {
                    SuspendTitles();
                    ExpectHidden();
                    EXPECT_EQ(1, TitlesSuspended);
                    EXPECT_EQ(0, TitleTimerRunning);
                } else if (call == 'R') {
                    ResumeTitles();
                    EXPECT_EQ(0, TitlesSuspended);
                    EXPECT_EQ(active, TitleTimerRunning);
                } else {
                    RestartTitleTimer();
                    EXPECT_EQ(wasRunning, TitleTimerRunning);
                    EXPECT_EQ(wasSuspended, TitlesSuspended);
                }
                // The invariants.
                EXPECT_FALSE(TitlesSuspended && TitleTimerRunning);
                EXPECT_FALSE(TitleTimerRunning && !TitleWindowExists);
            }
        }
    }
    // Switching titles off does not by itself stop a running timer; a
    // suspension does, and the resume then leaves it stopped.
    TitlesActive = 1;
    ResumeTitles();
    TitlesActive = 0;
    ResumeTitles();
    EXPECT_EQ(1, TitleTimerRunning);
    SuspendTitles();
    ResumeTitles();
    EXPECT_EQ(0, TitleTimerRunning);
    EXPECT_EQ(0, TitlesSuspended);
}

TEST_F(TitlesTest, TheTimerPollsAndHidesOnLeaving)
{
    TitleTImer = 100;
    ResumeTitles();
    POINT pt = SlotPoint(dock, 2);
    SetCursorPos(pt.x, pt.y);
    ASSERT_TRUE(WaitFor([] { return TitleShown == 1; }));
    ExpectShownBeside(pt, L"Calculator");
    SetCursorPos(OFF_DOCKS.x, OFF_DOCKS.y);
    ASSERT_TRUE(WaitFor([] { return TitleShown == 0; }));
    ExpectHidden();
    EXPECT_EQ(1, TitleTimerRunning);
}

TEST_F(TitlesTest, TheTimerSleepsWhileThePointerIsAwayFromEveryDock)
{
    TitleTImer = 100;
    MouseTo(OFF_DOCKS.x, OFF_DOCKS.y);
    PumpMessages();
    ResumeTitles();
    // One poll finds no dock under the pointer; no other comes.
    RefTimer after = {'A', 800, 0};
    SetRef(after);
    std::string order = RunUntil({&after}, 'A');
    KillRefs({&after});
    EXPECT_EQ("TA", order);
    EXPECT_EQ(1, TitleTimerRunning);
    EXPECT_TRUE(IsTitleTimerAsleep());

    // A move over a dock wakes it: the title of the slot the pointer rests on shows.
    POINT pt = SlotPoint(dock, 2);
    MouseTo(pt.x, pt.y);
    ASSERT_TRUE(WaitFor([] { return TitleShown == 1; }));
    ExpectShownBeside(pt, L"Calculator");
    EXPECT_FALSE(IsTitleTimerAsleep());
    // Onto the sub-dock's slot and off again: the title follows, then goes,
    // and the timer sleeps again.
    PopOutDock(sub, 1);
    PumpMessages();
    POINT write = SlotPoint(sub, 0);
    MouseTo(write.x, write.y);
    ASSERT_TRUE(WaitFor([] { return wcscmp(TitleText, L"Write") == 0; }));
    MouseTo(OFF_DOCKS.x, OFF_DOCKS.y);
    ASSERT_TRUE(WaitFor([] { return TitleShown == 0 && IsTitleTimerAsleep(); }));
    ExpectHidden();
    RefTimer quiet = {'Q', 500, 0};
    SetRef(quiet);
    order = RunUntil({&quiet}, 'Q');
    KillRefs({&quiet});
    EXPECT_EQ("Q", order);
    // A suspension and a resume while asleep: one poll, then asleep again.
    SuspendTitles();
    EXPECT_FALSE(IsTitleTimerAsleep());
    ResumeTitles();
    EXPECT_FALSE(IsTitleTimerAsleep());
    ASSERT_TRUE(WaitFor([] { return IsTitleTimerAsleep(); }));
}

TEST_F(TitlesTest, ThePeriodIsTitleTImer)
{
    SetCursorPos(OFF_DOCKS.x, OFF_DOCKS.y);
    for (short period : {200, 600}) {
        SCOPED_TRACE(period);
        SuspendTitles();
        TitleTImer = period;
        // Half a period before and two after the start: the first poll comes between.
        RefTimer half = {'H', (UINT)period / 2, 0}, twice = {'D', (UINT)period * 2, 0};
        SetRef(half);
        ResumeTitles();
        SetRef(twice);
        std::string order = RunUntil({&half, &twice}, 'D');
        KillRefs({&half, &twice});
        EXPECT_LT(FirstOf(order, 'H'), FirstOf(order, 'T')) << order;
        EXPECT_LT(FirstOf(order, 'T'), FirstOf(order, 'D')) << order;
    }
}

TEST_F(TitlesTest, RestartPushesTheNextPollBackAFullPeriod)
{
    SetCursorPos(OFF_DOCKS.x, OFF_DOCKS.y);
    const UINT period = 400;
    TitleTImer = (short)period;
    ResumeTitles();
    // Three quarters of a period on, a restart; the first poll then comes
    // after half a period more, which is later than the unrestarted one.
    RefTimer wait = {'W', period * 3 / 4, 0};
    SetRef(wait);
    RunUntil({&wait}, 'W');
    KillRefs({&wait});
    RefTimer half = {'H', period / 2, 0}, twice = {'D', period * 2, 0};
    SetRef(half);
    RestartTitleTimer();
    SetRef(twice);
    EXPECT_EQ(1, TitleTimerRunning);
    std::string order = RunUntil({&half, &twice}, 'D');
    KillRefs({&half, &twice});
    EXPECT_LT(FirstOf(order, 'H'), FirstOf(order, 'T')) << order;
    EXPECT_LT(FirstOf(order, 'T'), FirstOf(order, 'D')) << order;
}

TEST_F(TitlesTest, TitlesOffShowNothing)
{
    TitlesActive = 0;
    TitleTImer = 100;
    ResumeTitles();
    RestartTitleTimer();
    EXPECT_EQ(0, TitleTimerRunning);
    SetCursorPos(SlotPoint(dock, 1).x, SlotPoint(dock, 1).y);
    RefTimer after = {'A', 500, 0};
    SetRef(after);
    std::string order = RunUntil({&after}, 'A');
    KillRefs({&after});
    EXPECT_EQ("A", order);
    EXPECT_EQ(0, TitleShown);
    RECT r = TitleRect();
    EXPECT_EQ(1, r.right - r.left);
    SuspendTitles();
    ResumeTitles();
    EXPECT_EQ(0, TitleTimerRunning);
}

// Refuses to create pop-up windows.
static LRESULT CALLBACK RefuseTitleWindow(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        wchar_t name[64];
        GetClassNameW((HWND)wParam, name, 64);
        if (wcscmp(name, L"TarnwickTitleClass") == 0) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(TitlesTest, WithoutAWindowTheProgramGoesOnWithoutTitles)
{
    DestroyTitleWindow();
    struct Case {
        const char* what;
        bool classTaken;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"class taken", true, L"Error Registering Title Window Class"},
        {"window refused", false, L"Error, creating Title Window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBoxes();
        WNDCLASSW taken = {};
        HHOOK hook = 0;
        if (c.classTaken) {
            taken.lpfnWndProc = DefWindowProcW;
            taken.hInstance = AppInstance;
            taken.lpszClassName = L"TarnwickTitleClass";
            ASSERT_TRUE(RegisterClassW(&taken));
        } else {
            hook = SetWindowsHookExW(WH_CBT, RefuseTitleWindow, nullptr, GetCurrentThreadId());
            ASSERT_TRUE(hook);
        }
        CreateTitleWindow(root);
        if (hook) UnhookWindowsHookEx(hook);
        if (taken.lpszClassName) UnregisterClassW(L"TarnwickTitleClass", AppInstance);

        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(c.message, AskedBoxes[0].Text);
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
        EXPECT_EQ((UINT)MB_ICONHAND, AskedBoxes[0].Type & MB_ICONMASK);
        EXPECT_EQ(0, TitleWindowExists);
        ResumeTitles();
        EXPECT_EQ(0, TitleTimerRunning);
        EXPECT_EQ(0, HoverAt(SlotPoint(dock, 1)));
        ShowSlotTitle(100, 100, L"Notepad");
        EXPECT_EQ(0, TitleShown);
        SuspendTitles();
        ResumeTitles();
        DestroyTitleWindow();
        // The class is not left behind: a later attempt succeeds.
        EXPECT_FALSE(GetClassInfoW(AppInstance, L"TarnwickTitleClass", &taken));
    }
    ClearBoxes();
    CreateTitleWindow(root);
    EXPECT_EQ(1, TitleWindowExists);
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(TitlesTest, GoesWithTheRootDock)
{
    ResumeTitles();
    HoverAt(SlotPoint(dock, 1));
    HWND wnd = TitleWnd;
    ASSERT_TRUE(IsWindow(wnd));
    EndDocks();
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(0, TitleWindowExists);
    EXPECT_EQ(0, TitleTimerRunning);
    EXPECT_EQ(0, TitleShown);
    EXPECT_EQ(nullptr, LastTitleSlot);
    WNDCLASSW wc;
    EXPECT_FALSE(GetClassInfoW(AppInstance, L"TarnwickTitleClass", &wc));
    // Calls after the end do nothing.
    ResumeTitles();
    EXPECT_EQ(0, TitleTimerRunning);
    DestroyTitleWindow();
}
