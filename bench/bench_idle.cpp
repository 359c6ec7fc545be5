// Idle cost, seen from outside: tarnwick.exe runs with each configuration
// (titles and mail off; titles on with the pointer away from the docks and
// resting on one; mail on; ten marked programs running; auto-hide on, the
// dock hidden at the screen's top edge) and, once it has
// settled, nobody touches it. What the kernel counts of its process is read
// from /proc: every time any of its threads went to sleep and was woken (the
// wake-ups), its threads, and its CPU time.
//   bench_idle [SECONDS] [--against OTHER.exe]
//   (default 30 s a case; figures are scaled to 120 s)
// The configuration file of the prefix's Windows directory is set aside while
// the benchmark runs and put back after. A figure that cannot be read ends
// the benchmark with an error, never with a made-up number.
#include "bench_outside.h"
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

struct Config {
    const char* Name;
    const char* Global;
    // Notepads started before the dock, which its slot 1.3 names and marks.
    int Programs;
    // The pointer rests on the root dock instead of away from every dock.
    bool PointerOver;
    // The summary's row the case gives, and its goal; none for null.
    const char* Row;
    const char* Goal;
};
static const Config CONFIGS[] = {
    {"titles and mail off", "", 0, false, nullptr, nullptr},
    {"titles on, pointer away", "TitlesActive=Yes\r\nTitleTImer=1000\r\n", 0, false,
     "idle with slot titles on, the pointer away from the docks", "0 while the pointer is not over a dock"},
    {"titles on, pointer on a slot", "TitlesActive=Yes\r\nTitleTImer=1000\r\n", 0, true, nullptr, nullptr},
    {"mail on (MailFreq 1)", "MailActive=Yes\r\nMailFreq=1\r\nMailPath=c:\\windows\\win.ini\r\n", 0, false, nullptr,
     nullptr},
    {"10 marked programs running", "", 10, false, "idle with ten marked programs running", "0 wake-ups of any thread"},
    {"auto-hide on, dock hidden", "AutoHide=Yes\r\n", 0, false, "idle with auto-hide on, the dock hidden",
     "0 wake-ups of any thread"},
};

// The program the marked slot names, by the full path the system gives its processes.
static const wchar_t NOTEPAD[] = L"C:\\windows\\system32\\notepad.exe";

static std::string File(const Config& c)
{
    return std::string("[Global 1]\r\nMaxDockSize=12\r\n") + c.Global +
           "[Slot 1.1]\r\nAppName=c:\\windows\\notepad.exe\r\nIconFile=c:\\windows\\notepad.exe\r\n"
           "[Slot 1.2]\r\nSlotType=SubDock\r\n[Slot 1.2.1]\r\nAppName=c:\\windows\\regedit.exe\r\n"
           "[Slot 1.3]\r\nAppName=C:\\windows\\system32\\notepad.exe\r\n";
}

struct Idle {
    bool Ok;
    long long Wakeups;
    int Threads;
    double CpuMs;
};

// Starts the program, lets it settle, and counts what it does in `seconds`.
static Idle MeasureIdle(const std::wstring& exe, const Config& c, double seconds)
{
    Idle idle = {false, 0, 0, 0};
    std::vector<PROCESS_INFORMATION> started;
    for (int i = 0; i < c.Programs; ++i) {
        PROCESS_INFORMATION pi;
        if (!StartProgram(NOTEPAD, L"", &pi, SW_SHOWMINNOACTIVE)) continue;
        WaitForInputIdle(pi.hProcess, 5000);
        started.push_back(pi);
    }
    // Away from every dock while it starts, so that no title is asked for.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    std::set<std::wstring> before = UnixProcesses();
    PROCESS_INFORMATION dock;
    if (StartProgram(exe, L"", &dock)) {
        WaitForInputIdle(dock.hProcess, 10000);
        Sleep(2000);
        std::wstring id = UnixProcessOf(before, exe);
        HWND root = FindWindowW(nullptr, L"Tarnwick v3.0 (16 Bit) [1]");
        RECT r = {};
        if (c.PointerOver && root && GetWindowRect(root, &r)) {
            // The first slot's middle; the pointer's rest there shows the title.
            SetCursorPos(r.left + 20, r.top + 20);
            Sleep(3000);
        }
        int threads = 0;
        long long w0 = id.empty() ? -1 : ThreadWakeupsOf(id, &threads);
        double cpu0 = CpuSecondsOf(dock.hProcess);
        Sleep((DWORD)(seconds * 1000));
        long long w1 = id.empty() ? -1 : ThreadWakeupsOf(id, &idle.Threads);
        double cpu1 = CpuSecondsOf(dock.hProcess);
        DWORD code = 0;
        GetExitCodeProcess(dock.hProcess, &code);
        if (id.empty()) printf("  %s: the program's Unix process was not found\n", c.Name);
        else if (w0 < 0 || w1 < 0) printf("  %s: the threads' counts of process %ls could not be read\n", c.Name, id.c_str());
        else if (code != STILL_ACTIVE) printf("  %s: the program ended while idle\n", c.Name);
        else if (!c.PointerOver || root) idle = {true, w1 - w0, idle.Threads, (cpu1 - cpu0) * 1000};
        else printf("  %s: the root dock was not found\n", c.Name);
        if (idle.Ok && threads > idle.Threads) idle.Threads = threads;
        EndProgram(&dock);
    } else {
        printf("  %s: the program did not start\n", c.Name);
    }
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    for (PROCESS_INFORMATION& pi : started) EndProgram(&pi);
    Sleep(300);
    return idle;
}

int main(int argc, char** argv)
{
    double seconds = 30;
    std::wstring other;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--against" && i + 1 < argc) {
            std::string value = argv[++i];
            other.assign(value.begin(), value.end());
        } else if (atof(argv[i]) > 0) {
            seconds = atof(argv[i]);
        }
    }
    double scale = 120 / seconds;
    std::wstring exe = BenchBuildDir() + L"\\tarnwick.exe";

    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    std::wstring ini = std::wstring(windows) + L"\\Tarnwk16.ini";
    std::wstring saved = ini + L".bench-saved";
    bool hadFile = MoveFileExW(ini.c_str(), saved.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;

    printf("idle cost seen from outside over %.0f s a case, scaled to 120 s (wake-ups: every thread's\n"
           "voluntary context switches from /proc; CPU from the system's process times):\n", seconds);
    printf("  %-30s %10s %8s %9s%s\n", "case", "wake-ups", "threads", "CPU ms", other.empty() ? "" : "   other build: wake-ups threads CPU ms");
    bool ok = true;
    for (const Config& c : CONFIGS) {
        WriteBytes(ini, File(c));
        Idle ours = MeasureIdle(exe, c, seconds);
        Idle theirs = {true, 0, 0, 0};
        if (!other.empty()) theirs = MeasureIdle(other, c, seconds);
        ok = ok && ours.Ok && theirs.Ok;
        if (!ours.Ok || !theirs.Ok) continue;
        printf("  %-30s %10.0f %8d %9.1f", c.Name, ours.Wakeups * scale, ours.Threads, ours.CpuMs * scale);
        if (!other.empty()) printf("   %10.0f %7d %9.1f", theirs.Wakeups * scale, theirs.Threads, theirs.CpuMs * scale);
        printf("\n");
        if (c.Row)
            PrintRow(c.Row, Formatted("%.0f thread wake-ups in 120 s, %.0f ms CPU", ours.Wakeups * scale, ours.CpuMs * scale),
                     Formatted("%d threads; measured over %.0f s", ours.Threads, seconds), c.Goal);
    }
    DeleteFileW(ini.c_str());
    if (hadFile) MoveFileExW(saved.c_str(), ini.c_str(), MOVEFILE_REPLACE_EXISTING);
    if (!ok) {
        printf("bench_idle: FAILED, a figure could not be taken\n");
        return 1;
    }
    return 0;
}
