// Dragging: the cost of one drag step (one mouse move while a slot is dragged)
// against a floor measured in the same run, the platform's part of a step
// alone (one read and one write of the screen and three copies between
// buffers); and a swap of a sub-dock slot whose subtree holds 10 docks of 32
// slots, with the number of times the file was saved for it, against the floor
// of one save of a file that size.
#include "bench_common.h"
#include "config/config_file.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "window/drag.h"
#include "window/gesture.h"
#include "dock/paint.h"
#include "window/program.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

enum { STEPS = 2000, SWAPS = 9, INNER_DOCKS = 9 };

static int WINAPI CountBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    fwprintf(stderr, L"message box: %ls\n", text);
    return IDOK;
}

static void AppSlot(std::string& out, const std::string& section, int n)
{
    out += "[" + section + "]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nCmdLine=file" +
           std::to_string(n) + ".txt\r\nRunTimeDir=c:\\windows\r\nTitle=Slot " + std::to_string(n) +
           "\r\nStartState=2\r\nStartOnTop=No\r\nStartSeparate=No\r\nWinX=0\r\nWinY=0\r\nWinWidth=400\r\n"
           "WinHeight=200\r\nIconFile=c:\\windows\\notepad.exe\r\nIconPos=0\r\n";
}

// The root dock's slot 1.1 holds sub-dock 1.1, whose first nine slots hold
// sub-docks of 32 programs each and whose other slots hold programs: 10 docks
// of 32 slots below the slot. Slot 1.2 is empty.
static std::string TreeFile()
{
    std::string out = "[Global 1]\r\nMaxDockSize=32\r\nRootDockLeft=100\r\nRootDockTop=100\r\n";
    out += "[Slot 1.1]\r\nSlotType=SubDock\r\nTitle=Tree\r\n";
    int n = 0;
    for (int j = 1; j <= 32; ++j) {
        std::string id = "1.1." + std::to_string(j);
        if (j <= INNER_DOCKS) {
            out += "[Slot " + id + "]\r\nSlotType=SubDock\r\n";
            for (int k = 1; k <= 32; ++k) AppSlot(out, "Slot " + id + "." + std::to_string(k), ++n);
        } else {
            AppSlot(out, "Slot " + id, ++n);
        }
    }
    return out;
}

static void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

static HWND StartTree(const wchar_t* path, const std::string& bytes)
{
    WriteBytes(path, bytes);
    ProfileForget();
    ResetSettings();
    ReadGlobalSettings();
    HWND root = CreateDock(0, 0, L"1");
    PlaceRootDock(FindDock(root), ORIENT_HORIZONTAL);
    RootPlaced = 1;
    Pump();
    return root;
}

// Client point of the centre of a slot of a horizontal dock.
static LPARAM SlotPoint(int index)
{
    return MAKELPARAM(index * SlotWidth + SlotWidth / 2, SlotHeight / 2);
}

// A client point of the root dock for a screen point.
static LPARAM ScreenPoint(HWND root, int x, int y)
{
    RECT r;
    GetWindowRect(root, &r);
    return MAKELPARAM((WORD)(short)(x - r.left - BorderX), (WORD)(short)(y - r.top - BorderY));
}

// Where the image goes at step k: back and forth over the screen, always moving.
static POINT StepPoint(int k)
{
    POINT p = {500 + (k % 40) * 3, 400 + (k % 30) * 2};
    return p;
}

// The median time of one drag step.
static double TimeDragStep(HWND root)
{
    SendMessageW(root, WM_LBUTTONDOWN, MK_LBUTTON, SlotPoint(1));
    SendMessageW(root, WM_MOUSEMOVE, MK_LBUTTON, ScreenPoint(root, 480, 380));
    std::vector<double> times;
    for (int k = 0; k < STEPS; ++k) {
        POINT p = StepPoint(k);
        LPARAM at = ScreenPoint(root, p.x, p.y);
        double t0 = Now();
        SendMessageW(root, WM_MOUSEMOVE, MK_LBUTTON, at);
        times.push_back(Now() - t0);
    }
    SendMessageW(root, WM_LBUTTONUP, 0, SlotPoint(1));
    Pump();
    return Median(times);
}

// The same copies a step makes, with nothing of the program around them: the
// screen over the old and the new place read once, the saved screen and the
// image put into it, and the whole written back once.
static double TimeStepFloor()
{
    int w = SlotWidth, h = SlotHeight;
    std::vector<double> times;
    HDC screen = GetDC(nullptr);
    for (int k = 0; k < STEPS; ++k) {
        POINT l = StepPoint(k), p = StepPoint(k + 1);
        POINT from = {l.x - w / 2, l.y - h / 2}, to = {p.x - w / 2, p.y - h / 2};
        RECT both = {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + w,
                     std::max(from.y, to.y) + h};
        int bw = both.right - both.left, bh = both.bottom - both.top;
        double t0 = Now();
        BitBlt(DragWorkDC, 0, 0, bw, bh, screen, both.left, both.top, SRCCOPY);
        BitBlt(DragWorkDC, from.x - both.left, from.y - both.top, w, h, DragSaveDC, 0, 0, SRCCOPY);
        BitBlt(DragSaveDC, 0, 0, w, h, DragWorkDC, to.x - both.left, to.y - both.top, SRCCOPY);
        BitBlt(DragWorkDC, to.x - both.left, to.y - both.top, w, h, DragImageDC, 0, 0, SRCCOPY);
        BitBlt(screen, both.left, both.top, bw, bh, DragWorkDC, 0, 0, SRCCOPY);
        times.push_back(Now() - t0);
    }
    ReleaseDC(nullptr, screen);
    return Median(times);
}

// Swaps root slots 1 and 2 back and forth by dragging; the median time of one
// swap and the saves of each.
static double TimeSwaps(HWND root, unsigned long* minSaves, unsigned long* maxSaves)
{
    std::vector<double> times;
    *minSaves = ~0ul;
    *maxSaves = 0;
    DockRecord* dock = FindDock(root);
    for (int run = 0; run < SWAPS; ++run) {
        int from = dock->Slots[1].SlotType == SLOT_SUBDOCK ? 1 : 2, to = 3 - from;
        unsigned long saves = ProfileSaveCount;
        double t0 = Now();
        SendMessageW(root, WM_LBUTTONDOWN, MK_LBUTTON, SlotPoint(from));
        SendMessageW(root, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from * SlotWidth + 5, 5));
        SendMessageW(root, WM_MOUSEMOVE, MK_LBUTTON, SlotPoint(to));
        SendMessageW(root, WM_LBUTTONUP, 0, SlotPoint(to));
        times.push_back(Now() - t0);
        unsigned long made = ProfileSaveCount - saves;
        if (made < *minSaves) *minSaves = made;
        if (made > *maxSaves) *maxSaves = made;
        if (dock->Slots[to].SlotType != SLOT_SUBDOCK) fprintf(stderr, "swap %d did not move the sub-dock\n", run);
        Pump();
    }
    return Median(times);
}

// One save of the file as it now is: a key written outside any bracket.
static double TimeOneSave()
{
    std::vector<double> times;
    for (int run = 0; run < SWAPS; ++run) {
        wchar_t value[16];
        TextFormat(value, L"%d", run);
        double t0 = Now();
        ConfigWriteText(L"Bench", L"Run", value);
        times.push_back(Now() - t0);
    }
    return Median(times);
}

int main()
{
    MessageBoxSeam = CountBox;
    PrepareDocks(GetModuleHandleW(nullptr));

    const wchar_t* path = BenchUseConfigFile(L"drag");

    // A drag step: slot 1.1 holds a program here.
    std::string small = "[Global 1]\r\nMaxDockSize=32\r\n";
    AppSlot(small, "Slot 1.1", 1);
    HWND root = StartTree(path, small);
    double step = TimeDragStep(root);
    double floor = TimeStepFloor();
    DestroyDockTree();

    std::string tree = TreeFile();
    root = StartTree(path, tree);
    int docks = DockRegistryCount;
    unsigned long minSaves, maxSaves;
    double swap = TimeSwaps(root, &minSaves, &maxSaves);
    double save = TimeOneSave();
    DestroyDockTree();
    DeleteFileW(path);

    printf("drag step: median %.1f us over %d steps; floor (the same copies alone) %.1f us; ours %.1f us\n",
           step * 1e6, STEPS, floor * 1e6, (step - floor) * 1e6);
    printf("swap of a sub-dock slot holding %d docks of 32 slots (%d docks in all, %zu KB file): median %.1f ms over "
           "%d swaps; %lu to %lu file save(s) each\n",
           INNER_DOCKS + 1, docks, tree.size() / 1024, swap * 1000, SWAPS, minSaves, maxSaves);
    printf("floor, one save of that file: median %.1f ms; ratio swap / save %.2f\n", save * 1000, swap / save);
    return 0;
}
