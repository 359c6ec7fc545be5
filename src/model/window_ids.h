// Identifiers the dock windows share: their timers and the message of the
// program's own.
#pragma once
#include <windows.h>

enum { MAIL_TIMER_ID = 1 };

// Sent to a dock's window just before its records go (DestroyDock): the
// window procedure makes the title pop-up forget the dock's slots.
enum { WM_DOCKGOING = WM_APP + 1 };
