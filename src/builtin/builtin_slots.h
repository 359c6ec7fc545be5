// What the built-in slots do on a double click (or a click with
// SingleClickStart): the Exit Windows slot ends the session, the mail slot
// clears its new-mail mark, the clock does nothing. The title slot opens the
// About box, which the window layer does (ShowAboutFromTitleSlot).
#pragma once
#include "model/records.h"

// The confirmation the Exit Windows slot asks for when WinExitConfirm is set.
#define EXIT_CONFIRM_TEXT L"Do you really want to exit Windows ?"
#define EXIT_CONFIRM_CAPTION L"Tarnwick"

// Does the slot's job when it is a built-in slot and returns true; returns false and
// does nothing for any other slot.
bool ActivateBuiltInSlot(DockRecord* dock, SlotRecord* slot);

// Ends the Windows session (log off), after the confirmation when WinExitConfirm is set.
void ExitWindowsFromSlot(DockRecord* dock);

// True for the title, Exit Windows, clock and mail slots.
bool IsBuiltInSlot(const SlotRecord* slot);

// The index of the dock's first ordinary slot: the first after the built-in
// slots the root dock starts with (0 in a sub-dock).
short FirstOrdinarySlot(const DockRecord* dock);
