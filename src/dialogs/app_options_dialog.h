// The Application Options dialog: edits an empty or application slot (its
// program, parameters, directory, icon, title and start options) on a
// working copy, grabs or previews its stored window place, removes the slot
// or turns it into a sub-dock.
#pragma once
#include "model/records.h"

// The dialog procedure of APPOPTIONSDLG; lParam of WM_INITDIALOG is the SlotRecord.
INT_PTR CALLBACK APPOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally, owned by owner (the slot's dock window), on an
// empty or application slot: 1 after OK, Remove Slot and Make Sub-Dock (the
// slot repainted and saved), 0 after Cancel (nothing changed).
INT_PTR OpenAppOptionsDialog(HWND owner, SlotRecord* slot);

// The grab of the open dialog dlg, in its record (for tests); null before
// the record is set.
struct GrabberRecord;
const GrabberRecord* AppOptionsGrabber(HWND dlg);
