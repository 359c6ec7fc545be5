// Idle cost: what the dock costs while nobody uses it. The docks of four
// configurations (titles and mail off, titles on, mail on, and titles and
// mail off with ten marked programs running) run in this process with their
// real timers, waits and hot key; every message their thread gets while idle
// is counted (the wake-ups), and the process's CPU time is read.
//   bench_idle [SECONDS]   (default 20; figures are scaled to one minute)
#include "bench_common.h"
#include "builtin/titles.h"
#include "config/config_file.h"
#include "config/global_settings.h"
#include "dock/dock_create.h"
#include "dock/running.h"
#include "window/keyboard.h"
#include "window/startup.h"
#include "model/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <map>
#include <vector>
#include <stdio.h>
#include <stdlib.h>

struct Config {
    const char* name;
    const char* global;
    // Notepads started before the dock, which its slot 1.3 names and marks.
    int programs;
};
static const Config CONFIGS[] = {
    {"titles and mail off", "", 0},
    {"titles on (TitleTImer 1000)", "TitlesActive=Yes\r\nTitleTImer=1000\r\n", 0},
    {"mail on (MailFreq 1)", "MailActive=Yes\r\nMailFreq=1\r\nMailPath=c:\\windows\\win.ini\r\n", 0},
    {"10 marked programs running", "", 10},
};

// The program the marked slot names, by the full path the system gives its processes.
static const wchar_t NOTEPAD[] = L"C:\\windows\\system32\\notepad.exe";

static std::string File(const Config& c)
{
    return std::string("[Global 1]\r\nMaxDockSize=12\r\n") + c.global +
           "[Slot 1.1]\r\nAppName=c:\\windows\\notepad.exe\r\nIconFile=c:\\windows\\notepad.exe\r\n"
           "[Slot 1.2]\r\nSlotType=SubDock\r\n[Slot 1.2.1]\r\nAppName=c:\\windows\\regedit.exe\r\n"
           "[Slot 1.3]\r\nAppName=C:\\windows\\system32\\notepad.exe\r\n";
}

static double CpuSeconds(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    ULARGE_INTEGER k = {{kernel.dwLowDateTime, kernel.dwHighDateTime}};
    ULARGE_INTEGER u = {{user.dwLowDateTime, user.dwHighDateTime}};
    return (double)(k.QuadPart + u.QuadPart) / 1e7;
}

static int WINAPI NoBox(HWND, LPCWSTR, LPCWSTR, UINT) { return IDOK; }

// Messages the docks' thread gets in `seconds` of idling, by message, and
// the CPU seconds used meanwhile.
static std::map<UINT, int> IdleMessages(double seconds, int programs, double* cpu, int* kept)
{
    ResetSettings();
    ReadGlobalSettings();
    std::vector<HANDLE> started;
    for (int i = 0; i < programs; ++i) {
        std::wstring command = L"notepad.exe";
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOWMINNOACTIVE;
        PROCESS_INFORMATION pi = {};
        if (!CreateProcessW(NOTEPAD, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) continue;
        WaitForInputIdle(pi.hProcess, 5000);
        CloseHandle(pi.hThread);
        started.push_back(pi.hProcess);
    }
    HWND root = CreateDock(0, 0, L"1");
    ShowWindow(root, SW_SHOWNA);
    CreateTitleWindow(root);
    // As the program's start-up holds it: a hot key is no timer.
    RegisterDockHotKey(root);
    ResumeTitles();
    FindRunningPrograms();
    *kept = RunningCount;
    std::map<UINT, int> counts;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    double cpuBefore = CpuSeconds(GetCurrentProcess());
    double end = Now() + seconds;
    while (Now() < end) {
        DWORD left = (DWORD)((end - Now()) * 1000) + 1;
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT) != WAIT_OBJECT_0) continue;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ++counts[msg.message];
            DispatchMessageW(&msg);
        }
    }
    *cpu = CpuSeconds(GetCurrentProcess()) - cpuBefore;
    DestroyDockTree();
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    for (HANDLE process : started) {
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
    return counts;
}

int main(int argc, char** argv)
{
    double seconds = argc > 1 ? atof(argv[1]) : 20;
    if (seconds <= 0) seconds = 20;
    double perMinute = 60 / seconds;
    MessageBoxSeam = NoBox;
    PrepareDocks(GetModuleHandleW(nullptr));

    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    std::wstring ini = std::wstring(windows) + L"\\Tarnwk16.ini";
    std::wstring saved = ini + L".bench-saved";
    bool hadFile = MoveFileExW(ini.c_str(), saved.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    TextCopy(ConfigFileName, ini.c_str());

    printf("idle cost over %.0f s, scaled to one minute:\n", seconds);
    for (const Config& c : CONFIGS) {
        WriteBytes(ini, File(c));
        double cpu = 0;
        int kept = 0;
        std::map<UINT, int> counts = IdleMessages(seconds, c.programs, &cpu, &kept);
        int total = 0, timers = 0;
        for (auto& m : counts) {
            total += m.second;
            if (m.first == WM_TIMER) timers += m.second;
        }
        printf("  %-28s CPU %6.1f ms/min   messages %5.0f/min (timer %5.0f/min)", c.name,
               cpu * 1000 * perMinute, total * perMinute, timers * perMinute);
        if (c.programs) printf("   %d of %d programs kept", kept, c.programs);
        printf("\n");
    }
    DeleteFileW(ini.c_str());
    if (hadFile) MoveFileExW(saved.c_str(), ini.c_str(), MOVEFILE_REPLACE_EXISTING);
    return 0;
}
