#include "window/keyboard.h"
#include "dock/slot_records.h"
#include "builtin/builtin_slots.h"
#include "builtin/removal_notice.h"
#include "builtin/titles.h"
#include "config/sections.h"
#include "dock/auto_hide.h"
#include "dock/geometry.h"
#include "dock/key_focus.h"
#include "dock/subdock.h"
#include "boxes/messages.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"
#include "window/gesture.h"
#include "window/open_dialog.h"

// The window the hot key is registered on, 0 when none is.
static HWND HotKeyWnd;
// The window that had the foreground when the hot key was pressed.
static HWND PreviousForeground;

// The keys the docks take while they have the keyboard, as hot keys with the
// identifiers after DOCK_HOTKEY_ID in this order.
struct DockKey {
    UINT modifiers, key;
};
static const DockKey DOCK_KEYS[] = {
    {0, VK_LEFT},   {0, VK_RIGHT},  {0, VK_UP},      {0, VK_DOWN},         {0, VK_HOME},   {0, VK_END},
    {0, VK_RETURN}, {MOD_SHIFT, VK_RETURN}, {0, VK_APPS}, {MOD_SHIFT, VK_F10}, {0, VK_ESCAPE},
    {MOD_CONTROL, 'Z'},
};
enum { DOCK_KEY_COUNT = sizeof DOCK_KEYS / sizeof DOCK_KEYS[0], FIRST_DOCK_KEY_ID = DOCK_HOTKEY_ID + 1 };
// The window the keys are held on, 0 while the docks do not have the keyboard.
static HWND DockKeysWnd;
static bool DockKeyHeld[DOCK_KEY_COUNT];

int DockKeyHotKeyId(UINT modifiers, UINT key)
{
    for (int i = 0; i < DOCK_KEY_COUNT; ++i)
        if (DOCK_KEYS[i].modifiers == modifiers && DOCK_KEYS[i].key == key) return FIRST_DOCK_KEY_ID + i;
    return 0;
}

bool DocksHaveKeyboard()
{
    return DockKeysWnd != 0;
}

// Takes the docks' keys; one that another program holds stays its.
static void HoldDockKeys(HWND root)
{
    if (DockKeysWnd) return;
    DockKeysWnd = root;
    for (int i = 0; i < DOCK_KEY_COUNT; ++i)
        DockKeyHeld[i] = RegisterHotKey(root, FIRST_DOCK_KEY_ID + i, DOCK_KEYS[i].modifiers, DOCK_KEYS[i].key) != 0;
}

static void LetGoDockKeys()
{
    if (!DockKeysWnd) return;
    for (int i = 0; i < DOCK_KEY_COUNT; ++i)
        if (DockKeyHeld[i]) UnregisterHotKey(DockKeysWnd, FIRST_DOCK_KEY_ID + i);
    DockKeysWnd = 0;
}

// Sends a key the docks let go of on to the window in front, as typed.
static void PassKeyOn(UINT key)
{
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = (WORD)key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof input[0]);
}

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
    if (DockKeysWnd == root) LetGoDockKeys();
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
    bool had = DocksHaveKeyboard();
    LetGoDockKeys();
    MoveKeyFocus(nullptr);
    PreviousForeground = 0;
    HoldRootDockShown(false);
    if (had) HideRootDockWhenAway();
}

// The first ordinary slot of the root dock, or its last slot when it shows
// built-in slots only; none when it shows no slot.
static SlotRecord* FirstFocusSlot()
{
    DockRecord* root = FindDock(FindRootDockWnd());
    if (!root || root->SlotCount <= 0) return nullptr;
    short i = FirstOrdinarySlot(root);
    if (i >= root->SlotCount) i = (short)(root->SlotCount - 1);
    return SlotAt(root, i);
}

static bool ActOnKey(WPARAM key, bool shift, bool ctrl);

// The hot key: the docks take their keys and the focus goes to the first
// ordinary slot, with the window in front left active.
static void TakeKeyboard(HWND root)
{
    // While a dialog of the program is open, the dialog is what comes forward.
    if (RefuseWhileDialogOpen()) return;
    HWND before = GetForegroundWindow();
    // Pressed again while the docks have the keyboard: the window to go back to stays.
    if (!DocksHaveKeyboard() || !PreviousForeground) PreviousForeground = before && !IsDockWindow(before) ? before : 0;
    HoldDockKeys(root);
    HoldRootDockShown(true);
    MoveKeyFocus(FirstFocusSlot());
}

LRESULT OnDockHotKey(WPARAM wParam, LPARAM lParam)
{
    HWND root = FindRootDockWnd();
    if (!root) return 0;
    if (wParam == DOCK_HOTKEY_ID) {
        TakeKeyboard(root);
        return 0;
    }
    int index = (int)wParam - FIRST_DOCK_KEY_ID;
    if (index < 0 || index >= DOCK_KEY_COUNT || !DocksHaveKeyboard()) return 0;
    // Another window came to the front meanwhile (the user clicked it): the
    // keys are its own again, this one included.
    HWND front = GetForegroundWindow();
    if (front != PreviousForeground && !IsDockWindow(front)) {
        EndKeyboardFocus();
        PassKeyOn(HIWORD(lParam));
        return 0;
    }
    ActOnKey(HIWORD(lParam), (LOWORD(lParam) & MOD_SHIFT) != 0, (LOWORD(lParam) & MOD_CONTROL) != 0);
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
        slot = dock->SlotCount > 0 ? SlotAt(dock, dock->SlotCount - 1) : nullptr;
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
            MoveKeyFocus(SlotAt(dock, next));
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
    if (before == (step < 0)) MoveKeyFocus(SlotAt(sub, before ? sub->SlotCount - 1 : 0));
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
    // The window in front kept the activation throughout.
    EndKeyboardFocus();
}

// The Menu key or Shift+F10: the slot's options, as a right click opens them.
// The dialog takes the keyboard, and gives it back to the window in front.
static void OpenOptionsByKey(SlotRecord* slot)
{
    DockRecord* dock = slot->OwnerDock;
    EndKeyboardFocus();
    OpenSlotOptions(dock->DockWnd, dock, slot);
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
    // The docks keep their keys: the next one, once the program started (or a
    // box about it) is in front, ends the keyboard's stay and goes to it.
    DoubleClickSlot(dock, slot, shift);
    // A start may have closed the focused slot's sub-dock (PopInOnExec): the
    // focus shows at once on the slot its branch opens from.
    CurrentKeyFocus();
}

// Acts on a key; false for a key the docks leave alone.
static bool ActOnKey(WPARAM key, bool shift, bool ctrl)
{
    // As right clicks are, keys are left alone while a drag or a move is
    // under way, but Esc, which cancels it (where the keyboard hook missed it).
    if (IsDragUnderWay(0)) {
        if (key != VK_ESCAPE) return false;
        CancelGesture(0);
        return true;
    }
    if (key == 'Z' && ctrl && !shift) {
        UndoNewestRemoval(FindRootDockWnd());
        return true;
    }
    bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    SlotRecord* slot = CurrentKeyFocus();
    if (!slot) {
        // The focused slot's dock went: the focus goes where the hot key puts it.
        if (!arrow && key != VK_HOME && key != VK_END) return false;
        MoveKeyFocus(FirstFocusSlot());
        return true;
    }
    DockRecord* dock = slot->OwnerDock;
    if (arrow)
        MoveByArrow(slot, key);
    else if (key == VK_HOME)
        MoveKeyFocus(SlotAt(dock, 0));
    else if (key == VK_END)
        MoveKeyFocus(SlotAt(dock, dock->SlotCount - 1));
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


