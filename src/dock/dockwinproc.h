// The one window procedure of every dock window.
#pragma once
#include <windows.h>

enum { MAIL_TIMER_ID = 1 };

LRESULT CALLBACK DOCKWINPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

