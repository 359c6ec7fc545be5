#include "builtin/titles.h"
#include "model/scoped.h"
#include "dock/geometry.h"
#include "dock/monitors.h"
#include "model/density.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <string.h>
#include <wchar.h>

static const wchar_t TITLE_CLASS_NAME[] = L"TarnwickTitleClass";

HWND TitleWnd;
short TitleWindowExists;
short TitleShown;
short TitlesSuspended;
short TitleTimerRunning;
SlotRecord* LastTitleSlot;
wchar_t TitleText[TITLE_TEXT_SIZE];
// Set while the pop-up shows the keyboard's slot: the cursor where it was then.
static short TitleFromKeys;
static POINT CursorAtKeys;
// The title timer is set with the system. While the pointer is away from every
// dock and no title shows, polls would find nothing, so the timer sleeps
// (TitleTimerRunning stays set) until a mouse move over a dock wakes it. The
// poll itself sees the pointer leave: Wine's TrackMouseEvent watches the
// pointer with a timer of its own, which more than tripled the wake-ups while
// the pointer rests on a dock.
static short TitleTimerSet;

void CreateTitleWindow(HWND rootWnd)
{
    TitleWindowExists = 0;
    TitleShown = 0;
    TitlesSuspended = 0;

    WNDCLASSW wc = {};
    wc.style = 0;
    wc.lpfnWndProc = TITLEWNDPROC;
    wc.hInstance = AppInstance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = TITLE_CLASS_NAME;
    if (!RegisterClassW(&wc)) {
        ShowError(0, L"Error Registering Title Window Class");
        return;
    }
    // Shown at 1 x 1 in the corner, where it stays until the first title is
    // shown. It is shown without activation: created visible, it would take
    // the focus from the root dock, whose losing the focus suspends titles.
    // A topmost tool window, as the docks are: above every dock, no task bar
    // button, no Alt+Tab entry.
    HWND wnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TITLE_CLASS_NAME, nullptr, WS_POPUP | WS_BORDER, 0, 0, 1, 1, rootWnd, 0,
                               AppInstance, nullptr);
    if (!wnd) {
        UnregisterClassW(TITLE_CLASS_NAME, AppInstance);
        ShowError(0, L"Error, creating Title Window");
        return;
    }
    ShowWindow(wnd, SW_SHOWNA);
    TitleWnd = wnd;
    TitleWindowExists = 1;
}

void DestroyTitleWindow()
{
    if (!TitleWindowExists) return;
    StopTitleTimer();
    // The root dock's teardown comes after Windows has destroyed the windows
    // it owns, this one included.
    if (IsWindow(TitleWnd)) DestroyWindow(TitleWnd);
    UnregisterClassW(TITLE_CLASS_NAME, AppInstance);
    TitleWnd = 0;
    TitleWindowExists = 0;
    TitleShown = 0;
    TitleTimerRunning = 0;
    TitleTimerSet = 0;
    // The slots it points into go with their docks.
    LastTitleSlot = nullptr;
    TitleFromKeys = 0;
}

// Sets the timer with the system: the next poll a full period from now.
static void SetTitleTimer()
{
    // The settings never hold a period below 1; a bad one set later means the default.
    UINT period = TitleTImer > 0 ? (UINT)TitleTImer : 1000u;
    SetTimer(TitleWnd, TITLE_TIMER_ID, period, TitleTimerProc);
    TitleTimerSet = 1;
}

void StartTitleTimer()
{
    if (TitlesSuspended || TitleTimerRunning || !TitleWindowExists) return;
    SetTitleTimer();
    TitleTimerRunning = 1;
}

void StopTitleTimer()
{
    if (TitlesSuspended || !TitleTimerRunning) return;
    if (TitleTimerSet) KillTimer(TitleWnd, TITLE_TIMER_ID);
    TitleTimerRunning = 0;
    TitleTimerSet = 0;
}

// Lets the running timer sleep: the pointer is away from every dock.
static void SleepTitleTimer()
{
    if (!TitleTimerSet) return;
    KillTimer(TitleWnd, TITLE_TIMER_ID);
    TitleTimerSet = 0;
}

bool IsTitleTimerAsleep()
{
    return TitleTimerRunning && !TitleTimerSet;
}

void NoteDockPointer()
{
    if (!TitleTimerRunning || TitlesSuspended || TitleTimerSet) return;
    // The first poll comes a full period after the pointer came back, as
    // after any restart of the timer.
    SetTitleTimer();
}

void RestartTitleTimer()
{
    if (TitlesSuspended || !TitleTimerRunning) return;
    StopTitleTimer();
    StartTitleTimer();
}

void SuspendTitles()
{
    // The timer goes first: once suspended, StopTitleTimer does nothing.
    StopTitleTimer();
    HideSlotTitle();
    TitlesSuspended = 1;
}

void ResumeTitles()
{
    TitlesSuspended = 0;
    if (TitlesActive) StartTitleTimer();
}

void CALLBACK TitleTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    PollSlotUnderCursor();
}

// The text the pop-up shows for a slot, by its type.
static const wchar_t* SlotTitleText(const SlotRecord* slot)
{
    if (slot->SlotType == SLOT_EMPTY) return L"Empty Slot";
    if (slot->SlotType >= SLOT_APP && slot->SlotType <= SLOT_SUBDOCK) return slot->Title;
    return L"Unknown Slot Type";
}

bool PollSlotUnderCursor()
{
    if (TitlesSuspended) return TitleShown;
    POINT pt;
    if (!GetCursorPos(&pt)) return TitleShown;
    if (TitleFromKeys) {
        if (pt.x == CursorAtKeys.x && pt.y == CursorAtKeys.y) return TitleShown;
        // The mouse is back: the slot under it is looked at afresh.
        TitleFromKeys = 0;
        LastTitleSlot = nullptr;
    }
    HWND under = WindowFromPoint(pt);
    DockRecord* dock = IsDockWindow(under) ? FindDock(under) : nullptr;
    if (dock) {
        POINT at = ScreenPointToDock(under, pt);
        SlotRecord* slot = SlotUnderDockPoint(dock, (short)at.x, (short)at.y);
        if (slot == LastTitleSlot) return TitleShown;
        LastTitleSlot = slot;
        if (slot)
            ShowSlotTitle((short)pt.x, (short)pt.y, SlotTitleText(slot));
        else if (TitleShown)
            HideSlotTitle();
    } else if (TitleShown) {
        LastTitleSlot = nullptr;
        HideSlotTitle();
    }
    // Nothing to look for until the pointer is over a dock again.
    if (!dock && !TitleShown) SleepTitleTimer();
    return TitleShown;
}

// The system font is made for the screen's density. Where the docks stand
// on a monitor of another one, the title gets the system font at the docks'
// density instead; null when the system font serves (every monitor of one
// density, as under Wine or at 96 dpi everywhere). The caller deletes it.
static HFONT MakeTitleFont()
{
    UINT screen = ScreenDensity();
    if (!SlotDensity || SlotDensity == screen) return nullptr;
    LOGFONTW font;
    if (!GetObjectW(GetStockObject(SYSTEM_FONT), sizeof font, &font)) return nullptr;
    font.lfHeight = MulDiv(font.lfHeight, (int)SlotDensity, (int)screen);
    font.lfWidth = MulDiv(font.lfWidth, (int)SlotDensity, (int)screen);
    return CreateFontIndirectW(&font);
}

// Measures the title in the font it is drawn with.
static SIZE TitleExtent(HWND wnd)
{
    SIZE extent = {0, 0};
    ScopedWindowDC dc(wnd);
    ScopedFont font(MakeTitleFont());
    ScopedSelect inFont(dc.Get(), font.Get());
    GetTextExtentPoint32W(dc.Get(), TitleText, (int)wcslen(TitleText), &extent);
    return extent;
}

void ShowSlotTitle(short x, short y, const wchar_t* text)
{
    if (TitlesSuspended || !TitleWindowExists) return;
    memset(TitleText, 0, sizeof TitleText);
    if (!TextCopy(TitleText, text)) {
        // A cut between the two halves of a character would leave half of it.
        size_t n = wcslen(TitleText);
        if (n && TitleText[n - 1] >= 0xD800 && TitleText[n - 1] <= 0xDBFF) TitleText[n - 1] = 0;
    }

    SIZE extent = TitleExtent(TitleWnd);
    if (extent.cx == 0 || extent.cy == 0) {
        HideSlotTitle();
        return;
    }

    // The margins and the offset from the cursor are pixels at 96 dpi.
    short height = (short)(extent.cy + AtDensity(2, SlotDensity));
    short width = (short)(extent.cx + AtDensity(4, SlotDensity));
    short left = (short)(x + AtDensity(10, SlotDensity));
    short top = (short)(y + AtDensity(10, SlotDensity));
    // Pushed back so that its far edge lies on the edge of the cursor's
    // monitor, measured from that monitor's corner.
    POINT cursor = {x, y};
    RECT monitor = MonitorAreaOfPoint(cursor, 0);
    short mw = (short)(monitor.right - monitor.left), mh = (short)(monitor.bottom - monitor.top);
    if ((unsigned short)(left - monitor.left + width) >= (unsigned short)mw) left = (short)(monitor.right - width);
    if ((unsigned short)(top - monitor.top + height) >= (unsigned short)mh) top = (short)(monitor.bottom - height);

    // Topmost: above every dock, the sub-docks it may lie over included.
    SetWindowPos(TitleWnd, HWND_TOPMOST, left, top, width, height, SWP_NOACTIVATE);
    InvalidateRect(TitleWnd, nullptr, TRUE);
    ShowWindow(TitleWnd, SW_SHOWNA);
    TitleShown = 1;
}

void ShowTitleForSlot(SlotRecord* slot)
{
    if (!slot) {
        if (!TitleFromKeys) return;
        TitleFromKeys = 0;
        LastTitleSlot = nullptr;
        HideSlotTitle();
        return;
    }
    if (!TitlesActive || TitlesSuspended || !TitleWindowExists) return;
    RECT rect;
    if (!SlotClientRect(slot->OwnerDock, slot, &rect)) return;
    // Placed as for a cursor resting in the middle of the slot.
    POINT centre = DockPointToScreen(slot->OwnerDock, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    ShowSlotTitle((short)centre.x, (short)centre.y, SlotTitleText(slot));
    LastTitleSlot = slot;
    TitleFromKeys = 1;
    GetCursorPos(&CursorAtKeys);
    RestartTitleTimer();
}

void RefreshSlotTitle()
{
    if (!TitleFromKeys) LastTitleSlot = nullptr;
}

void HideSlotTitle()
{
    if (!TitleShown) return;
    ShowWindow(TitleWnd, SW_HIDE);
    TitleShown = 0;
}

void ForgetTitleSlotsOf(DockRecord* dock)
{
    if (LastTitleSlot >= dock->Slots && LastTitleSlot < dock->Slots + MaxDockSize) {
        HideSlotTitle();
        LastTitleSlot = nullptr;
        TitleFromKeys = 0;
    }
}

// Draws the title at the client area's corner with the DC's defaults: the
// system font (at the docks' density), black on an opaque white background.
static LRESULT OnTitlePaint(HWND wnd)
{
    ScopedPaint paint(wnd);
    ScopedFont font(MakeTitleFont());
    ScopedSelect inFont(paint.Get(), font.Get());
    TextOutW(paint.Get(), 0, 0, TitleText, (int)wcslen(TitleText));
    return 0;
}

LRESULT CALLBACK TITLEWNDPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    switch (msg) {
    case WM_CREATE: return 0;
    case WM_PAINT: return OnTitlePaint(wnd);
    // Pushed against a screen corner the pop-up can lie under the cursor: the
    // poll and the mouse see through it to the dock below.
    case WM_NCHITTEST: return HTTRANSPARENT;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
} catch (...) {
    return ReportProcedureException(wnd, msg);
}
