#include "dialogs/small_dialogs.h"
#include "launch/launch.h"
#include "launch/dropped_files.h"
void OpenWinExitOptionsDialog(HWND) {}
void OpenClockOptionsDialog(HWND) {}
void OpenMailOptionsDialog(HWND, DockRecord*) {}
void LaunchSlot(SlotRecord* slot, const wchar_t* parameters)
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.lpFile = slot->AppName;
    info.lpParameters = parameters;
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
}
void ProcessDroppedFiles(DockRecord*, HDROP drop) { DragFinish(drop); }
