#include "window/keyboard.h"
#include "builtin/builtin_slots.h"
#include "builtin/removal_notice.h"
#include "builtin/titles.h"
#include "config/sections.h"
#include "dock/geometry.h"
#include "dock/key_focus.h"
#include "dock/subdock.h"
#include "model/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "window/gesture.h"
#include "window/open_dialog.h"

// The window the hot key is registered on, 0 when none is.
static HWND HotKeyWnd;
// The window that had the foreground when the hot key was pressed.
static HWND PreviousForeground;

void RegisterDockHotKey(HWND root)
{
    if (!HotKeyCode || HotKeyWnd) return;
    if (!RegisterHotKey(root, DOCK_HOTKEY_ID, HotKeyModifiers, HotKeyCode)) {
        wchar_t section[32];
        FormGlobalSection(section, sizeof section / sizeof section[0]);
        ShowError(0, L"The hot key %ls (HotKey in [%ls]) is taken by another program; the dock goes on without it.",
                  HotKey, section);
        return;
    }
    HotKeyWnd = root;
}

void UnregisterDockHotKey(HWND root)
{
    if (!HotKeyWnd || HotKeyWnd != root) return;
    UnregisterHotKey(root, DOCK_HOTKEY_ID);
    HotKeyWnd = 0;
}

static void MoveKeyFocus(SlotRecord* slot)
{
    SetKeyFocus(slot);
    ShowTitleForSlot(slot);
}

void EndKeyboardFocus()
{
    MoveKeyFocus(nullptr);
    PreviousForeground = 0;
}

// The first ordinary slot of the root dock, or its last slot when it shows
// built-in slots only; none when it shows no slot.
static SlotRecord* FirstFocusSlot()
{
    DockRecord* root = FindDock(FindRootDockWnd());
    if (!root || root->SlotCount <= 0) return nullptr;
    short i = FirstOrdinarySlot(root);
    if (i >= root->SlotCount) i = (short)(root->SlotCount - 1);
    return &root->Slots[i];
}

LRESULT OnDockHotKey(WPARAM wParam)
{
    HWND root = FindRootDockWnd();
    if (wParam != DOCK_HOTKEY_ID || !root) return 0;
    // While a dialog of the program is open, the dialog is what comes forward.
    if (RefuseWhileDialogOpen()) return 0;
    HWND before = GetForegroundWindow();
    // Pressed again while a dock has the keyboard: the window to go back to stays.
    if (before && !IsDockWindow(before)) PreviousForeground = before;
    SetForegroundWindow(root);
    SetFocus(root);
    MoveKeyFocus(FirstFocusSlot());
    return 0;
}

// The focus as the keys find it: a sub-dock the mouse closed meanwhile hands
// it to the slot it opens from, and a dock that shows fewer slots now to its
// last one.
static SlotRecord* CurrentKeyFocus()
{
    SlotRecord* slot = KeyFocusSlot;
    for (int depth = 0; slot && slot->OwnerDock->IsSubDock && depth <= MAX_DOCKS; ++depth)
        if (IsDockPoppedOut(slot->OwnerDock->DockWnd))
            break;
        else
            slot = slot->OwnerDock->ParentSlot;
    if (slot && slot->SlotIndex >= slot->OwnerDock->SlotCount) {
        DockRecord* dock = slot->OwnerDock;
        slot = dock->SlotCount > 0 ? &dock->Slots[dock->SlotCount - 1] : nullptr;
    }
    if (slot != KeyFocusSlot) MoveKeyFocus(slot);
    return slot;
}

// An arrow key: along the dock by its own orientation; past the end beside
// the slot a sub-dock opens from, back out to that slot; across the dock,
// into the open sub-dock of the focused slot when the key points the way it
// opened, at its slot beside the parent.
static void MoveByArrow(SlotRecord* slot, WPARAM key)
{
    DockRecord* dock = slot->OwnerDock;
    bool vertical = IsDockVertical(dock->DockWnd);
    bool upDown = key == VK_UP || key == VK_DOWN;
    int step = key == VK_RIGHT || key == VK_DOWN ? 1 : -1;
    if (upDown == vertical) {
        int next = slot->SlotIndex + step;
        if (next >= 0 && next < dock->SlotCount) {
            MoveKeyFocus(&dock->Slots[next]);
        } else if (dock->IsSubDock && dock->ParentSlot) {
            bool before = PopsOutBefore(dock);
            if (before == (step > 0)) MoveKeyFocus(dock->ParentSlot);
        }
        return;
    }
    if (slot->SlotType != SLOT_SUBDOCK || !IsDockPoppedOut(slot->SubDockWnd)) return;
    DockRecord* sub = FindDock(slot->SubDockWnd);
    if (!sub || sub->SlotCount <= 0) return;
    bool before = PopsOutBefore(sub);
    if (before == (step < 0)) MoveKeyFocus(&sub->Slots[before ? sub->SlotCount - 1 : 0]);
}

static bool AnySubDockOpen()
{
    for (short i = 0; i < DockRegistryCount; ++i)
        if (DockRegistry[i].ParentWnd && IsDockPoppedOut(DockRegistry[i].DockWnd)) return true;
    return false;
}

// Esc: the focused sub-dock closes with its branch and the focus goes to its
// slot; in the root dock every open sub-dock closes; with none open, the
// foreground goes back to the window that had it before the hot key.
static void Escape(SlotRecord* slot)
{
    DockRecord* dock = slot->OwnerDock;
    if (dock->IsSubDock && dock->ParentSlot) {
        SlotRecord* parent = dock->ParentSlot;
        PopDownDock(dock->DockWnd);
        MoveKeyFocus(parent);
        return;
    }
    if (AnySubDockOpen()) {
        PopDownDock(dock->DockWnd);
        return;
    }
    HWND back = PreviousForeground;
    EndKeyboardFocus();
    if (back && IsWindow(back)) SetForegroundWindow(back);
}

// The Menu key or Shift+F10: the slot's options, as a right click opens them.
static void OpenOptionsByKey(SlotRecord* slot)
{
    DockRecord* dock = slot->OwnerDock;
    OpenSlotOptions(dock->DockWnd, dock, slot);
    // The dialog hands the activation back to its owner, which may be a
    // sub-dock: the keys stay with the root dock.
    HWND root = FindRootDockWnd();
    HWND active = GetForegroundWindow();
    if (root && active != root && IsDockWindow(active)) SetForegroundWindow(root);
}

// Enter: a sub-dock slot opens or closes its sub-dock as a click does (the
// focus stays on the slot); any other slot acts as on a double click.
static void ActByEnter(SlotRecord* slot, bool shift)
{
    DockRecord* dock = slot->OwnerDock;
    if (slot->SlotType == SLOT_SUBDOCK) {
        InvalidateSlot(dock, slot, 0);
        ToggleSubDock(slot);
        return;
    }
    DoubleClickSlot(dock, slot, shift);
    // A start may have closed the focused slot's sub-dock (PopInOnExec): the
    // focus shows at once on the slot its branch opens from.
    CurrentKeyFocus();
}

// Acts on a key; false for a key the docks leave alone.
static bool ActOnKey(WPARAM key, bool shift)
{
    // As right clicks are, keys are left alone while a drag or a move is
    // under way, but Esc, which cancels it (where the keyboard hook missed it).
    if (SlotDragging || DockMoving) {
        if (key != VK_ESCAPE) return false;
        CancelGesture();
        return true;
    }
    if (key == 'Z' && GetKeyState(VK_CONTROL) < 0 && !shift) {
        UndoNewestRemoval(FindRootDockWnd());
        return true;
    }
    bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    SlotRecord* slot = CurrentKeyFocus();
    if (!slot) {
        // A key on the dock before the hot key puts the focus where it would.
        if (!arrow && key != VK_HOME && key != VK_END) return false;
        MoveKeyFocus(FirstFocusSlot());
        return true;
    }
    DockRecord* dock = slot->OwnerDock;
    if (arrow)
        MoveByArrow(slot, key);
    else if (key == VK_HOME)
        MoveKeyFocus(&dock->Slots[0]);
    else if (key == VK_END)
        MoveKeyFocus(&dock->Slots[dock->SlotCount - 1]);
    else if (key == VK_RETURN)
        ActByEnter(slot, shift);
    else if (key == VK_APPS || (key == VK_F10 && shift))
        OpenOptionsByKey(slot);
    else if (key == VK_ESCAPE)
        Escape(slot);
    else
        return false;
    return true;
}

LRESULT OnDockKeyDown(HWND wnd, WPARAM wParam, LPARAM lParam)
{
    if (ActOnKey(wParam, GetKeyState(VK_SHIFT) < 0)) return 0;
    return DefWindowProcW(wnd, WM_KEYDOWN, wParam, lParam);
}

LRESULT OnDockSysKeyDown(HWND wnd, WPARAM wParam, LPARAM lParam)
{
    // F10 comes as a system key. Only Shift+F10 is the dock's; Alt+F4 and the
    // rest stay the system's.
    bool alt = (lParam & (1 << 29)) != 0;
    if (wParam == VK_F10 && !alt && GetKeyState(VK_SHIFT) < 0 && ActOnKey(wParam, true)) return 0;
    return DefWindowProcW(wnd, WM_SYSKEYDOWN, wParam, lParam);
}
