// Creating and destroying docks.
#pragma once
#include "dock/load_options.h"
#include "model/records.h"

// Exit codes of the program.
enum { EXIT_NORMAL = 0, EXIT_ALREADY_RUNNING = -1, EXIT_NO_MEMORY = -3, EXIT_DOCK_FAILED = -4 };

// Creates a dock window and, inside its creation, loads its slots and its whole
// tree of sub-docks. Ends the program on a duplicate identifier, a failed
// allocation or a failed window. Returns 0, after telling the user, when the
// dock cannot be made but the program can go on: the registry is full or the
// identifier would not fit. The options say what the creation leaves for later,
// in this dock and in every sub-dock made inside it.
HWND CreateDock(short isSubDock, HWND parentWnd, const wchar_t* id, DockLoadOptions options = {});

// Brackets several creations (the sub-docks of a dock made one after another):
// the docks refused for want of room in all of them are told in one message,
// at the outermost end.
void BeginDockCreations();
void EndDockCreations();
// The same bracket for the length of a scope, closed on every path.
class DockCreations {
public:
    DockCreations() { BeginDockCreations(); }
    DockCreations(const DockCreations&) = delete;
    DockCreations& operator=(const DockCreations&) = delete;
    ~DockCreations() { EndDockCreations(); }
};

// Destroys a sub-dock and every sub-dock below it, removes their sections from
// the file and empties the slot that owned it. true when done, false when the window
// is not a registered dock.
bool DestroyDock(HWND wnd);

// Destroys the whole tree of docks: the root dock's window (its teardown takes
// every other dock window with it and ends the message loop), then every
// registry entry and every dock's records, which the program's own teardown
// leaves to the end of the process. Tests and benchmarks start afresh after it.
void DestroyDockTree();

// What a dock window's creation is given: its record, the dock it hangs from
// in the registry (none for the root dock), and what its loading leaves for
// later.
struct DockCreation {
    DockRecord* Dock;
    HWND ParentWnd;
    DockLoadOptions Options;
};

// Forms a dock window's title from the class name and, unless FixedTitle is
// set, the dock's identifier.
void FormDockTitle(wchar_t* dst, size_t size, const wchar_t* id);

// The extended style of every dock window: a tool window that accepts dropped
// files, topmost while AlwaysOnTop is set.
DWORD DockExStyle();

// Ends the program at once with the given exit code.
[[noreturn]] void EndProgram(int code);

// Tells the user that a dock's slot records cannot be had and ends the
// program (exit code -3), as a dock made without memory for its slots does.
[[noreturn]] void EndForWantOfSlotMemory();
