// Shortcuts (.lnk files, what users drag from the Start menu and the
// desktop), read through the shell's own shortcut object.
#pragma once
#include "model/records.h"

// What a shortcut names: its target and how to start it.
struct ShortcutInfo {
    wchar_t Target[MAX_PATH];
    wchar_t Arguments[CMDLINE_SIZE];
    wchar_t WorkingDir[MAX_PATH];
    short StartState;              // from the shortcut's show command
    wchar_t IconFile[MAX_PATH];    // empty when the shortcut names no icon of its own
    int IconPos;                   // from 0, as the slot counts icons
};

// Reads the shortcut file; false when it cannot be read or names no existing
// file or folder (a broken shortcut).
bool ReadShortcut(const wchar_t* file, ShortcutInfo* info);

// The start state of a show command (SW_...): minimised, maximised or normal.
short StartStateOfShowCommand(int show);

// Where an icon location gives a negative index (the icon's resource number,
// as the shell writes it for its own icons), the position of that icon among
// the file's icons as the slot counts them; a position is given back as it is.
// -1 when there is no such icon.
int IconPositionOf(const wchar_t* file, int index);

// Makes sure the thread may use the shell's objects and drag and drop (OLE,
// once for the program's life); false when it cannot.
bool StartCom();
// Gives COM back at the end of the program, when StartCom started it.
void EndCom();
