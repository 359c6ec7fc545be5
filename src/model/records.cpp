/*
 * Ties the keys of a slot's section to the SlotRecord fields that hold them, and puts those fields
 * back to their defaults. Each table row carries a field's byte offset, so one loop can reset text
 * and number fields alike through SlotField. The full and the partial reset both take their
 * defaults from APP_SLOT_KEYS.
 */
#include "model/records.h"
#include "model/text.h"
#include <cstddef>

// The key is the field's own name as a wide string, so renaming a field renames its key as well.
// The size counts characters, not bytes.
#define TEXT_KEY(name, byDefault) {L## #name, SLOT_KEY_TEXT, offsetof(SlotRecord, name), sizeof(SlotRecord::name) / sizeof(wchar_t), 0, byDefault, 0}
#define INT_KEY(name, byDefault) {L## #name, SLOT_KEY_INT, offsetof(SlotRecord, name), 0, byDefault, nullptr, 0}
#define BOOL_KEY(name, byDefault, letter) {L## #name, SLOT_KEY_BOOL, offsetof(SlotRecord, name), 0, byDefault, nullptr, letter}

const SlotKey APP_SLOT_KEYS[] = {
    TEXT_KEY(AppName, L""),
    TEXT_KEY(CmdLine, L""),
    TEXT_KEY(RunTimeDir, L""),
    // Empty: the slot is titled with its AppName.
    TEXT_KEY(Title, L""),
    INT_KEY(StartState, START_NORMAL),
    BOOL_KEY(StartOnTop, 0, L'N'),
    BOOL_KEY(StartSeparate, 0, L'N'),
    INT_KEY(WinX, 0),
    INT_KEY(WinY, 0),
    INT_KEY(WinWidth, 400),
    INT_KEY(WinHeight, 200),
    TEXT_KEY(IconFile, L""),
    INT_KEY(IconPos, 0),
};
const size_t APP_SLOT_KEY_COUNT = sizeof APP_SLOT_KEYS / sizeof APP_SLOT_KEYS[0];

const SlotKey SUBDOCK_SLOT_KEYS[] = {
    TEXT_KEY(IconFile, L""),
    INT_KEY(IconPos, 0),
    TEXT_KEY(Title, L"SubDock"),
};
const size_t SUBDOCK_SLOT_KEY_COUNT = sizeof SUBDOCK_SLOT_KEYS / sizeof SUBDOCK_SLOT_KEYS[0];

#undef TEXT_KEY
#undef INT_KEY
#undef BOOL_KEY

// The fields of the keys from first to last at their defaults.
static void ResetKeys(SlotRecord* slot, const SlotKey* first, const SlotKey* last)
{
    for (const SlotKey* key = first; key < last; ++key) {
        // INT and BOOL rows both live in a short, so one branch writes either.
        if (key->Type == SLOT_KEY_TEXT)
            TextCopy((wchar_t*)SlotField(slot, *key), key->Size, key->DefaultText);
        else
            *(short*)SlotField(slot, *key) = key->Default;
    }
}

void ResetSlotContent(SlotRecord* slot)
{
    slot->SlotType = SLOT_EMPTY;
    slot->SubDockWnd = 0;
    // This covers a sub-dock slot too, since its three keys use fields of this table; Title ends
    // empty, not as SubDock.
    ResetKeys(slot, APP_SLOT_KEYS, APP_SLOT_KEYS + APP_SLOT_KEY_COUNT);
    slot->IconCount = 0;
}

void ResetSlotWindowPlace(SlotRecord* slot)
{
    const size_t place[] = {offsetof(SlotRecord, WinX), offsetof(SlotRecord, WinY), offsetof(SlotRecord, WinWidth),
                            offsetof(SlotRecord, WinHeight)};
    for (size_t offset : place)
        for (size_t i = 0; i < APP_SLOT_KEY_COUNT; ++i)
            if (APP_SLOT_KEYS[i].Offset == offset) ResetKeys(slot, APP_SLOT_KEYS + i, APP_SLOT_KEYS + i + 1);
}

bool FormSubDockID(wchar_t* dst, size_t size, const wchar_t* parentID, short slotNumber)
{
    // Parent 1.4 and slot 2 give 1.4.2.
    return TextFormat(dst, size, L"%ls.%d", parentID, (int)slotNumber);
}
