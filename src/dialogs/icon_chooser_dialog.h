// The icon chooser: every icon of a slot's icon file, 50 to a page, one of
// which the user picks. It works on the caller's working copy of a slot and
// writes only its IconPos.
#pragma once
#include "model/records.h"

// Icons on one page of the grid.
enum { CHOOSER_PAGE_SIZE = 50 };

// The icons of the open chooser dlg, one handle per icon of the file (0 where
// the file gave none), and their number in count; null and 0 once OK or
// Cancel let go of them. Read by tests.
const HICON* ChooserIconsOf(HWND dlg, short* count);

// The dialog procedure of CHOOSEICON; lParam of WM_INITDIALOG is its record, made by OpenIconChooser.
INT_PTR CALLBACK CHOOSEICONDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the chooser modally, owned by owner, on the working copy, whose
// IconFile and IconCount (above 0) say which icons to show: 1 after OK, with
// the choice in its IconPos; 0 after Cancel, the record untouched.
INT_PTR OpenIconChooser(HWND owner, SlotRecord* workingCopy);
