#include "launch/dropped_files.h"
#include "dock/slot_records.h"
#include "dock/slot_persistence.h"
#include "dock/geometry.h"
#include "dock/icon_source.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "launch/running.h"
#include "launch/file_title.h"
#include "launch/launch.h"
#include "launch/shortcut.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/scoped.h"
#include "model/settings.h"
#include "model/text.h"
#include "readers/command_line.h"
#include <wchar.h>

// How many icons a file holds (0 for a file that is missing or holds none).
static UINT IconCountOf(const wchar_t* file)
{
    return CountFileIcons(file);
}

// True when the name ends with the given four characters, compared without
// regard to (ASCII) case.
static bool HasEnding(const wchar_t* name, const wchar_t* ending)
{
    size_t n = wcslen(name);
    if (n < 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (AsciiUpper(name[n - 4 + i]) != ending[i]) return false;
    return true;
}

// True when the name's last full stop lies in its last part, after every backslash.
static bool HasExtension(const wchar_t* name)
{
    const wchar_t* dot = wcsrchr(name, L'.');
    const wchar_t* slash = wcsrchr(name, L'\\');
    return dot && (!slash || slash < dot);
}

void EnsureDotInName(wchar_t* name, size_t size)
{
    if (!name || size == 0 || HasExtension(name)) return;
    // A buffer already full keeps its name rather than losing its last character.
    TextAppend(name, size, L".");
}

// Cuts a file name to its directory: a root keeps its backslash (C:\GAME.EXE
// gives C:\), any other directory loses it; a name without a directory gives
// an empty text.
void CutToDirectory(wchar_t* path)
{
    wchar_t* slash = wcsrchr(path, L'\\');
    if (!slash) {
        path[0] = 0;
        return;
    }
    if (slash == path || slash[-1] == L':')
        slash[1] = 0;
    else
        *slash = 0;
}

// Gives a program without icons of its own the default program icon: icon 1
// of Program Manager's file, or, where that file holds no such icon (Wine's
// has none at all), the system's standard application icon, icon 0 of
// user32.dll.
static void SelectDefaultIcon(HWND owner, SlotRecord* slot)
{
    // FindExecutable writes up to MAX_PATH characters, more than the slot's field holds.
    wchar_t progman[MAX_PATH] = L"";
    UINT_PTR found = (UINT_PTR)FindExecutableW(L"progman.exe", nullptr, progman);
    if (found > 32 && IconCountOf(progman) > 1 && TextCopy(slot->IconFile, progman)) {
        slot->IconPos = 1;
        return;
    }
    wchar_t user32[MAX_PATH];
    UINT n = GetSystemDirectoryW(user32, MAX_PATH);
    if (n && n < MAX_PATH && TextAppend(user32, L"\\user32.dll") && IconCountOf(user32) > 0 &&
        TextCopy(slot->IconFile, user32)) {
        slot->IconPos = 0;
        return;
    }
    ShowError(owner, L"Program Manager not found, cannot select default Icon.");
    TextCopy(slot->IconFile, progman);
    slot->IconPos = 1;
}

// Makes the document's slot start the program associated with it; false (with
// the message shown) when there is no usable association.
static bool AssociateDocument(HWND owner, SlotRecord* slot, const wchar_t* name)
{
    if (wcschr(name, L' '))
        TextFormat(slot->CmdLine, L"\"%ls\"", name);
    else
        TextCopy(slot->CmdLine, name);
    // The lookup takes the bare name: the shell finds no file under a quoted
    // one. Its answers may be up to MAX_PATH characters long.
    wchar_t program[MAX_PATH] = L"";
    UINT_PTR found = (UINT_PTR)FindExecutableW(name, slot->RunTimeDir, program);
    int fits = TextCopy(slot->AppName, program);
    if (fits) {
        // The association may name its program without a directory.
        wchar_t full[MAX_PATH] = L"";
        if ((UINT_PTR)FindExecutableW(slot->AppName, slot->RunTimeDir, full) > 32) fits = TextCopy(slot->AppName, full);
    }
    int extension = HasExtension(slot->AppName);
    EnsureDotInName(slot->AppName);
    size_t n = wcslen(slot->AppName);
    if (found <= 32 || !fits || !extension || (n && slot->AppName[n - 1] == L'.')) {
        ShowError(owner, L"%ls\nis not an executable or an associated file", slot->CmdLine);
        return false;
    }
    return true;
}

// True for an existing folder.
static bool IsFolder(const wchar_t* name)
{
    DWORD attributes = GetFileAttributesW(name);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder's slot opens it in the file manager, from within itself, and shows
// the folder's icon as the shell gives it (else the default program icon).
static void FillFolderSlot(HWND owner, SlotRecord* slot, const wchar_t* name)
{
    TextCopy(slot->RunTimeDir, name);
    SHFILEINFOW info = {};
    int position = -1;
    if (SHGetFileInfoW(name, 0, &info, sizeof info, SHGFI_ICONLOCATION) && info.szDisplayName[0])
        position = IconPositionOf(info.szDisplayName, info.iIcon);
    if (position >= 0 && (UINT)position < IconCountOf(info.szDisplayName) && TextCopy(slot->IconFile, info.szDisplayName))
        slot->IconPos = (short)position;
    else
        SelectDefaultIcon(owner, slot);
}

// Fills the slot from a file or folder that is not a shortcut.
static void FillSlotFromTarget(DockRecord* dock, SlotRecord* slot, const wchar_t* file)
{
    HWND owner = dock ? dock->DockWnd : 0;
    // A copy of our own: the Application Options dialog passes the slot's own AppName.
    wchar_t name[APPNAME_SIZE];
    if (!TextCopy(name, file)) {
        ShowError(owner, L"%ls\nis too long a file name for a slot (at most %d characters).", file,
                  (int)APPNAME_SIZE - 1);
        slot->SlotType = SLOT_EMPTY;
        return;
    }
    slot->SlotType = SLOT_APP;
    slot->StartState = START_NORMAL;
    ResetSlotWindowPlace(slot);
    TextCopy(slot->AppName, name);
    TextCopy(slot->RunTimeDir, name);
    TextCopy(slot->IconFile, name);
    slot->IconPos = 0;
    CutToDirectory(slot->RunTimeDir);

    if (IsFolder(name)) {
        FillFolderSlot(owner, slot, name);
    } else if (HasEnding(name, L".PIF") || HasEnding(name, L".COM") || HasEnding(name, L".BAT")) {
        SelectDefaultIcon(owner, slot);
    } else if (HasEnding(name, L".EXE")) {
        RenderSlotImage(dock, slot);
        if (slot->IconCount != 0) return;
        SelectDefaultIcon(owner, slot);
    } else {
        if (!AssociateDocument(owner, slot, name)) {
            slot->SlotType = SLOT_EMPTY;
            return;
        }
        TextCopy(slot->IconFile, slot->AppName);
        slot->IconPos = 0;
    }
    RenderSlotImage(dock, slot);
}

// A shortcut's slot is filled from its target (a document's from the program
// associated with it, as a dropped document is) and takes the shortcut's
// parameters, working directory, start state and icon.
static void FillSlotFromShortcut(DockRecord* dock, SlotRecord* slot, const wchar_t* name)
{
    HWND owner = dock ? dock->DockWnd : 0;
    ShortcutInfo info;
    if (!ReadShortcut(name, &info)) {
        ShowError(owner, L"%ls\nis a broken shortcut: what it points to cannot be found.", name);
        slot->SlotType = SLOT_EMPTY;
        return;
    }
    FillSlotFromTarget(dock, slot, info.Target);
    if (slot->SlotType != SLOT_APP) return;
    // A document's slot has the document for its command line already.
    bool program = lstrcmpiW(slot->AppName, info.Target) == 0 && !IsFolder(info.Target);
    if (program) TextCopy(slot->CmdLine, info.Arguments);
    if (info.WorkingDir[0] && wcslen(info.WorkingDir) < RUNTIMEDIR_SIZE) TextCopy(slot->RunTimeDir, info.WorkingDir);
    slot->StartState = info.StartState;
    if (info.IconFile[0] && wcslen(info.IconFile) < ICONFILE_SIZE && (UINT)info.IconPos < IconCountOf(info.IconFile)) {
        TextCopy(slot->IconFile, info.IconFile);
        slot->IconPos = (short)info.IconPos;
        RenderSlotImage(dock, slot);
    }
}

void FillSlotFromFile(DockRecord* dock, SlotRecord* slot, const wchar_t* file)
{
    if (file && HasEnding(file, L".LNK"))
        FillSlotFromShortcut(dock, slot, file);
    else
        FillSlotFromTarget(dock, slot, file);
}

// Reads dropped name i into the buffer; true when the whole name fitted.
static bool ReadDroppedName(HDROP drop, UINT i, wchar_t* name, UINT size)
{
    UINT length = DragQueryFileW(drop, i, nullptr, 0);
    name[0] = 0;
    DragQueryFileW(drop, i, name, size);
    return length < size;
}

// The next empty shown slot after index from, taken cyclically over indices
// 1 to SlotCount - 1; -1 when the cycle comes back to the start first, or
// when every candidate has been looked at.
static short NextEmptySlot(DockRecord* dock, short start, short from)
{
    short shown = dock->SlotCount < MaxDockSize ? dock->SlotCount : MaxDockSize;
    short k = from;
    for (short looked = 1; looked < shown; ++looked) {
        k = (short)(k + 1 >= shown ? 1 : k + 1);
        if (k == start) return -1;
        if (dock->Slots[k].SlotType == SLOT_EMPTY) return k;
    }
    return -1;
}

// Fills the empty drop slot and the next empty shown slots with the dropped
// files, one slot a file, each saved as it is filled.
static void FillEmptySlots(DockRecord* dock, SlotRecord* first, HDROP drop, UINT count)
{
    short start = first->SlotIndex;
    short j = start;
    for (UINT i = 0; i < count && j >= 0; ++i) {
        wchar_t name[DROPPED_NAME_SIZE];
        // A name too long for the buffer is also too long for a slot, and is refused.
        ReadDroppedName(drop, i, name, DROPPED_NAME_SIZE);
        SlotRecord* slot = SlotAt(dock, j);
        // An empty slot holds no fields: nothing of what the slot held before,
        // nor of a file refused there, goes into the new one.
        ResetSlotContent(slot);
        FillSlotFromFile(dock, slot, name);
        if (slot->SlotType == SLOT_EMPTY) ClearSlot(slot);
        // A readable title at once, in the file as on the screen.
        if (slot->SlotType == SLOT_APP) ReadableTitle(name, slot->Title, TITLE_SIZE);
        InvalidateSlot(dock, slot, 0);
        // Removes the section again when the file was refused.
        WriteSlotSettings(dock, slot);
        j = NextEmptySlot(dock, start, j);
    }
    FindRunningPrograms();
}

// Starts the slot's program with its own arguments followed by the dropped
// names, each in double quotes, as many as fit the argument text
// (readers/command_line.h).
static void PassFilesToProgram(DockRecord* dock, SlotRecord* slot, HDROP drop, UINT count)
{
    wchar_t text[CMDLINE_SIZE];
    char16_t* units = reinterpret_cast<char16_t*>(text);
    // Arguments that fill the whole text leave no room for the separator, nor for any name.
    CommandLineStart(units, CMDLINE_SIZE, reinterpret_cast<const char16_t*>(slot->CmdLine));
    for (UINT i = 0; i < count; ++i) {
        wchar_t name[DROPPED_NAME_SIZE];
        int whole = ReadDroppedName(drop, i, name, DROPPED_NAME_SIZE);
        EnsureDotInName(name);
        if (!whole || !CommandLineAddName(units, CMDLINE_SIZE, reinterpret_cast<const char16_t*>(name))) {
            ShowError(dock->DockWnd, L"Too many files dropped to fit on application command line, ignoring extras.");
            break;
        }
    }
    LaunchSlot(slot, text);
}

// Files dropped on a sub-dock's slot fill the sub-dock's first empty shown
// slot and the next ones, as dropped on that slot; a sub-dock with none says so.
static SlotRecord* FirstEmptySlotOf(const SlotRecord* subDockSlot);

static void FillSubDock(DockRecord* dock, SlotRecord* slot, HDROP drop, UINT count)
{
    SlotRecord* first = FirstEmptySlotOf(slot);
    if (!first) {
        ShowError(dock->DockWnd, L"The sub-dock %ls has no empty slot for the dropped files.", slot->Title);
        return;
    }
    // A sub-dock never shown yet has no pictures to draw the new ones beside.
    EnsureDockPictures(first->OwnerDock);
    FillEmptySlots(first->OwnerDock, first, drop, count);
}

// What a slot that takes no files is called in the message that says so.
static const wchar_t* BuiltInSlotName(const SlotRecord* slot)
{
    switch (slot->SlotType) {
    case SLOT_TITLE: return L"the title slot";
    case SLOT_WINEXIT: return L"the Exit Windows slot";
    case SLOT_CLOCK: return L"the Clock slot";
    case SLOT_MAIL: return L"the Mail slot";
    default: return L"this slot";
    }
}

// The empty shown slot of a sub-dock that dropped files would go to first, or none.
static SlotRecord* FirstEmptySlotOf(const SlotRecord* subDockSlot)
{
    DockRecord* sub = FindDock(subDockSlot->SubDockWnd);
    if (!sub) return nullptr;
    short shown = sub->SlotCount < MaxDockSize ? sub->SlotCount : MaxDockSize;
    for (short i = 0; i < shown; ++i)
        if (sub->Slots[i].SlotType == SLOT_EMPTY) return SlotAt(sub, i);
    return nullptr;
}

// Whether a slot could be made from the file: a folder, a program, a shortcut
// (whether its target is still there is told when it is dropped) or a
// document the shell knows a program for.
static bool CanFillSlotFrom(const wchar_t* name)
{
    if (IsFolder(name)) return true;
    static const wchar_t* const Endings[] = {L".EXE", L".PIF", L".COM", L".BAT", L".LNK"};
    for (const wchar_t* ending : Endings)
        if (HasEnding(name, ending)) return true;
    wchar_t program[MAX_PATH] = L"";
    return (UINT_PTR)FindExecutableW(name, nullptr, program) > 32;
}

bool DropFillsSlots(HDROP drop)
{
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        wchar_t name[DROPPED_NAME_SIZE];
        if (ReadDroppedName(drop, i, name, DROPPED_NAME_SIZE) && CanFillSlotFrom(name)) return true;
    }
    return false;
}

bool DockTakesFilesAt(DockRecord* dock, POINT pt, bool fillsSlots)
{
    SlotRecord* slot = dock ? SlotFromPoint(dock, (short)pt.x, (short)pt.y) : nullptr;
    if (!slot) return false;
    if (slot->SlotType == SLOT_APP) return true;
    if (slot->SlotType == SLOT_EMPTY) return fillsSlots;
    return slot->SlotType == SLOT_SUBDOCK && fillsSlots && FirstEmptySlotOf(slot);
}

// The drop at a point of the dock's client area; the caller releases it.
static void DropFilesAt(DockRecord* dock, HDROP drop, POINT pt)
{
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (count == 0) {
        ShowError(dock->DockWnd, L"Error Occurred : ProcessDroppedFiles()\n(WM_DROPFILES, DragQuery returned %d).",
                  (int)count);
        return;
    }
    SlotRecord* slot = SlotFromPoint(dock, (short)pt.x, (short)pt.y);
    if (slot && slot->SlotType == SLOT_EMPTY)
        FillEmptySlots(dock, slot, drop, count);
    else if (slot && slot->SlotType == SLOT_APP)
        PassFilesToProgram(dock, slot, drop, count);
    else if (slot && slot->SlotType == SLOT_SUBDOCK)
        FillSubDock(dock, slot, drop, count);
    else if (slot)
        ShowError(dock->DockWnd,
                  L"Files cannot be dropped on %ls.\nDrop them on an empty slot, a program's slot or a sub-dock's slot.",
                  BuiltInSlotName(slot));
}

void ProcessDroppedFiles(DockRecord* dock, HDROP drop)
{
    auto finish = OnScopeExit([drop] { DragFinish(drop); });
    POINT pt;
    if (!DragQueryPoint(drop, &pt)) {
        ShowError(dock->DockWnd, L"Error Occurred : ProcessDroppedFiles()\n(WM_DROPFILES, Drop point not in client area).");
        return;
    }
    DropFilesAt(dock, drop, pt);
}
