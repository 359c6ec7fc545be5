// Time from process start to the first completed paint on the screen, for
// (a) a minimal Win32 program that only shows a window (the floor),
// (b) tarnwick.exe with no configuration file, and
// (c) tarnwick.exe with a full tree: 33 docks of 32 slots, every ordinary slot
//     a program whose icon comes from a real file.
// A paint counts as complete when the 38 x 38 square inside the window's
// top-left corner on the screen is no longer the plain light-grey background.
// The configuration file of the prefix's Windows directory is set aside while
// the benchmark runs and put back after.
#include "bench_common.h"
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <stdio.h>
#include <string>
#include <vector>

enum { RUNS = 7 };

// How many pixels of the square at the screen's top-left corner (inside a
// one-pixel border) are not the light-grey class background.
static int PaintedPixels()
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 38, 38);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, 38, 38, screen, 1, 1, SRCCOPY);
    int painted = 0;
    for (int y = 0; y < 38; y += 2)
        for (int x = 0; x < 38; x += 2) {
            COLORREF c = GetPixel(memory, x, y);
            if (c != RGB(192, 192, 192) && c != RGB(0, 0, 0)) ++painted;
        }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return painted;
}

// The working set of the last program timed, in KB, read at its first paint.
static double LastWorkingSetKB;

// Starts the program and returns the seconds until its first paint shows, or
// a negative number when it did not show within 30 s.
static double TimeToFirstPaint(const std::wstring& exe)
{
    // A black screen corner first, so that a stale picture never counts.
    HDC screen = GetDC(nullptr);
    RECT corner = {0, 0, 60, 60};
    FillRect(screen, &corner, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ReleaseDC(nullptr, screen);

    std::wstring command = L"\"" + exe + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    double t0 = Now();
    if (!CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    double took = -1;
    while (Now() - t0 < 30) {
        if (PaintedPixels() > 50) {
            took = Now() - t0;
            PROCESS_MEMORY_COUNTERS counters = {};
            counters.cb = sizeof counters;
            if (K32GetProcessMemoryInfo(pi.hProcess, &counters, sizeof counters))
                LastWorkingSetKB = (double)counters.WorkingSetSize / 1024;
            break;
        }
        Sleep(1);
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Sleep(200);
    return took;
}

static void AppSlot(std::string& out, const std::string& section, int n)
{
    static const char* files[] = {"c:\\windows\\notepad.exe", "c:\\windows\\regedit.exe",
                                  "c:\\windows\\system32\\winemine.exe", "c:\\windows\\system32\\shell32.dll",
                                  "c:\\windows\\system32\\user32.dll"};
    const char* file = files[n % 5];
    int pos = n % 5 == 3 ? n % 40 : n % 5 == 4 ? n % 6 : 0;
    out += "[" + section + "]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nTitle=Slot " +
           std::to_string(n) + "\r\nIconFile=" + file + "\r\nIconPos=" + std::to_string(pos) + "\r\n";
}

// 1 + 8 + 24 = 33 docks of 32 slots; every other slot a program.
static std::string FullTree()
{
    std::string out = "[Global 1]\r\nMaxDockSize=32\r\n";
    int n = 0;
    for (int i = 1; i <= 31; ++i) {
        std::string id = "1." + std::to_string(i);
        if (i > 8) {
            AppSlot(out, "Slot " + id, ++n);
            continue;
        }
        out += "[Slot " + id + "]\r\nSlotType=SubDock\r\n";
        for (int j = 1; j <= 32; ++j) {
            std::string sub = id + "." + std::to_string(j);
            if (j > 3) {
                AppSlot(out, "Slot " + sub, ++n);
                continue;
            }
            out += "[Slot " + sub + "]\r\nSlotType=SubDock\r\n";
            for (int k = 1; k <= 32; ++k) AppSlot(out, "Slot " + sub + "." + std::to_string(k), ++n);
        }
    }
    return out;
}

static double Measure(const wchar_t* name, const std::wstring& exe, double* workingSetKB)
{
    std::vector<double> times, sets;
    for (int run = 0; run < RUNS; ++run) {
        double t = TimeToFirstPaint(exe);
        if (t < 0) {
            wprintf(L"%ls: no paint within 30 s\n", name);
            return -1;
        }
        times.push_back(t);
        sets.push_back(LastWorkingSetKB);
    }
    *workingSetKB = Median(sets);
    return Median(times);
}

int main()
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir = self;
    dir = dir.substr(0, dir.rfind(L'\\'));           // build\bench
    std::wstring build = dir.substr(0, dir.rfind(L'\\'));
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    std::wstring ini = std::wstring(windows) + L"\\Tarnwk16.ini";
    std::wstring saved = ini + L".bench-saved";
    bool hadFile = MoveFileExW(ini.c_str(), saved.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;

    double floorKB = 0, emptyKB = 0, fullKB = 0;
    double floor = Measure(L"floor", dir + L"\\floor_window.exe", &floorKB);
    DeleteFileW(ini.c_str());
    double empty = Measure(L"no file", build + L"\\tarnwick.exe", &emptyKB);
    std::string tree = FullTree();
    WriteBytes(ini, tree);
    double full = Measure(L"full tree", build + L"\\tarnwick.exe", &fullKB);

    DeleteFileW(ini.c_str());
    if (hadFile) MoveFileExW(saved.c_str(), ini.c_str(), MOVEFILE_REPLACE_EXISTING);

    printf("first paint, median of %d runs:\n", RUNS);
    printf("  (a) minimal window (floor):            %7.1f ms\n", floor * 1000);
    printf("  (b) tarnwick, no file:                 %7.1f ms   %.2f x floor\n", empty * 1000, empty / floor);
    printf("  (c) tarnwick, 33 docks x 32 slots:     %7.1f ms   %.2f x floor  (%zu KB file)\n", full * 1000,
           full / floor, tree.size() / 1024);
    printf("working set at first paint: floor %.0f KB, no file %+.0f KB, full tree %+.0f KB beyond the floor\n",
           floorKB, emptyKB - floorKB, fullKB - floorKB);
    return 0;
}
