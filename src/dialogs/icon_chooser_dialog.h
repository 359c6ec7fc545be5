// The icon chooser: every icon of a slot's icon file, 50 to a page, one of
// which the user picks. It works on the caller's working copy of a slot and
// writes only its IconPos.
#pragma once
#include "model/records.h"

// Icons on one page of the grid.
enum { CHOOSER_PAGE_SIZE = 50 };

// The chooser's icons, one handle per icon of the file (0 where the file gave
// none), owned from the dialog's opening until OK or Cancel; null and 0 while
// no chooser is open. Read by tests.
extern HICON* ChooserIcons;
extern short ChooserIconCount;

// The dialog procedure of CHOOSEICON; lParam of WM_INITDIALOG is the working SlotRecord.
INT_PTR CALLBACK CHOOSEICONDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the chooser modally, owned by owner, on the working copy, whose
// IconFile and IconCount (above 0) say which icons to show: 1 after OK, with
// the choice in its IconPos; 0 after Cancel, the record untouched.
INT_PTR OpenIconChooser(HWND owner, SlotRecord* workingCopy);
