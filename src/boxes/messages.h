// Messages to the user. Every message box of the program goes through
// MessageBoxSeam, which tests replace with a recorder.
#pragma once
#include <windows.h>

typedef int(WINAPI* MessageBoxFn)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
extern MessageBoxFn MessageBoxSeam;

// Longest message text in characters, terminator included.
enum { MESSAGE_SIZE = 1024 };

// A window that takes no input while a box of ShowError or ShowInfo without an
// owner is up; none when 0.
extern HWND BoxDisabledWnd;

// printf-style (%ls for texts), caption "Tarnwick Error", stop icon.
void ShowError(HWND owner, const wchar_t* format, ...);
// printf-style, caption "Tarnwick Information", information icon.
void ShowInfo(HWND owner, const wchar_t* format, ...);
// Called from the catch block that closes a window or dialog procedure, so that
// no exception crosses into the system: tells the user (one box at a time) that
// what was being done stopped, out of memory or otherwise, and gives what the
// procedure returns then (-1 for WM_CREATE, which fails the window; else 0).
LRESULT ReportProcedureException(HWND wnd, UINT msg);
// Any other box (confirmations, Retry/Cancel): returns the button pressed.
int AskUser(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// Ending the Windows session goes through ExitWindowsSeam, for the same reason.
typedef BOOL(WINAPI* ExitWindowsFn)(UINT flags, DWORD reason);
extern ExitWindowsFn ExitWindowsSeam;
