// The window grabber of the Application Options dialog: the user presses on
// the grabber picture, drags it onto any window and lets go; that window's
// screen rectangle becomes the working copy's stored window place. The
// handlers below are called by APPOPTIONSDLGPROC for its messages.
#pragma once
#include "model/records.h"

// 1 from a press on the grabber until the grab ends.
extern short Grabbing;

// Forgets any earlier grab (the dialog opens).
void ResetGrabber();

// WM_PAINT: draws the grabber picture into its frame; returns 0 so that the
// dialog's own painting follows.
INT_PTR OnGrabberPaint(HWND dlg);
// WM_MOVE: redraws the dialog with its picture.
INT_PTR OnGrabberMove(HWND dlg);
// WM_LBUTTONDOWN: a press inside the grabber frame starts a grab.
INT_PTR OnGrabberPress(HWND dlg, LPARAM lParam);
// WM_MOUSEMOVE: outlines the top-level window under the cursor; 0 when no
// grab is going on.
INT_PTR OnGrabberMouseMove(HWND dlg, LPARAM lParam);
// WM_LBUTTONUP: ends the grab, takes the tracked window's rectangle into the
// working copy and tells the user what was grabbed.
INT_PTR OnGrabberRelease(HWND dlg, SlotRecord* working);
// WM_CAPTURECHANGED: a grab that loses the mouse to another window ends
// without taking anything.
void OnGrabberCaptureLost(HWND dlg, HWND newCapture);
// WM_DESTROY: releases what an unfinished grab holds.
void EndGrabberWithDialog(HWND dlg);

// Command 417 "Hide Dialog": HideDlgOnGrab takes the check box's state at once.
void OnHideDialogCommand(HWND dlg);
// Command 304 "Preview": runs the previewer on the working copy; when it
// stores a place, the start state becomes Stored.
void OnPreviewCommand(HWND dlg, SlotRecord* working);
