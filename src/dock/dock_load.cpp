#include "dock/dock_load.h"
#include "config/config_file.h"
#include "config/profile.h"
#include "config/sections.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "dock/icon_source.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "dock/slot_records.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"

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
        if (!HoldSlotRecords(dock, (short)(n + 1))) EndForWantOfSlotMemory();
        SlotRecord* slot = &dock->Slots[n];
        slot->SlotType = b.type;
        slot->SlotIndex = n;
        slot->SlotNumber = 0;
        RenderSlotImage(dock, slot);
        TextCopy(slot->Title, b.title);
        ++n;
    }
    return n;
}

// Makes the sub-dock of a sub-dock slot, with its tree; 0 when it could not be
// made (the user has been told): the slot is then empty, and its sections stay
// in the file for a later start.
static short MakeSlotSubDock(DockRecord* dock, SlotRecord* slot, DockLoadOptions options)
{
    wchar_t id[DOCKID_SIZE];
    HWND wnd = 0;
    if (FormSubDockID(id, DOCKID_SIZE, dock->DockID, slot->SlotNumber))
        wnd = CreateDock(1, dock->DockWnd, id, options);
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

// Renders a slot just loaded, unless its dock's pictures wait until they are
// first wanted: then no icon file is opened for a dock nobody has seen, and
// the slot's icon count comes with its picture.
static void RenderLoadedSlot(DockRecord* dock, SlotRecord* slot, DockLoadOptions options)
{
    if (options.DeferSubDockPictures && !dock->CacheDC) return;
    RenderSlotImage(dock, slot);
}

static void LoadSubDockSlot(DockRecord* dock, SlotRecord* slot, const wchar_t* section, DockLoadOptions options)
{
    slot->SlotType = SLOT_SUBDOCK;
    ReadSlotKeys(slot, section, SUBDOCK_SLOT_KEYS, SUBDOCK_SLOT_KEY_COUNT);
    RenderLoadedSlot(dock, slot, options);
    if (!options.DeferSubDockWindows) MakeSlotSubDock(dock, slot, options);
}

static void LoadAppSlot(DockRecord* dock, SlotRecord* slot, const wchar_t* section, DockLoadOptions options)
{
    ConfigReadText(section, L"AppName", L"", slot->AppName, APPNAME_SIZE);
    if (!slot->AppName[0]) return;
    ReadSlotKeys(slot, section, APP_SLOT_KEYS, APP_SLOT_KEY_COUNT);
    if (!slot->Title[0]) TextCopy(slot->Title, slot->AppName);
    RenderLoadedSlot(dock, slot, options);
    slot->SlotType = SLOT_APP;
}

// Whether the section of a dock's slot holds what loading would fill a
// record with: a sub-dock, or a program with its AppName.
static bool SlotSectionHoldsSomething(const DockRecord* dock, short slotNumber)
{
    wchar_t section[SECTION_SIZE];
    FormSlotSection(section, SECTION_SIZE, dock->DockID, slotNumber);
    wchar_t type[TITLE_SIZE];
    ConfigReadText(section, L"SlotType", L"Normal", type, TITLE_SIZE);
    wchar_t first = AsciiUpper(type[0]);
    if (first == L'S') return true;
    if (first != L'N') return false;
    wchar_t appName[APPNAME_SIZE];
    ConfigReadText(section, L"AppName", L"", appName, APPNAME_SIZE);
    return appName[0] != 0;
}

void LoadSlotFromFile(DockRecord* dock, SlotRecord* slot, DockLoadOptions options)
{
    wchar_t section[SECTION_SIZE];
    FormSlotSection(section, SECTION_SIZE, dock->DockID, slot->SlotNumber);
    wchar_t type[TITLE_SIZE];
    ConfigReadText(section, L"SlotType", L"Normal", type, TITLE_SIZE);
    wchar_t first = AsciiUpper(type[0]);
    if (first == L'S')
        LoadSubDockSlot(dock, slot, section, options);
    else if (first == L'N')
        LoadAppSlot(dock, slot, section, options);
}

// Reads the dock's slots from index `from` up to `to` from the file, every
// record numbered on from the one before it. Past the records made (those
// the screens can show), a record is made only for a slot whose section holds
// something; once the dock is on the screen, such a slot is painted again.
static void ReadSlots(DockRecord* dock, short from, short to, DockLoadOptions options, bool shown)
{
    for (short i = from; i < to; ++i) {
        short number = SlotNumberAt(dock, i);
        if (i >= dock->SlotsHeld && !SlotSectionHoldsSomething(dock, number)) continue;
        if (!HoldSlotRecords(dock, (short)(i + 1))) EndForWantOfSlotMemory();
        SlotRecord* slot = &dock->Slots[i];
        ClearSlot(slot);
        slot->SlotIndex = i;
        slot->SlotNumber = number;
        LoadSlotFromFile(dock, slot, options);
        if (shown && slot->SlotType != SLOT_EMPTY) InvalidateSlot(dock, slot, TRUE);
    }
    if (to > dock->SlotsRead) dock->SlotsRead = to;
}

void LoadDockSlots(DockRecord* dock, DockLoadOptions options)
{
    ProfileUpdate update;
    IconBatch batch;
    short n = dock->IsSubDock ? 0 : MakeBuiltInSlots(dock);
    dock->SlotsRead = n;
    // The root dock's records the screens can show are made, whatever they
    // hold; they are numbered on from the built-in slots, which keep the
    // number 0. A sub-dock, hidden until it pops out, makes only those up to
    // the last that holds something: the others are made when first reached
    // (SlotAt), and until then read and paint as empty slots.
    short onScreen = SlotsTheScreensShow(dock);
    if (!dock->IsSubDock && !HoldSlotRecords(dock, onScreen)) EndForWantOfSlotMemory();
    bool later = options.DeferSlotsPastTheScreens && !dock->IsSubDock;
    ReadSlots(dock, n, later ? (onScreen > n ? onScreen : n) : MaxDockSize, options, false);
    // The root dock is shown at once: its pictures at the shown size are made
    // while the batch holds their files.
    if (!dock->IsSubDock) MakeShownPictures(dock);
}

void ReadRemainingSlots(DockRecord* dock, DockLoadOptions options)
{
    if (!dock || dock->SlotsRead >= MaxDockSize) return;
    ProfileUpdate update;
    IconBatch batch;
    ReadSlots(dock, dock->SlotsRead, MaxDockSize, options, true);
}

void MakeDeferredSubDocks(DockRecord* dock, DockLoadOptions options)
{
    // Each is made with its whole tree.
    options.DeferSubDockWindows = false;
    ProfileUpdate update;
    IconBatch batch;
    DockCreations creations;
    for (short i = 0; i < dock->SlotsHeld; ++i) {
        SlotRecord* slot = &dock->Slots[i];
        if (slot->SlotType != SLOT_SUBDOCK || slot->SubDockWnd) continue;
        // The dock is on the screen already: a slot left empty shows so.
        if (!MakeSlotSubDock(dock, slot, options)) InvalidateSlot(dock, slot, TRUE);
    }
}
