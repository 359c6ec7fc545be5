#include "dock/dock_create.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/geometry.h"
#include "dock/icon_source.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "dock/slot_persistence.h"
#include "dock/slot_records.h"
#include "boxes/messages.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/scoped.h"
#include "model/settings.h"
#include "model/text.h"
#include "model/window_ids.h"
#include <stdlib.h>

// A dock's records are the registry's from the dock's creation on, and given
// back here alone: by DestroyDock, by DestroyDockTree, or by MakeDock when no
// dock is made of them.
static void FreeDockRecord(DockRecord* dock)
{
    FreeSlotRecords(dock);
    free(dock);
}

struct DockRecordTraits {
    typedef DockRecord* Type;
    static DockRecord* Invalid() { return nullptr; }
    static void Close(DockRecord* dock) { FreeDockRecord(dock); }
};

void EndProgram(int code)
{
    ExitProcess((UINT)code);
}

void EndForWantOfSlotMemory()
{
    ShowError(0, L"Cannot allocate memory for dock slots");
    EndProgram(EXIT_NO_MEMORY);
}

void FormDockTitle(wchar_t* dst, size_t size, const wchar_t* id)
{
    if (FixedTitle)
        TextCopy(dst, size, DockClassName);
    else
        TextFormat(dst, size, L"%ls [%ls]", DockClassName, id);
}

// Docks refused for want of room in the registry while one CreateDock runs
// (a dock loads its whole tree of sub-docks inside its creation): the user is
// told once, when the outermost creation ends, with the first few named.
enum { REFUSED_NAMED = 5, REFUSED_TEXT_SIZE = 640 };
static int CreateDepth;
static int RefusedCount;
static wchar_t RefusedFirst[DOCKID_SIZE];
static wchar_t RefusedNames[REFUSED_TEXT_SIZE];

static void NoteRefusedDock(const wchar_t* id)
{
    if (RefusedCount == 0) TextCopy(RefusedFirst, id);
    if (RefusedCount < REFUSED_NAMED) {
        if (RefusedCount) TextAppend(RefusedNames, L", ");
        TextAppend(RefusedNames, id);
    }
    ++RefusedCount;
}

static void TellRefusedDocks()
{
    if (RefusedCount == 1) {
        ShowError(0, L"Error, too many docks: Dock %ls cannot be made, since Tarnwick holds at most %d docks.",
                  RefusedFirst, (int)MAX_DOCKS);
    } else if (RefusedCount > 1) {
        wchar_t more[64] = L"";
        if (RefusedCount > REFUSED_NAMED) TextFormat(more, L" and %d more", RefusedCount - REFUSED_NAMED);
        ShowError(0,
                  L"Error, too many docks: %d docks cannot be made, since Tarnwick holds at most %d docks: %ls%ls. "
                  L"Their slots show empty and their settings stay in the file.",
                  RefusedCount, (int)MAX_DOCKS, RefusedNames, more);
    }
    RefusedCount = 0;
    RefusedFirst[0] = 0;
    RefusedNames[0] = 0;
}

static HWND MakeDock(short isSubDock, HWND parentWnd, const wchar_t* id, DockLoadOptions options);

void BeginDockCreations()
{
    ++CreateDepth;
}

void EndDockCreations()
{
    if (CreateDepth > 0 && --CreateDepth == 0) TellRefusedDocks();
}

HWND CreateDock(short isSubDock, HWND parentWnd, const wchar_t* id, DockLoadOptions options)
{
    DockCreations creations;
    return MakeDock(isSubDock, parentWnd, id, options);
}

static HWND MakeDock(short isSubDock, HWND parentWnd, const wchar_t* id, DockLoadOptions options)
{
    if (IsDockIDInUse(id)) {
        ShowError(0, L"Error, attempt to register already registered Dock : ID = %ls", id);
        EndProgram(EXIT_DOCK_FAILED);
    }
    if (!IsRegistryRoomLeft()) {
        NoteRefusedDock(id);
        return 0;
    }
    UniqueHandle<DockRecordTraits> owned((DockRecord*)calloc(1, sizeof(DockRecord)));
    DockRecord* dock = owned.Get();
    if (!dock) {
        ShowError(0, L"Cannot allocate memory for dock ");
        EndProgram(EXIT_NO_MEMORY);
    }
    if (!ReserveSlotRecords(dock)) EndForWantOfSlotMemory();
    dock->IsSubDock = isSubDock;
    if (!TextCopy(dock->DockID, id)) {
        ShowError(0, L"Error, Dock ID %ls is longer than %d characters; the dock is not made.", id, DOCKID_SIZE - 1);
        return 0;
    }
    ReadDockSlotCount(dock);
    if (options.SlotCount > 0) dock->SlotCount = options.SlotCount;
    // The sub-docks made inside it read their own counts.
    options.SlotCount = 0;

    wchar_t title[DOCKID_SIZE + 160];
    FormDockTitle(title, sizeof title / sizeof title[0], dock->DockID);
    // No dock window is owned by another: the registry alone says how docks
    // nest. Under Wine a window that owns windows made during its own creation
    // cannot be made topmost, and a destroyed owner takes down every window it
    // owns, which would no longer follow the tree once a sub-dock's slot moves.
    // Tool windows: no taskbar button or Alt+Tab entry for any dock.
    DockCreation creation = {dock, parentWnd, options};
    // The dock loads its slots inside its creation; whatever cuts that short,
    // the brackets it opened are closed when it returns.
    int updateDepth = ProfileUpdateDepth(), batchDepth = IconBatchDepth();
    HWND wnd = CreateWindowExW(DockExStyle(), DockClassName, title, WS_POPUP | WS_BORDER, 0, 0, 1, 1, nullptr, 0,
                               AppInstance, &creation);
    EndIconBatchesTo(batchDepth);
    ProfileEndUpdatesTo(updateDepth);
    if (!wnd) {
        ShowError(0, isSubDock ? L"Error, creating Sub-Dock Window" : L"Error, creating Root Dock Window");
        EndProgram(EXIT_DOCK_FAILED);
    }
    // The registry's now.
    owned.Detach();
    return wnd;
}

DWORD DockExStyle()
{
    // Made topmost at creation: a window made so later may be refused.
    // Files dropped are accepted from creation on: the style is all that
    // DragAcceptFiles sets, and SHELL32 then waits for the first drop.
    return WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES | (AlwaysOnTop ? WS_EX_TOPMOST : 0);
}

bool DestroyDock(HWND wnd)
{
    DockRecord* dock = FindDock(wnd);
    if (!dock) {
        ShowError(0, L"Error, attempt to destroy non-registered dock");
        return false;
    }
    // A gesture that could touch this dock's records ends before they change
    // (the window procedure ends it on WM_CANCELMODE).
    SendMessageW(wnd, WM_CANCELMODE, 0, 0);
    {
        // One save for the whole branch.
        ProfileUpdate update;
        // Children first; a removal moves the last entry into the freed place, so
        // the search starts over after each one.
        for (;;) {
            HWND child = 0;
            for (short i = 0; i < DockRegistryCount; ++i)
                if (DockRegistry[i].ParentWnd == wnd) {
                    child = DockRegistry[i].DockWnd;
                    break;
                }
            if (!child) break;
            DestroyDock(child);
        }
        SlotRecord* parentSlot = dock->ParentSlot;
        if (parentSlot) {
            DeleteSlotSettings(parentSlot->OwnerDock, parentSlot);
            ClearSlot(parentSlot);
        }
    }
    if (FindParentWnd(wnd)) PopOutDock(dock, 0);
    // The title pop-up may still remember a slot of this dock.
    SendMessageW(wnd, WM_DOCKGOING, 0, 0);
    // The window goes now, with its image cache; it is deregistered first so
    // that its teardown finds no record and no later message reaches one.
    FreeImageCache(dock);
    DeregisterDock(wnd);
    DestroyWindow(wnd);
    FreeDockRecord(dock);
    return true;
}

void DestroyDockTree()
{
    HWND root = FindRootDockWnd();
    DockRecord* docks[MAX_DOCKS];
    short count = DockRegistryCount;
    for (short i = 0; i < count; ++i) docks[i] = DockRegistry[i].Dock;
    if (root) DestroyWindow(root);
    while (DockRegistryCount) DeregisterDock(DockRegistry[DockRegistryCount - 1].DockWnd);
    for (short i = 0; i < count; ++i)
        if (docks[i]) FreeDockRecord(docks[i]);
}
