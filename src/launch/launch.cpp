#include "launch/launch.h"
#include "dock/geometry.h"
#include "dock/on_top.h"
#include "launch/running.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/scoped.h"
#include "model/settings.h"
#include "model/text.h"
#include <direct.h>
#include <shellapi.h>

static const wchar_t RUNTIME_DIR_MISSING[] =
    L"The Runtime Directory for this application cannot be found.\r\r\n Cannot Start Application";
static const wchar_t START_FAILED[] = L"Error starting application.";
static const wchar_t WINDOW_NOT_FOUND[] = L"Could not locate window for started application. Retry ?";

// Hides the popped-out sub-docks of the branch the dock belongs to: below the
// sub-dock that hangs from the root dock, or every one for the root dock. The
// walk follows the docks as they were created: a sub-dock whose slot was
// moved to another dock still closes with the branch it was made in.
static void PopInBranch(DockRecord* dock)
{
    if (!dock || !IsDockWindow(dock->DockWnd)) return;
    // The registry's links: dock windows have no owners.
    HWND wnd = dock->DockWnd;
    for (int depth = 0; depth < MAX_DOCKS && FindMadeInWnd(wnd) && FindMadeInWnd(FindMadeInWnd(wnd)); ++depth)
        wnd = FindMadeInWnd(wnd);
    PopDownDock(wnd);
}

// The show command the shell is given for a start state (0 to 3).
static int ShowCommandFor(short startState)
{
    switch (startState) {
    case START_MINIMISED: return SW_SHOWMINIMIZED;
    case START_MAXIMISED: return SW_SHOWMAXIMIZED;
    default: return SW_SHOWNORMAL;
    }
}

// Asks the shell to open the slot's program with the parameters; 1 when it
// started, with the program's process handle (none when the shell handed the
// file to a program that was already running).
static int OpenWithShell(const SlotRecord* slot, const wchar_t* parameters, int show, ScopedHandle* process)
{
    process->Reset();
    // A folder opens in the file manager.
    if (!slot->AppName[0]) return 0;

    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    // No shell dialogs of its own (such as "Open with"): failures are told by us.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = GetDesktopWindow();
    info.lpVerb = L"open";
    info.lpFile = slot->AppName;
    info.lpParameters = parameters;
    info.lpDirectory = slot->RunTimeDir;
    info.nShow = show;
    BOOL done = ShellExecuteExW(&info);
    ScopedHandle started(info.hProcess);
    if (!done || (INT_PTR)info.hInstApp <= 32) return 0;
    *process = std::move(started);
    return 1;
}

// Finds the started program's window and places or raises it, offering Retry
// for as long as the user wants when it cannot be found.
// The search is a record of its own: while its Retry box is up, a slot of
// another dock can start a program, and that search runs inside this one.
static void FindStartedWindow(const SlotRecord* slot, HANDLE process, HWND owner)
{
    LaunchWindowSearch search = {};
    search.LaunchSlotCopy = *slot;
    if (process) {
        // Its first window exists once it waits for input; bounded, since a
        // program may never get there.
        WaitForInputIdle(process, LAUNCH_IDLE_WAIT_MS);
        search.ProcessId = GetProcessId(process);
    }
    for (;;) {
        if (search.ProcessId) EnumWindows(LaunchWindowEnumProc, (LPARAM)&search);
        if (search.LaunchWindowFound) return;
        if (AskUser(owner, WINDOW_NOT_FOUND, L"Tarnwick Error", MB_RETRYCANCEL | MB_ICONHAND) != IDRETRY) return;
    }
}

void LaunchSlot(SlotRecord* slot, const wchar_t* parameters)
{
    if (!slot || slot->SlotType != SLOT_APP) return;
    if (!parameters) parameters = L"";
    HWND owner = slot->OwnerDock ? slot->OwnerDock->DockWnd : nullptr;

    if (PopInOnExec) PopInBranch(slot->OwnerDock);
    // A start state the program does not know starts nothing, and says nothing.
    if (slot->StartState < START_MINIMISED || slot->StartState > START_STORED) return;
    int show = ShowCommandFor(slot->StartState);
    if (!ChangeToRunTimeDir(slot->RunTimeDir)) {
        ShowError(nullptr, L"%ls", RUNTIME_DIR_MISSING);
        return;
    }
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    ScopedHandle process;
    if (!OpenWithShell(slot, parameters, show, &process)) {
        ShowError(owner, L"%ls", START_FAILED);
    } else {
        // Its end clears the slot's mark; a document handed to a program
        // that runs already comes with no process.
        KeepStartedProcess(slot, process.Get());
        if (slot->StartState == START_STORED || slot->StartOnTop) FindStartedWindow(slot, process.Get(), owner);
        process.Reset();
        // A program made topmost would otherwise cover an always-on-top dock.
        if (slot->StartOnTop) RaiseDocksOnTop();
    }
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

// The window search of a bring-forward: the process, and its main window once found.
struct ForwardSearch {
    DWORD ProcessId;
    HWND Wnd;
};

static BOOL CALLBACK ForwardWindowEnumProc(HWND wnd, LPARAM lParam)
{
    ForwardSearch* search = (ForwardSearch*)lParam;
    DWORD windowProcess = 0;
    GetWindowThreadProcessId(wnd, &windowProcess);
    if (windowProcess != search->ProcessId || !IsWindowVisible(wnd) || GetWindow(wnd, GW_OWNER)) return TRUE;
    search->Wnd = wnd;
    return FALSE;
}

// Restores the window when minimised and makes it the foreground window.
static void MakeForeground(HWND wnd)
{
    if (IsIconic(wnd)) ShowWindow(wnd, SW_RESTORE);
    if (SetForegroundWindow(wnd) && GetForegroundWindow() == wnd) return;
    // Refused: the system gives the foreground away only from the thread
    // whose input has it, so this thread shares that input for the call.
    HWND foreground = GetForegroundWindow();
    DWORD theirs = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0, ours = GetCurrentThreadId();
    bool attached = theirs && theirs != ours && AttachThreadInput(ours, theirs, TRUE);
    BringWindowToTop(wnd);
    SetForegroundWindow(wnd);
    if (attached) AttachThreadInput(ours, theirs, FALSE);
}

bool BringRunningProgramForward(SlotRecord* slot)
{
    for (short i = NextRunningOf(slot, 0); i >= 0; i = NextRunningOf(slot, (short)(i + 1))) {
        ForwardSearch search = {RunningPrograms[i].ProcessId, nullptr};
        EnumWindows(ForwardWindowEnumProc, (LPARAM)&search);
        if (!search.Wnd) continue;
        if (PopInOnExec) PopInBranch(slot->OwnerDock);
        MakeForeground(search.Wnd);
        return true;
    }
    return false;
}

bool ChangeToRunTimeDir(const wchar_t* directory)
{
    if (!directory || !directory[0]) return false;
    if (_wchdir(directory) != 0) return false;
    if (directory[1] == L':') {
        wchar_t letter = AsciiUpper(directory[0]);
        if (letter >= L'A' && letter <= L'Z') _chdrive(letter - 64);
    }
    return true;
}

BOOL CALLBACK LaunchWindowEnumProc(HWND wnd, LPARAM searchParam)
{
    LaunchWindowSearch* search = (LaunchWindowSearch*)searchParam;
    DWORD windowProcess = 0;
    GetWindowThreadProcessId(wnd, &windowProcess);
    // Only a shown window: a program's threads also own hidden helper windows.
    if (!search->ProcessId || windowProcess != search->ProcessId || !IsWindowVisible(wnd)) return TRUE;
    search->LaunchWindowFound = 1;
    const SlotRecord& copy = search->LaunchSlotCopy;
    if (copy.StartState == START_STORED)
        SetWindowPos(wnd, nullptr, copy.WinX, copy.WinY, copy.WinWidth, copy.WinHeight, SWP_NOZORDER);
    if (copy.StartOnTop)
        SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return FALSE;
}
