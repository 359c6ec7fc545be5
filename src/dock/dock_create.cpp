#include "dock/dock_create.h"
#include "dock/dockwinproc.h"
#include "dock/gesture.h"
#include "builtin/mail_check.h"
#include "builtin/titles.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "config/slot_persistence.h"
#include "dock/geometry.h"
#include "dock/icon_source.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "model/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include <shellapi.h>
#include "model/text.h"
#include <stdlib.h>

HDC DragSaveDC, DragWorkDC, DragImageDC;
HCURSOR HandCursor;

// The drag buffers are made once at the largest slot size (76 x 76): they hold
// one slot at any scale from 8 to 76, so a change of scale while the program
// runs never needs them made again, and a drag allocates nothing.
static HBITMAP DragBitmaps[3];
static HBITMAP DragOldBitmaps[3];

// What a dock window's creation is given: its record, and the dock it hangs
// from in the registry (none for the root dock).
struct DockCreation {
    DockRecord* Dock;
    HWND ParentWnd;
};

void EndProgram(int code)
{
    ExitProcess((UINT)code);
}

void FormDockTitle(wchar_t* dst, size_t size, const wchar_t* id)
{
    if (FixedTitle)
        TextCopy(dst, size, DockClassName);
    else
        TextFormat(dst, size, L"%ls [%ls]", DockClassName, id);
}

HWND CreateDock(short isSubDock, HWND parentWnd, const wchar_t* id)
{
    if (IsDockIDInUse(id)) {
        ShowError(0, L"Error, attempt to register already registered Dock : ID = %ls", id);
        EndProgram(EXIT_DOCK_FAILED);
    }
    if (!IsRegistryRoomLeft()) {
        ShowError(0, L"Error, too many docks: Dock %ls cannot be made, since Tarnwick holds at most %d docks.", id,
                  (int)MAX_DOCKS);
        return 0;
    }
    DockRecord* dock = (DockRecord*)calloc(1, sizeof(DockRecord));
    if (!dock) {
        ShowError(0, L"Cannot allocate memory for dock ");
        EndProgram(EXIT_NO_MEMORY);
    }
    dock->Slots = (SlotRecord*)calloc((size_t)MaxDockSize, sizeof(SlotRecord));
    if (!dock->Slots) {
        ShowError(0, L"Cannot allocate memory for dock slots");
        EndProgram(EXIT_NO_MEMORY);
    }
    dock->IsSubDock = isSubDock;
    if (!TextCopy(dock->DockID, id)) {
        ShowError(0, L"Error, Dock ID %ls is longer than %d characters; the dock is not made.", id, DOCKID_SIZE - 1);
        free(dock->Slots);
        free(dock);
        return 0;
    }
    ReadDockSlotCount(dock);

    wchar_t title[DOCKID_SIZE + 160];
    FormDockTitle(title, sizeof title / sizeof title[0], dock->DockID);
    // No dock window is owned by another: the registry alone says how docks
    // nest. Under Wine a window that owns windows made during its own creation
    // cannot be made topmost, and a destroyed owner takes down every window it
    // owns, which would no longer follow the tree once a sub-dock's slot moves.
    // Tool windows: no taskbar button or Alt+Tab entry for any dock.
    DockCreation creation = {dock, parentWnd};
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
    return wnd;
}

static void MakeDragBuffers(HWND wnd)
{
    HDC dc = GetDC(wnd);
    HDC* contexts[3] = {&DragSaveDC, &DragWorkDC, &DragImageDC};
    for (int i = 0; i < 3; ++i) {
        DragBitmaps[i] = CreateCompatibleBitmap(dc, DRAG_BUFFER_SIZE, DRAG_BUFFER_SIZE);
        *contexts[i] = CreateCompatibleDC(dc);
    }
    ReleaseDC(wnd, dc);
    for (int i = 0; i < 3; ++i) DragOldBitmaps[i] = (HBITMAP)SelectObject(*contexts[i], DragBitmaps[i]);
}

static void FreeDragBuffers()
{
    HDC* contexts[3] = {&DragSaveDC, &DragWorkDC, &DragImageDC};
    for (int i = 0; i < 3; ++i) {
        SelectObject(*contexts[i], DragOldBitmaps[i]);
        DeleteObject(DragBitmaps[i]);
        DeleteDC(*contexts[i]);
        *contexts[i] = 0;
        DragBitmaps[i] = DragOldBitmaps[i] = 0;
    }
}

DWORD DockExStyle()
{
    // Made topmost at creation: a window made so later may be refused.
    // Files dropped are accepted from creation on: the style is all that
    // DragAcceptFiles sets, and SHELL32 then waits for the first drop.
    return WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES | (AlwaysOnTop ? WS_EX_TOPMOST : 0);
}

LRESULT OnDockCreate(HWND wnd, const CREATESTRUCTW* create)
{
    const DockCreation* creation = (const DockCreation*)create->lpCreateParams;
    DockRecord* dock = creation->Dock;
    dock->DockWnd = wnd;
    if (!RegisterDock(wnd, creation->ParentWnd, dock)) return -1;

    if (!dock->IsSubDock || !DeferSubDockPictures) MakeImageCache(wnd, dock);
    for (short i = 0; i < MaxDockSize; ++i) {
        dock->Slots[i].SubDockWnd = 0;
        dock->Slots[i].CacheX = (short)(i * CELL_SIZE);
        dock->Slots[i].OwnerDock = dock;
    }
    LoadDockSlots(dock);
    if (dock->SlotCount > MaxDockSize) dock->SlotCount = MaxDockSize;
    // A negative count in the file shows no slot at all rather than breaking the geometry.
    if (dock->SlotCount < 0) dock->SlotCount = 0;

    if (!dock->IsSubDock) {
        MakeDragBuffers(wnd);
        HandCursor = LoadCursorW(AppInstance, L"Hand");
        // Dialog procedures need no instances on Win32: each is its own DLGPROC.
        // With AlwaysOnTop the window was created topmost (DockExStyle).
        if (MailActive) SetTimer(wnd, MAIL_TIMER_ID, MailTimerPeriod(), nullptr);
        ResumeTitles();
    }
    ClearGestureState();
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
    if (!dock->IsSubDock) {
        DestroySubDockWindows();
        DestroyTitleWindow();
        KillTimer(wnd, MAIL_TIMER_ID);
        FreeDragBuffers();
        DestroyCursor(HandCursor);
        HandCursor = 0;
        RenderSlotImage(nullptr, nullptr);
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

short DestroyDock(HWND wnd)
{
    DockRecord* dock = FindDock(wnd);
    if (!dock) {
        ShowError(0, L"Error, attempt to destroy non-registered dock");
        return 0;
    }
    // A gesture that could touch this dock's records ends before they change.
    ForgetGestureDock(dock);
    // One save for the whole branch.
    ProfileBeginUpdate();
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
    ProfileEndUpdate();
    if (FindParentWnd(wnd)) PopOutDock(dock, 0);
    // The title pop-up may still remember a slot of this dock.
    if (LastTitleSlot >= dock->Slots && LastTitleSlot < dock->Slots + MaxDockSize) {
        HideSlotTitle();
        LastTitleSlot = nullptr;
    }
    // The window goes now, with its image cache; it is deregistered first so
    // that its teardown finds no record and no later message reaches one.
    FreeImageCache(dock);
    DeregisterDock(wnd);
    DestroyWindow(wnd);
    free(dock->Slots);
    free(dock);
    return 1;
}
