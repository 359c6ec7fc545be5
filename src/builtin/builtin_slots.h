#pragma once
#include "model/records.h"
void CheckMail(DockRecord* dock, short timerID);
void OpenAboutFromTitleSlot(DockRecord* dock, HWND wnd);
void ExitWindowsFromSlot(DockRecord* dock, HWND wnd, SlotRecord* slot);
void ClearNewMailMark(DockRecord* dock, SlotRecord* slot);
