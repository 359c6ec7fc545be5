#include "dock/removals.h"
#include "dock/slot_records.h"
#include "config/config_file.h"
#include "config/profile.h"
#include "config/sections.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "dock/dock_load.h"
#include "dock/slot_persistence.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <wchar.h>

static std::vector<RemovalRecord> Removals;
static bool RemovalsRead;
static unsigned long NextSerial = 1;

// Longest value read from the removals file: an escaped section of a quarter
// of a million characters is far past any the program writes.
enum { REMOVAL_VALUE_SIZE = 1 << 18 };

static void RemovalsFile(wchar_t* path, size_t size)
{
    ConfigFormRemovalsName(path, size);
}

// A text as one value line of the removals file: backslashes, line ends,
// control characters and quotes escaped, so that reading gives it back
// exactly (reading trims values and takes matching quotes off).
static std::wstring Escape(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 8 + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        bool edge = i == 0 || i + 1 == text.size();
        if (c == L'\\')
            out += L"\\\\";
        else if (c == L'\r')
            out += L"\\r";
        else if (c == L'\n')
            out += L"\\n";
        else if (c < 0x20 || c == 0x1a || c == 0x7f || c == L'"' || c == L'\'' || (c == L' ' && edge)) {
            wchar_t code[8];
            TextFormat(code, L"\\u%04x", (unsigned)c);
            out += code;
        } else
            out += c;
    }
    return out;
}

static int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Undoes Escape; false on an escape it never writes (a damaged file).
static bool Unescape(const wchar_t* text, std::wstring& out)
{
    out.clear();
    for (const wchar_t* p = text; *p; ++p) {
        if (*p != L'\\') {
            out += *p;
            continue;
        }
        ++p;
        if (*p == L'\\')
            out += L'\\';
        else if (*p == L'r')
            out += L'\r';
        else if (*p == L'n')
            out += L'\n';
        else if (*p == L'u') {
            unsigned code = 0;
            for (int i = 1; i <= 4; ++i) {
                int d = HexDigit(p[i]);
                if (d < 0) return false;
                code = code * 16 + (unsigned)d;
            }
            out += (wchar_t)code;
            p += 4;
        } else
            return false;
    }
    return true;
}

// Reads one value of the removals file, unescaped; false when it is missing,
// longer than any we write, or damaged.
static bool ReadValue(std::vector<wchar_t>& buf, const wchar_t* file, const wchar_t* section, const wchar_t* key,
                      std::wstring& value)
{
    DWORD n = ProfileGetString(file, section, key, L"\x01", buf.data(), REMOVAL_VALUE_SIZE);
    if (n + 1 >= REMOVAL_VALUE_SIZE || (n == 1 && buf[0] == 1)) return false;
    return Unescape(buf.data(), value);
}

static void FormRemovalSection(wchar_t* dst, size_t size, size_t index)
{
    TextFormat(dst, size, L"Removal %u", (unsigned)(index + 1));
}

static bool InBranch(const std::wstring& name, const std::wstring& id);

// Reads removal `index` of the file; false when it is missing or damaged in
// any way (then it is left out, never half taken).
static bool ReadRemoval(std::vector<wchar_t>& buf, const wchar_t* file, size_t index, RemovalRecord& r)
{
    wchar_t section[32], key[32];
    FormRemovalSection(section, 32, index);
    std::wstring type, title, dock;
    if (!ReadValue(buf, file, section, L"SlotType", type) || !ReadValue(buf, file, section, L"Title", title) ||
        !ReadValue(buf, file, section, L"Dock", dock))
        return false;
    if (type == L"Normal")
        r.SlotType = SLOT_APP;
    else if (type == L"SubDock")
        r.SlotType = SLOT_SUBDOCK;
    else
        return false;
    if (!TextCopy(r.Title, title.c_str()) || dock.empty() || !TextCopy(r.DockID, dock.c_str())) return false;
    int number = (int)ProfileGetInt(file, section, L"Slot", 0);
    int count = (int)ProfileGetInt(file, section, L"Sections", 0);
    if (number < 1 || number > 0x7fff || count < 1 || count > MAX_DOCKS * 0x8000) return false;
    r.SlotNumber = (short)number;
    wchar_t id[DOCKID_SIZE + 16];
    if (!FormSubDockID(id, DOCKID_SIZE + 16, r.DockID, r.SlotNumber)) return false;
    r.Sections.clear();
    for (int i = 1; i <= count; ++i) {
        ProfileSectionCopy c;
        TextFormat(key, L"Name%d", i);
        if (!ReadValue(buf, file, section, key, c.Name) || c.Name.empty()) return false;
        TextFormat(key, L"Prev%d", i);
        if (!ReadValue(buf, file, section, key, c.Prev)) return false;
        TextFormat(key, L"Next%d", i);
        if (!ReadValue(buf, file, section, key, c.Next)) return false;
        TextFormat(key, L"Text%d", i);
        if (!ReadValue(buf, file, section, key, c.Text)) return false;
        // Only whole sections of the removed slot's own go back into the file.
        if (!InBranch(c.Name, id) || !ProfileIsOneSection(c.Name.c_str(), c.Text)) return false;
        r.Sections.push_back(std::move(c));
    }
    return true;
}

// Reads the removals file once, at the first use.
static void ReadRemovals()
{
    if (RemovalsRead) return;
    RemovalsRead = true;
    wchar_t file[MAX_PATH + 8];
    RemovalsFile(file, MAX_PATH + 8);
    Removals.clear();
    std::vector<wchar_t> buf(REMOVAL_VALUE_SIZE);
    for (size_t i = 0; i < REMOVALS_KEPT; ++i) {
        RemovalRecord r = {};
        if (!ReadRemoval(buf, file, i, r)) continue;
        r.Serial = NextSerial++;
        Removals.push_back(std::move(r));
    }
}

static void WriteValue(const wchar_t* file, const wchar_t* section, const wchar_t* key, const std::wstring& value)
{
    ProfileWriteString(file, section, key, Escape(value).c_str());
}

// Saves the removals file at once, inside the caller's bracket.
static void FlushRemovals()
{
    wchar_t file[MAX_PATH + 8];
    RemovalsFile(file, MAX_PATH + 8);
    ProfileFlushFile(file);
}

// Writes every kept removal to the file, in the caller's update bracket.
static void WriteRemovals()
{
    wchar_t file[MAX_PATH + 8], section[32], key[32];
    RemovalsFile(file, MAX_PATH + 8);
    for (size_t i = 0; i < REMOVALS_KEPT; ++i) {
        FormRemovalSection(section, 32, i);
        ProfileWriteString(file, section, nullptr, nullptr);
        if (i >= Removals.size()) continue;
        const RemovalRecord& r = Removals[i];
        WriteValue(file, section, L"SlotType", r.SlotType == SLOT_SUBDOCK ? L"SubDock" : L"Normal");
        WriteValue(file, section, L"Title", r.Title);
        WriteValue(file, section, L"Dock", r.DockID);
        TextFormat(key, L"%d", (int)r.SlotNumber);
        ProfileWriteString(file, section, L"Slot", key);
        TextFormat(key, L"%u", (unsigned)r.Sections.size());
        ProfileWriteString(file, section, L"Sections", key);
        for (size_t j = 0; j < r.Sections.size(); ++j) {
            TextFormat(key, L"Name%u", (unsigned)(j + 1));
            WriteValue(file, section, key, r.Sections[j].Name);
            TextFormat(key, L"Prev%u", (unsigned)(j + 1));
            WriteValue(file, section, key, r.Sections[j].Prev);
            TextFormat(key, L"Next%u", (unsigned)(j + 1));
            WriteValue(file, section, key, r.Sections[j].Next);
            TextFormat(key, L"Text%u", (unsigned)(j + 1));
            WriteValue(file, section, key, r.Sections[j].Text);
        }
    }
}

const std::vector<RemovalRecord>& KeptRemovals()
{
    ReadRemovals();
    return Removals;
}

int FindRemoval(unsigned long serial)
{
    ReadRemovals();
    for (size_t i = 0; i < Removals.size(); ++i)
        if (Removals[i].Serial == serial) return (int)i;
    return -1;
}

void ForgetRemovals()
{
    Removals.clear();
    RemovalsRead = false;
}

// The names of every section that removing the slot takes from the file, as
// DeleteSlotSettings finds them: the slot's own, its sub-dock's "Dock
// Options" and, down the tree, those of every slot below it.
static void CollectSections(const DockRecord* dock, const SlotRecord* slot, std::vector<std::wstring>& names)
{
    if (slot->SlotType != SLOT_APP && slot->SlotType != SLOT_SUBDOCK) return;
    wchar_t section[SECTION_SIZE];
    FormSlotSection(section, SECTION_SIZE, dock->DockID, slot->SlotNumber);
    names.push_back(section);
    wchar_t subID[DOCKID_SIZE + 16];
    FormSubDockID(subID, DOCKID_SIZE + 16, dock->DockID, slot->SlotNumber);
    FormDockOptionsSection(section, SECTION_SIZE, subID);
    names.push_back(section);
    if (slot->SlotType != SLOT_SUBDOCK) return;
    const DockRecord* sub = FindDock(slot->SubDockWnd);
    if (!sub) return;
    for (short i = 0; i < sub->SlotsHeld; ++i) CollectSections(sub, &sub->Slots[i], names);
}

unsigned long RemoveSlotKept(SlotRecord* slot)
{
    DockRecord* dock = slot->OwnerDock;
    if (!dock || (slot->SlotType != SLOT_APP && slot->SlotType != SLOT_SUBDOCK)) return 0;
    ReadRemovals();
    RemovalRecord r = {};
    r.Serial = NextSerial++;
    r.SlotType = slot->SlotType;
    TextCopy(r.Title, slot->Title);
    TextCopy(r.DockID, dock->DockID);
    r.DockWnd = dock->DockWnd;
    r.SlotNumber = slot->SlotNumber;
    std::vector<std::wstring> names;
    CollectSections(dock, slot, names);
    ConfigCopySections(names, r.Sections);

    {
        // One change: the removal, and the removals file that keeps it.
        // The removals file is saved before the configuration loses the
        // sections, so a kill between the two saves keeps them in one file.
        ProfileUpdate update;
        Removals.insert(Removals.begin(), std::move(r));
        if (Removals.size() > REMOVALS_KEPT) Removals.resize(REMOVALS_KEPT);
        WriteRemovals();
        FlushRemovals();
        if (slot->SlotType == SLOT_SUBDOCK)
            DestroyDock(slot->SubDockWnd);
        else
            DeleteSlotSettings(dock, slot);
    }
    ClearSlot(slot);
    InvalidateSlot(dock, slot, 1);
    return Removals.front().Serial;
}

// The live dock of an identifier, or none.
static DockRecord* FindDockByID(const wchar_t* id)
{
    for (short i = 0; i < DockRegistryCount; ++i) {
        DockRecord* dock = DockRegistry[i].Dock;
        if (dock && CompareStringOrdinal(dock->DockID, -1, id, -1, TRUE) == CSTR_EQUAL) return dock;
    }
    return nullptr;
}

// Where the removal goes back: its own place when that is a shown empty
// slot, else the nearest shown empty slot of the dock (after it first on a
// tie); none when every shown slot is taken.
static SlotRecord* RestoreTarget(DockRecord* dock, short slotNumber)
{
    short count = dock->SlotCount < MaxDockSize ? dock->SlotCount : MaxDockSize;
    short at = -1;
    for (short i = 0; i < dock->SlotsHeld; ++i)
        if (dock->Slots[i].SlotNumber == slotNumber && dock->Slots[i].SlotType != SLOT_TITLE &&
            dock->Slots[i].SlotType != SLOT_WINEXIT && dock->Slots[i].SlotType != SLOT_MAIL &&
            dock->Slots[i].SlotType != SLOT_CLOCK) {
            at = i;
            break;
        }
    // A place past the records made (a sub-dock may have none made): they
    // are numbered on from the last one.
    short firstUnmade = SlotNumberAt(dock, dock->SlotsHeld);
    if (at < 0 && slotNumber >= firstUnmade) at = (short)(dock->SlotsHeld + slotNumber - firstUnmade);
    if (at < 0 || at >= MaxDockSize) at = count > 0 ? (short)(count - 1) : 0;
    // (A record not made reads as empty.)
    for (short d = 0; d <= MaxDockSize; ++d) {
        short after = (short)(at + d), before = (short)(at - d);
        if (after < count && dock->Slots[after].SlotType == SLOT_EMPTY) return SlotAt(dock, after);
        if (before >= 0 && before < count && dock->Slots[before].SlotType == SLOT_EMPTY) return SlotAt(dock, before);
    }
    return nullptr;
}

static bool StartsWithID(const std::wstring& name, const wchar_t* prefix, const std::wstring& id, size_t* rest)
{
    size_t p = wcslen(prefix);
    if (name.size() < p + id.size()) return false;
    if (CompareStringOrdinal(name.c_str(), (int)p, prefix, (int)p, TRUE) != CSTR_EQUAL) return false;
    if (CompareStringOrdinal(name.c_str() + p, (int)id.size(), id.c_str(), (int)id.size(), TRUE) != CSTR_EQUAL) return false;
    size_t end = p + id.size();
    if (end < name.size() && name[end] != L'.') return false;
    *rest = end;
    return true;
}

// Whether a section is one of those a removed slot of that identifier takes:
// its own, and those of the docks and slots below it.
static bool InBranch(const std::wstring& name, const std::wstring& id)
{
    size_t rest;
    return StartsWithID(name, L"Slot ", id, &rest) || StartsWithID(name, L"Dock Options ", id, &rest);
}

// A section's name at the slot's new place: the identifier the removed slot
// gave its sections ("<dock>.<number>") becomes the new place's.
static std::wstring MovedName(const std::wstring& name, const std::wstring& oldID, const std::wstring& newID)
{
    static const wchar_t* const prefixes[] = {L"Slot ", L"Dock Options "};
    for (const wchar_t* prefix : prefixes) {
        size_t rest;
        if (StartsWithID(name, prefix, oldID, &rest)) return prefix + newID + name.substr(rest);
    }
    return name;
}

// The section's text with its "[name]" line naming it anew (its line end kept).
static std::wstring RenamedText(const std::wstring& text, const std::wstring& name)
{
    size_t end = text.find_first_of(L"\r\n");
    if (end == std::wstring::npos) end = text.size();
    return L"[" + name + L"]" + text.substr(end);
}

RestoreOutcome RestoreRemoval(size_t which, SlotRecord** where)
{
    ReadRemovals();
    if (which >= Removals.size()) return RESTORE_NONE;
    const RemovalRecord& r = Removals[which];
    DockRecord* dock = r.DockWnd && IsDockWindow(r.DockWnd) ? FindDock(r.DockWnd) : FindDockByID(r.DockID);
    if (!dock) return RESTORE_NO_DOCK;
    SlotRecord* target = RestoreTarget(dock, r.SlotNumber);
    if (!target) return RESTORE_DOCK_FULL;
    wchar_t oldID[DOCKID_SIZE + 16], newID[DOCKID_SIZE + 16];
    FormSubDockID(oldID, DOCKID_SIZE + 16, r.DockID, r.SlotNumber);
    FormSubDockID(newID, DOCKID_SIZE + 16, dock->DockID, target->SlotNumber);
    bool moved = CompareStringOrdinal(oldID, -1, newID, -1, FALSE) != CSTR_EQUAL;
    // A dock of that identifier still there would be a second one.
    if (r.SlotType == SLOT_SUBDOCK && IsDockIDInUse(newID)) return RESTORE_FAILED;

    ProfileUpdate update;
    std::vector<std::wstring> put;
    for (const ProfileSectionCopy& c : r.Sections) {
        std::wstring name = moved ? MovedName(c.Name, oldID, newID) : c.Name;
        std::wstring text = moved ? RenamedText(c.Text, name) : c.Text;
        // At a new place the branch goes to the end of the file, in its order.
        if (ConfigInsertSection(name.c_str(), text, moved ? L"" : c.Prev.c_str(), moved ? L"" : c.Next.c_str()))
            put.push_back(name);
    }
    LoadSlotFromFile(dock, target);
    if (target->SlotType != r.SlotType) {
        // Not loaded (a sub-dock the registry had no room for): the file
        // stays as it was, and so does the removal.
        for (const std::wstring& name : put) ConfigRemoveSection(name.c_str());
        ClearSlot(target);
        return RESTORE_FAILED;
    }
    // The configuration holds the branch again before the removals file lets
    // it go.
    ProfileFlushFile(ConfigFileName);
    Removals.erase(Removals.begin() + (long)which);
    WriteRemovals();
    InvalidateSlot(dock, target, 1);
    if (where) *where = target;
    return RESTORE_DONE;
}
