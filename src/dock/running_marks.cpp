#include "dock/running_marks.h"
#include "dock/geometry.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <wchar.h>

RunningProgram RunningPrograms[MAX_RUNNING];
short RunningCount;

// Paths compare as the file system compares names: without regard to case.
static bool SamePath(const wchar_t* a, const wchar_t* b)
{
    return a[0] && b[0] && CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

// Only a name with a short (8.3) part needs the file system's answer, so the
// rest is taken as it is.
void LongForm(const wchar_t* name, wchar_t* out, DWORD size)
{
    if (wcschr(name, L'~')) {
        DWORD n = GetLongPathNameW(name, out, size);
        if (n && n < size) return;
    }
    TextCopy(out, size, name);
}

bool IsProgramName(const wchar_t* name)
{
    size_t n = wcslen(name);
    return n >= 4 && CompareStringOrdinal(name + n - 4, 4, L".exe", 4, TRUE) == CSTR_EQUAL;
}

// True when the program runs for a slot of this (long-form) AppName.
static bool RunsFor(const RunningProgram* program, const wchar_t* name)
{
    return SamePath(program->StartedAs, name) || (IsProgramName(name) && SamePath(program->ImagePath, name));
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

// Repaints the shown slots of every dock whose mark the program decides.
static void InvalidateSlotsOf(const RunningProgram* program)
{
    for (short d = 0; d < DockRegistryCount; ++d) {
        DockRecord* dock = DockRegistry[d].Dock;
        for (short i = 0; i < dock->SlotCount && i < MaxDockSize; ++i) {
            SlotRecord* slot = &dock->Slots[i];
            if (slot->SlotType != SLOT_APP || !slot->AppName[0]) continue;
            wchar_t name[MAX_PATH];
            LongForm(slot->AppName, name, MAX_PATH);
            if (RunsFor(program, name)) InvalidateSlot(dock, slot, 0);
        }
    }
}

bool AddRunningProgram(DWORD processId, DWORD serial, const wchar_t* image, const wchar_t* startedAs)
{
    if (RunningCount >= MAX_RUNNING) return false;
    RunningProgram* program = &RunningPrograms[RunningCount];
    *program = RunningProgram();
    program->ProcessId = processId;
    program->Serial = serial;
    LongForm(image, program->ImagePath, MAX_PATH);
    LongForm(startedAs, program->StartedAs, APPNAME_SIZE);
    ++RunningCount;
    InvalidateSlotsOf(program);
    return true;
}

void RemoveRunningProgram(DWORD serial)
{
    for (short i = 0; i < RunningCount; ++i) {
        if (RunningPrograms[i].Serial != serial) continue;
        RunningProgram gone = RunningPrograms[i];
        for (short j = i; j + 1 < RunningCount; ++j) RunningPrograms[j] = RunningPrograms[j + 1];
        --RunningCount;
        InvalidateSlotsOf(&gone);
        return;
    }
}

void RemoveRunningPrograms()
{
    for (short i = 0; i < RunningCount; ++i) InvalidateSlotsOf(&RunningPrograms[i]);
    RunningCount = 0;
}
