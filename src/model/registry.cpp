#include "model/registry.h"
#include <stdlib.h>
#include <wchar.h>

DockRegEntry DockRegistry[MAX_DOCKS];
short DockRegistryCount = 0;

DockRegEntry* FindDockEntry(HWND wnd)
{
    for (short i = 0; i < DockRegistryCount; ++i)
        if (DockRegistry[i].DockWnd == wnd) return &DockRegistry[i];
    return nullptr;
}

DockRecord* FindDock(HWND wnd)
{
    DockRegEntry* e = FindDockEntry(wnd);
    return e ? e->Dock : nullptr;
}

HWND FindParentWnd(HWND wnd)
{
    DockRegEntry* e = FindDockEntry(wnd);
    return e ? e->ParentWnd : 0;
}

HWND FindMadeInWnd(HWND wnd)
{
    DockRegEntry* e = FindDockEntry(wnd);
    if (!e) return 0;
    return e->MadeInWnd && FindDockEntry(e->MadeInWnd) ? e->MadeInWnd : e->ParentWnd;
}

bool IsDockWindow(HWND wnd)
{
    return FindDockEntry(wnd) != nullptr;
}

bool IsRegistryRoomLeft()
{
    return DockRegistryCount < MAX_DOCKS;
}

// The entry's copy of its dock's ID is the entry's own (from _wcsdup), given
// back here alone: when it is replaced and when the entry goes.
static void SetIDCopy(DockRegEntry* e, wchar_t* copy)
{
    free(e->IDCopy);
    e->IDCopy = copy;
}

bool AddDockEntry(HWND wnd, HWND parentWnd, DockRecord* dock)
{
    if (FindDockEntry(wnd) || !IsRegistryRoomLeft()) return false;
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

void RemoveDockEntry(DockRegEntry* e)
{
    SetIDCopy(e, nullptr);
    DockRegEntry* last = &DockRegistry[DockRegistryCount - 1];
    if (e != last) *e = *last;
    *last = DockRegEntry{};
    --DockRegistryCount;
}

bool IsDockIDInUse(const wchar_t* id)
{
    // Case is ignored, and an entry without a copy matches nothing.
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
        // For a slot of dock C, under B, under root A, the walk tests C, B and A, then stops at
        // A's null parent.
        if (w == wnd) return true;
        w = FindParentWnd(w);
    }
    return false;
}

bool UpdateDockIDCopy(HWND wnd, const wchar_t* id)
{
    DockRegEntry* e = FindDockEntry(wnd);
    if (!e) return false;
    wchar_t* copy = _wcsdup(id);
    if (!copy) return false;
    SetIDCopy(e, copy);
    return true;
}

// The root dock's window: the registered dock that hangs from no other.
HWND FindRootDockWnd()
{
    for (short i = 0; i < DockRegistryCount; ++i)
        if (!DockRegistry[i].ParentWnd) return DockRegistry[i].DockWnd;
    return 0;
}
