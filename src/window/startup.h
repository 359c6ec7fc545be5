// Start-up and the message loop of the program.
#pragma once
#include "model/window_ids.h"
#include "model/records.h"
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

// Makes the root dock of DockInstance from the file, with its slots, shows and
// paints it, and posts it WM_FINISHSTARTUP. Returns the root dock's window, or 0.
HWND StartRootDock();

// Posted by StartRootDock to the root dock once it is on the screen: the rest
// of the start-up, which makes the windows of the sub-docks whose slots the
// root dock loaded (with their whole trees) and the title pop-up. Posted
// messages are taken before input, so the tree is whole before the user can
// act on it.
LRESULT OnFinishStartup(DockRecord* dock);

// The whole program: single-instance test, settings, the tree of docks, the
// message loop. Returns the exit code.
int TarnwickMain(HINSTANCE instance);
