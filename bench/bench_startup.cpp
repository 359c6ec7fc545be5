// Start-up with a full tree of docks: 33 docks of 32 slots, every ordinary
// slot a program with all of its keys and an icon from one of many real
// files, read from one file. Prints the median time to build the tree
// and its ratio to a floor measured in the same run: the same 33 docks made
// from a file that holds only their sub-dock slots (windows, caches and the
// sections read, but no application slot and no icon).
#include "bench_common.h"
#include "bench_trees.h"
#include "config/config_file.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/dock_create.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "launch/running.h"
#include "window/program.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <psapi.h>
#include <tlhelp32.h>
#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

enum { RUNS = 7, OUTER = 8, INNER = 3 };

static int WINAPI CountBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    fwprintf(stderr, L"message box: %ls\n", text);
    return IDOK;
}

static std::vector<BenchIconFile> Files;

static void AppSlot(std::string& out, const std::string& section, int n)
{
    BenchAppSlot(out, Files, section, n, (int)Files.size());
}

// The root's slots 1..OUTER hold sub-docks, each holding INNER sub-docks: 1 +
// 8 + 24 = 33 docks. With full set, every other slot of every dock holds a program.
static std::string TreeFile(bool full)
{
    std::string out = "[Global 1]\r\nMaxDockSize=32\r\n";
    int n = 0;
    for (int i = 1; i <= 31; ++i) {
        std::string id = "1." + std::to_string(i);
        if (i <= OUTER) {
            out += "[Slot " + id + "]\r\nSlotType=SubDock\r\nTitle=Sub\r\n";
            for (int j = 1; j <= 32; ++j) {
                std::string sub = id + "." + std::to_string(j);
                if (j <= INNER) {
                    out += "[Slot " + sub + "]\r\nSlotType=SubDock\r\n";
                    if (full)
                        for (int k = 1; k <= 32; ++k) AppSlot(out, "Slot " + sub + "." + std::to_string(k), ++n);
                } else if (full) {
                    AppSlot(out, "Slot " + sub, ++n);
                }
            }
        } else if (full) {
            AppSlot(out, "Slot " + id, ++n);
        }
    }
    return out;
}

static void EndDocks()
{
    DestroyDockTree();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The median time to build the tree of docks from the given file.
static double FirstRun;

static double TimeStartUp(const wchar_t* path, const std::string& bytes, int* docks, DockLoadOptions options = {})
{
    WriteBytes(path, bytes);
    std::vector<double> times;
    for (int run = 0; run < RUNS; ++run) {
        ProfileForget();
        double t0 = Now();
        ProfileBeginUpdate();
        ResetSettings();
        ReadGlobalSettings();
        HWND root = CreateDock(0, 0, L"1", options);
        ProfileEndUpdate();
        double t1 = Now();
        *docks = root ? DockRegistryCount : 0;
        times.push_back(t1 - t0);
        if (run == 0) FirstRun = t1 - t0;
        EndDocks();
    }
    return Median(times);
}

// Finding the programs that run for a full tree, as start-up does once after
// its first paint: every process of the session against every program slot
// (here every slot names notepad, and two notepads run, whose image path the
// slots do not name, so each is checked against every slot twice).
static double TimeFindRunning(const wchar_t* path, const std::string& bytes, int* processes, double* listing)
{
    WriteBytes(path, bytes);
    ProfileForget();
    ResetSettings();
    ReadGlobalSettings();
    HWND root = CreateDock(0, 0, L"1");
    std::vector<HANDLE> notepads;
    for (int i = 0; i < 2; ++i) {
        std::wstring command = L"notepad.exe";
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOWMINNOACTIVE;
        PROCESS_INFORMATION pi = {};
        if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) continue;
        WaitForInputIdle(pi.hProcess, 5000);
        CloseHandle(pi.hThread);
        notepads.push_back(pi.hProcess);
    }
    // The process list alone, which the search cannot do without.
    std::vector<double> lists;
    for (int run = 0; run < RUNS; ++run) {
        double t0 = Now();
        *processes = 0;
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32W entry = {};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) ++*processes;
        CloseHandle(snapshot);
        lists.push_back(Now() - t0);
    }
    *listing = Median(lists);
    std::vector<double> times;
    for (int run = 0; root && run < RUNS; ++run) {
        double t0 = Now();
        FindRunningPrograms();
        times.push_back(Now() - t0);
        ForgetRunningPrograms();
    }
    for (HANDLE notepad : notepads) {
        TerminateProcess(notepad, 0);
        WaitForSingleObject(notepad, 5000);
        CloseHandle(notepad);
    }
    EndDocks();
    return times.empty() ? 0 : Median(times);
}

static double WorkingSetMB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return (double)counters.WorkingSetSize / (1024 * 1024);
}

int main()
{
    // What the common dialog library costs a process that loads it: the
    // program no longer imports it and pays this at its first Browse only.
    double before = WorkingSetMB(), t = Now();
    HMODULE dialogs = LoadLibraryW(L"comdlg32.dll");
    double loadMs = (Now() - t) * 1000, loadMB = WorkingSetMB() - before;

    MessageBoxSeam = CountBox;
    PrepareDocks(GetModuleHandleW(nullptr));

    const wchar_t* path = BenchUseConfigFile(L"startup");
    std::wstring build = BenchBuildDir();
    Files = BenchIconFiles(build);
    std::string full = TreeFile(true), bare = TreeFile(false);
    int fullDocks = 0, bareDocks = 0;
    double floor = TimeStartUp(path, bare, &bareDocks);
    double firstBare = FirstRun;
    double tree = TimeStartUp(path, full, &fullDocks);
    // As the program starts: the hidden sub-docks' pictures wait until wanted.
    double deferred = TimeStartUp(path, full, &fullDocks, DEFER_PICTURES);
    int processes = 0;
    double listing = 0;
    double findRunning = TimeFindRunning(path, full, &processes, &listing);
    DeleteFileW(path);
    FreeLibrary(dialogs);

    printf("start-up, full tree (%d docks, %zu KB file): median %.1f ms over %d runs\n", fullDocks, full.size() / 1024,
           tree * 1000, RUNS);
    printf("floor, same docks without programs (%d docks):  median %.1f ms\n", bareDocks, floor * 1000);
    printf("ratio full / floor: %.2f\n", tree / floor);
    printf("full tree as the program starts (hidden sub-docks' pictures made when first wanted): median %.1f ms, "
           "%.2f x floor, %.2f x every picture made\n",
           deferred * 1000, deferred / floor, deferred / tree);
    printf("loading comdlg32.dll (now at the first Browse, not at start-up): %.1f ms, %+.1f MB working set\n",
           loadMs, loadMB);
    printf("finding the running programs for the full tree (%d processes, every slot a program): median %.2f ms, "
           "of it the process list alone %.2f ms\n",
           processes, findRunning * 1000, listing * 1000);
    printf("first (cold) runs: floor %.1f ms, full tree %.1f ms\n", firstBare * 1000, FirstRun * 1000);
    return 0;
}
