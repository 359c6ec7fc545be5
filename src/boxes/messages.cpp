#include "boxes/messages.h"
#include "model/registry.h"
#include "model/text.h"
#include <new>

// Every box comes to the front: one that opened behind another program's
// window, while the dock waits for it, would look like a hung dock.
// A box for a dock has no owner, and disables every window of the program
// while it is up instead (MB_TASKMODAL): under Wine a window that owns a
// shown box is handed to the window manager as soon as it moves.
static int WINAPI ForegroundMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    if (IsDockWindow(owner)) {
        owner = 0;
        type |= MB_TASKMODAL;
    }
    return MessageBoxW(owner, text, caption, type | MB_SETFOREGROUND);
}

MessageBoxFn MessageBoxSeam = ForegroundMessageBox;
ExitWindowsFn ExitWindowsSeam = ExitWindowsEx;
HWND BoxDisabledWnd;

static void ShowFormatted(HWND owner, const wchar_t* caption, UINT icon, const wchar_t* format, va_list args)
{
    wchar_t text[MESSAGE_SIZE];
    TextFormatV(text, MESSAGE_SIZE, format, args);
    // A box without an owner disables no window of its own.
    HWND disabled = owner ? 0 : BoxDisabledWnd;
    BOOL wasDisabled = disabled ? EnableWindow(disabled, FALSE) : TRUE;
    MessageBoxSeam(owner, text, caption, MB_OK | icon);
    if (!wasDisabled) EnableWindow(disabled, TRUE);
}

void ShowError(HWND owner, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    ShowFormatted(owner, L"Tarnwick Error", MB_ICONHAND, format, args);
    va_end(args);
}

void ShowInfo(HWND owner, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    ShowFormatted(owner, L"Tarnwick Information", MB_ICONASTERISK, format, args);
    va_end(args);
}

int AskUser(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    return MessageBoxSeam(owner, text, caption, type);
}

LRESULT ReportProcedureException(HWND wnd, UINT msg)
{
    // A box already up for an earlier failure is enough; its own message
    // loop may bring further ones.
    static bool reporting;
    if (!reporting) {
        reporting = true;
        try {
            throw;
        } catch (const std::bad_alloc&) {
            ShowError(wnd, L"Out of memory: Tarnwick stopped what it was doing, and goes on without it. Close some "
                           L"programs and try again.");
        } catch (...) {
            ShowError(wnd, L"Error, an unexpected failure stopped what Tarnwick was doing; it goes on without it.");
        }
        reporting = false;
    }
    return msg == WM_CREATE ? -1 : 0;
}
