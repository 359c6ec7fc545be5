#include "dock/slot_persistence.h"
#include "dock/slot_records.h"
#include "config/config_file.h"
#include "config/profile.h"
#include "config/sections.h"
#include "boxes/messages.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <limits.h>
#include <wchar.h>

enum { COUNT_TEXT_SIZE = 64 };

void ReadDockSlotCount(DockRecord* dock)
{
    wchar_t section[SECTION_SIZE];
    FormDockOptionsSection(section, SECTION_SIZE, dock->DockID);
    wchar_t text[COUNT_TEXT_SIZE];
    ConfigReadText(section, L"SlotCount", L"", text, COUNT_TEXT_SIZE);
    const wchar_t* digits = text;
    while (*digits == L' ' || *digits == L'\t') ++digits;
    if (!*digits) {
        dock->SlotCount = MaxDockSize;
        return;
    }
    // Leading spaces and a sign, up to the first non-digit; no digit at all is 0.
    wchar_t* end = nullptr;
    long value = wcstol(digits, &end, 10);
    bool tooLarge = value > SHRT_MAX;
    dock->SlotCount = tooLarge ? MaxDockSize : value < 0 ? 0 : (short)value;
    if (dock->IsSubDock) return;
    if (tooLarge) {
        ShowError(0, L"SlotCount %ls in [%ls] of %ls is more than a dock holds; Tarnwick shows %d slots (MaxDockSize).",
                  text, section, ConfigFileName, (int)MaxDockSize);
    } else if (dock->SlotCount < 1) {
        ShowError(0, L"SlotCount %ls in [%ls] of %ls leaves the root dock no slot; Tarnwick shows its title slot.", text,
                  section, ConfigFileName);
        dock->SlotCount = 1;
    }
}

// Writes the keys of a slot's table from its fields.
static void WriteSlotKeys(const SlotRecord* slot, const wchar_t* section, const SlotKey* keys, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const SlotKey& key = keys[i];
        const void* field = SlotField(slot, key);
        switch (key.Type) {
        case SLOT_KEY_TEXT: ConfigWriteText(section, key.Key, (const wchar_t*)field); break;
        case SLOT_KEY_INT: ConfigWriteInt(section, key.Key, *(const short*)field); break;
        case SLOT_KEY_BOOL: ConfigWriteBool(section, key.Key, *(const short*)field); break;
        }
    }
}

void WriteDockSettings(DockRecord* dock)
{
    ProfileUpdate update;
    wchar_t section[SECTION_SIZE];
    FormDockOptionsSection(section, SECTION_SIZE, dock->DockID);
    ConfigWriteInt(section, L"SlotCount", dock->SlotCount);
    // Every record, hidden ones included: a sub-dock in a hidden slot was
    // loaded too, and its count must follow it when its dock is renamed.
    for (short i = 0; i < dock->SlotsHeld; ++i) {
        SlotRecord* slot = &dock->Slots[i];
        if (slot->SlotType != SLOT_SUBDOCK) continue;
        DockRecord* sub = FindDock(slot->SubDockWnd);
        if (sub) WriteDockSettings(sub);
    }
}

void DeleteSlotSettings(DockRecord* dock, SlotRecord* slot)
{
    if (slot->SlotType != SLOT_APP && slot->SlotType != SLOT_SUBDOCK) return;
    ProfileUpdate update;
    wchar_t section[SECTION_SIZE];
    FormSlotSection(section, SECTION_SIZE, dock->DockID, slot->SlotNumber);
    ConfigRemoveSection(section);
    wchar_t subID[DOCKID_SIZE + 16];
    FormSubDockID(subID, DOCKID_SIZE + 16, dock->DockID, slot->SlotNumber);
    FormDockOptionsSection(section, SECTION_SIZE, subID);
    ConfigRemoveSection(section);
    if (slot->SlotType == SLOT_SUBDOCK) {
        DockRecord* sub = FindDock(slot->SubDockWnd);
        if (sub)
            // Hidden slots were loaded with the dock and go with it.
            for (short i = 0; i < sub->SlotsHeld; ++i) DeleteSlotSettings(sub, &sub->Slots[i]);
    }
}

void WriteSlotSettings(DockRecord* dock, SlotRecord* slot)
{
    short type = slot->SlotType;
    if (type != SLOT_EMPTY && type != SLOT_APP && type != SLOT_SUBDOCK) return;
    ProfileUpdate update;
    wchar_t section[SECTION_SIZE];
    FormSlotSection(section, SECTION_SIZE, dock->DockID, slot->SlotNumber);
    ConfigRemoveSection(section);
    if (type == SLOT_APP) {
        ConfigWriteText(section, L"SlotType", L"Normal");
        WriteSlotKeys(slot, section, APP_SLOT_KEYS, APP_SLOT_KEY_COUNT);
    }
    if (type == SLOT_SUBDOCK) {
        DockRecord* sub = FindDock(slot->SubDockWnd);
        if (sub) UpdateSubDockID(sub, slot->SlotNumber);
        ConfigWriteText(section, L"SlotType", L"SubDock");
        WriteSlotKeys(slot, section, SUBDOCK_SLOT_KEYS, SUBDOCK_SLOT_KEY_COUNT);
        if (sub) {
            // Hidden slots move with the dock, or they would stay behind
            // under its old identifier and be lost at the next start.
            for (short i = 0; i < sub->SlotsHeld; ++i) WriteSlotSettings(sub, &sub->Slots[i]);
            // A record not made holds nothing: no section stays for it at the
            // new identifier either.
            for (short i = sub->SlotsHeld; i < MaxDockSize; ++i) {
                FormSlotSection(section, SECTION_SIZE, sub->DockID, SlotNumberAt(sub, i));
                ConfigRemoveSection(section);
            }
        }
    }
}
