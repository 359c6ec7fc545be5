// A save of an INI text, apart from the disk: the bytes to write, and the
// text model made what a read of the written file gives once they are written.
#pragma once
#include "readers/ini_encoding.h"
#include "readers/ini_output.h"

// The text, layout and bytes of one save (kept from save to save by the
// caller: a full tree's text is several hundred kilobytes, and fresh memory
// costs a page fault per page).
struct IniSave {
    std::u16string text;
    IniLayout layout;
    std::string bytes;
};

// Builds the bytes to write. An ANSI text given what its code page cannot
// hold, or one whose bytes would begin as a byte-order mark does, is written
// as UTF-16 from now on.
void IniPrepareSave(IniText* t, IniSave* save, const IniCodePage& cp);
// After the bytes were written: the text model becomes what a read of them
// gives (the text itself where the encoding gives every character back, the
// bytes decoded otherwise), its records moved onto it or (after changes that
// read back otherwise than they were made) made again by a parse.
void IniSaved(IniText* t, IniSave* save, const IniCodePage& cp);
