// ReserveEdge: a root dock that touches its monitor's edge reserves that edge
// through the application desktop toolbar protocol (SHAppBarMessage), so
// that maximised windows stop at the dock, as they do at a task bar. Not
// while AutoHide is on: a hidden dock reserves nothing.
#pragma once
#include <windows.h>

// The band of the screen the dock reserved; empty when none. It stays part
// of the dock's own work area (the dock is placed in it).
extern RECT ReservedBand;

// Reserves, moves or gives back the edge as the root dock now stands and as
// ReserveEdge and AutoHide say; called after every placing of the root dock.
void UpdateReservedEdge();
// Gives the edge back (the root dock's teardown).
void ReleaseReservedEdge();
// The protocol's notices to the root dock: another bar moved, the dock's
// band is placed again.
LRESULT OnAppBarNotify(WPARAM wParam);
