#include "launch/running.h"
#include "launch/handle_waits.h"
#include "model/scoped.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/window_ids.h"
#include <tlhelp32.h>
#include <string>
#include <unordered_set>

// A process the dock waits on, until it ends: the program of the same serial
// in the dock's list runs in it.
struct KeptProcess {
    // Opened for waiting and asking the image name only; a wait thread of
    // the program's own waits on it (launch/handle_waits.h) until it is closed.
    HANDLE Process;
    DWORD Serial;
};

static KeptProcess KeptProcesses[MAX_RUNNING];
static short KeptCount;

// Serials are never used twice: a message posted for a process that has gone
// finds nothing.
static DWORD LastSerial;

bool IsWatchingPrograms()
{
    return RunningMarks || BringToFront;
}

// The file part of a path: what the process list gives of a program.
static const wchar_t* FilePart(const wchar_t* path)
{
    const wchar_t* part = path;
    for (const wchar_t* p = path; *p; ++p)
        if (*p == L'\\' || *p == L'/' || *p == L':') part = p + 1;
    return part;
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
        for (short i = 0; i < dock->SlotsHeld; ++i) {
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

// Waits on the process and adds its program to the dock's list; the handle
// is kept from then on. False (the handle still the caller's) when it cannot
// be kept.
static bool KeepProcess(HANDLE process, const wchar_t* image, const wchar_t* startedAs)
{
    HWND root = FindRootDockWnd();
    if (!root || RunningCount >= MAX_RUNNING || KeptCount >= MAX_RUNNING) return false;
    DWORD serial = ++LastSerial;
    // The wait thread only tells the root dock, whose thread owns the lists.
    if (!WatchHandle(process, root, WM_PROGRAMENDED, (LPARAM)serial)) return false;
    if (!AddRunningProgram(GetProcessId(process), serial, image, startedAs)) {
        UnwatchHandle(process);
        return false;
    }
    KeptProcesses[KeptCount++] = KeptProcess{process, serial};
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
    ScopedHandle duplicate(own);
    wchar_t image[MAX_PATH];
    ImageOf(own, image, MAX_PATH);
    // A kept process's handle is the record's from then on.
    if (KeepProcess(own, image, slot->AppName)) duplicate.Detach();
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

// Ends the process's wait and closes its handle.
static void Release(KeptProcess* kept)
{
    // No thread waits on the handle once the wait has ended, so it may close.
    if (kept->Process) {
        UnwatchHandle(kept->Process);
        CloseHandle(kept->Process);
    }
    kept->Process = nullptr;
}

LRESULT OnProgramEnded(LPARAM serial)
{
    for (short i = 0; i < KeptCount; ++i) {
        if (KeptProcesses[i].Serial != (DWORD)serial) continue;
        Release(&KeptProcesses[i]);
        for (short j = i; j + 1 < KeptCount; ++j) KeptProcesses[j] = KeptProcesses[j + 1];
        --KeptCount;
        RemoveRunningProgram((DWORD)serial);
        return 0;
    }
    return 0;
}

void ForgetRunningPrograms()
{
    for (short i = 0; i < KeptCount; ++i) Release(&KeptProcesses[i]);
    KeptCount = 0;
    RemoveRunningPrograms();
}
