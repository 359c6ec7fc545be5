#include "model/registry.h"
#include "model/messages.h"
#include <stdlib.h>
#include <wchar.h>

DockRegEntry DockRegistry[MAX_DOCKS];
short DockRegistryCount = 0;

static DockRegEntry* FindEntry(HWND wnd)
{
    for (short i = 0; i < DockRegistryCount; ++i)
        if (DockRegistry[i].DockWnd == wnd) return &DockRegistry[i];
    return nullptr;
}

DockRecord* FindDock(HWND wnd)
{
    DockRegEntry* e = FindEntry(wnd);
    return e ? e->Dock : nullptr;
}

HWND FindParentWnd(HWND wnd)
{
    DockRegEntry* e = FindEntry(wnd);
    return e ? e->ParentWnd : 0;
}

HWND FindMadeInWnd(HWND wnd)
{
    DockRegEntry* e = FindEntry(wnd);
    if (!e) return 0;
    return e->MadeInWnd && FindEntry(e->MadeInWnd) ? e->MadeInWnd : e->ParentWnd;
}

bool IsDockWindow(HWND wnd)
{
    return FindEntry(wnd) != nullptr;
}

bool IsRegistryRoomLeft()
{
    return DockRegistryCount < MAX_DOCKS;
}

bool RegisterDock(HWND wnd, HWND parentWnd, DockRecord* dock)
{
    if (FindEntry(wnd)) {
        ShowError(0, L"Error, attempt register already registered dock");
        return false;
    }
    if (!IsRegistryRoomLeft()) {
        // The table holds MAX_DOCKS docks and is never written past its end.
        ShowError(0, L"Error, too many docks: Dock %ls would be dock number %d, and at most %d docks are allowed",
                  dock ? dock->DockID : L"", DockRegistryCount + 1, MAX_DOCKS);
        return false;
    }
    DockRegEntry* e = &DockRegistry[DockRegistryCount];
    e->DockWnd = wnd;
    e->ParentWnd = parentWnd;
    e->MadeInWnd = parentWnd;
    e->Dock = dock;
    e->PoppedOut = 0;
    e->IDCopy = _wcsdup(dock ? dock->DockID : L"");
    ++DockRegistryCount;
    return true;
}

bool DeregisterDock(HWND wnd)
{
    DockRegEntry* e = FindEntry(wnd);
    if (!e) {
        ShowError(0, L"Error, attempt de-register non-registered dock");
        return false;
    }
    free(e->IDCopy);
    DockRegEntry* last = &DockRegistry[DockRegistryCount - 1];
    if (e != last) *e = *last;
    *last = DockRegEntry{};
    --DockRegistryCount;
    return true;
}

bool ReregisterDock(HWND wnd, HWND newParentWnd)
{
    DockRegEntry* e = FindEntry(wnd);
    if (!e) {
        ShowError(0, L"Error, attempt re-register non-registered dock");
        return false;
    }
    e->ParentWnd = newParentWnd;
    return true;
}

bool SetDockPoppedOut(HWND wnd)
{
    DockRegEntry* e = FindEntry(wnd);
    if (!e) {
        ShowError(0, L"Error, attempt pop-out non-registered dock");
        return false;
    }
    e->PoppedOut = 1;
    return true;
}

bool ClearDockPoppedOut(HWND wnd)
{
    DockRegEntry* e = FindEntry(wnd);
    if (!e) {
        ShowError(0, L"Error, attempt pop-in non-registered dock");
        return false;
    }
    e->PoppedOut = 0;
    return true;
}

bool IsDockPoppedOut(HWND wnd)
{
    DockRegEntry* e = FindEntry(wnd);
    if (!e) {
        ShowError(0, L"Error, attempt to determine pop-out state of non-registered dock");
        return false;
    }
    return e->PoppedOut == 1;
}

bool IsDockIDInUse(const wchar_t* id)
{
    for (short i = 0; i < DockRegistryCount; ++i)
        if (DockRegistry[i].IDCopy && _wcsicmp(DockRegistry[i].IDCopy, id) == 0) return true;
    return false;
}

bool IsAncestorOrSelf(HWND wnd, const SlotRecord* slot)
{
    if (!slot || !slot->OwnerDock) return false;
    HWND w = slot->OwnerDock->DockWnd;
    // A registry of MAX_DOCKS entries has no chain longer than that; the bound
    // keeps a corrupted cycle from hanging the program.
    for (int steps = 0; w && steps <= MAX_DOCKS; ++steps) {
        if (w == wnd) return true;
        w = FindParentWnd(w);
    }
    return false;
}

bool UpdateDockIDCopy(HWND wnd, const wchar_t* id)
{
    DockRegEntry* e = FindEntry(wnd);
    if (!e) return false;
    wchar_t* copy = _wcsdup(id);
    if (!copy) return false;
    free(e->IDCopy);
    e->IDCopy = copy;
    return true;
}

// The root dock's window: the registered dock that hangs from no other.
HWND FindRootDockWnd()
{
    for (short i = 0; i < DockRegistryCount; ++i)
        if (!DockRegistry[i].ParentWnd) return DockRegistry[i].DockWnd;
    return 0;
}
