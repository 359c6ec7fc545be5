// The slot title pop-up: one small window, owned by the root dock, that shows
// the title of the slot the cursor rests on. A timer on the pop-up polls the
// cursor while it is over a dock (the docks' mouse moves tell when it comes
// back, the poll when it has gone); the dock window procedure and the dialogs
// suspend and resume it.
#pragma once
#include <windows.h>
#include "model/records.h"

enum {
    TITLE_TIMER_ID = 2,
    // Text shown in the pop-up, terminator included.
    TITLE_TEXT_SIZE = 256,
};

// The pop-up's state. Read by the dock window procedure (TitleShown) and by
// tests; changed only by the functions below.
extern HWND TitleWnd;
extern short TitleWindowExists;
extern short TitleShown;
extern short TitlesSuspended;
extern short TitleTimerRunning;
extern SlotRecord* LastTitleSlot;
extern wchar_t TitleText[TITLE_TEXT_SIZE];

// Registers the pop-up's class and creates the pop-up owned by the root dock's
// window (the program's instance is AppInstance). On failure the user is told
// and the program goes on without title pop-ups.
void CreateTitleWindow(HWND rootWnd);
// Stops the timer, destroys the pop-up and forgets its state.
void DestroyTitleWindow();

// Shows the text beside the cursor position (screen coordinates), sized to it.
void ShowSlotTitle(short x, short y, const wchar_t* text);
// Hides the pop-up when it is shown.
void HideSlotTitle();
// Shows the slot's title as a resting cursor on it would (when TitlesActive is
// set), for the keyboard's focus: the polls leave it until the cursor moves.
// With no slot, hides a title the keyboard's focus showed.
void ShowTitleForSlot(SlotRecord* slot);
// Called before a dock's records go: hides the pop-up and forgets its slot
// when that slot is one of the dock's.
void ForgetTitleSlotsOf(DockRecord* dock);

// Makes the next poll look at the slot under the cursor afresh, so that a
// slot whose title changed under a resting cursor shows its new title.
void RefreshSlotTitle();

// Hides the pop-up and stops polling until ResumeTitles.
void SuspendTitles();
// Ends a suspension; polling starts again when TitlesActive is set.
void ResumeTitles();
// Suspends the titles for the length of a scope (a dialog open over the
// docks); they resume at its end, on every path.
class TitleSuspension {
public:
    TitleSuspension() { SuspendTitles(); }
    TitleSuspension(const TitleSuspension&) = delete;
    TitleSuspension& operator=(const TitleSuspension&) = delete;
    ~TitleSuspension() { ResumeTitles(); }
};
// Pushes the next poll back by a full period, when the timer runs.
void RestartTitleTimer();
void StartTitleTimer();
void StopTitleTimer();
// WM_MOUSEMOVE on a dock window: the pointer is over a dock, and a running
// timer that slept while the pointer was away from every dock is set again.
void NoteDockPointer();
// True while the timer runs but sleeps, the pointer away from every dock (for tests).
bool IsTitleTimerAsleep();

// The timer's callback: one poll.
void CALLBACK TitleTimerProc(HWND wnd, UINT msg, UINT_PTR id, DWORD time);
// Finds the slot under the cursor and shows, moves or hides the pop-up when it
// changed; returns TitleShown.
bool PollSlotUnderCursor();

LRESULT CALLBACK TITLEWNDPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
