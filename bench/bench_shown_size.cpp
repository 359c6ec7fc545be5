// In process: the making of the root dock (its slots loaded, the tree's
// sub-docks with their pictures deferred, as the program starts) up to its
// first paint, and one sub-dock's first paint (its pictures made then), at
// SlotScale 38 (the 38 x 38 cells copied) and 76 (pictures also drawn at the
// shown size from their files' nearest images),
// with the typical file (12 slots, 3 sub-docks of 8, icons from 11 files).
// Prints the medians, their ratios and the working set the pictures add.
#include "bench_common.h"
#include "bench_trees.h"
#include "config/config_file.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/dock_create.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "window/program.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <psapi.h>
#include <stdio.h>
#include <string>
#include <vector>

enum { RUNS = 15 };

static int WINAPI CountBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    fwprintf(stderr, L"message box: %ls\n", text);
    return IDOK;
}

static double WorkingSetKB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return (double)counters.WorkingSetSize / 1024;
}

// Paints all of a dock's slots into a memory bitmap, as its WM_PAINT does
// (a hidden sub-dock's window has no size yet).
static void PaintInto(DockRecord* dock)
{
    RECT client = {0, 0, dock->SlotCount * SlotWidth, dock->SlotCount * SlotHeight};
    HDC screen = GetDC(dock->DockWnd);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right + 1, client.bottom + 1);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ReleaseDC(dock->DockWnd, screen);
    PaintDock(dc, dock, &client);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

struct Figures {
    double RootMs, SubMs, AddedKB, CellsKB;
};

// The bytes of every dock's picture bitmaps, at 32 bits a pixel.
static double PictureKB()
{
    double bytes = 0;
    for (short i = 0; i < DockRegistryCount; ++i) {
        const DockRecord* dock = DockRegistry[i].Dock;
        if (dock->CacheDC) bytes += (double)SlotCellX(dock->CellsMade) * CELL_SIZE * 4.0;
        if (dock->ShownDC) bytes += dock->ShownCells * dock->ShownWidth * dock->ShownHeight * 4.0;
    }
    return bytes / 1024;
}

static Figures Measure(const wchar_t* path, const std::string& bytes)
{
    WriteBytes(path, bytes);
    std::vector<double> roots, subs, added, cells;
    for (int run = 0; run < RUNS; ++run) {
        ProfileForget();
        double kb = WorkingSetKB(), t0 = Now();
        ProfileBeginUpdate();
        ResetSettings();
        ReadGlobalSettings();
        HWND root = CreateDock(0, 0, L"1", DEFER_PICTURES);
        ProfileEndUpdate();
        DockRecord* dock = root ? FindDock(root) : nullptr;
        if (!dock) return {0, 0, 0, 0};
        PaintInto(dock);
        double t1 = Now();
        DockRecord* sub = nullptr;
        for (short i = 0; i < dock->SlotCount && !sub; ++i)
            if (dock->Slots[i].SlotType == SLOT_SUBDOCK) sub = FindDock(dock->Slots[i].SubDockWnd);
        double t2 = Now();
        if (sub) PaintInto(sub);
        double t3 = Now();
        roots.push_back(t1 - t0);
        subs.push_back(t3 - t2);
        added.push_back(WorkingSetKB() - kb);
        cells.push_back(PictureKB());
        DestroyDockTree();
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return {Median(roots) * 1000, Median(subs) * 1000, Median(added), Median(cells)};
}

int main()
{
    MessageBoxSeam = CountBox;
    PrepareDocks(GetModuleHandleW(nullptr));
    const wchar_t* path = BenchUseConfigFile(L"shown");
    std::wstring build = BenchBuildDir();
    std::string typical = BenchTypicalFile(BenchIconFiles(build));
    std::string header = "[Global 1]\r\n";
    auto at = [&](int scale) {
        std::string bytes = typical;
        bytes.insert(bytes.find(header) + header.size(), "SlotScale=" + std::to_string(scale) + "\r\n");
        return bytes;
    };
    Figures small = Measure(path, at(38)), large = Measure(path, at(76));
    DeleteFileW(path);
    printf("first paint in process, typical file, medians of %d runs:\n", (int)RUNS);
    printf("  %-10s %10s %13s %16s %16s\n", "SlotScale", "root ms", "sub-dock ms", "working set", "picture bitmaps");
    printf("  %-10d %10.2f %13.2f %+13.0f KB %13.0f KB\n", 38, small.RootMs, small.SubMs, small.AddedKB, small.CellsKB);
    printf("  %-10d %10.2f %13.2f %+13.0f KB %13.0f KB\n", 76, large.RootMs, large.SubMs, large.AddedKB, large.CellsKB);
    printf("  76 / 38:   %9.2fx %12.2fx\n", large.RootMs / small.RootMs, large.SubMs / small.SubMs);
    return 0;
}
