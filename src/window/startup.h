// Start-up and the message loop of the program.
#pragma once
#include <windows.h>

// Registers the dock window class (DockClassName must be formed); false when
// the system refuses it.
bool RegisterDockClass(HINSTANCE instance);

// Forms DockClassName, "Tarnwick v3.0 (16 Bit)".
void FormDockClassName();

// The whole program: single-instance test, settings, the tree of docks, the
// message loop. Returns the exit code.
int TarnwickMain(HINSTANCE instance);
