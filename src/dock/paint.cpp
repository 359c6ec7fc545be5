/*
 * Paints a dock from its cached slot pictures. The paint handler places the root dock if that is
 * still to be done, then turns the update rectangle into a range of slots and draws their
 * pictures, the running marks and the focus rectangle, in that order, since each lies over the one
 * before. Copying a picture first makes the cells it needs, so a paint can also read icon files.
 */
#include "dock/paint.h"
#include "model/scoped.h"
#include "dock/key_focus.h"
#include "dock/geometry.h"
#include "dock/monitors.h"
#include "dock/icon_source.h"
#include "dock/image_cache.h"
#include "dock/running_marks.h"
#include "dock/slot_picture.h"
#include "model/settings.h"
#include "resource.h"

short RootPlaced;

void DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y)
{
    ScopedMemoryDC memoryDC = MakeMemoryDC(dc);
    HDC memory = memoryDC.Get();
    if (!memory) return;
    ScopedSelect picture(memory, bitmap);
    // Both contexts take the same mapping mode, and the bitmap's pixel size is turned into logical
    // units, because BitBlt measures in those.
    SetMapMode(memory, GetMapMode(dc));
    BITMAP info;
    GetObjectW(bitmap, sizeof info, &info);
    POINT size = {info.bmWidth, info.bmHeight};
    DPtoLP(dc, &size, 1);
    POINT origin = {0, 0};
    DPtoLP(memory, &origin, 1);
    BitBlt(dc, x, y, size.x, size.y, memory, origin.x, origin.y, SRCCOPY);
}

void BlitSlotImage(HDC dc, DockRecord* dock, SlotRecord* slot, int x, int y, short scaled)
{
    // The 38 x 38 cells come first: ShownCellX gives -1 for a dock without its cache.
    EnsureDockPictures(dock);
    EnsureSlotCell(dock, slot);
    // At a slot size of 38 x 38 this is -1 as well, and the stretch below then copies the cell one
    // to one.
    int shownX = scaled ? ShownCellX(dock, slot) : -1;
    if (shownX >= 0) {
        BitBlt(dc, x, y, SlotWidth, SlotHeight, dock->ShownDC, shownX, 0, SRCCOPY);
    } else if (scaled) {
        // COLORONCOLOR keeps a shrunk cell's colours instead of or-ing its pixels together.
        int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, x, y, SlotWidth, SlotHeight, dock->CacheDC, slot->CacheX, 0, CELL_SIZE, CELL_SIZE, SRCCOPY);
        SetStretchBltMode(dc, oldMode);
    } else {
        BitBlt(dc, x, y, CELL_SIZE, CELL_SIZE, dock->CacheDC, slot->CacheX, 0, SRCCOPY);
    }
}

void PaintSlot(HDC dc, DockRecord* dock, SlotRecord* slot)
{
    if (slot->SlotIndex < 0 || slot->SlotIndex >= dock->SlotCount || slot->SlotType == SLOT_EMPTY) return;
    if (IsDockVertical(dock->DockWnd))
        BlitSlotImage(dc, dock, slot, 0, slot->SlotIndex * SlotHeight, 1);
    else
        BlitSlotImage(dc, dock, slot, slot->SlotIndex * SlotWidth, 0, 1);
}

void EraseSlotCell(HDC dc, DockRecord* dock, SlotRecord* slot)
{
    RECT rect;
    if (SlotClientRect(dock, slot, &rect)) FillRect(dc, &rect, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
}

RECT RunningMarkRect(DockRecord* dock, const SlotRecord* slot)
{
    RECT cell = {};
    if (!SlotClientRect(dock, slot, &cell)) return cell;
    RECT window;
    GetWindowRect(dock->DockWnd, &window);
    RECT screen = MonitorAreaOfRect(&window, 0);
    bool vertical = IsDockVertical(dock->DockWnd) != 0;
    int size = vertical ? cell.bottom - cell.top : cell.right - cell.left;
    // A twelfth of the slot's size but at least 2 pixels, and half its size long, centred. A
    // 48-pixel slot starting at x 96 gets a mark 4 thick and 24 long, from x 108 to 132.
    int thickness = size / 12 < 2 ? 2 : size / 12;
    int length = size / 2, inset = 1;
    RECT mark;
    if (vertical) {
        mark.top = cell.top + (size - length) / 2;
        mark.bottom = mark.top + length;
        // Nearer the left screen edge: the mark on the right-hand edge.
        bool nearLeft = window.left - screen.left <= screen.right - window.right;
        mark.left = nearLeft ? cell.right - inset - thickness : cell.left + inset;
        mark.right = mark.left + thickness;
    } else {
        mark.left = cell.left + (size - length) / 2;
        mark.right = mark.left + length;
        // The window's gaps to the two monitor edges are compared, and equal gaps count as near
        // the top. In a 48-pixel-high cell the mark then runs from y 43 to 47.
        bool nearTop = window.top - screen.top <= screen.bottom - window.bottom;
        mark.top = nearTop ? cell.bottom - inset - thickness : cell.top + inset;
        mark.bottom = mark.top + thickness;
    }
    return mark;
}

// Draws the marks of the painted slots whose programs run, over their pictures.
static void PaintRunningMarks(HDC dc, DockRecord* dock, int first, int last)
{
    if (!RunningMarks || RunningCount == 0) return;
    ScopedBrush brush;
    // A record not made holds no program.
    if (last >= dock->SlotsHeld) last = dock->SlotsHeld - 1;
    for (int i = first; i <= last; ++i) {
        SlotRecord* slot = &dock->Slots[i];
        if (!IsSlotRunning(slot)) continue;
        // Made at the first running slot found, so a paint that meets none creates no brush.
        if (!brush) brush.Reset(CreateSolidBrush(RUNNING_MARK_COLOUR));
        RECT mark = RunningMarkRect(dock, slot);
        FillRect(dc, &mark, brush.Get());
    }
}

// Draws the focus rectangle over the dock's focused slot (KeyFocusSlot) when
// it meets the update rectangle, after the slots.
static void DrawKeyFocus(HDC dc, DockRecord* dock, const RECT* update)
{
    SlotRecord* slot = KeyFocusSlot;
    RECT rect, common;
    if (!slot || slot->OwnerDock != dock || !SlotClientRect(dock, slot, &rect)) return;
    if (!IntersectRect(&common, &rect, update)) return;
    // DrawFocusRect inverts: an empty slot, which PaintSlot leaves alone, is
    // filled first, so that a second paint does not take the mark off again.
    if (slot->SlotType == SLOT_EMPTY) EraseSlotCell(dc, dock, slot);
    // Inside the button's raised edge.
    int inset = SlotWidth >= 12 ? 3 : 1;
    // Negative amounts shrink the rectangle on every side: with an inset of 3, a 48 x 48 slot gets
    // a 42 x 42 focus rectangle.
    InflateRect(&rect, -inset, -inset);
    DrawFocusRect(dc, &rect);
}

void PaintDock(HDC dc, DockRecord* dock, const RECT* update)
{
    bool vertical = IsDockVertical(dock->DockWnd) != 0;
    int step = vertical ? SlotHeight : SlotWidth;
    if (step <= 0) return;
    // Whole slots by integer division: with 48-pixel slots, an update from 100 to 200 gives slots
    // 2 to 4. An end lying exactly on a boundary takes in one slot more. A dock with no slots gets
    // a last of -1, and the loops do not run.
    int first = (vertical ? update->top : update->left) / step;
    int last = (vertical ? update->bottom : update->right) / step;
    if (last > dock->SlotCount - 1) last = dock->SlotCount - 1;
    if (first < 0) first = 0;
    // A record not made is an empty slot: nothing to draw.
    for (int i = first; i <= last && i < dock->SlotsHeld; ++i) PaintSlot(dc, dock, &dock->Slots[i]);
    PaintRunningMarks(dc, dock, first, last);
    DrawKeyFocus(dc, dock, update);
}

void PlaceRootDockOnce(DockRecord* dock)
{
    if (dock->IsSubDock || RootPlaced) return;
    // The sum relies on IsDockVertical giving 0 or 1 and on the vertical orientation's value
    // following the horizontal one.
    PlaceRootDockQuietly(dock, (short)(ORIENT_HORIZONTAL + IsDockVertical(dock->DockWnd)));
    RootPlaced = 1;
}

LRESULT OnDockPaint(HWND wnd, DockRecord* dock)
{
    // Placed before the paint begins, so that the update area is taken from the window where it
    // now stands.
    PlaceRootDockOnce(dock);
    ScopedPaint paint(wnd);
    PaintDock(paint.Get(), dock, &paint.Area());
    return 0;
}
