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

// Whether any of the dropped files could fill a slot (a folder, a program, a
// shortcut or a document with a program for it): looked at once a drag, as
// the files come over a dock.
bool DropFillsSlots(HDROP drop);

// Whether files dragged to the point of the dock's client area can be taken
// there: over a program's slot (they are passed to it); over an empty slot,
// or a sub-dock's slot whose sub-dock has an empty slot, when any of them
// could fill a slot (DropFillsSlots); never over the title or a built-in
// slot, nor off the slots.
bool DockTakesFilesAt(DockRecord* dock, POINT pt, bool fillsSlots);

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
