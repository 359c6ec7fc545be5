#include "dock/slot_persistence.h"
#include "config/config_file.h"
#include "config/profile.h"
#include "config/sections.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "dock/icon_source.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "model/messages.h"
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

// Makes the built-in slots of the root dock; returns how many there are.
static short MakeBuiltInSlots(DockRecord* dock)
{
    struct BuiltIn {
        short type;
        const short* active;
        const wchar_t* title;
    };
    static const short always = 1;
    static const BuiltIn builtIns[] = {
        {SLOT_TITLE, &always, L"Tarnwick Title Slot"},
        {SLOT_WINEXIT, &WinExitActive, L"Built-In Slot : Exit Windows"},
        {SLOT_MAIL, &MailActive, L"Built-In Slot : Check Mail"},
        {SLOT_CLOCK, &ClockActive, L"Built-In Slot : Clock"},
    };
    short n = 0;
    for (const BuiltIn& b : builtIns) {
        // A dock too short for every built-in slot keeps the ones that fit.
        if (!*b.active || n >= MaxDockSize) continue;
        SlotRecord* slot = &dock->Slots[n];
        slot->SlotType = b.type;
        slot->SlotIndex = n;
        RenderSlotImage(dock, slot);
        TextCopy(slot->Title, b.title);
        ++n;
    }
    return n;
}

short DeferSubDockWindows;

// Makes the sub-dock of a sub-dock slot, with its tree; 0 when it could not be
// made (the user has been told): the slot is then empty, and its sections stay
// in the file for a later start.
static short MakeSlotSubDock(DockRecord* dock, SlotRecord* slot)
{
    wchar_t id[DOCKID_SIZE];
    HWND wnd = 0;
    if (FormSubDockID(id, DOCKID_SIZE, dock->DockID, slot->SlotNumber)) wnd = CreateDock(1, dock->DockWnd, id);
    if (!wnd) {
        ClearSlot(slot);
        return 0;
    }
    slot->SubDockWnd = wnd;
    DockRecord* sub = FindDock(wnd);
    if (sub) sub->ParentSlot = slot;
    return 1;
}

// Reads the keys of a slot's table into its fields.
static void ReadSlotKeys(SlotRecord* slot, const wchar_t* section, const SlotKey* keys, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const SlotKey& key = keys[i];
        void* field = SlotField(slot, key);
        switch (key.Type) {
        case SLOT_KEY_TEXT: ConfigReadText(section, key.Key, key.DefaultText, (wchar_t*)field, (DWORD)key.Size); break;
        case SLOT_KEY_INT: *(short*)field = ConfigReadInt(section, key.Key, key.Default); break;
        case SLOT_KEY_BOOL:
            *(short*)field = ConfigReadBool(section, key.Key, key.Default ? L"Yes" : L"No", key.TestLetter);
            break;
        }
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

static void LoadSubDockSlot(DockRecord* dock, SlotRecord* slot, const wchar_t* section)
{
    slot->SlotType = SLOT_SUBDOCK;
    ReadSlotKeys(slot, section, SUBDOCK_SLOT_KEYS, SUBDOCK_SLOT_KEY_COUNT);
    RenderSlotImage(dock, slot);
    if (!DeferSubDockWindows) MakeSlotSubDock(dock, slot);
}

static void LoadAppSlot(DockRecord* dock, SlotRecord* slot, const wchar_t* section)
{
    ConfigReadText(section, L"AppName", L"", slot->AppName, APPNAME_SIZE);
    if (!slot->AppName[0]) return;
    ReadSlotKeys(slot, section, APP_SLOT_KEYS, APP_SLOT_KEY_COUNT);
    if (!slot->Title[0]) TextCopy(slot->Title, slot->AppName);
    RenderSlotImage(dock, slot);
    slot->SlotType = SLOT_APP;
}

void LoadSlotFromFile(DockRecord* dock, SlotRecord* slot)
{
    wchar_t section[SECTION_SIZE];
    FormSlotSection(section, SECTION_SIZE, dock->DockID, slot->SlotNumber);
    wchar_t type[TITLE_SIZE];
    ConfigReadText(section, L"SlotType", L"Normal", type, TITLE_SIZE);
    wchar_t first = AsciiUpper(type[0]);
    if (first == L'S')
        LoadSubDockSlot(dock, slot, section);
    else if (first == L'N')
        LoadAppSlot(dock, slot, section);
}

void LoadDockSlots(DockRecord* dock)
{
    ProfileUpdate update;
    IconBatch batch;
    short n = dock->IsSubDock ? 0 : MakeBuiltInSlots(dock);
    short k = 0;
    for (short i = n; i < MaxDockSize; ++i) {
        SlotRecord* slot = &dock->Slots[i];
        ClearSlot(slot);
        slot->SlotIndex = i;
        slot->SlotNumber = ++k;
        LoadSlotFromFile(dock, slot);
    }
    // The root dock is shown at once: its pictures at the shown size are made
    // while the batch holds their files.
    if (!dock->IsSubDock) MakeShownPictures(dock);
}

void MakeDeferredSubDocks(DockRecord* dock)
{
    ProfileUpdate update;
    IconBatch batch;
    BeginDockCreations();
    for (short i = 0; i < MaxDockSize; ++i) {
        SlotRecord* slot = &dock->Slots[i];
        if (slot->SlotType != SLOT_SUBDOCK || slot->SubDockWnd) continue;
        // The dock is on the screen already: a slot left empty shows so.
        if (!MakeSlotSubDock(dock, slot)) InvalidateSlot(dock, slot, TRUE);
    }
    EndDockCreations();
}

void WriteDockSettings(DockRecord* dock)
{
    ProfileUpdate update;
    wchar_t section[SECTION_SIZE];
    FormDockOptionsSection(section, SECTION_SIZE, dock->DockID);
    ConfigWriteInt(section, L"SlotCount", dock->SlotCount);
    // Every record, hidden ones included: a sub-dock in a hidden slot was
    // loaded too, and its count must follow it when its dock is renamed.
    for (short i = 0; i < MaxDockSize; ++i) {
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
            for (short i = 0; i < MaxDockSize; ++i) DeleteSlotSettings(sub, &sub->Slots[i]);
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
        if (sub)
            // Hidden slots move with the dock, or they would stay behind
            // under its old identifier and be lost at the next start.
            for (short i = 0; i < MaxDockSize; ++i) WriteSlotSettings(sub, &sub->Slots[i]);
    }
}
