// The one window procedure of every dock window.
#pragma once
#include <windows.h>

LRESULT CALLBACK DOCKWINPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

