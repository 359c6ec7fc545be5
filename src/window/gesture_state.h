// The state of the mouse gesture of a dock tree (gesture.h): the pressed
// slot, what a drag under way has taken from it, the dock window that holds
// the capture. One record, owned by the root dock's window from its creation
// to its teardown and reached from any dock window of the tree, so that no
// call made inside a gesture (a dialog, a nested message) keeps state of its
// own that it could clear. The drag's steps (drag.h) read and change it.
#pragma once
#include "model/records.h"

struct GestureRecord {
    // The dock window that took the mouse capture for the gesture under way; 0
    // once it is released or the gesture was cancelled, and after the second
    // press of a double click, which takes no capture and so starts no drag.
    HWND Wnd;
    SlotRecord* PressedSlot;
    // The press's client point, until the first move has been seen.
    DWORD PressPosition;
    // The pressed slot's type while a drag shows its place empty.
    short SavedSlotType;
    // The cursor before the drag's, given back at its end.
    HCURSOR SavedCursor;
    // A drag or move has taken its first step; a slot is dragged; the root
    // dock is moved; the dragged slot is off every dock.
    short Started, SlotDragging, DockMoving, OffDocks;
    // The drag image's centre (screen coordinates) or the last move's client
    // point; the press on the title slot that began a dock move.
    POINT ImagePoint, MoveOrigin;
    // Set when a gesture was cancelled, until the next press: the release that
    // may still follow is then no click.
    short Cancelled;
    // With SingleClickStart set, the first release of a double click has
    // already acted: the system's double-click message and the release that
    // ends the double click must not act again (else a program starts three
    // times).
    short SkipNextClick;
    // Set while a release hands its click on as a double click.
    short ClickAsDoubleClick;
    // The outline of a dock move, in screen coordinates, and the screen's DC
    // that the outline or the drag image is drawn on from the gesture's first
    // step to its end (getting it again at every step costs a step a fifth of
    // its time under Wine).
    RECT MoveOutline;
    HDC ScreenDC;
    // The REMOVESLOT cursor, loaded while a dragged slot is off every dock (a
    // cursor from LoadCursor is shared by the system and never destroyed).
    HCURSOR RemoveSlotCursor;
    // The low-level keyboard hook that watches for Esc while a drag or move
    // is under way.
    HHOOK EscapeHook;
    // From the press to the release, a hook of the program's thread that
    // notes each window made or destroyed (WindowsChanged): whether a dialog
    // is open (DialogSeen) is looked for again only after one.
    HHOOK WindowsHook;
    bool WindowsChanged, DialogSeen;
};

// Made with the root dock's window (false when there is no memory for it) and
// given back with it.
bool MakeGestureRecord(HWND root);
void FreeGestureRecord(HWND root);

// The gesture record of the dock tree: the root dock's, from any dock window
// (or 0); null while no root dock window holds one.
GestureRecord* GestureOf(HWND wnd);
