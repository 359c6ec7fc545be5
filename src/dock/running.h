// The running programs the slots name: processes the dock started, and those
// found running at start-up or when a slot is filled. The system tells the
// end of each (a wait thread of the program's own posts WM_PROGRAMENDED to the root dock),
// so nothing polls. A slot's mark is worked out from this list whenever it
// is painted: marks follow AppName through drags, swaps and clears.
#pragma once
#include "model/records.h"

enum { MAX_RUNNING = 256 };

// One process the dock waits on, until it ends.
struct RunningRecord {
    // Opened for waiting and asking the image name only; a wait thread of
    // the program's own waits on it (dock/handle_waits.h) until it is closed.
    HANDLE Process;
    DWORD ProcessId;
    // Names the record in the posted message (records move up as others go).
    DWORD Serial;
    // The full path of its program as the system gives it, or empty.
    wchar_t ImagePath[MAX_PATH];
    // The AppName of the slot that started it (a document's name too), or empty.
    wchar_t StartedAs[APPNAME_SIZE];
};

extern RunningRecord RunningPrograms[MAX_RUNNING];
extern short RunningCount;

// True while either running-program setting is on: only then are processes kept.
bool IsWatchingPrograms();

// Keeps a process the dock has just started for the slot (the caller keeps
// and closes its own handle): its end clears the slot's mark.
void KeepStartedProcess(const SlotRecord* slot, HANDLE process);

// One look at every process of the system: those whose image is the AppName
// of a program slot of any dock are kept. Start-up and a filled slot call it.
void FindRunningPrograms();

// True when a kept process runs for the slot: one the slot's AppName started,
// or, for a program (an ".exe"), one whose image is that program.
bool IsSlotRunning(const SlotRecord* slot);

// The index of the next kept process (from index from on) that runs for the
// slot; -1 when there is none.
short NextRunningOf(const SlotRecord* slot, short from);

// WM_PROGRAMENDED: the process the serial names has ended; its handles go
// and the slots it marked are repainted.
LRESULT OnProgramEnded(LPARAM serial);

// Lets every kept process go (the root dock's teardown, or both settings off):
// each wait ended, each handle closed.
void ForgetRunningPrograms();
