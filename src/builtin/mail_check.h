// The mail check: on timer 1 of the root dock's window the size of the mail box
// file is compared with the size last seen, and growth flags new mail on the
// mail slot (MAILICON, a beep).
#pragma once
#include "model/records.h"

// The beep for new mail goes through MessageBeepSeam, which tests replace with
// a counter.
typedef BOOL(WINAPI* MessageBeepFn)(UINT type);
extern MessageBeepFn MessageBeepSeam;

// One mail check (WM_TIMER of any dock): acts only for timer 1 of the root dock.
void CheckMail(DockRecord* dock, UINT_PTR timerID);

// Clears the new-mail mark and gives the mail slot NOMAILICON again.
void ClearNewMailMark(DockRecord* dock, SlotRecord* slot);

// The mail timer's period in milliseconds: MailFreq minutes, MailFreq taken as
// the unsigned 16-bit number the Mail Check Options dialog stores.
UINT MailTimerPeriod();

// Stops timer 1 of the root dock's window and starts it again with the current
// MailFreq.
void RestartMailTimer(HWND rootWnd);

// The size of the mail box file in *size; false when the path names no ordinary
// file that can be examined (missing, a directory, a device, a bad name).
bool ExamineMailBox(const wchar_t* path, DWORD* size);

// Forgets the size the last examination found, as at start-up.
void ResetMailCheck();
