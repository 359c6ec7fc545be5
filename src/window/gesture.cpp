#include "window/gesture.h"
#include "builtin/removal_notice.h"
#include "builtin/builtin_slots.h"
#include "builtin/titles.h"
#include "dialogs/about_dialog.h"
#include "dialogs/app_options_dialog.h"
#include "dialogs/clock_options_dialog.h"
#include "dialogs/mail_options_dialog.h"
#include "dialogs/main_options_dialog.h"
#include "dialogs/subdock_options_dialog.h"
#include "dialogs/winexit_options_dialog.h"
#include "dock/geometry.h"
#include "dock/activation.h"
#include "dock/auto_hide.h"
#include "dock/on_top.h"
#include "dock/subdock.h"
#include "launch/launch.h"
#include "model/registry.h"
#include "model/scoped.h"
#include "model/settings.h"
#include "window/drag.h"
#include "window/open_dialog.h"
#include <windowsx.h>

// The low-level keyboard hook of a drag or move under way. The pressed dock
// need not have the keyboard (sub-docks never take the activation, and
// another program may have it), so Esc is watched where every key passes, as
// the platform's own drag and drop does; the hook exists only for the
// gesture, as no key of the desktop should wait on the dock otherwise (the
// gesture record holds it).
static LRESULT CALLBACK EscapeHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    const KBDLLHOOKSTRUCT* key = (const KBDLLHOOKSTRUCT*)lParam;
    bool escape = code == HC_ACTION && key->vkCode == VK_ESCAPE && (wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN);
    if (escape && IsDragUnderWay(0)) {
        // Taken by the drag: the window with the keyboard does not also act on it.
        CancelGesture(0);
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// From the first step of a drag or a dock move to its end: Esc, whichever
// window has the keyboard, cancels it as CancelGesture does.
static void WatchEscape(GestureRecord* g)
{
    if (!g->EscapeHook) g->EscapeHook = SetWindowsHookExW(WH_KEYBOARD_LL, EscapeHookProc, AppInstance, 0);
}

static void StopWatchingEscape(GestureRecord* g)
{
    if (g->EscapeHook) UnhookWindowsHookEx(g->EscapeHook);
    g->EscapeHook = 0;
}

// Whether a dialog is open is asked at every move of a gesture; looking
// through every window of the thread each time costs a move more than its
// drawing. From the press to the release a hook of the thread's own notes
// each window made or destroyed, and the look is made again only after one.
static LRESULT CALLBACK WindowsHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND || code == HCBT_DESTROYWND)
        if (GestureRecord* g = GestureOf(0)) g->WindowsChanged = true;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

static void WatchWindows(GestureRecord* g)
{
    g->WindowsChanged = true;
    if (!g->WindowsHook) g->WindowsHook = SetWindowsHookExW(WH_CBT, WindowsHookProc, nullptr, GetCurrentThreadId());
}

static void StopWatchingWindows(GestureRecord* g)
{
    if (g->WindowsHook) UnhookWindowsHookEx(g->WindowsHook);
    g->WindowsHook = 0;
}

// Clears the slot-drag and dock-move states.
static void ClearDragStates(GestureRecord* g)
{
    g->SlotDragging = 0;
    g->DockMoving = 0;
    StopWatchingEscape(g);
    StopWatchingWindows(g);
}

bool IsDragUnderWay(HWND wnd)
{
    GestureRecord* g = GestureOf(wnd);
    return g && (g->SlotDragging || g->DockMoving);
}

static void Cancel(GestureRecord* g)
{
    if (!g->Wnd && !g->SlotDragging && !g->DockMoving) return;
    HWND wnd = g->Wnd;
    g->Wnd = 0;
    g->Cancelled = 1;
    CancelDrag(g);
    ClearDragStates(g);
    if (GetCapture() == wnd) ReleaseCapture();
}

void CancelGesture(HWND wnd)
{
    if (GestureRecord* g = GestureOf(wnd)) Cancel(g);
}

void ForgetGestureDock(DockRecord* dock)
{
    GestureRecord* g = GestureOf(dock ? dock->DockWnd : 0);
    if (!g) return;
    Cancel(g);
    SlotRecord* pressed = g->PressedSlot;
    if (dock && pressed >= dock->Slots && pressed < dock->Slots + MaxDockSize) g->PressedSlot = nullptr;
}

bool IsGestureInterrupted()
{
    // A modal dialog disables the dock window that owns it while it runs,
    // and the others not at all: a dialog of any dock stops every gesture,
    // so that no drag takes away a slot that a dialog is editing.
    for (short i = 0; i < DockRegistryCount; ++i)
        if (!IsWindowEnabled(DockRegistry[i].DockWnd)) return true;
    GestureRecord* g = GestureOf(0);
    if (!g || !g->WindowsHook) return FindOpenDialog() != 0;
    if (g->WindowsChanged) {
        g->WindowsChanged = false;
        g->DialogSeen = FindOpenDialog() != 0;
    }
    return g->DialogSeen;
}

LRESULT OnDockCaptureChanged(HWND wnd, LPARAM lParam)
{
    GestureRecord* g = GestureOf(wnd);
    if (g && g->Wnd == wnd && (HWND)lParam != wnd) Cancel(g);
    return 0;
}

LRESULT OnDockCancelMode(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam)
{
    // Sent to whichever dock is active, which need not be the pressed one,
    // and by DestroyDock to a dock whose records go next.
    ForgetGestureDock(dock);
    return DefWindowProcW(wnd, WM_CANCELMODE, wParam, lParam);
}

LRESULT OnDockPress(HWND wnd, DockRecord* dock, WPARAM, LPARAM lParam)
{
    GestureRecord* g = GestureOf(wnd);
    if (!g) return 0;
    // A gesture whose release never came ends before the next one starts.
    Cancel(g);
    HideRemovalNotice();
    // A press on a covered dock brings the docks to the front, the open
    // branch above the root, none activated.
    RaiseDockTree();
    NoteForegroundForGiveBack();
    SetCapture(wnd);
    g->Wnd = wnd;
    g->Cancelled = 0;
    WatchWindows(g);
    g->PressPosition = (DWORD)lParam;
    SuspendTitles();
    short x = (short)GET_X_LPARAM(lParam), y = (short)GET_Y_LPARAM(lParam);
    g->ImagePoint.x = x;
    g->ImagePoint.y = y;
    g->PressedSlot = SlotFromPoint(dock, x, y);
    g->Started = g->SlotDragging = g->DockMoving = g->OffDocks = 0;
    g->SkipNextClick = 0;
    if (g->PressedSlot && g->PressedSlot->SlotType == SLOT_TITLE) {
        g->MoveOrigin.x = x;
        g->MoveOrigin.y = y;
    }
    return 0;
}

static void Click(GestureRecord* g, HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam)
{
    short x = (short)GET_X_LPARAM(lParam), y = (short)GET_Y_LPARAM(lParam);
    SlotRecord* target = SlotUnderDockPoint(dock, x, y);
    SlotRecord* pressed = g->PressedSlot;
    if (pressed && pressed->SlotType != SLOT_EMPTY && target) {
        InvalidateSlot(target->OwnerDock, target, 0);
        if (target->SlotType == SLOT_SUBDOCK) {
            ToggleSubDock(target);
        } else if (SingleClickStart) {
            ScopedValue<short> asDoubleClick(g->ClickAsDoubleClick, 1);
            SendMessageW(wnd, WM_LBUTTONDBLCLK, wParam, lParam);
        }
    }
    g->SlotDragging = 0;
    g->DockMoving = 0;
}

LRESULT OnDockRelease(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam)
{
    ResumeTitles();
    GestureRecord* g = GestureOf(wnd);
    if (!g) {
        ReleaseCapture();
        return 0;
    }
    StopWatchingEscape(g);
    StopWatchingWindows(g);
    HWND gestureWnd = g->Wnd;
    // Cleared before the capture goes, so that letting it go here is no cancel.
    g->Wnd = 0;
    ReleaseCapture();
    if (g->Cancelled) {
        g->Cancelled = 0;
        HideRootDockWhenAway();
        return 0;
    }
    short x = (short)GET_X_LPARAM(lParam), y = (short)GET_Y_LPARAM(lParam);
    bool dragged = g->Started != 0;
    if (!g->Started) {
        if (g->SkipNextClick) {
            g->SkipNextClick = 0;
            return 0;
        }
        Click(g, wnd, dock, wParam, lParam);
    } else if ((g->DockMoving || g->SlotDragging) && (gestureWnd != wnd || IsGestureInterrupted())) {
        // A dialog opened meanwhile, or the release is not the pressed
        // dock's: the drag ends as if it had never been.
        g->Wnd = gestureWnd;
        Cancel(g);
        g->Cancelled = 0;
    } else if (g->DockMoving) {
        EndDockMove(g, dock, x, y);
    } else if (g->SlotDragging) {
        EndSlotDrag(g, dock, x, y);
    }
    // A drag or a move may end with the pointer away from every dock.
    if (dragged) HideRootDockWhenAway();
    return 0;
}

void ShowAboutFromTitleSlot()
{
    if (RefuseWhileDialogOpen()) return;
    TitleSuspension suspended;
    OpenAboutDialog(FindRootDockWnd());
}

void DoubleClickSlot(DockRecord* dock, SlotRecord* slot, bool anotherCopy)
{
    switch (slot->SlotType) {
    case SLOT_APP:
        InvalidateSlot(dock, slot, 0);
        // With Shift held a program always starts another copy.
        if (!BringToFront || anotherCopy || !BringRunningProgramForward(slot)) LaunchSlot(slot, slot->CmdLine);
        break;
    case SLOT_TITLE: ShowAboutFromTitleSlot(); break;
    default:
        // Exit Windows may ask first.
        if (!RefuseWhileDialogOpen()) ActivateBuiltInSlot(dock, slot);
        break;
    }
}

LRESULT OnDockDoubleClick(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam)
{
    GestureRecord* g = GestureOf(wnd);
    if (SingleClickStart && g && !g->ClickAsDoubleClick) {
        // The first release of this double click has acted already.
        g->SkipNextClick = 1;
        return 0;
    }
    SlotRecord* slot = SlotFromPoint(dock, (short)GET_X_LPARAM(lParam), (short)GET_Y_LPARAM(lParam));
    if (slot) DoubleClickSlot(dock, slot, (wParam & MK_SHIFT) != 0);
    return 0;
}

void OpenSlotOptions(HWND wnd, DockRecord* dock, SlotRecord* slot)
{
    if (RefuseWhileDialogOpen()) return;
    switch (slot->SlotType) {
    case SLOT_WINEXIT: {
        TitleSuspension suspended;
        OpenWinExitOptionsDialog(wnd);
        break;
    }
    case SLOT_CLOCK: {
        TitleSuspension suspended;
        OpenClockOptionsDialog(wnd);
        break;
    }
    case SLOT_MAIL: {
        TitleSuspension suspended;
        OpenMailOptionsDialog(wnd, dock);
        break;
    }
    case SLOT_TITLE: OpenMainOptionsFromTitleSlot(wnd, dock); break;
    case SLOT_SUBDOCK: {
        PopDownDock(slot->SubDockWnd);
        TitleSuspension suspended;
        OpenSubDockOptionsDialog(wnd, slot);
        break;
    }
    case SLOT_EMPTY:
    case SLOT_APP: {
        TitleSuspension suspended;
        OpenAppOptionsDialog(wnd, slot);
        break;
    }
    }
}

LRESULT OnDockRightPress(HWND wnd, DockRecord* dock, WPARAM, LPARAM lParam)
{
    if (IsDragUnderWay(wnd)) return 0;
    HideRemovalNotice();
    SlotRecord* slot = SlotFromPoint(dock, (short)GET_X_LPARAM(lParam), (short)GET_Y_LPARAM(lParam));
    if (slot) OpenSlotOptions(wnd, dock, slot);
    return 0;
}

LRESULT OnDockMouseMove(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam)
{
    if (wParam != MK_LBUTTON) {
        if (TitleShown) RestartTitleTimer();
        return 0;
    }
    // Only the press that took the capture drags: without it the release
    // could reach another window and leave the slot marked empty. Once the
    // drag has started, a capture lost ends it (WM_CAPTURECHANGED), so the
    // capture is asked for only until then.
    GestureRecord* g = GestureOf(wnd);
    if (!g || !g->Wnd || g->Wnd != wnd || (!g->Started && GetCapture() != wnd)) return 0;
    if (IsGestureInterrupted()) {
        // A press made while a dialog is open stays a click.
        if (g->Started) Cancel(g);
        return 0;
    }
    // Only the gesture's first move may be the one the system sends at the
    // press position; once any move has been seen, a return to that pixel is
    // a real move (else a slot dragged off and back would stay marked off).
    if (g->PressPosition) {
        DWORD press = g->PressPosition;
        g->PressPosition = 0;
        if ((DWORD)lParam == press) return 0;
    }
    SlotRecord* pressed = g->PressedSlot;
    if (!g->SlotDragging && !g->DockMoving && pressed) {
        if (!DockLocked && (pressed->SlotType == SLOT_APP || pressed->SlotType == SLOT_SUBDOCK)) {
            g->SlotDragging = 1;
            g->SavedSlotType = pressed->SlotType;
            pressed->SlotType = SLOT_EMPTY;
            WatchEscape(g);
        } else if (pressed->SlotType == SLOT_TITLE) {
            g->DockMoving = 1;
            WatchEscape(g);
        }
    }
    short x = (short)GET_X_LPARAM(lParam), y = (short)GET_Y_LPARAM(lParam);
    if (g->DockMoving)
        DockMoveStep(g, dock, x, y);
    else if (g->SlotDragging)
        SlotDragStep(g, dock, x, y);
    return 0;
}
