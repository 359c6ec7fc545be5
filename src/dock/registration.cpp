/*
 * Guards the dock registry: each operation on an entry looks its window up first, so misuse is
 * reported before anything changes. RegisterDock needs the window to be absent and the others need
 * it present, so it has to come first. A sub-dock's DockID is held both in its record and in the
 * registry, and UpdateSubDockID changes the two together.
 */
#include "dock/registration.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/text.h"

// The window's entry; nullptr, said to the user, when the registry holds no
// such window.
static DockRegEntry* EntryOrSay(HWND wnd, const wchar_t* text)
{
    DockRegEntry* e = FindDockEntry(wnd);
    // The text is passed as an argument, not as the format, so a percent sign in it would print as
    // it is.
    if (!e) ShowError(0, L"%ls", text);
    return e;
}

bool RegisterDock(HWND wnd, HWND parentWnd, DockRecord* dock)
{
    if (FindDockEntry(wnd)) {
        ShowError(0, L"Error, attempt register already registered dock");
        return false;
    }
    // Tested after the duplicate check, so a window already held is reported as that even when the
    // table is full.
    if (!IsRegistryRoomLeft()) {
        // The table holds MAX_DOCKS docks and is never written past its end.
        ShowError(0, L"Error, too many docks: Dock %ls would be dock number %d, and at most %d docks are allowed",
                  dock ? dock->DockID : L"", DockRegistryCount + 1, MAX_DOCKS);
        return false;
    }
    AddDockEntry(wnd, parentWnd, dock);
    return true;
}

bool DeregisterDock(HWND wnd)
{
    DockRegEntry* e = EntryOrSay(wnd, L"Error, attempt de-register non-registered dock");
    if (!e) return false;
    RemoveDockEntry(e);
    return true;
}

bool ReregisterDock(HWND wnd, HWND newParentWnd)
{
    DockRegEntry* e = EntryOrSay(wnd, L"Error, attempt re-register non-registered dock");
    if (!e) return false;
    // The DockID is not touched here; UpdateSubDockID forms it anew for the new place.
    e->ParentWnd = newParentWnd;
    return true;
}

bool SetDockPoppedOut(HWND wnd)
{
    DockRegEntry* e = EntryOrSay(wnd, L"Error, attempt pop-out non-registered dock");
    if (!e) return false;
    e->PoppedOut = 1;
    return true;
}

bool ClearDockPoppedOut(HWND wnd)
{
    DockRegEntry* e = EntryOrSay(wnd, L"Error, attempt pop-in non-registered dock");
    if (!e) return false;
    e->PoppedOut = 0;
    return true;
}

bool IsDockPoppedOut(HWND wnd)
{
    DockRegEntry* e = EntryOrSay(wnd, L"Error, attempt to determine pop-out state of non-registered dock");
    // False therefore means either docked or not registered, the latter after a message.
    if (!e) return false;
    return e->PoppedOut == 1;
}

void UpdateSubDockID(DockRecord* dock, short slotNumber)
{
    if (!dock->IsSubDock) {
        ShowError(0, L"Error, attempt to UpdateSubDockID of RootDock");
        return;
    }
    if (FindParentWnd(dock->DockWnd) == 0 || !dock->ParentSlot || !dock->ParentSlot->OwnerDock) {
        ShowError(0, L"Error, attempt to UpdateSubDockID of SubDock with no parent");
        return;
    }
    // Formed in a local buffer, so an identifier that does not fit leaves the old DockID whole.
    // Slot 3 of a dock "A" gives "A.3".
    wchar_t id[DOCKID_SIZE];
    if (!FormSubDockID(id, DOCKID_SIZE, dock->ParentSlot->OwnerDock->DockID, slotNumber)) {
        ShowError(0, L"Error, Dock ID of %ls.%d is longer than %d characters", dock->ParentSlot->OwnerDock->DockID,
                  (int)slotNumber, DOCKID_SIZE - 1);
        return;
    }
    TextCopy(dock->DockID, id);
    // The registry's copy follows the dock, so the old identifier is free again.
    UpdateDockIDCopy(dock->DockWnd, dock->DockID);
}
