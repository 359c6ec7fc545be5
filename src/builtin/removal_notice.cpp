#include "builtin/removal_notice.h"
#include "dock/geometry.h"
#include "dock/monitors.h"
#include "dock/removals.h"
#include "model/density.h"
#include "boxes/messages.h"
#include "model/scoped.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <wchar.h>

static const wchar_t NOTICE_CLASS_NAME[] = L"TarnwickNoticeClass";

HWND NoticeWnd;
short NoticeShown;
wchar_t NoticeText[NOTICE_TEXT_SIZE];
unsigned long NoticeSerial;

// Makes the window at its first use, owned by the root dock's window; false
// (the user told) when it cannot be made.
static bool MakeNoticeWindow()
{
    if (NoticeWnd && IsWindow(NoticeWnd)) return true;
    NoticeWnd = 0;
    HWND root = FindRootDockWnd();
    if (!root) return false;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = NOTICEWNDPROC;
    wc.hInstance = AppInstance;
    wc.hCursor = LoadCursorW(nullptr, IDC_HAND);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = NOTICE_CLASS_NAME;
    WNDCLASSW existing;
    if (!GetClassInfoW(AppInstance, NOTICE_CLASS_NAME, &existing) && !RegisterClassW(&wc)) {
        ShowError(0, L"Error Registering Notice Window Class");
        return false;
    }
    // Topmost, as the docks may be, and never activated: the keyboard stays
    // where it is.
    NoticeWnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, NOTICE_CLASS_NAME, L"Tarnwick Notice",
                                WS_POPUP | WS_BORDER, 0, 0, 1, 1, root, 0, AppInstance, nullptr);
    if (!NoticeWnd) {
        UnregisterClassW(NOTICE_CLASS_NAME, AppInstance);
        ShowError(0, L"Error, creating Notice Window");
        return false;
    }
    return true;
}

void DestroyRemovalNotice()
{
    if (NoticeWnd && IsWindow(NoticeWnd)) {
        KillTimer(NoticeWnd, NOTICE_TIMER_ID);
        DestroyWindow(NoticeWnd);
    }
    UnregisterClassW(NOTICE_CLASS_NAME, AppInstance);
    NoticeWnd = 0;
    NoticeShown = 0;
    NoticeSerial = 0;
}

void HideRemovalNotice()
{
    if (!NoticeShown) return;
    KillTimer(NoticeWnd, NOTICE_TIMER_ID);
    ShowWindow(NoticeWnd, SW_HIDE);
    NoticeShown = 0;
    NoticeSerial = 0;
}

// The margin around the text, pixels at 96 dpi.
enum { NOTICE_MARGIN = 4, NOTICE_GAP = 2 };

// Shows the text beside the dock (below or right of it by its orientation,
// above or left where the monitor has no room), for NOTICE_SHOWN_MS.
static void ShowNotice(DockRecord* dock, const wchar_t* text, unsigned long serial)
{
    HWND root = FindRootDockWnd();
    if (!dock || !IsWindowVisible(dock->DockWnd)) dock = FindDock(root);
    if (!dock || !MakeNoticeWindow()) return;
    TextCopy(NoticeText, text);
    NoticeSerial = serial;

    SIZE extent = {0, 0};
    {
        ScopedWindowDC dc(NoticeWnd);
        GetTextExtentPoint32W(dc.Get(), NoticeText, (int)wcslen(NoticeText), &extent);
    }
    int margin = AtDensity(NOTICE_MARGIN, SlotDensity), gap = AtDensity(NOTICE_GAP, SlotDensity);
    int width = extent.cx + 2 * margin + 2, height = extent.cy + 2 * margin + 2;

    RECT at;
    GetWindowRect(dock->DockWnd, &at);
    POINT centre = {(at.left + at.right) / 2, (at.top + at.bottom) / 2};
    RECT monitor = MonitorAreaOfPoint(centre, 0);
    int left, top;
    if (IsDockVertical(dock->DockWnd)) {
        left = at.right + gap + width <= monitor.right ? at.right + gap : at.left - gap - width;
        top = at.top;
    } else {
        left = at.left;
        top = at.bottom + gap + height <= monitor.bottom ? at.bottom + gap : at.top - gap - height;
    }
    if (left + width > monitor.right) left = monitor.right - width;
    if (left < monitor.left) left = monitor.left;
    if (top + height > monitor.bottom) top = monitor.bottom - height;
    if (top < monitor.top) top = monitor.top;

    SetWindowPos(NoticeWnd, HWND_TOPMOST, left, top, width, height, SWP_NOACTIVATE);
    InvalidateRect(NoticeWnd, nullptr, TRUE);
    ShowWindow(NoticeWnd, SW_SHOWNA);
    // One timer, set again by every notice, and killed when it goes.
    SetTimer(NoticeWnd, NOTICE_TIMER_ID, NOTICE_SHOWN_MS, nullptr);
    NoticeShown = 1;
}

void TellRemoval(DockRecord* dock, unsigned long serial)
{
    int which = serial ? FindRemoval(serial) : -1;
    if (which < 0) return;
    const RemovalRecord& r = KeptRemovals()[(size_t)which];
    wchar_t text[NOTICE_TEXT_SIZE];
    TextFormat(text, r.SlotType == SLOT_SUBDOCK ? L"Removed the Sub-Dock \"%ls\". Click here to undo." : L"Removed \"%ls\". Click here to undo.",
               r.Title);
    ShowNotice(dock, text, serial);
}

bool UndoRemoval(HWND owner, size_t which)
{
    const std::vector<RemovalRecord>& kept = KeptRemovals();
    if (which >= kept.size()) return false;
    wchar_t title[TITLE_SIZE], dockID[DOCKID_SIZE];
    TextCopy(title, kept[which].Title);
    TextCopy(dockID, kept[which].DockID);
    HideRemovalNotice();
    SlotRecord* where = nullptr;
    switch (RestoreRemoval(which, &where)) {
    case RESTORE_DONE: {
        wchar_t text[NOTICE_TEXT_SIZE];
        TextFormat(text, L"Brought back \"%ls\".", title);
        ShowNotice(where->OwnerDock, text, 0);
        return true;
    }
    case RESTORE_NONE: return false;
    case RESTORE_NO_DOCK:
        ShowInfo(owner, L"The dock %ls that held \"%ls\" is gone; \"%ls\" stays among the removals.", dockID, title, title);
        return false;
    case RESTORE_DOCK_FULL:
        ShowInfo(owner, L"The dock %ls has no empty slot for \"%ls\"; it stays among the removals. Empty a slot or make the dock longer, then take it back.",
                 dockID, title);
        return false;
    case RESTORE_FAILED:
        ShowInfo(owner, L"\"%ls\" could not be brought back; it stays among the removals.", title);
        return false;
    }
    return false;
}

void UndoNewestRemoval(HWND owner)
{
    if (KeptRemovals().empty()) {
        ShowNotice(FindDock(FindRootDockWnd()), L"Nothing to undo.", 0);
        return;
    }
    UndoRemoval(owner, 0);
}

static LRESULT OnNoticePaint(HWND wnd)
{
    ScopedPaint paint(wnd);
    int margin = AtDensity(NOTICE_MARGIN, SlotDensity);
    TextOutW(paint.Get(), margin, margin, NoticeText, (int)wcslen(NoticeText));
    return 0;
}

// A click takes back the removal the notice names.
static LRESULT OnNoticeClick()
{
    unsigned long serial = NoticeSerial;
    HideRemovalNotice();
    int which = serial ? FindRemoval(serial) : -1;
    if (which >= 0) UndoRemoval(FindRootDockWnd(), (size_t)which);
    return 0;
}

LRESULT CALLBACK NOTICEWNDPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    switch (msg) {
    case WM_PAINT: return OnNoticePaint(wnd);
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONDOWN: return OnNoticeClick();
    case WM_TIMER:
        if (wParam == NOTICE_TIMER_ID) HideRemovalNotice();
        return 0;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
} catch (...) {
    return ReportProcedureException(wnd, msg);
}
