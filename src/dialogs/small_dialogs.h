/*
 * Declares three dialog openers taking an owner window, one also a dock.
 */
#pragma once
#include "model/records.h"
void OpenWinExitOptionsDialog(HWND owner);
void OpenClockOptionsDialog(HWND owner);
void OpenMailOptionsDialog(HWND owner, DockRecord* dock);
