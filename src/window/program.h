// The whole program: the one instance, the dock window class, the message loop.
#pragma once
#include <windows.h>

// Registers the dock window class (DockClassName must be formed); false when
// the system refuses it.
bool RegisterDockClass(HINSTANCE instance);

// Forms DockClassName, "Tarnwick v3.0 (16 Bit)".
void FormDockClassName();

// What docks need before the first is made, for the tests and benchmarks that
// make docks without the program's start-up: the instance, the class name,
// the screen's metrics and the registered class. false when the class is refused.
bool PrepareDocks(HINSTANCE instance);

// The whole program: single-instance test, settings, the tree of docks, the
// message loop. Returns the exit code.
int TarnwickMain(HINSTANCE instance);
