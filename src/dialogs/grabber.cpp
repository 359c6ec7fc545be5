#include "dialogs/grabber.h"
#include "model/scoped.h"
#include "dialogs/previewer_dialog.h"
#include "dock/activation.h"
#include "dock/paint.h"
#include "model/density.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"
#include <windowsx.h>

// Longest chain of owners and parents followed from a window to its top.
enum { MAX_WINDOW_DEPTH = 64 };

void ResetGrabber(GrabberRecord* g)
{
    g->Grabbing = 0;
    g->TrackedWnd = g->PreviousWnd = 0;
    g->DialogHidden = 0;
}

// A point of the dialog's client area on the screen: the window's corner,
// the dialog frame and the caption.
static POINT DialogPointToScreen(HWND dlg, LPARAM lParam)
{
    RECT rect;
    GetWindowRect(dlg, &rect);
    POINT pt = {rect.left + DlgFrameX + GET_X_LPARAM(lParam),
                rect.top + CaptionHeight + DlgFrameY + GET_Y_LPARAM(lParam)};
    return pt;
}

// The top-level window at a screen point: the window there, then its parents
// and owners up to the one that has none. Dock windows have no owners: a
// dock window leads to the root dock instead.
static HWND TopLevelWindowAt(POINT pt)
{
    HWND wnd = WindowFromPoint(pt);
    for (int depth = 0; wnd && depth < MAX_WINDOW_DEPTH; ++depth) {
        HWND up = GetParent(wnd);
        if (!up) break;
        wnd = up;
    }
    // A dialog for a dock is owned by the dock's stand-in.
    wnd = DockOfDialogOwner(wnd);
    if (IsDockWindow(wnd)) wnd = FindRootDockWnd();
    return wnd;
}

// Draws an inverting outline on the window's whole outer rectangle; a second
// draw removes it.
static void ToggleWindowOutline(HWND wnd)
{
    RECT rect;
    if (!wnd || !GetWindowRect(wnd, &rect)) return;
    RECT outline = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
    ScopedWindowDC dc(wnd, WHOLE_WINDOW);
    DrawFocusRect(dc.Get(), &outline);
}

// Redraws the dialog at once, without erasing, so that WM_PAINT draws the picture.
static void RepaintDialog(HWND dlg)
{
    InvalidateRect(dlg, nullptr, FALSE);
    UpdateWindow(dlg);
}

// The grabber's pictures are drawn for 96 dpi: at another density they are
// stretched to as many device pixels, as the frame around them grows.
static void DrawGrabberPicture(HDC dc, HBITMAP picture)
{
    BITMAP info;
    if (!GetObjectW(picture, sizeof info, &info)) return;
    int width = AtDensity(info.bmWidth, SlotDensity), height = AtDensity(info.bmHeight, SlotDensity);
    if (width == info.bmWidth && height == info.bmHeight) {
        DrawBitmapAt(dc, picture, 0, 0);
        return;
    }
    ScopedMemoryDC memory = MakeMemoryDC(dc);
    if (!memory) return;
    ScopedSelect inMemory(memory.Get(), picture);
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, width, height, memory.Get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

INT_PTR OnGrabberPaint(HWND dlg, const GrabberRecord* g)
{
    HWND frame = GetDlgItem(dlg, IDC_APPOPT_GRABBER);
    // The dialog's own painting follows and would erase its background over
    // the picture: the frame's place is left out of what it paints.
    RECT place;
    GetWindowRect(frame, &place);
    MapWindowPoints(0, dlg, (POINT*)&place, 2);
    ValidateRect(dlg, &place);
    ScopedWindowDC dc(frame);
    ScopedBitmap picture(LoadBitmapW(AppInstance, g->Grabbing ? TARNWICK_BITMAP_GRABBER2 : TARNWICK_BITMAP_GRABBER));
    DrawGrabberPicture(dc.Get(), picture.Get());
    return FALSE;
}

INT_PTR OnGrabberMove(HWND dlg)
{
    RepaintDialog(dlg);
    return TRUE;
}

INT_PTR OnGrabberPress(HWND dlg, GrabberRecord* g, LPARAM lParam)
{
    if (g->Grabbing) return TRUE;
    POINT pt = DialogPointToScreen(dlg, lParam);
    RECT frame;
    GetWindowRect(GetDlgItem(dlg, IDC_APPOPT_GRABBER), &frame);
    // The frame's edges count as inside.
    if (pt.x < frame.left || pt.x > frame.right || pt.y < frame.top || pt.y > frame.bottom) return TRUE;
    SetCapture(dlg);
    // A cursor of our own rather than a shared one, so that it can be destroyed at the end.
    g->GrabCursor.Reset((HCURSOR)LoadImageW(AppInstance, TARNWICK_CURSOR_GRABBER, IMAGE_CURSOR, 0, 0, 0));
    SetCursor(g->GrabCursor.Get());
    g->Grabbing = 1;
    g->TrackedWnd = g->PreviousWnd = 0;
    RepaintDialog(dlg);
    g->DialogHidden = 0;
    if (HideDlgOnGrab) {
        // An empty window region takes the dialog off the screen and out of
        // the way of the cursor. A hidden window would lose the keyboard
        // focus, and with it the mouse input the grab holds.
        SetWindowRgn(dlg, CreateRectRgn(0, 0, 0, 0), TRUE);
        g->DialogHidden = 1;
    }
    return TRUE;
}

INT_PTR OnGrabberMouseMove(HWND dlg, GrabberRecord* g, LPARAM lParam)
{
    if (!g->Grabbing) return FALSE;
    POINT pt = DialogPointToScreen(dlg, lParam);
    g->PreviousWnd = g->TrackedWnd;
    g->TrackedWnd = TopLevelWindowAt(pt);
    if (g->TrackedWnd == g->PreviousWnd) return TRUE;
    if (g->PreviousWnd) ToggleWindowOutline(g->PreviousWnd);
    ToggleWindowOutline(g->TrackedWnd);
    return TRUE;
}

// Ends the grab: the dialog shown again when the press hid it, the mouse and
// the cursor given back, the grab cursor destroyed. The flag goes first: the
// release of the capture comes back as WM_CAPTURECHANGED.
static void EndGrab(HWND dlg, GrabberRecord* g)
{
    if (g->DialogHidden) SetWindowRgn(dlg, nullptr, TRUE);
    g->DialogHidden = 0;
    g->Grabbing = 0;
    if (GetCapture() == dlg) ReleaseCapture();
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    g->GrabCursor.Reset();
}

INT_PTR OnGrabberRelease(HWND dlg, GrabberRecord* g, SlotRecord* working)
{
    if (!g->Grabbing) return TRUE;
    HWND wnd = g->TrackedWnd;
    ToggleWindowOutline(wnd);
    // A release before any window was tracked, or over one that has gone
    // since, grabs nothing.
    RECT rect;
    bool grabbed = wnd && GetWindowRect(wnd, &rect);
    // The mouse is given back before a message box is shown: the box takes
    // the capture from its disabled owner anyway.
    EndGrab(dlg, g);
    if (grabbed) {
        TakeWindowPlace(working, rect);
        if (wnd == GetDesktopWindow()) {
            ShowInfo(dlg, L"Oops, that's the Desktop window, please try again.");
        } else if (IsDockWindow(wnd)) {
            ShowInfo(dlg, L"Oops, that's a Tarnwick window, please try again.");
        } else {
            ShowInfo(dlg, L"Window Grabbed Successfully.");
            working->StartState = START_STORED;
            CheckRadioButton(dlg, IDC_APPOPT_NORMAL, IDC_APPOPT_STORED, IDC_APPOPT_STORED);
        }
    }
    g->TrackedWnd = g->PreviousWnd = 0;
    RepaintDialog(dlg);
    return TRUE;
}

void OnGrabberCaptureLost(HWND dlg, GrabberRecord* g, HWND newCapture)
{
    if (!g->Grabbing || newCapture == dlg) return;
    ToggleWindowOutline(g->TrackedWnd);
    EndGrab(dlg, g);
    g->TrackedWnd = g->PreviousWnd = 0;
    RepaintDialog(dlg);
}

void EndGrabberWithDialog(HWND dlg, GrabberRecord* g)
{
    if (g->Grabbing) {
        ToggleWindowOutline(g->TrackedWnd);
        g->DialogHidden = 0;
        EndGrab(dlg, g);
    }
    ResetGrabber(g);
}

void OnHideDialogCommand(HWND dlg)
{
    HideDlgOnGrab = IsDlgButtonChecked(dlg, IDC_APPOPT_HIDEDIALOG) == BST_CHECKED ? 1 : 0;
}

void OnPreviewCommand(HWND dlg, SlotRecord* working)
{
    if (!OpenPreviewer(dlg, working)) return;
    working->StartState = START_STORED;
    CheckRadioButton(dlg, IDC_APPOPT_NORMAL, IDC_APPOPT_STORED, IDC_APPOPT_STORED);
}
