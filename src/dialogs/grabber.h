// The window grabber of the Application Options dialog: the user presses on
// the grabber picture, drags it onto any window and lets go; that window's
// screen rectangle becomes the working copy's stored window place. The
// handlers below are called by APPOPTIONSDLGPROC for its messages.
#pragma once
#include "model/records.h"
#include "model/scoped.h"

// The grab of one dialog, in the dialog's own record.
struct GrabberRecord {
    // 1 from a press on the grabber until the grab ends.
    short Grabbing;
    // The top-level window under the cursor at the last move (0 right after
    // the press), and the one before it.
    HWND TrackedWnd, PreviousWnd;
    // The grab cursor, from the press to the end of the grab.
    ScopedCursor GrabCursor;
    // Set when the press hid the dialog, so that the end of the grab shows it again.
    short DialogHidden;
};

// Forgets any earlier grab (the dialog opens).
void ResetGrabber(GrabberRecord* g);

// WM_PAINT: draws the grabber picture into its frame; returns 0 so that the
// dialog's own painting follows.
INT_PTR OnGrabberPaint(HWND dlg, const GrabberRecord* g);
// WM_MOVE: redraws the dialog with its picture.
INT_PTR OnGrabberMove(HWND dlg);
// WM_LBUTTONDOWN: a press inside the grabber frame starts a grab.
INT_PTR OnGrabberPress(HWND dlg, GrabberRecord* g, LPARAM lParam);
// WM_MOUSEMOVE: outlines the top-level window under the cursor; 0 when no
// grab is going on.
INT_PTR OnGrabberMouseMove(HWND dlg, GrabberRecord* g, LPARAM lParam);
// WM_LBUTTONUP: ends the grab, takes the tracked window's rectangle into the
// working copy and tells the user what was grabbed.
INT_PTR OnGrabberRelease(HWND dlg, GrabberRecord* g, SlotRecord* working);
// WM_CAPTURECHANGED: a grab that loses the mouse to another window ends
// without taking anything.
void OnGrabberCaptureLost(HWND dlg, GrabberRecord* g, HWND newCapture);
// WM_DESTROY: releases what an unfinished grab holds.
void EndGrabberWithDialog(HWND dlg, GrabberRecord* g);

// Command 417 "Hide Dialog": HideDlgOnGrab takes the check box's state at once.
void OnHideDialogCommand(HWND dlg);
// Command 304 "Preview": runs the previewer on the working copy; when it
// stores a place, the start state becomes Stored.
void OnPreviewCommand(HWND dlg, SlotRecord* working);
