#include "window/dock_window.h"
#include "builtin/removal_notice.h"
#include "builtin/mail_check.h"
#include "builtin/titles.h"
#include "config/global_settings.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "dock/reserve_edge.h"
#include "launch/running.h"
#include "dock/dock_load.h"
#include "dock/slot_persistence.h"
#include "dock/registration.h"
#include "dock/slot_records.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/window_ids.h"
#include "resource.h"
#include "window/drag.h"
#include "window/drop_target.h"
#include "window/gesture.h"
#include "window/keyboard.h"

LRESULT OnDockCreate(HWND wnd, const CREATESTRUCTW* create)
{
    const DockCreation* creation = (const DockCreation*)create->lpCreateParams;
    DockRecord* dock = creation->Dock;
    dock->DockWnd = wnd;
    // The root dock's window holds the gesture record of the whole tree.
    if (!dock->IsSubDock && !MakeGestureRecord(wnd)) return -1;
    if (!RegisterDock(wnd, creation->ParentWnd, dock)) {
        if (!dock->IsSubDock) FreeGestureRecord(wnd);
        return -1;
    }

    if (dock->SlotCount > MaxDockSize) dock->SlotCount = MaxDockSize;
    // A negative count in the file shows no slot at all rather than breaking the geometry.
    if (dock->SlotCount < 0) dock->SlotCount = 0;
    if (creation->Options.FitRootDock) FitRootDockSlotSize(dock);
    // Memory for the shown slots' records; loading makes those the screens
    // can show and any others that hold something.
    if (!CommitSlotRecords(dock, dock->SlotCount)) EndForWantOfSlotMemory();
    if (!dock->IsSubDock || !creation->Options.DeferSubDockPictures) MakeImageCache(wnd, dock);
    LoadDockSlots(dock, creation->Options);

    if (!dock->IsSubDock) {
        MakeDragBuffers(wnd);
        HandCursor = LoadCursorW(AppInstance, TARNWICK_CURSOR_HAND);
        // Dialog procedures need no instances on Win32: each is its own DLGPROC.
        // With AlwaysOnTop the window was created topmost (DockExStyle).
        if (MailActive) SetTimer(wnd, MAIL_TIMER_ID, MailTimerPeriod(), nullptr);
        ResumeTitles();
    }
    AddDockDropTarget(wnd);
    // A dock made while a gesture is under way (a sub-dock made when it is
    // first wanted) leaves the gesture alone: the record is the tree's.
    return 0;
}

// The root dock's window goes: every other dock window goes with it, each
// through its own teardown, as owned windows would.
static void DestroySubDockWindows()
{
    for (short i = DockRegistryCount - 1; i >= 0; --i)
        if (DockRegistry[i].ParentWnd && IsWindow(DockRegistry[i].DockWnd)) DestroyWindow(DockRegistry[i].DockWnd);
}

LRESULT OnDockDestroy(HWND wnd)
{
    DockRecord* dock = FindDock(wnd);
    if (!dock) return 0;
    RemoveDockDropTarget(wnd);
    if (!dock->IsSubDock) {
        UnregisterDockHotKey(wnd);
        ReleaseReservedEdge();
        EndKeyboardFocus();
        DestroySubDockWindows();
        DestroyTitleWindow();
        DestroyRemovalNotice();
        KillTimer(wnd, MAIL_TIMER_ID);
        ForgetRunningPrograms();
        FreeDragBuffers();
        FreeGestureRecord(wnd);
        // Shared by the system (LoadCursor): let go, never destroyed.
        HandCursor = 0;
        RenderSlotImage(nullptr, nullptr);
        StopDockDropTargets();
        PostQuitMessage(0);
    }
    FreeImageCache(dock);
    return 0;
}

LRESULT OnDockClose(HWND wnd, DockRecord* dock)
{
    // Alt+F4 or a window manager's close: a sub-dock closes with its branch,
    // as a click on its slot closes it, and lives on while its slot holds it.
    if (dock->IsSubDock) {
        PopDownDock(wnd);
        return 0;
    }
    // The root dock ends the program as "Exit Tarnwick" does.
    WriteGlobalSettings();
    DestroyWindow(wnd);
    return 0;
}
