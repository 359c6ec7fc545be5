#include "dock/running.h"
#include "model/scoped.h"
#include "dock/geometry.h"
#include "dock/handle_waits.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include "model/window_ids.h"
#include <tlhelp32.h>
#include <string>
#include <unordered_set>
#include <wchar.h>

RunningRecord RunningPrograms[MAX_RUNNING];
short RunningCount;

// Serials are never used twice: a message posted for a record that has gone
// finds nothing.
static DWORD LastSerial;

bool IsWatchingPrograms()
{
    return RunningMarks || BringToFront;
}

// Paths compare as the file system compares names: without regard to case.
static bool SamePath(const wchar_t* a, const wchar_t* b)
{
    return a[0] && b[0] && CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

// The name a path is compared by: its long form. Only a name with a short
// (8.3) part needs the file system's answer, so the rest is taken as it is.
static void LongForm(const wchar_t* name, wchar_t* out, DWORD size)
{
    if (wcschr(name, L'~')) {
        DWORD n = GetLongPathNameW(name, out, size);
        if (n && n < size) return;
    }
    TextCopy(out, size, name);
}

// A program slot names an ".exe"; every other name is a document, opened
// through the program associated with it.
static bool IsProgramName(const wchar_t* name)
{
    size_t n = wcslen(name);
    return n >= 4 && CompareStringOrdinal(name + n - 4, 4, L".exe", 4, TRUE) == CSTR_EQUAL;
}

// The file part of a path: what the process list gives of a program.
static const wchar_t* FilePart(const wchar_t* path)
{
    const wchar_t* part = path;
    for (const wchar_t* p = path; *p; ++p)
        if (*p == L'\\' || *p == L'/' || *p == L':') part = p + 1;
    return part;
}

// True when the process runs for a slot of this (long-form) AppName.
static bool RunsFor(const RunningRecord* record, const wchar_t* name)
{
    return SamePath(record->StartedAs, name) || (IsProgramName(name) && SamePath(record->ImagePath, name));
}

short NextRunningOf(const SlotRecord* slot, short from)
{
    if (!slot || slot->SlotType != SLOT_APP || !slot->AppName[0] || from >= RunningCount) return -1;
    wchar_t name[MAX_PATH];
    LongForm(slot->AppName, name, MAX_PATH);
    for (short i = from < 0 ? 0 : from; i < RunningCount; ++i)
        if (RunsFor(&RunningPrograms[i], name)) return i;
    return -1;
}

bool IsSlotRunning(const SlotRecord* slot)
{
    return RunningCount > 0 && NextRunningOf(slot, 0) >= 0;
}

// Repaints the shown slots of every dock whose mark the process decides.
static void InvalidateSlotsOf(const RunningRecord* record)
{
    for (short d = 0; d < DockRegistryCount; ++d) {
        DockRecord* dock = DockRegistry[d].Dock;
        for (short i = 0; i < dock->SlotCount && i < MaxDockSize; ++i) {
            SlotRecord* slot = &dock->Slots[i];
            if (slot->SlotType != SLOT_APP || !slot->AppName[0]) continue;
            wchar_t name[MAX_PATH];
            LongForm(slot->AppName, name, MAX_PATH);
            if (RunsFor(record, name)) InvalidateSlot(dock, slot, 0);
        }
    }
}

// A path as the file system compares it, without regard to case: upper-cased
// as CompareStringOrdinal does when it ignores case.
static std::wstring PathKey(const wchar_t* path)
{
    std::wstring key = path;
    if (!key.empty()) CharUpperBuffW(&key[0], (DWORD)key.size());
    return key;
}

// The programs the program slots of every dock name: their whole paths and
// their file parts (what the process list gives of a program), as keys.
struct SlotPrograms {
    std::unordered_set<std::wstring> Paths, FileParts;
};

static void CollectSlotPrograms(SlotPrograms* programs)
{
    for (short d = 0; d < DockRegistryCount; ++d) {
        const DockRecord* dock = DockRegistry[d].Dock;
        for (short i = 0; i < MaxDockSize; ++i) {
            const SlotRecord* slot = &dock->Slots[i];
            if (slot->SlotType != SLOT_APP || !IsProgramName(slot->AppName)) continue;
            wchar_t name[MAX_PATH];
            LongForm(slot->AppName, name, MAX_PATH);
            programs->Paths.insert(PathKey(name));
            programs->FileParts.insert(PathKey(FilePart(name)));
        }
    }
}

static bool IsKept(DWORD processId)
{
    for (short i = 0; i < RunningCount; ++i)
        if (RunningPrograms[i].ProcessId == processId) return true;
    return false;
}

// Makes the process a record and waits on it; the handle is the record's
// from then on. False (the handle still the caller's) when it cannot be kept.
static bool KeepProcess(HANDLE process, const wchar_t* image, const wchar_t* startedAs)
{
    HWND root = FindRootDockWnd();
    if (!root || RunningCount >= MAX_RUNNING) return false;
    RunningRecord* record = &RunningPrograms[RunningCount];
    *record = RunningRecord();
    record->ProcessId = GetProcessId(process);
    record->Serial = ++LastSerial;
    LongForm(image, record->ImagePath, MAX_PATH);
    LongForm(startedAs, record->StartedAs, APPNAME_SIZE);
    // The wait thread only tells the root dock, whose thread owns the records.
    if (!WatchHandle(process, root, WM_PROGRAMENDED, (LPARAM)record->Serial)) return false;
    record->Process = process;
    ++RunningCount;
    InvalidateSlotsOf(record);
    return true;
}

// The full path of the process's program; empty when the system does not say.
static void ImageOf(HANDLE process, wchar_t* image, DWORD size)
{
    DWORD n = size;
    if (!QueryFullProcessImageNameW(process, 0, image, &n)) image[0] = 0;
}

void KeepStartedProcess(const SlotRecord* slot, HANDLE process)
{
    if (!IsWatchingPrograms() || !slot || !process) return;
    HANDLE own = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &own,
                         SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0))
        return;
    wchar_t image[MAX_PATH];
    ImageOf(own, image, MAX_PATH);
    if (!KeepProcess(own, image, slot->AppName)) CloseHandle(own);
}

void FindRunningPrograms()
{
    if (!IsWatchingPrograms()) return;
    // The slots' programs are gathered once, so that each process costs one
    // look-up however many slots there are.
    SlotPrograms programs;
    CollectSlotPrograms(&programs);
    if (programs.Paths.empty()) return;
    ScopedSnapshot snapshotHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshotHandle) return;
    HANDLE snapshot = snapshotHandle.Get();
    DWORD self = GetCurrentProcessId();
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // The list's file name sorts out almost every process before one is opened.
        if (entry.th32ProcessID == self || IsKept(entry.th32ProcessID) || !programs.FileParts.count(PathKey(entry.szExeFile)))
            continue;
        ScopedHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        if (!process) continue;
        wchar_t image[MAX_PATH];
        ImageOf(process.Get(), image, MAX_PATH);
        wchar_t name[MAX_PATH];
        LongForm(image, name, MAX_PATH);
        // A kept process's handle is the record's from then on.
        if (name[0] && programs.Paths.count(PathKey(name)) && KeepProcess(process.Get(), name, L"")) process.Detach();
    }
}

// Ends the record's wait and closes its handle; the record stays in the list.
static void ReleaseRecord(RunningRecord* record)
{
    // No thread waits on the handle once the wait has ended, so it may close.
    if (record->Process) {
        UnwatchHandle(record->Process);
        CloseHandle(record->Process);
    }
    record->Process = nullptr;
}

LRESULT OnProgramEnded(LPARAM serial)
{
    for (short i = 0; i < RunningCount; ++i) {
        if (RunningPrograms[i].Serial != (DWORD)serial) continue;
        RunningRecord gone = RunningPrograms[i];
        ReleaseRecord(&RunningPrograms[i]);
        for (short j = i; j + 1 < RunningCount; ++j) RunningPrograms[j] = RunningPrograms[j + 1];
        --RunningCount;
        InvalidateSlotsOf(&gone);
        return 0;
    }
    return 0;
}

void ForgetRunningPrograms()
{
    for (short i = 0; i < RunningCount; ++i) {
        RunningRecord gone = RunningPrograms[i];
        ReleaseRecord(&RunningPrograms[i]);
        InvalidateSlotsOf(&gone);
    }
    RunningCount = 0;
}
