// What the user's actions cost, seen from outside: tarnwick.exe runs as the
// user starts it and gets real input (the pointer moved, the button pressed and
// released, through the system's input queue); this process reads the clock,
// the file and what the kernel counts of the program's process (/proc).
//   1. Memory of the 33-dock tree at MaxDockSize 999 (32 slots each): the
//      resident set 5 s after the start, against the floor program's, and
//      what each of the root's eight sub-docks adds when a click pops it out;
//      the same for the tree at MaxDockSize 32, the cost of what is shown.
//   2. One save of the full tree (33 docks x 32 slots): a slot dragged onto its
//      neighbour; the time from the release to the file in place (its write
//      time changes), against putting the same bytes on disk the same safe way
//      from here (a file beside it, written, flushed and moved over it).
//   3. A slot drag along the root dock: the program's processor time for
//      each pointer move, against the floor program's for the same moves over
//      its window.
// The configuration file of the prefix's Windows directory is set aside while
// the benchmark runs and put back after. A figure that cannot be taken ends
// the benchmark with an error.
#include "bench_outside.h"
#include "bench_trees.h"
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

enum { SAVES = 21, MOVES = 400 };

static const wchar_t ROOT_TITLE[] = L"Tarnwick v3.0 (16 Bit) [1]";

// A program started and found among the Unix processes, settled.
struct Watched {
    PROCESS_INFORMATION Pi;
    std::wstring Id;
};

static bool StartWatched(const std::wstring& exe, Watched* w)
{
    std::set<std::wstring> before = UnixProcesses();
    if (!StartProgram(exe, L"", &w->Pi)) return false;
    WaitForInputIdle(w->Pi.hProcess, 20000);
    w->Id = UnixProcessOf(before, exe);
    return !w->Id.empty();
}

// The side of the root dock's square slots: the window's height inside its
// border of one pixel (a dock too long for its monitor shows them smaller
// than SlotScale).
static int SlotSide(HWND root)
{
    RECT r = {};
    GetWindowRect(root, &r);
    return r.bottom - r.top - 2;
}

// The centre of the root dock's slot on the screen (a horizontal dock at 0,0).
static POINT SlotCentre(HWND root, int index)
{
    RECT r = {};
    GetWindowRect(root, &r);
    int slot = SlotSide(root);
    POINT p = {r.left + 1 + index * slot + slot / 2, r.top + 1 + slot / 2};
    return p;
}

// A click as the user makes it, apart from the one before by more than the
// double-click time.
static void ClickAt(POINT p)
{
    SendPointer(p.x, p.y);
    Sleep(30);
    SendPointer(p.x, p.y, MOUSEEVENTF_LEFTDOWN);
    Sleep(30);
    SendPointer(p.x, p.y, MOUSEEVENTF_LEFTUP);
    Sleep(700);
}

static HWND FindRoot()
{
    for (int i = 0; i < 100; ++i) {
        HWND root = FindWindowW(nullptr, ROOT_TITLE);
        if (root && IsWindowVisible(root)) return root;
        Sleep(50);
    }
    return nullptr;
}

// The floor program's resident set once it has painted, in KB.
static double FloorResidentKB(const std::wstring& floorExe)
{
    Watched floor;
    if (!StartWatched(floorExe, &floor)) return -1;
    Sleep(500);
    double kb = UnixResidentKBOf(floor.Id);
    EndProgram(&floor.Pi);
    return kb;
}

struct Memory {
    bool Ok;
    double AfterStartKB;
    std::vector<double> PopOutKB;
};

// The tree's resident set 5 s after the start, and what each pop-out adds.
static Memory MeasureMemory(const std::wstring& exe)
{
    Memory m = {false, 0, {}};
    Watched dock;
    if (!StartWatched(exe, &dock)) return m;
    Sleep(5000);
    HWND root = FindRoot();
    m.AfterStartKB = UnixResidentKBOf(dock.Id);
    double last = m.AfterStartKB;
    for (int i = 1; root && i <= 8; ++i) {
        ClickAt(SlotCentre(root, i));
        // A busy machine may take a while to show it, the first one most.
        std::wstring title = std::wstring(L"Tarnwick v3.0 (16 Bit) [1.") + std::to_wstring(i) + L"]";
        HWND sub = nullptr;
        for (int wait = 0; wait < 50 && !(sub && IsWindowVisible(sub)); ++wait) {
            Sleep(100);
            sub = FindWindowW(nullptr, title.c_str());
        }
        if (!sub || !IsWindowVisible(sub)) {
            printf("  sub-dock 1.%d did not pop out\n", i);
            EndProgram(&dock.Pi);
            return m;
        }
        double now = UnixResidentKBOf(dock.Id);
        m.PopOutKB.push_back(now - last);
        last = now;
    }
    m.Ok = root && m.AfterStartKB > 0;
    EndProgram(&dock.Pi);
    return m;
}

// The last-write time of a file, or 0.
static ULONGLONG WriteTime(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return ((ULONGLONG)data.ftLastWriteTime.dwHighDateTime << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// Drags the slot at `from` onto the slot at `to` with real input; the time
// from the release to the file in place, or -1 when no save came in 5 s.
static double TimeSave(HWND root, int from, int to, const std::wstring& ini)
{
    POINT a = SlotCentre(root, from), b = SlotCentre(root, to);
    SendPointer(a.x, a.y);
    Sleep(30);
    SendPointer(a.x, a.y, MOUSEEVENTF_LEFTDOWN);
    Sleep(30);
    for (int k = 1; k <= 8; ++k) {
        SendPointer(a.x + (b.x - a.x) * k / 8, a.y + 3 * (k % 2));
        Sleep(15);
    }
    SendPointer(b.x, b.y);
    Sleep(100);
    ULONGLONG before = WriteTime(ini);
    double t0 = Now();
    SendPointer(b.x, b.y, MOUSEEVENTF_LEFTUP);
    while (Now() - t0 < 5) {
        ULONGLONG t = WriteTime(ini);
        if (t && t != before) return Now() - t0;
    }
    return -1;
}

// Puts the bytes on disk as a save does: a file beside it, written, flushed,
// closed and moved over it.
static double TimeSafeWrite(const std::wstring& ini, const std::string& bytes)
{
    std::wstring temp = ini + L".bench-floor";
    double t0 = Now();
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    DWORD wrote = 0;
    WriteFile(h, bytes.data(), (DWORD)bytes.size(), &wrote, nullptr);
    FlushFileBuffers(h);
    CloseHandle(h);
    std::wstring beside = ini + L".bench-copy";
    if (!MoveFileExW(temp.c_str(), beside.c_str(), MOVEFILE_REPLACE_EXISTING)) return -1;
    double t = Now() - t0;
    DeleteFileW(beside.c_str());
    return t;
}

// The processor time a program spends on each of MOVES pointer moves, in
// microseconds: from `start` the pointer goes back and forth over `area`.
static double CpuPerMove(const Watched& w, RECT area)
{
    long long before = RunNanosecondsOf(w.Id);
    int width = area.right - area.left, height = area.bottom - area.top;
    for (int k = 0; k < MOVES; ++k) {
        SendPointer(area.left + (k * 7) % width, area.top + (k * 3) % height);
        Sleep(3);
    }
    Sleep(100);
    long long after = RunNanosecondsOf(w.Id);
    if (before < 0 || after < 0) return -1;
    return (double)(after - before) / 1000 / MOVES;
}

int main()
{
    std::wstring build = BenchBuildDir(), exe = build + L"\\tarnwick.exe", floorExe = build + L"\\bench\\floor_window.exe";
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    std::wstring ini = std::wstring(windows) + L"\\Tarnwk16.ini";
    std::wstring saved = ini + L".bench-saved";
    bool hadFile = MoveFileExW(ini.c_str(), saved.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    std::vector<BenchIconFile> files = BenchIconFiles(build);
    std::string full = BenchFullTree(files), largest = full;
    largest.replace(largest.find("MaxDockSize=32"), 14, "MaxDockSize=999");
    bool ok = true;
    SendPointer(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);

    // 1. Memory.
    double floorKB = FloorResidentKB(floorExe);
    WriteBytes(ini, largest);
    Memory at999 = MeasureMemory(exe);
    WriteBytes(ini, full);
    Memory at32 = MeasureMemory(exe);
    if (floorKB < 0 || !at999.Ok || !at32.Ok) {
        printf("memory: FAILED, a figure could not be taken\n");
        ok = false;
    } else {
        double pop999 = Median(at999.PopOutKB), pop32 = Median(at32.PopOutKB);
        printf("memory seen from outside (resident set; the floor program %.1f MB):\n", floorKB / 1024);
        printf("  33 docks at MaxDockSize 999, 5 s after start: %+.1f MB; a pop-out adds %.2f MB (median of 8)\n",
               (at999.AfterStartKB - floorKB) / 1024, pop999 / 1024);
        printf("  33 docks at MaxDockSize 32,  5 s after start: %+.1f MB; a pop-out adds %.2f MB (median of 8)\n",
               (at32.AfterStartKB - floorKB) / 1024, pop32 / 1024);
        PrintRow("33 docks at MaxDockSize 999, 32 slots each",
                 Formatted("%+.1f MB 5 s after start; %+.2f MB per pop-out", (at999.AfterStartKB - floorKB) / 1024,
                           pop999 / 1024),
                 Formatted("the floor's %.1f MB; a pop-out at MaxDockSize 32 %+.2f MB", floorKB / 1024, pop32 / 1024),
                 "<= +10 MB; a pop-out costs what its shown slots cost");
    }

    // 2. One save of the full tree, from the release to the file in place.
    WriteBytes(ini, full);
    Watched dock;
    HWND root = nullptr;
    std::vector<double> saves, floors;
    if (StartWatched(exe, &dock) && (root = FindRoot()) != nullptr) {
        Sleep(1500);
        for (int i = 0; i < SAVES; ++i) {
            double t = TimeSave(root, 9, 10, ini);
            if (t < 0) break;
            saves.push_back(t);
            Sleep(600);
        }
        // 3. A drag along the root dock's slots, dropped back where it
        // started. (Along the dock: Wine's server hands input made by
        // SendInput to the window under the pointer unless the capturing
        // thread is the one in front, and no dock ever is; a real mouse's
        // moves come through X, which keeps sending them to the pressed
        // window wherever the pointer goes.)
        POINT a = SlotCentre(root, 9), first = SlotCentre(root, 2), last = SlotCentre(root, 28);
        int side = SlotSide(root);
        SendPointer(a.x, a.y);
        Sleep(30);
        SendPointer(a.x, a.y, MOUSEEVENTF_LEFTDOWN);
        Sleep(30);
        SendPointer(a.x + 10, a.y + 3);
        Sleep(100);
        RECT area = {first.x, first.y - side / 4, last.x, first.y + side / 4};
        double dragUs = CpuPerMove(dock, area);
        SendPointer(a.x, a.y);
        Sleep(50);
        SendPointer(a.x, a.y, MOUSEEVENTF_LEFTUP);
        Sleep(300);
        EndProgram(&dock.Pi);
        std::string bytes;
        {
            HANDLE h = CreateFileW(ini.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                bytes.resize(GetFileSize(h, nullptr));
                DWORD got = 0;
                ReadFile(h, &bytes[0], (DWORD)bytes.size(), &got, nullptr);
                CloseHandle(h);
            }
        }
        for (int i = 0; i < SAVES && !bytes.empty(); ++i) floors.push_back(TimeSafeWrite(ini, bytes));
        Watched floor;
        double floorUs = -1;
        if (StartWatched(floorExe, &floor)) {
            Sleep(300);
            RECT inside = {3, 3, 37, 37};
            floorUs = CpuPerMove(floor, inside);
            EndProgram(&floor.Pi);
        }
        if ((int)saves.size() == SAVES && !floors.empty() && Median(floors) > 0) {
            double save = Median(saves), write = Median(floors);
            printf("one save of the full tree (%zu KB), from the release to the file in place: %.2f ms "
                   "(median of %d); writing the same bytes beside it and moving them over it: %.2f ms\n",
                   bytes.size() / 1024, save * 1000, (int)SAVES, write * 1000);
            PrintRow("one save of the full tree, from the release to the file in place", Formatted("%.2f ms", save * 1000),
                     Formatted("the same bytes written safely: %.2f ms (%.2f x)", write * 1000, save / write), "<= 3 ms");
        } else {
            printf("save: FAILED, %zu of %d saves seen\n", saves.size(), (int)SAVES);
            ok = false;
        }
        if (dragUs > 0 && floorUs > 0) {
            printf("a slot drag: %.0f us of the program's processor time per pointer move; a move over the floor "
                   "program's window: %.0f us (%.2f x)\n", dragUs, floorUs, dragUs / floorUs);
            PrintRow("drag, program CPU per pointer move", Formatted("%.0f us", dragUs),
                     Formatted("a move over the floor's window: %.0f us (%.2f x)", floorUs, dragUs / floorUs),
                     "<= 1.2 x the floor's");
        } else {
            printf("drag: FAILED, the processor times could not be read\n");
            ok = false;
        }
    } else {
        printf("save and drag: FAILED, the program or its root dock was not found\n");
        EndProgram(&dock.Pi);
        ok = false;
    }
    SendPointer(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    DeleteFileW(ini.c_str());
    if (hadFile) MoveFileExW(saved.c_str(), ini.c_str(), MOVEFILE_REPLACE_EXISTING);
    return ok ? 0 : 1;
}
