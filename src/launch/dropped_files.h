// Files dropped from a file manager onto a dock, and turning one file name
// into an application slot (also used by the Application Options dialog).
#pragma once
#include "model/records.h"
#include <shellapi.h>

// Longest dropped name read, in characters, terminator included: as long as
// the argument text given to a program.
enum { DROPPED_NAME_SIZE = CMDLINE_SIZE };

// WM_DROPFILES of a dock: dropped on an empty slot, the files fill it and the
// next empty shown slots; dropped on an application slot, they are passed to
// its program as quoted arguments; dropped on a sub-dock's slot, they fill
// the sub-dock's first empty shown slot and the next ones; dropped on the
// title or a built-in slot, the user is told they cannot go there. Always
// releases the drop.
void ProcessDroppedFiles(DockRecord* dock, HDROP drop);

// Makes the slot an application slot for the file (a program, or a document
// with the program associated with it) and renders its picture; leaves it
// SLOT_EMPTY, with a message shown, when the file cannot be used. Neither
// writes the configuration file nor repaints.
void FillSlotFromFile(DockRecord* dock, SlotRecord* slot, const wchar_t* file);

// Appends a full stop to a name without an extension, when the buffer of size
// characters has room for it.
void EnsureDotInName(wchar_t* name, size_t size);
template <size_t N> inline void EnsureDotInName(wchar_t (&name)[N]) { EnsureDotInName(name, N); }

// Cuts a file name to its directory: a root keeps its backslash (C:\GAME.EXE
// gives C:\), any other directory loses it; a name without a directory gives
// an empty text.
void CutToDirectory(wchar_t* path);
