// Creating and destroying docks, and what every dock window does when it is
// created and destroyed.
#pragma once
#include "model/records.h"

// Exit codes of the program.
enum { EXIT_NORMAL = 0, EXIT_ALREADY_RUNNING = -1, EXIT_NO_MEMORY = -3, EXIT_DOCK_FAILED = -4 };

// Creates a dock window and, inside its creation, loads its slots and its whole
// tree of sub-docks. Ends the program on a duplicate identifier, a failed
// allocation or a failed window. Returns 0, after telling the user, when the
// dock cannot be made but the program can go on: the registry is full or the
// identifier would not fit.
HWND CreateDock(short isSubDock, HWND parentWnd, const wchar_t* id);

// Destroys a sub-dock and every sub-dock below it, removes their sections from
// the file and empties the slot that owned it. 1 when done, 0 when the window
// is not a registered dock.
short DestroyDock(HWND wnd);

// Forms a dock window's title from the class name and, unless FixedTitle is
// set, the dock's identifier.
void FormDockTitle(wchar_t* dst, size_t size, const wchar_t* id);

LRESULT OnDockCreate(HWND wnd, const CREATESTRUCTW* create);
LRESULT OnDockDestroy(HWND wnd);
// WM_CLOSE: a sub-dock is hidden with its branch; the root dock ends the
// program, its settings written first.
LRESULT OnDockClose(HWND wnd, DockRecord* dock);

// The extended style of every dock window: a tool window that accepts dropped
// files, topmost while AlwaysOnTop is set.
DWORD DockExStyle();

// Ends the program at once with the given exit code.
[[noreturn]] void EndProgram(int code);

// Objects the root dock makes for all docks.
enum { DRAG_BUFFER_SIZE = 76 };
extern HDC DragSaveDC, DragWorkDC, DragImageDC;
extern HCURSOR HandCursor;
