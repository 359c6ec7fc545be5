// The start of the root dock, and the rest of the start-up once it is on the screen.
#pragma once
#include "model/window_ids.h"
#include "model/records.h"
#include <windows.h>

// Makes the root dock of DockInstance from the file, with its slots, shows and
// paints it, and posts it WM_FINISHSTARTUP. Returns the root dock's window, or 0.
HWND StartRootDock();

// Posted by StartRootDock to the root dock once it is on the screen: the rest
// of the start-up, which makes the windows of the sub-docks whose slots the
// root dock loaded (with their whole trees) and the title pop-up. Posted
// messages are taken before input, so the tree is whole before the user can
// act on it.
LRESULT OnFinishStartup(DockRecord* dock);
