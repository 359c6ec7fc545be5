// Starting an application slot's program through the shell, and placing or
// raising the started program's window afterwards.
#pragma once
#include "model/records.h"

// The longest wait, in milliseconds, for a started program to get ready for
// input before its window is searched for; the dock does not answer meanwhile.
enum { LAUNCH_IDLE_WAIT_MS = 3000 };

// Starts the program of an application slot with the given parameters (any
// text, empty or null included): hides popped-out sub-docks when PopInOnExec
// is on, makes the slot's RunTimeDir current, opens AppName through the shell
// with the show command of StartState and, for a stored place or StartOnTop,
// finds the started window and moves, sizes or raises it. Every failure is
// told to the user before it returns; the slot record is not changed.
void LaunchSlot(SlotRecord* slot, const wchar_t* parameters);

// BringToFront: brings the slot's running program forward instead of starting
// another copy. The first shown top-level window (one without an owner) of a
// process that runs for the slot is restored when minimised and made the
// foreground window. False when no such process or window is known; the
// slot then starts its program as ever.
bool BringRunningProgramForward(SlotRecord* slot);

// Makes the directory current, and its drive too when it names one: true when
// done, false for a null, empty or unusable directory (nothing changed then).
bool ChangeToRunTimeDir(const wchar_t* directory);

// One search for a started program's window: the slot as it was when the
// search began (its start state, on-top flag and place), the program's
// process id, and whether its window was found.
struct LaunchWindowSearch {
    SlotRecord LaunchSlotCopy;
    DWORD ProcessId;
    short LaunchWindowFound;
};

// The EnumWindows callback of the window search: the parameter is the
// LaunchWindowSearch. Places and raises the first shown top-level window of
// the search's process (from its copy of the slot) and stops there.
BOOL CALLBACK LaunchWindowEnumProc(HWND wnd, LPARAM search);
