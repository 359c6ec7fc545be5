/*
 * Formats section names into the caller's buffer; nothing is kept between calls, and the global
 * name follows the current DockInstance.
 */
#include "config/sections.h"
#include "model/settings.h"
#include "model/text.h"

void FormGlobalSection(wchar_t* dst, size_t size)
{
    TextFormat(dst, size, L"Global %d", (int)DockInstance);
}

void FormDockOptionsSection(wchar_t* dst, size_t size, const wchar_t* dockID)
{
    TextFormat(dst, size, L"Dock Options %ls", dockID);
}

// Identifier "1" with slot 3 gives "Slot 1.3".
void FormSlotSection(wchar_t* dst, size_t size, const wchar_t* dockID, short slotNumber)
{
    TextFormat(dst, size, L"Slot %ls.%d", dockID, (int)slotNumber);
}
