// The slot title pop-up: a small window beside the cursor showing the title of
// the slot it rests on, polled on its own timer.
#pragma once
#include <windows.h>

void CreateTitleWindow(HWND rootWnd);
void DestroyTitleWindow();
void SuspendTitles();
void ResumeTitles();
