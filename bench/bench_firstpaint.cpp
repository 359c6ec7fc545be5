// Time from starting a program until its first window is mapped and painted
// on the screen, watched from outside the program: this process starts it and
// polls the screen. Three cases of tarnwick.exe, each against a minimal Win32
// program that only shows a window (the floor), alternated run by run in the
// same warm prefix, PAIRS pairs each:
//   no configuration file;
//   a typical file (12 slots, 3 sub-docks of 8, icons from 11 files);
//   a full tree (33 docks x 32 slots, every slot a program with all of its
//   keys and an icon from one of many real files);
//   the same tree at MaxDockSize 999 (the largest), for its memory;
//   one dock of 999 filled slots at SlotScale 20 (about 50 on the screen).
// With "--scale N" every case's file sets SlotScale=N (the case without a
// file gets one that holds that key alone).
// With "--against OTHER.exe", another build of the program (an older one, say)
// is started in every round as well, before or after this build's in turn, so
// that both are measured in the same run against the same floor.
// A paint counts as complete when the 38 x 38 square inside the window's
// top-left corner on the screen is no longer the black this process painted
// there nor the plain light-grey background. The working set is read at that
// moment, and again once the program first waits for input (what it makes
// after its first paint, before the user can act, counts there). The configuration file of the prefix's Windows directory is set
// aside while the benchmark runs and put back after.
#include "bench_common.h"
#include "bench_trees.h"
#include <windows.h>
#include <psapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

enum { PAIRS = 21 };

// How many pixels of the square at the screen's top-left corner (inside a
// one-pixel border) are neither black nor the light-grey class background.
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

struct Run {
    double Seconds;   // negative: no paint within 30 s
    double WorkingKB; // at the first paint
    double SettledKB; // once the program first waits for input
};

// Starts the program and waits for its first paint; ends it after.
static Run TimeToFirstPaint(const std::wstring& exe)
{
    // A black screen corner first, so that a stale picture never counts.
    HDC screen = GetDC(nullptr);
    RECT corner = {0, 0, 60, 60};
    FillRect(screen, &corner, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ReleaseDC(nullptr, screen);

    Run run = {-1, 0, 0};
    std::wstring command = L"\"" + exe + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    double t0 = Now();
    if (!CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return run;
    while (Now() - t0 < 30) {
        if (PaintedPixels() > 50) {
            run.Seconds = Now() - t0;
            PROCESS_MEMORY_COUNTERS counters = {};
            counters.cb = sizeof counters;
            if (K32GetProcessMemoryInfo(pi.hProcess, &counters, sizeof counters))
                run.WorkingKB = (double)counters.WorkingSetSize / 1024;
            // What the program made after its first paint counts here.
            WaitForInputIdle(pi.hProcess, 5000);
            if (K32GetProcessMemoryInfo(pi.hProcess, &counters, sizeof counters))
                run.SettledKB = (double)counters.WorkingSetSize / 1024;
            break;
        }
        Sleep(1);
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Sleep(150);
    return run;
}

struct Case {
    const char* Name;
    double Floor, Program, Ratio, Other, OtherRatio; // medians of the rounds
    double FloorKB, ProgramKB, OtherKB;
    double ProgramSettledKB, OtherSettledKB;
    bool Ok;
};

// PAIRS rounds of the floor, the program and, when given, the other build,
// one after the other.
static Case MeasurePairs(const char* name, const std::wstring& floorExe, const std::wstring& exe,
                         const std::wstring& other)
{
    Case c = {name, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false};
    std::vector<double> floors, programs, ratios, others, otherRatios, floorSets, programSets, otherSets;
    std::vector<double> programSettled, otherSettled;
    TimeToFirstPaint(exe); // one unmeasured start warms the files this case reads
    for (int pair = 0; pair < PAIRS; ++pair) {
        // The two builds take turns at starting right after the floor.
        Run f = TimeToFirstPaint(floorExe);
        Run p, o = {1, 0, 0};
        if (!other.empty() && pair % 2) o = TimeToFirstPaint(other);
        p = TimeToFirstPaint(exe);
        if (!other.empty() && pair % 2 == 0) o = TimeToFirstPaint(other);
        if (f.Seconds < 0 || p.Seconds < 0 || o.Seconds < 0) {
            printf("%s: no paint within 30 s\n", name);
            return c;
        }
        floors.push_back(f.Seconds);
        programs.push_back(p.Seconds);
        ratios.push_back(p.Seconds / f.Seconds);
        others.push_back(o.Seconds);
        otherRatios.push_back(o.Seconds / f.Seconds);
        floorSets.push_back(f.WorkingKB);
        programSets.push_back(p.WorkingKB);
        otherSets.push_back(o.WorkingKB);
        programSettled.push_back(p.SettledKB);
        otherSettled.push_back(o.SettledKB);
    }
    c.Floor = Median(floors);
    c.Program = Median(programs);
    c.Ratio = Median(ratios);
    c.Other = Median(others);
    c.OtherRatio = Median(otherRatios);
    c.FloorKB = Median(floorSets);
    c.ProgramKB = Median(programSets);
    c.OtherKB = Median(otherSets);
    c.ProgramSettledKB = Median(programSettled);
    c.OtherSettledKB = Median(otherSettled);
    c.Ok = true;
    return c;
}

// The file with SlotScale set in its [Global 1] section; as it is for 0.
static std::string WithScale(const std::string& bytes, int scale)
{
    if (!scale) return bytes;
    std::string key = "SlotScale=" + std::to_string(scale) + "\r\n", header = "[Global 1]\r\n";
    size_t at = bytes.find(header);
    if (at == std::string::npos) return header + key + bytes;
    return bytes.substr(0, at + header.size()) + key + bytes.substr(at + header.size());
}

int main(int argc, char** argv)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir = self;
    dir = dir.substr(0, dir.rfind(L'\\')); // build\bench
    std::wstring build = dir.substr(0, dir.rfind(L'\\'));
    std::wstring floorExe = dir + L"\\floor_window.exe", exe = build + L"\\tarnwick.exe", other;
    int scale = 0;
    const char* otherName = "";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i], value = argv[i + 1];
        if (option == "--against") {
            other.assign(value.begin(), value.end());
            otherName = argv[i + 1];
        }
        if (option == "--scale") scale = atoi(value.c_str());
    }
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    std::wstring ini = std::wstring(windows) + L"\\Tarnwk16.ini";
    std::wstring saved = ini + L".bench-saved";
    bool hadFile = MoveFileExW(ini.c_str(), saved.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;

    std::vector<BenchIconFile> files = BenchIconFiles(build);
    std::string typical = BenchTypicalFile(files), full = BenchFullTree(files);
    std::vector<Case> cases;
    DeleteFileW(ini.c_str());
    if (scale) WriteBytes(ini, WithScale("", scale));
    cases.push_back(MeasurePairs(scale ? "only SlotScale in the file" : "no configuration file", floorExe, exe, other));
    WriteBytes(ini, WithScale(typical, scale));
    cases.push_back(MeasurePairs("typical file", floorExe, exe, other));
    WriteBytes(ini, WithScale(full, scale));
    cases.push_back(MeasurePairs("full tree, 33 x 32", floorExe, exe, other));
    std::string largest = full;
    largest.replace(largest.find("MaxDockSize=32"), 14, "MaxDockSize=999");
    WriteBytes(ini, WithScale(largest, scale));
    cases.push_back(MeasurePairs("full tree, MaxDockSize 999", floorExe, exe, other));
    // Its own SlotScale (20) puts about 50 of its slots on the screen.
    WriteBytes(ini, BenchLongDock(files));
    cases.push_back(MeasurePairs("one dock of 999 filled", floorExe, exe, other));

    DeleteFileW(ini.c_str());
    if (hadFile) MoveFileExW(saved.c_str(), ini.c_str(), MOVEFILE_REPLACE_EXISTING);

    printf("first paint seen from outside, medians of %d alternated pairs (full tree: %zu KB file, icons from %zu "
           "files, %d of them with icons), SlotScale %d:\n",
           (int)PAIRS, full.size() / 1024, files.size(), BenchFilesWithIcons(files), scale ? scale : 38);
    printf("  %-27s %9s %9s %7s %10s %12s %12s\n", "case", "floor ms", "ours ms", "ratio", "floor MB", "ours - floor",
           "settled - fl");
    bool ok = true;
    for (const Case& c : cases) {
        ok = ok && c.Ok;
        if (!c.Ok) continue;
        printf("  %-27s %9.1f %9.1f %6.2fx %10.1f %+9.1f MB %+9.1f MB\n", c.Name, c.Floor * 1000, c.Program * 1000,
               c.Ratio, c.FloorKB / 1024, (c.ProgramKB - c.FloorKB) / 1024, (c.ProgramSettledKB - c.FloorKB) / 1024);
    }
    // The rows of the summary, at the default slot size only (the goals are set there).
    struct RowOf {
        size_t Case;
        const char* Name;
        const char* Goal;
    };
    const RowOf rows[] = {
        {0, "no configuration file", "<= 1.05 x, <= +1 MB"},
        {1, "typical file (12 slots, 3 sub-docks of 8)", "<= 1.08 x"},
        {2, "full tree, 33 x 32, 11 icon files", "<= 1.15 x, <= +5 MB"},
        {4, "one dock of 999 filled slots (50 on screen)", "<= 1.3 x"},
    };
    for (const RowOf& r : rows) {
        const Case& c = cases[r.Case];
        if (scale || !c.Ok) continue;
        PrintRow(r.Name,
                 Formatted("%.2f x, %+.1f MB at the first paint, %+.1f MB once made", c.Ratio,
                           (c.ProgramKB - c.FloorKB) / 1024, (c.ProgramSettledKB - c.FloorKB) / 1024),
                 Formatted("the floor: %.1f ms, %.1f MB", c.Floor * 1000, c.FloorKB / 1024), r.Goal);
    }
    if (!ok) printf("bench_firstpaint: FAILED, a case could not be measured\n");
    if (other.empty()) return ok ? 0 : 1;
    printf("the other build (%s), in the same rounds:\n", otherName);
    printf("  %-27s %9s %7s %12s %12s %16s\n", "case", "other ms", "ratio", "other - fl", "settled - fl",
           "ours / other");
    for (const Case& c : cases) {
        if (!c.Ok) continue;
        printf("  %-27s %9.1f %6.2fx %+9.1f MB %+9.1f MB %15.2fx\n", c.Name, c.Other * 1000, c.OtherRatio,
               (c.OtherKB - c.FloorKB) / 1024, (c.OtherSettledKB - c.FloorKB) / 1024, c.Program / c.Other);
    }
    return ok ? 0 : 1;
}
