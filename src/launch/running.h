// The processes of the programs the slots name: those the dock started, and
// those found running at start-up or when a slot is filled. The system tells
// the end of each (a wait thread of the program's own posts WM_PROGRAMENDED
// to the root dock), so nothing polls. Each process kept is a program of the
// dock's list (dock/running_marks.h), from which the slots' marks are painted.
#pragma once
#include "dock/running_marks.h"

// True while either running-program setting is on: only then are processes kept.
bool IsWatchingPrograms();

// Keeps a process the dock has just started for the slot (the caller keeps
// and closes its own handle): its end clears the slot's mark.
void KeepStartedProcess(const SlotRecord* slot, HANDLE process);

// One look at every process of the system: those whose image is the AppName
// of a program slot of any dock are kept. Start-up and a filled slot call it.
void FindRunningPrograms();

// WM_PROGRAMENDED: the process the serial names has ended; its handles go
// and the slots it marked are repainted.
LRESULT OnProgramEnded(LPARAM serial);

// Lets every kept process go (the root dock's teardown, or both settings off):
// each wait ended, each handle closed.
void ForgetRunningPrograms();
