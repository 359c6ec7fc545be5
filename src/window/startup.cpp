#include "window/startup.h"
#include "window/drop_target.h"
#include "builtin/titles.h"
#include "dock/auto_hide.h"
#include "dock/dock_load.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "window/keyboard.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "launch/running.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"

// Set from the root dock's start until the posted rest of the start-up runs:
// it runs once, whoever else posts the message.
static short StartupPending;

HWND StartRootDock()
{
    StartupPending = 0;
    wchar_t rootID[16];
    TextFormat(rootID, L"%d", (int)DockInstance);
    // The hidden sub-docks' pictures wait until they are first wanted, and
    // their windows, with the title pop-up, until the root dock is on the
    // screen: the rest of the start-up is the first message the root dock
    // takes from its queue, and posted messages are taken before any input.
    HWND root = CreateDock(0, 0, rootID, STARTUP_LOAD_OPTIONS);
    if (!root) return 0;
    // Shown unactivated: under Wine an activated window is handed to the
    // window manager, and a managed dock hides on every other workspace.
    ShowWindow(root, SW_SHOWNA);
    // A window with no client area may get no paint at all, so neither the
    // first placing nor the rest of the start-up waits for one.
    DockRecord* rootDock = FindDock(root);
    if (rootDock) PlaceRootDockOnce(rootDock);
    UpdateWindow(root);
    StartupPending = 1;
    PostMessageW(root, WM_FINISHSTARTUP, 0, 0);
    return root;
}

LRESULT OnFinishStartup(DockRecord* dock)
{
    if (dock->IsSubDock || !StartupPending) return 0;
    StartupPending = 0;
    // While a box says that a dock cannot be made, the root dock on the
    // screen takes no clicks or drops: the tree is not whole yet.
    BoxDisabledWnd = dock->DockWnd;
    // The root dock's slots past the screens, then the sub-docks of every slot.
    ReadRemainingSlots(dock, STARTUP_LOAD_OPTIONS);
    // As the root dock's were, the hidden sub-docks' pictures wait until they
    // are first wanted.
    MakeDeferredSubDocks(dock, STARTUP_LOAD_OPTIONS);
    CreateTitleWindow(dock->DockWnd);
    // Paired with UnregisterDockHotKey in the root dock's teardown.
    RegisterDockHotKey(dock->DockWnd);
    BoxDisabledWnd = 0;
    // The root dock resumed the titles while it was made, before their
    // window existed; the timer starts now.
    ResumeTitles();
    // Programs running already get their marks once every slot is known.
    FindRunningPrograms();
    HideRootDockWhenAway();
    // Files dragged over the docks are told where they can go; last, since
    // loading OLE takes a while.
    StartDockDropTargets();
    // A dock too long for its monitor is told now, the tree whole.
    TellRootDockTooLong();
    return 0;
}
