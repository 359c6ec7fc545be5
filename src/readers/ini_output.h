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
struct IniLayout {
    std::vector<uint32_t> keys;      // lineAt, lineLen, endLen, nameAt, valueAt per key
    std::vector<uint32_t> sections;  // rawAt, rawEnd, insertAt, nameAt per section
    bool exact = false;              // false: the text must be parsed again
};

// Writes the text's contents into out; with a layout, notes where everything went.
void IniBuildText(const IniText* t, std::u16string& out, IniLayout* layout);
// Makes the records point into the built text (now the pool), as a parse of it would.
void IniApplyLayout(IniText* t, const IniLayout& layout);
// One section's text as IniBuildText writes it: its "[name]" line and every
// line up to the next section's.
void IniSectionText(const IniText* t, size_t index, std::u16string& out);
