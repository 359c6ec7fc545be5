// The names of the file's sections, each formed in one place: "Global <n>" of
// the running instance, "Dock Options <id>" of a dock and "Slot <id>.<number>"
// of one of its slots.
#pragma once
#include <stddef.h>
#include "model/records.h"

// Room for "Dock Options " or "Slot " with the longest identifier and a number.
enum { SECTION_SIZE = DOCKID_SIZE + 32 };

void FormGlobalSection(wchar_t* dst, size_t size);
void FormDockOptionsSection(wchar_t* dst, size_t size, const wchar_t* dockID);
void FormSlotSection(wchar_t* dst, size_t size, const wchar_t* dockID, short slotNumber);
