#include "window/drag.h"
#include "dock/slot_records.h"
#include "model/scoped.h"
#include "builtin/removal_notice.h"
#include "builtin/builtin_slots.h"
#include "builtin/titles.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "dock/slot_persistence.h"
#include "dock/subdock.h"
#include "model/density.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include "resource.h"
#include "window/gesture_state.h"
#include <windowsx.h>

HDC DragSaveDC, DragWorkDC, DragImageDC;
HCURSOR HandCursor;

// The drag buffers are made at the largest slot size (76 x 76 at 96 dpi) at
// the density of the slots: they hold one slot at any scale from 8 to 76, so
// a change of scale while the program runs never needs them made again, and
// a drag allocates nothing unless the dock has moved to a denser monitor
// since the last one. The work buffer is twice as wide and high: it holds the
// old and the new place of the image together.
static HBITMAP DragBitmaps[3];
static HBITMAP DragOldBitmaps[3];
static int DragBufferSide;

void MakeDragBuffers(HWND wnd)
{
    HDC* contexts[3] = {&DragSaveDC, &DragWorkDC, &DragImageDC};
    DragBufferSide = AtDensity(DRAG_BUFFER_SIZE, SlotDensity);
    {
        ScopedWindowDC dc(wnd);
        for (int i = 0; i < 3; ++i) {
            int side = contexts[i] == &DragWorkDC ? 2 * DragBufferSide : DragBufferSide;
            DragBitmaps[i] = CreateCompatibleBitmap(dc.Get(), side, side);
            *contexts[i] = CreateCompatibleDC(dc.Get());
        }
    }
    for (int i = 0; i < 3; ++i) DragOldBitmaps[i] = (HBITMAP)SelectObject(*contexts[i], DragBitmaps[i]);
}

void FreeDragBuffers()
{
    HDC* contexts[3] = {&DragSaveDC, &DragWorkDC, &DragImageDC};
    for (int i = 0; i < 3; ++i) {
        SelectObject(*contexts[i], DragOldBitmaps[i]);
        DeleteObject(DragBitmaps[i]);
        DeleteDC(*contexts[i]);
        *contexts[i] = 0;
        DragBitmaps[i] = DragOldBitmaps[i] = 0;
    }
    DragBufferSide = 0;
}

// Made again, larger, when the slots have outgrown them (a denser monitor).
static void FitDragBuffers(HWND wnd)
{
    if (!DragSaveDC || (SlotWidth <= DragBufferSide && SlotHeight <= DragBufferSide)) return;
    FreeDragBuffers();
    MakeDragBuffers(wnd);
}

// The top-left corner of the rectangle of slot size centred on a point.
static POINT CentredCorner(POINT centre)
{
    POINT corner = {centre.x - SlotWidth / 2, centre.y - SlotHeight / 2};
    return corner;
}

// Sets the move's outline at a top-left corner with the extent of the dock's slots.
static void SetMoveOutline(GestureRecord* g, DockRecord* dock, LONG left, LONG top)
{
    int n = dock->SlotCount;
    if (IsDockVertical(dock->DockWnd))
        SetRect(&g->MoveOutline, left, top, left + SlotWidth, top + n * SlotHeight);
    else
        SetRect(&g->MoveOutline, left, top, left + n * SlotWidth, top + SlotHeight);
}

// Draws the inverting outline; drawing it again erases it.
static void DrawMoveOutline(GestureRecord* g)
{
    if (g->ScreenDC) DrawFocusRect(g->ScreenDC, &g->MoveOutline);
}

// The screen's DC of a dock move or a slot drag, held from its first step
// (HoldGestureScreen) to its end (ReleaseGestureScreen).
static void HoldGestureScreen(GestureRecord* g)
{
    if (!g->ScreenDC) g->ScreenDC = GetDC(nullptr);
}

static void ReleaseGestureScreen(GestureRecord* g)
{
    if (g->ScreenDC) ReleaseDC(nullptr, g->ScreenDC);
    g->ScreenDC = 0;
}

void DockMoveStep(GestureRecord* g, DockRecord* dock, short x, short y)
{
    RECT window;
    if (!g->Started) {
        g->SavedCursor = GetCursor();
        SetCursor(HandCursor);
        HoldGestureScreen(g);
        PopDownDock(dock->DockWnd);
        GetWindowRect(dock->DockWnd, &window);
        SetMoveOutline(g, dock, window.left, window.top);
        DrawMoveOutline(g);
        g->Started = 1;
    }
    DrawMoveOutline(g);
    g->ImagePoint.x = x;
    g->ImagePoint.y = y;
    GetWindowRect(dock->DockWnd, &window);
    SetMoveOutline(g, dock, window.left + (x - g->MoveOrigin.x), window.top + (y - g->MoveOrigin.y));
    DrawMoveOutline(g);
}

// Brings what was just drawn on a dock window to the screen before the
// screen is read back. Wine keeps a window's drawing in a buffer of its own
// until the message queue is next looked at; Windows draws at once, and there
// this costs next to nothing.
static void ShowWindowDrawing()
{
    GetQueueStatus(QS_ALLINPUT);
}

// The first step of a slot drag: the slot's place shows empty, the picture
// is drawn once into the image buffer, the screen under the image's first
// place is kept and the image put there.
static void StartSlotDrag(GestureRecord* g, DockRecord* dock)
{
    SlotRecord* slot = g->PressedSlot;
    FitDragBuffers(dock->DockWnd);
    g->SavedCursor = GetCursor();
    SetCursor(HandCursor);
    // Closed with its whole branch, shown or not, so that no dock of it lies
    // under the pointer while it is dragged.
    if (g->SavedSlotType == SLOT_SUBDOCK && IsDockWindow(slot->SubDockWnd)) PopDownDock(slot->SubDockWnd);
    POINT press = {g->ImagePoint.x, g->ImagePoint.y};
    POINT screenPress = DockPointToScreen(dock, press.x, press.y);
    g->ImagePoint = screenPress;

    {
        ScopedWindowDC dc(dock->DockWnd);
        EraseSlotCell(dc.Get(), dock, slot);
    }
    ShowWindowDrawing();
    // The image goes on the screen, not on the dock window: what is drawn on
    // a window stays in its buffer (Wine's, a composited desktop's), and the
    // next refresh of the window (another window shown, a change of
    // activation) would bring the picture back at the slot's place while the
    // slot is away.
    HoldGestureScreen(g);
    POINT corner = CentredCorner(screenPress);
    BlitSlotImage(DragImageDC, dock, slot, 0, 0, 1);
    BitBlt(DragSaveDC, 0, 0, SlotWidth, SlotHeight, g->ScreenDC, corner.x, corner.y, SRCCOPY);
    BitBlt(g->ScreenDC, corner.x, corner.y, SlotWidth, SlotHeight, DragImageDC, 0, 0, SRCCOPY);
    g->Started = 1;
}

// Shows REMOVESLOT while the pointer is off every dock and the hand over one.
// With RemoveByDrag off nothing is removed there: the hand stays, and the
// slot let go there goes back to its place.
static void ShowDragCursor(GestureRecord* g, DockRecord* dock, short x, short y)
{
    if (RemoveByDrag && IsPointOffDocks(dock, x, y)) {
        if (g->OffDocks) return;
        g->OffDocks = 1;
        g->RemoveSlotCursor = LoadCursorW(AppInstance, TARNWICK_CURSOR_REMOVE);
        SetCursor(g->RemoveSlotCursor);
    } else if (g->OffDocks) {
        g->OffDocks = 0;
        SetCursor(HandCursor);
        g->RemoveSlotCursor = 0;
    }
}

// Moves the drag image from the gesture's ImagePoint to p (screen
// coordinates) without flicker. Where the old and the new place fit the work
// buffer together, the screen over both is read once, the old place given its
// saved screen back, the new place's screen saved and the image put on it,
// and the whole put back once: one read and one write of the screen a move,
// which is most of a move's cost. Places further apart are done one after the
// other, the new one painted before the old one is given back.
static void MoveDragImage(GestureRecord* g, POINT p)
{
    int w = SlotWidth, h = SlotHeight;
    POINT to = CentredCorner(p), from = CentredCorner(g->ImagePoint);
    g->ImagePoint = p;
    if (to.x == from.x && to.y == from.y) return;
    RECT both = {from.x < to.x ? from.x : to.x, from.y < to.y ? from.y : to.y,
                 (from.x > to.x ? from.x : to.x) + w, (from.y > to.y ? from.y : to.y) + h};
    int bw = both.right - both.left, bh = both.bottom - both.top;
    HDC screen = g->ScreenDC;
    if (bw <= 2 * DragBufferSide && bh <= 2 * DragBufferSide) {
        BitBlt(DragWorkDC, 0, 0, bw, bh, screen, both.left, both.top, SRCCOPY);
        BitBlt(DragWorkDC, from.x - both.left, from.y - both.top, w, h, DragSaveDC, 0, 0, SRCCOPY);
        BitBlt(DragSaveDC, 0, 0, w, h, DragWorkDC, to.x - both.left, to.y - both.top, SRCCOPY);
        BitBlt(DragWorkDC, to.x - both.left, to.y - both.top, w, h, DragImageDC, 0, 0, SRCCOPY);
        BitBlt(screen, both.left, both.top, bw, bh, DragWorkDC, 0, 0, SRCCOPY);
        return;
    }
    BitBlt(DragWorkDC, 0, 0, w, h, screen, to.x, to.y, SRCCOPY);
    BitBlt(screen, to.x, to.y, w, h, DragImageDC, 0, 0, SRCCOPY);
    BitBlt(screen, from.x, from.y, w, h, DragSaveDC, 0, 0, SRCCOPY);
    BitBlt(DragSaveDC, 0, 0, w, h, DragWorkDC, 0, 0, SRCCOPY);
}

void SlotDragStep(GestureRecord* g, DockRecord* dock, short x, short y)
{
    if (!g->Started) StartSlotDrag(g, dock);
    ShowDragCursor(g, dock, x, y);
    MoveDragImage(g, DockPointToScreen(dock, x, y));
}

void EndDockMove(GestureRecord* g, DockRecord* dock, short x, short y)
{
    DrawMoveOutline(g);
    g->DockMoving = 0;
    RootDockLeft += (short)(x - g->MoveOrigin.x);
    RootDockTop += (short)(y - g->MoveOrigin.y);
    PlaceRootDock(dock, (short)(ORIENT_HORIZONTAL + IsDockVertical(dock->DockWnd)));
    // The user has placed the dock: where it stands now is what is stored.
    RootPlaceKept = 0;
    ReleaseGestureScreen(g);
    // The place is stored at once, so that the dock is where the user left it
    // after a logoff too.
    ProfileUpdate update;
    WriteDockSettings(dock);
    WriteGlobalSetting(L"RootDockLeft");
    WriteGlobalSetting(L"RootDockTop");
}

// Takes the drag image off the screen and the drag's cursors away.
static void TakeDragImageOff(GestureRecord* g)
{
    SetCursor(g->SavedCursor);
    g->RemoveSlotCursor = 0;
    POINT corner = CentredCorner(g->ImagePoint);
    HoldGestureScreen(g);
    BitBlt(g->ScreenDC, corner.x, corner.y, SlotWidth, SlotHeight, DragSaveDC, 0, 0, SRCCOPY);
    ReleaseGestureScreen(g);
}

// Repaints the drop target and its shown neighbours, backgrounds included:
// the screen the drag image gave back may be older than their paint.
static void InvalidateAroundTarget(SlotRecord* target)
{
    DockRecord* dock = target->OwnerDock;
    short i = target->SlotIndex;
    InvalidateSlot(dock, target, 1);
    if (i > 0) InvalidateSlot(dock, SlotAt(dock, i - 1), 1);
    if (i + 1 < dock->SlotCount) InvalidateSlot(dock, SlotAt(dock, i + 1), 1);
}

void EndSlotDrag(GestureRecord* g, DockRecord* dock, short x, short y)
{
    SlotRecord* pressed = g->PressedSlot;
    TakeDragImageOff(g);
    // Cleared first: removing a sub-dock below must not take this for a drag
    // still under way.
    g->SlotDragging = 0;
    if (!pressed) return;
    pressed->SlotType = g->SavedSlotType;
    DockRecord* pressedDock = pressed->OwnerDock;
    if (g->OffDocks) {
        TellRemoval(pressedDock, RemoveDraggedSlot(pressed));
    } else {
        SlotRecord* target = SlotUnderDockPoint(dock, x, y);
        if (!target) {
            // Over a dock's border beyond its last slot: nothing to drop on.
            InvalidateSlot(pressedDock, pressed, 0);
        } else if (target == pressed) {
            InvalidateSlot(target->OwnerDock, target, 0);
            InvalidateAroundTarget(target);
        } else if (IsBuiltInSlot(target)) {
            InvalidateSlot(pressedDock, pressed, 0);
            InvalidateAroundTarget(target);
        } else if (IsDropIntoOwnBranch(pressed, target)) {
            InvalidateSlot(pressedDock, pressed, 0);
        } else {
            ExchangeDraggedSlots(pressed, target);
            // Erased: the pressed place may now be empty, which painting
            // leaves to the background.
            InvalidateSlot(pressedDock, pressed, 1);
            InvalidateSlot(target->OwnerDock, target, 0);
            InvalidateAroundTarget(target);
        }
    }
}

void CancelDrag(GestureRecord* g)
{
    if (g->DockMoving && g->Started) {
        DrawMoveOutline(g);
        ReleaseGestureScreen(g);
    }
    if (g->SlotDragging) {
        SlotRecord* pressed = g->PressedSlot;
        if (g->Started) TakeDragImageOff(g);
        if (pressed) {
            pressed->SlotType = g->SavedSlotType;
            InvalidateSlot(pressed->OwnerDock, pressed, 0);
        }
    }
    g->DockMoving = 0;
    g->SlotDragging = 0;
}
