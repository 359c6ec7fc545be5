#include "dock/geometry.h"
#include "dock/slot_records.h"
#include "dock/image_cache.h"
#include "dock/monitors.h"
#include "dock/on_top.h"
#include "dock/reserve_edge.h"
#include "model/density.h"
#include "boxes/messages.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/scoped.h"
#include "model/settings.h"

bool RootDockHidden;

bool IsDockVertical(HWND wnd)
{
    // The registry holds at most MAX_DOCKS levels; the bound keeps a damaged
    // chain from looping.
    int count = 1;
    for (HWND step = FindParentWnd(wnd); step && count <= MAX_DOCKS; step = FindParentWnd(step)) ++count;
    if (count % 2 == 1) return RootVertical;
    return RootVertical ? 0 : 1;
}

// The index of the slot at a client point, by the dock's own orientation.
static int SlotIndexAt(DockRecord* dock, short x, short y)
{
    if (IsDockVertical(dock->DockWnd)) return SlotHeight > 0 ? y / SlotHeight : -1;
    return SlotWidth > 0 ? x / SlotWidth : -1;
}

SlotRecord* SlotFromPoint(DockRecord* dock, short x, short y)
{
    if (!dock) return nullptr;
    int index = SlotIndexAt(dock, x, y);
    if (index < 0 || index >= dock->SlotCount) return nullptr;
    return SlotAt(dock, index);
}

POINT DockPointToScreen(DockRecord* dock, LONG x, LONG y)
{
    RECT rect;
    GetWindowRect(dock->DockWnd, &rect);
    POINT pt = {rect.left + BorderX + x, rect.top + BorderY + y};
    return pt;
}

POINT ScreenPointToDock(HWND wnd, POINT pt)
{
    RECT rect;
    GetWindowRect(wnd, &rect);
    POINT at = {pt.x - rect.left - BorderX, pt.y - rect.top - BorderY};
    return at;
}

SlotRecord* SlotUnderDockPoint(DockRecord* dock, short x, short y)
{
    POINT pt = DockPointToScreen(dock, x, y);
    HWND under = WindowFromPoint(pt);
    if (!IsDockWindow(under)) return nullptr;
    POINT at = ScreenPointToDock(under, pt);
    return SlotFromPoint(FindDock(under), (short)at.x, (short)at.y);
}

bool IsPointOffDocks(DockRecord* dock, short x, short y)
{
    POINT pt = DockPointToScreen(dock, x, y);
    return IsDockWindow(WindowFromPoint(pt)) ? 0 : 1;
}

static BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    RECT area = MonitorArea(monitor, 1);
    // The band the dock reserved is no longer in the work area, but the dock
    // itself stands there.
    if (!IsRectEmpty(&ReservedBand) && MonitorFromRect(&ReservedBand, MONITOR_DEFAULTTONULL) == monitor)
        UnionRect(&area, &area, &ReservedBand);
    HRGN all = (HRGN)data;
    ScopedRegion one(CreateRectRgnIndirect(&area));
    if (one) CombineRgn(all, all, one.Get(), RGN_OR);
    return TRUE;
}

bool IsRectOnMonitors(const RECT* rect)
{
    // Monitors of different sizes leave corners of the virtual screen that
    // none shows, so the test is against the union of the work areas.
    ScopedRegion all(CreateRectRgn(0, 0, 0, 0));
    ScopedRegion left(CreateRectRgnIndirect(rect));
    if (!all || !left) return false;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, (LPARAM)all.Get());
    return CombineRgn(left.Get(), left.Get(), all.Get(), RGN_DIFF) == NULLREGION;
}

// The root dock's first slot at its stored place.
static RECT StoredFirstSlot()
{
    RECT first = {(LONG)RootDockLeft, (LONG)RootDockTop, (LONG)(RootDockLeft + SlotWidth),
                  (LONG)(RootDockTop + SlotHeight)};
    return first;
}

// Moves the root dock for the screen, the file keeping its stored place
// until the user moves the dock.
static void KeepStoredPlace()
{
    if (RootPlaceKept) return;
    KeptDockLeft = RootDockLeft;
    KeptDockTop = RootDockTop;
    RootPlaceKept = 1;
}

// Brings [start, start + length) into [low, high), its start first when it
// is longer.
static long IntoRange(long start, long length, long low, long high)
{
    if (start + length > high) start = high - length;
    return start < low ? low : start;
}

// Pushes the root dock of the size onto the monitors, as PlaceRootDock says.
static void ClampRootDockPosition(int width, int height)
{
    RECT first = StoredFirstSlot();
    if (IsRectOnMonitors(&first)) return;
    RECT area = MonitorAreaOfRect(&first, 1);
    if (!MonitorFromRect(&first, MONITOR_DEFAULTTONULL)) {
        // No monitor shows the place (it was on a monitor that is gone): the
        // whole dock comes onto the nearest one.
        KeepStoredPlace();
        RootDockLeft = IntoRange(RootDockLeft, width, area.left, area.right);
        RootDockTop = IntoRange(RootDockTop, height, area.top, area.bottom);
        return;
    }
    if (RootDockLeft < area.left) RootDockLeft = area.left;
    if (RootDockLeft > (long)area.right - SlotWidth) RootDockLeft = (long)area.right - SlotWidth;
    if (RootDockTop < area.top) RootDockTop = area.top;
    if (RootDockTop > (long)area.bottom - SlotHeight) RootDockTop = (long)area.bottom - SlotHeight;
}

static void ReplaceShownSubDocks(HWND wnd);

// Set once the user was told that the root dock is too long for its monitor;
// the number of its slots while the telling waits (TellRootDockTooLong).
static bool TooLongTold;
static int TooLongToTell;

// The slot size at which the root dock fits the length of the work area of
// the monitor its stored place is on: SlotScale's size when it fits, or the
// largest that fits, down to 8 pixels at 96 dpi. SlotScale stays as it is.
// A dock that does not fit even then keeps that smallest size and the user
// is told once. true when the size changed.
static bool FitRootDockLength(DockRecord* dock, bool vertical)
{
    RECT first = StoredFirstSlot();
    RECT area = MonitorAreaOfRect(&first, 1);
    int length = vertical ? area.bottom - area.top : area.right - area.left;
    short full = (short)AtDensity(SlotScale, SlotDensity);
    short smallest = (short)AtDensity(MIN_SLOT_SCALE, SlotDensity);
    short size = full;
    int count = dock->SlotCount;
    if (count > 0 && count * full + 2 > length && full > smallest) {
        int fit = (length - 2) / count;
        size = (short)(fit < smallest ? smallest : fit);
        if (fit < smallest && !TooLongTold) {
            TooLongTold = true;
            TooLongToTell = count;
        }
    }
    if (size == SlotWidth && size == SlotHeight) return false;
    SlotWidth = SlotHeight = size;
    return true;
}

// A dock shown smaller than SlotScale to fit its monitor lies along it
// wholly; the file keeps the stored place.
static void KeepFittedDockOnMonitor(bool vertical, int width, int height)
{
    if (SlotWidth >= (short)AtDensity(SlotScale, SlotDensity)) return;
    RECT first = StoredFirstSlot();
    RECT area = MonitorAreaOfRect(&first, 1);
    long left = RootDockLeft, top = RootDockTop;
    if (vertical)
        top = IntoRange(top, height, area.top, area.bottom);
    else
        left = IntoRange(left, width, area.left, area.right);
    if (left == RootDockLeft && top == RootDockTop) return;
    KeepStoredPlace();
    RootDockLeft = left;
    RootDockTop = top;
}

void TellRootDockTooLong()
{
    if (!TooLongToTell) return;
    int count = TooLongToTell;
    TooLongToTell = 0;
    ShowInfo(0,
             L"The dock's %d slots do not fit on the screen even at the smallest slot size, %d pixels; "
             L"the last ones lie off the screen. Fewer slots (Main Options) bring them all back.",
             count, (int)AtDensity(MIN_SLOT_SCALE, SlotDensity));
}

void FitRootDockSlotSize(DockRecord* dock)
{
    if (dock && !dock->IsSubDock) FitRootDockLength(dock, RootVertical != 0);
}

void PlaceRootDock(DockRecord* dock, short orientation)
{
    PlaceRootDockQuietly(dock, orientation);
    TellRootDockTooLong();
}

void PlaceRootDockQuietly(DockRecord* dock, short orientation)
{
    bool vertical = orientation != ORIENT_HORIZONTAL;
    bool resized = FitRootDockLength(dock, vertical);
    int width, height;
    if (!vertical) {
        RootVertical = 0;
        width = dock->SlotCount * SlotWidth + 2;
        height = SlotHeight + 2;
    } else {
        RootVertical = 1;
        width = SlotWidth + 2;
        height = dock->SlotCount * SlotHeight + 2;
    }
    ClampRootDockPosition(width, height);
    KeepFittedDockOnMonitor(vertical, width, height);
    // Placed at its place: a dock slid off its edge is back.
    RootDockHidden = false;
    SetWindowPos(dock->DockWnd, HWND_TOP, (int)RootDockLeft, (int)RootDockTop, width, height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    UpdateReservedEdge();
    if (resized) {
        // Every dock is painted again at the size that fits.
        RefreshDockPicturesForSize();
        ReplaceShownSubDocks(dock->DockWnd);
        for (short i = 0; i < DockRegistryCount; ++i) InvalidateRect(DockRegistry[i].DockWnd, nullptr, TRUE);
    }
    // Placed on a monitor of another density than the slot size was derived
    // for (the first placement, or a move where Windows sent no
    // WM_DPICHANGED): the tree takes that monitor's density.
    TakeRootDockDensity(dock, WindowDensity(dock->DockWnd));
}

// Shows every popped-out sub-dock below the window again beside its slot,
// parents before their children, since each opens beside its parent.
static void ReplaceShownSubDocks(HWND wnd)
{
    for (short i = 0; i < DockRegistryCount; ++i) {
        if (DockRegistry[i].ParentWnd != wnd || !DockRegistry[i].PoppedOut) continue;
        PopOutDock(DockRegistry[i].Dock, 1);
        ReplaceShownSubDocks(DockRegistry[i].DockWnd);
    }
}

// Set while the tree takes a new density: a placement at the new size may
// itself land the dock on a monitor of a third density, and one change at a
// time keeps that from going round.
static bool TakingDensity;

void TakeRootDockDensity(DockRecord* root, UINT density)
{
    if (!root || root->IsSubDock || density == 0 || density == SlotDensity || TakingDensity) return;
    TakingDensity = true;
    DeriveSlotSize(density);
    PlaceRootDock(root, (short)(ORIENT_HORIZONTAL + IsDockVertical(root->DockWnd)));
    ReplaceShownSubDocks(root->DockWnd);
    // The slot size changed without the user asking: every dock is painted
    // again at the new size.
    RefreshDockPicturesForSize();
    for (short i = 0; i < DockRegistryCount; ++i) InvalidateRect(DockRegistry[i].DockWnd, nullptr, TRUE);
    TakingDensity = false;
}

void ReplaceRootDockOnMonitors(DockRecord* root)
{
    if (!root || root->IsSubDock) return;
    if (RootPlaceKept) {
        RootDockLeft = KeptDockLeft;
        RootDockTop = KeptDockTop;
        RootPlaceKept = 0;
    }
    SampleScreenMetrics();
    PopDownDock(root->DockWnd);
    PlaceRootDock(root, (short)(ORIENT_HORIZONTAL + IsDockVertical(root->DockWnd)));
}

// The screen rectangle of the slot a sub-dock opens from, and its parent's.
static RECT ParentSlotScreenRect(DockRecord* dock, RECT* parent)
{
    HWND parentWnd = FindParentWnd(dock->DockWnd);
    GetWindowRect(parentWnd, parent);
    int i = dock->ParentSlot->SlotIndex;
    int left = parent->left, top = parent->top;
    if (IsDockVertical(parentWnd))
        top += i * SlotHeight;
    else
        left += i * SlotWidth;
    RECT slot = {left, top, left + SlotWidth, top + SlotHeight};
    return slot;
}

// True when the parent lies in the far half of the monitor its slot is on
// (the lower half for a horizontal parent, the right half for a vertical one):
// the sub-dock then opens towards the near side.
static bool ParentInFarHalf(DockRecord* dock, const RECT* parent, const RECT* slot)
{
    // The halves are those of the monitor the slot is on.
    RECT area = MonitorAreaOfRect(slot, 1);
    if (!IsDockVertical(FindParentWnd(dock->DockWnd))) return parent->top - area.top > (area.bottom - area.top) / 2;
    return parent->left - area.left > (area.right - area.left) / 2;
}

bool PopsOutBefore(DockRecord* dock)
{
    if (!dock || !dock->ParentSlot) return false;
    RECT parent;
    RECT slot = ParentSlotScreenRect(dock, &parent);
    return ParentInFarHalf(dock, &parent, &slot);
}

void PopOutDock(DockRecord* dock, short show)
{
    SlotRecord* slot = dock->ParentSlot;
    if (!slot) return;
    UpdateSubDockID(dock, slot->SlotNumber);
    RECT parent;
    RECT sub = ParentSlotScreenRect(dock, &parent);
    bool before = ParentInFarHalf(dock, &parent, &sub);
    // Beside a horizontal dock the sub-dock runs down or up from its slot,
    // beside a vertical one right or left.
    bool acrossHorizontal = !IsDockVertical(FindParentWnd(dock->DockWnd));
    LONG RECT::*nearSide = acrossHorizontal ? &RECT::top : &RECT::left;
    LONG RECT::*farSide = acrossHorizontal ? &RECT::bottom : &RECT::right;
    LONG length = dock->SlotCount * (acrossHorizontal ? SlotHeight : SlotWidth);
    LONG from = before ? sub.*nearSide - length : sub.*farSide;
    sub.*nearSide = from;
    sub.*farSide = from + length;
    int width = sub.right - sub.left + 2, height = sub.bottom - sub.top + 2;
    if (show) {
        SetDockPoppedOut(dock->DockWnd);
        // Raised as it is shown: no owner keeps it above the dock it opens from.
        SetWindowPos(dock->DockWnd, SubDockShowPlace(), sub.left, sub.top, width, height,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE);
    } else {
        ClearDockPoppedOut(dock->DockWnd);
        SetWindowPos(dock->DockWnd, 0, sub.left, sub.top, width, height, SWP_HIDEWINDOW | SWP_NOZORDER);
    }
}

void PopDownDock(HWND wnd)
{
    if (!IsDockWindow(wnd)) {
        ShowError(0, L"Error, attempt to popdown non-owned window");
        return;
    }
    for (short i = 0; i < DockRegistryCount; ++i)
        if (DockRegistry[i].ParentWnd == wnd) PopDownDock(DockRegistry[i].DockWnd);
    if (FindParentWnd(wnd) && IsDockPoppedOut(wnd)) PopOutDock(FindDock(wnd), 0);
}

bool SlotClientRect(DockRecord* dock, const SlotRecord* slot, RECT* rect)
{
    if (!dock || !slot || slot->SlotIndex < 0 || slot->SlotIndex >= dock->SlotCount) return false;
    int i = slot->SlotIndex;
    if (IsDockVertical(dock->DockWnd))
        SetRect(rect, 0, i * SlotHeight, SlotWidth, (i + 1) * SlotHeight);
    else
        SetRect(rect, i * SlotWidth, 0, (i + 1) * SlotWidth, SlotHeight);
    return true;
}

void InvalidateSlot(DockRecord* dock, const SlotRecord* slot, short erase)
{
    RECT rect;
    if (SlotClientRect(dock, slot, &rect)) InvalidateRect(dock->DockWnd, &rect, erase ? TRUE : FALSE);
}
