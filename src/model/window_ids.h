// Identifiers the dock windows share: their timers and the program's own
// messages.
#pragma once
#include <windows.h>

enum { MAIL_TIMER_ID = 1 };

// Sent to a dock's window just before its records go (DestroyDock): the
// window procedure makes the title pop-up forget the dock's slots.
enum { WM_DOCKGOING = WM_APP + 1 };

// Posted to the root dock once it is on the screen: the rest of the start-up
// (window/startup.h).
enum { WM_FINISHSTARTUP = WM_APP + 2 };

// Posted to the root dock from the system's wait when a kept process ends;
// lParam is the process's serial (launch/running.h).
enum { WM_PROGRAMENDED = WM_APP + 3 };

// Posted to the root dock by a second start of the program: the docks come
// into view, restored when minimised and brought forward when covered.
enum { WM_BRINGINTOVIEW = WM_APP + 4 };

// Posted to the root dock when a dock was refused the activation
// (dock/activation.h).
enum { WM_GIVEACTIVATIONBACK = WM_APP + 5 };

// The application desktop toolbar protocol's notices to the root dock
// (dock/reserve_edge.h).
enum { WM_APPBARNOTIFY = WM_APP + 6 };
