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
#include "model/settings.h"
#include "window/drag.h"
#include "window/open_dialog.h"
#include <windowsx.h>

// Set when a gesture was cancelled, until the next press: the release that
// may still follow is then no click.
static short GestureCancelled;

// With SingleClickStart set, the first release of a double click has already
// acted: the system's double-click message and the release that ends the
// double click must not act again (else a program starts three times).
static short SkipNextClick;
// Set while a release hands its click on as a double click.
static short ClickAsDoubleClick;

// The low-level keyboard hook of a drag or move under way. The pressed dock
// need not have the keyboard (sub-docks never take the activation, and
// another program may have it), so Esc is watched where every key passes, as
// the platform's own drag and drop does; the hook exists only for the
// gesture, as no key of the desktop should wait on the dock otherwise.
static HHOOK EscapeHook;

static LRESULT CALLBACK EscapeHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    const KBDLLHOOKSTRUCT* key = (const KBDLLHOOKSTRUCT*)lParam;
    bool escape = code == HC_ACTION && key->vkCode == VK_ESCAPE && (wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN);
    if (escape && (SlotDragging || DockMoving)) {
        // Taken by the drag: the window with the keyboard does not also act on it.
        CancelGesture();
        return 1;
    }
    return CallNextHookEx(EscapeHook, code, wParam, lParam);
}

void WatchEscape()
{
    if (!EscapeHook) EscapeHook = SetWindowsHookExW(WH_KEYBOARD_LL, EscapeHookProc, AppInstance, 0);
}

static void StopWatchingEscape()
{
    if (EscapeHook) UnhookWindowsHookEx(EscapeHook);
    EscapeHook = 0;
}

void ClearGestureState()
{
    SlotDragging = 0;
    DockMoving = 0;
    StopWatchingEscape();
}

void CancelGesture()
{
    if (!GestureWnd && !SlotDragging && !DockMoving) return;
    HWND wnd = GestureWnd;
    GestureWnd = 0;
    GestureCancelled = 1;
    CancelDrag();
    ClearGestureState();
    if (GetCapture() == wnd) ReleaseCapture();
}

void ForgetGestureDock(DockRecord* dock)
{
    CancelGesture();
    SlotRecord* pressed = DragState.PressedSlot;
    if (dock && pressed >= dock->Slots && pressed < dock->Slots + MaxDockSize) DragState.PressedSlot = nullptr;
}

bool IsGestureInterrupted()
{
    // A modal dialog disables the dock window that owns it while it runs,
    // and the others not at all: a dialog of any dock stops every gesture,
    // so that no drag takes away a slot that a dialog is editing.
    for (short i = 0; i < DockRegistryCount; ++i)
        if (!IsWindowEnabled(DockRegistry[i].DockWnd)) return true;
    return FindOpenDialog() != 0;
}

LRESULT OnDockCaptureChanged(HWND wnd, LPARAM lParam)
{
    if (GestureWnd == wnd && (HWND)lParam != wnd) CancelGesture();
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
    // A gesture whose release never came ends before the next one starts.
    CancelGesture();
    HideRemovalNotice();
    // A press on a covered dock brings the docks to the front, the open
    // branch above the root, none activated.
    RaiseDockTree();
    NoteForegroundForGiveBack();
    SetCapture(wnd);
    GestureWnd = wnd;
    GestureCancelled = 0;
    DragState.PressPosition = (DWORD)lParam;
    SuspendTitles();
    short x = (short)GET_X_LPARAM(lParam), y = (short)GET_Y_LPARAM(lParam);
    ImagePoint.x = x;
    ImagePoint.y = y;
    DragState.PressedSlot = SlotFromPoint(dock, x, y);
    DragStarted = SlotDragging = DockMoving = OffDocks = 0;
    SkipNextClick = 0;
    if (DragState.PressedSlot && DragState.PressedSlot->SlotType == SLOT_TITLE) {
        MoveOrigin.x = x;
        MoveOrigin.y = y;
    }
    return 0;
}

static void Click(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam)
{
    short x = (short)GET_X_LPARAM(lParam), y = (short)GET_Y_LPARAM(lParam);
    SlotRecord* target = SlotUnderDockPoint(dock, x, y);
    SlotRecord* pressed = DragState.PressedSlot;
    if (pressed && pressed->SlotType != SLOT_EMPTY && target) {
        InvalidateSlot(target->OwnerDock, target, 0);
        if (target->SlotType == SLOT_SUBDOCK) {
            ToggleSubDock(target);
        } else if (SingleClickStart) {
            ClickAsDoubleClick = 1;
            SendMessageW(wnd, WM_LBUTTONDBLCLK, wParam, lParam);
            ClickAsDoubleClick = 0;
        }
    }
    SlotDragging = 0;
    DockMoving = 0;
}

LRESULT OnDockRelease(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam)
{
    ResumeTitles();
    StopWatchingEscape();
    HWND gestureWnd = GestureWnd;
    // Cleared before the capture goes, so that letting it go here is no cancel.
    GestureWnd = 0;
    ReleaseCapture();
    if (GestureCancelled) {
        GestureCancelled = 0;
        HideRootDockWhenAway();
        return 0;
    }
    short x = (short)GET_X_LPARAM(lParam), y = (short)GET_Y_LPARAM(lParam);
    bool dragged = DragStarted != 0;
    if (!DragStarted) {
        if (SkipNextClick) {
            SkipNextClick = 0;
            return 0;
        }
        Click(wnd, dock, wParam, lParam);
    } else if ((DockMoving || SlotDragging) && (gestureWnd != wnd || IsGestureInterrupted())) {
        // A dialog opened meanwhile, or the release is not the pressed
        // dock's: the drag ends as if it had never been.
        GestureWnd = gestureWnd;
        CancelGesture();
        GestureCancelled = 0;
    } else if (DockMoving) {
        EndDockMove(dock, x, y);
    } else if (SlotDragging) {
        EndSlotDrag(dock, x, y);
    }
    // A drag or a move may end with the pointer away from every dock.
    if (dragged) HideRootDockWhenAway();
    return 0;
}

void ShowAboutFromTitleSlot()
{
    if (RefuseWhileDialogOpen()) return;
    SuspendTitles();
    OpenAboutDialog(FindRootDockWnd());
    ResumeTitles();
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

LRESULT OnDockDoubleClick(HWND, DockRecord* dock, WPARAM wParam, LPARAM lParam)
{
    if (SingleClickStart && !ClickAsDoubleClick) {
        // The first release of this double click has acted already.
        SkipNextClick = 1;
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
    case SLOT_WINEXIT:
        SuspendTitles();
        OpenWinExitOptionsDialog(wnd);
        ResumeTitles();
        break;
    case SLOT_CLOCK:
        SuspendTitles();
        OpenClockOptionsDialog(wnd);
        ResumeTitles();
        break;
    case SLOT_MAIL:
        SuspendTitles();
        OpenMailOptionsDialog(wnd, dock);
        ResumeTitles();
        break;
    case SLOT_TITLE: OpenMainOptionsFromTitleSlot(wnd, dock); break;
    case SLOT_SUBDOCK:
        PopDownDock(slot->SubDockWnd);
        SuspendTitles();
        OpenSubDockOptionsDialog(wnd, slot);
        ResumeTitles();
        break;
    case SLOT_EMPTY:
    case SLOT_APP:
        SuspendTitles();
        OpenAppOptionsDialog(wnd, slot);
        ResumeTitles();
        break;
    }
}

LRESULT OnDockRightPress(HWND wnd, DockRecord* dock, WPARAM, LPARAM lParam)
{
    if (SlotDragging || DockMoving) return 0;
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
    // could reach another window and leave the slot marked empty.
    if (!GestureWnd || GestureWnd != wnd || GetCapture() != wnd) return 0;
    if (IsGestureInterrupted()) {
        // A press made while a dialog is open stays a click.
        if (DragStarted) CancelGesture();
        return 0;
    }
    // Only the gesture's first move may be the one the system sends at the
    // press position; once any move has been seen, a return to that pixel is
    // a real move (else a slot dragged off and back would stay marked off).
    if (DragState.PressPosition) {
        DWORD press = DragState.PressPosition;
        DragState.PressPosition = 0;
        if ((DWORD)lParam == press) return 0;
    }
    SlotRecord* pressed = DragState.PressedSlot;
    if (!SlotDragging && !DockMoving && pressed) {
        if (!DockLocked && (pressed->SlotType == SLOT_APP || pressed->SlotType == SLOT_SUBDOCK)) {
            SlotDragging = 1;
            DragState.SavedSlotType = pressed->SlotType;
            pressed->SlotType = SLOT_EMPTY;
            WatchEscape();
        } else if (pressed->SlotType == SLOT_TITLE) {
            DockMoving = 1;
            WatchEscape();
        }
    }
    short x = (short)GET_X_LPARAM(lParam), y = (short)GET_Y_LPARAM(lParam);
    if (DockMoving)
        DockMoveStep(dock, x, y);
    else if (SlotDragging)
        SlotDragStep(dock, x, y);
    return 0;
}
