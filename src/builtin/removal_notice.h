// The notice beside a dock after a removal: one small pop-up window, owned by
// the root dock, that names what was removed and takes it back when clicked.
// It never takes the activation (as the title pop-up), and goes after
// NOTICE_SHOWN_MS or at the next press on a dock; its timer runs only while
// it is shown. Taking a removal back is told in it too.
#pragma once
#include <windows.h>
#include <stddef.h>
#include "model/records.h"

enum {
    NOTICE_TIMER_ID = 3,
    NOTICE_SHOWN_MS = 10000,
    NOTICE_TEXT_SIZE = 256,
};

// The notice's state, read by tests; changed only by the functions below.
extern HWND NoticeWnd;
extern short NoticeShown;
extern wchar_t NoticeText[NOTICE_TEXT_SIZE];
// The removal a click on the notice takes back; 0 when it offers none.
extern unsigned long NoticeSerial;

// A slot of the dock was removed and kept under serial (removals.h): the
// notice names it beside the dock and offers to take it back. Nothing for 0.
void TellRemoval(DockRecord* dock, unsigned long serial);
// Takes removal `which` of KeptRemovals back and tells how it went: in the
// notice beside its dock when it is back, in a box owned by owner when it
// cannot go back (it then stays kept). true when it is back.
bool UndoRemoval(HWND owner, size_t which);
// Ctrl+Z: the newest removal still kept; the notice says so when there is none.
void UndoNewestRemoval(HWND owner);

// Hides the notice when it is shown.
void HideRemovalNotice();
// At the root dock's teardown: the window and its class go.
void DestroyRemovalNotice();

LRESULT CALLBACK NOTICEWNDPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
