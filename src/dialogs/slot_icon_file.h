// Shared by the options dialogs that edit a working copy of a slot.
#pragma once
#include "model/records.h"

// Takes the working copy's new icon file from its first icon and renders it;
// a file without icons says so and puts back the slot's own icon file (also
// into the dialog's field iconFieldID) and number. Returns the icon count.
short ApplyIconFileToCopy(HWND dlg, int iconFieldID, DockRecord* dock, SlotRecord* working, const SlotRecord* slot);
