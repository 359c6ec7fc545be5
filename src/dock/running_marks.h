// The programs that run, as the slots' marks see them: for each, the names a
// slot may give it. launch/running.h finds and watches the processes; it adds
// a program here when it keeps one and takes it away when it ends. A slot's
// mark is worked out from this list whenever it is painted: marks follow
// AppName through drags, swaps and clears.
#pragma once
#include "model/records.h"

enum { MAX_RUNNING = 256 };

// One program that runs, until it ends.
struct RunningProgram {
    DWORD ProcessId;
    // Names the program in the message that tells of its end (programs move
    // up the list as others go).
    DWORD Serial;
    // The full path of its program as the system gives it (long form), or empty.
    wchar_t ImagePath[MAX_PATH];
    // The AppName of the slot that started it (a document's name too, long
    // form), or empty.
    wchar_t StartedAs[APPNAME_SIZE];
};

extern RunningProgram RunningPrograms[MAX_RUNNING];
extern short RunningCount;

// The name a path is compared by: its long form.
void LongForm(const wchar_t* name, wchar_t* out, DWORD size);

// A program slot names an ".exe"; every other name is a document, opened
// through the program associated with it.
bool IsProgramName(const wchar_t* name);

// Adds a program that runs (its names taken in their long form) and repaints
// the slots it marks. False when the list is full.
bool AddRunningProgram(DWORD processId, DWORD serial, const wchar_t* image, const wchar_t* startedAs);

// Takes the program of the serial away and repaints the slots it marked.
void RemoveRunningProgram(DWORD serial);

// Takes every program away, repainting the slots they marked.
void RemoveRunningPrograms();

// True when a program runs for the slot: one the slot's AppName started, or,
// for a program (an ".exe"), one whose image is that program.
bool IsSlotRunning(const SlotRecord* slot);

// The index of the next program (from index from on) that runs for the
// slot; -1 when there is none.
short NextRunningOf(const SlotRecord* slot, short from);
