// The previewer: a resizable window opened at a slot's stored window place;
// moved and sized by the user, its rectangle becomes the stored place.
#pragma once
#include "model/records.h"

// The dialog procedure of PREVIEWERDLG; lParam of WM_INITDIALOG is the SlotRecord.
INT_PTR CALLBACK PREVIEWERDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the previewer modally, owned by owner, on the record (a working copy):
// 1 after OK, with WinX, WinY, WinWidth and WinHeight set from its outer
// rectangle; 0 after Cancel, the record untouched.
INT_PTR OpenPreviewer(HWND owner, SlotRecord* record);

// A window's screen rectangle (outer size) becomes the record's stored window place.
void TakeWindowPlace(SlotRecord* record, const RECT& rect);
