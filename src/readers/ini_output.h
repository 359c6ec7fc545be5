// The INI engine's output: a text model written back out keeping its layout.
// The raw text of what was read is copied byte for byte, with the lines of
// the keys set since written afresh, removed keys' lines and removed sections
// left out, new keys after the last line of their section that is not blank
// and new sections at the end, "[name]" and "name=value" lines ending as the
// file's own lines do (CR LF in a file that has none).
#pragma once
#include "readers/ini_text.h"

// Where everything is in a text being built: for every key in order its line,
// name and value, then per section its raw text and insertion point. Applied
// after a save that worked, it makes the records what a parse of the saved
// text gives, without parsing it.
//
// With changedOnly set before the build, only the sections that changed since
// the text was read or saved are noted (their indexes in changed): the others
// come out as their raw text in the pool, so their records stay as they are,
// and the changed ones' text is added to the pool (IniApplyChangedLayout). A
// save of one or two changed sections then costs no work per unchanged key.
struct IniLayout {
    std::vector<uint32_t> keys;      // lineAt, lineLen, endLen, nameAt, valueAt per key
    std::vector<uint32_t> sections;  // rawAt, rawEnd, insertAt, nameAt per section
    std::vector<uint32_t> changed;   // with changedOnly: the index of each section noted
    bool changedOnly = false;
    bool exact = false;              // false: the text must be parsed again
};

// Writes the text's contents into out; with a layout, notes where everything went.
void IniBuildText(const IniText* t, std::u16string& out, IniLayout* layout);
// Makes the records point into the built text (now the pool), as a parse of it would.
void IniApplyLayout(IniText* t, const IniLayout& layout);
// For a layout of the changed sections only: adds each one's built text to
// the pool and makes its records point there, as a parse of the text would.
void IniApplyChangedLayout(IniText* t, const std::u16string& built, const IniLayout& layout);
// One section's text as IniBuildText writes it: its "[name]" line and every
// line up to the next section's.
void IniSectionText(const IniText* t, size_t index, std::u16string& out);
