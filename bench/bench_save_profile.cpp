// Where one save of the full tree goes, in process: the full tree (33 docks x
// 32 slots) is made as the program makes it, and program slots 9 and 10 of
// the root dock are swapped by the dock's own messages (press, moves,
// release). Timed apart, median of RUNS each: the release as a whole (the
// exchange, the file's changes in memory and the save); the exchange and the
// changes alone, inside an update bracket whose end is timed apart (the save:
// the file's text made and put on disk); the save of the same text with
// nothing changed but one key; the save's work in memory alone (the text
// made and the records placed on it); and the repaint the release asks for.
#include "bench_common.h"
#include "bench_trees.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "config/profile_file.h"
#include "readers/ini_save.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "dock/slot_persistence.h"
#include "dock/subdock.h"
#include "dock/swap.h"
#include "window/program.h"
#include "boxes/messages.h"
#include "model/window_ids.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <stdio.h>
#include <string>
#include <vector>

enum { RUNS = 21 };

static int WINAPI CountBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    fwprintf(stderr, L"message box: %ls\n", text);
    return IDOK;
}

static void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

static LPARAM SlotPoint(int index)
{
    return MAKELPARAM(index * SlotWidth + SlotWidth / 2, SlotHeight / 2);
}

int main()
{
    MessageBoxSeam = CountBox;
    PrepareDocks(GetModuleHandleW(nullptr));
    const wchar_t* path = BenchUseConfigFile(L"save");
    std::vector<BenchIconFile> files = BenchIconFiles(BenchBuildDir());
    std::string tree = BenchFullTree(files);
    WriteBytes(path, tree);
    ProfileForget();
    ResetSettings();
    ReadGlobalSettings();
    HWND root = CreateDock(0, 0, L"1");
    DockRecord* dock = FindDock(root);
    PlaceRootDock(dock, ORIENT_HORIZONTAL);
    RootPlaced = 1;
    ShowWindow(root, SW_SHOWNA);
    Pump();
    SendMessageW(root, WM_FINISHSTARTUP, 0, 0);
    Pump();

    std::vector<double> release, exchange, save, oneKey, paint, records, sections;
    for (int run = 0; run < RUNS; ++run) {
        unsigned long saves = ProfileSaveCount;
        SendMessageW(root, WM_LBUTTONDOWN, MK_LBUTTON, SlotPoint(9));
        SendMessageW(root, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(9 * SlotWidth + 5, 5));
        SendMessageW(root, WM_MOUSEMOVE, MK_LBUTTON, SlotPoint(10));
        double t0 = Now();
        SendMessageW(root, WM_LBUTTONUP, 0, SlotPoint(10));
        release.push_back(Now() - t0);
        if (ProfileSaveCount != saves + 1) fprintf(stderr, "release %d saved %lu times\n", run, ProfileSaveCount - saves);
        t0 = Now();
        UpdateWindow(root);
        paint.push_back(Now() - t0);
        Pump();

        ProfileBeginUpdate();
        t0 = Now();
        ExchangeDraggedSlots(&dock->Slots[9], &dock->Slots[10]);
        double t1 = Now();
        ProfileEndUpdate();
        double t2 = Now();
        exchange.push_back(t1 - t0);
        save.push_back(t2 - t1);
        Pump();

        // The exchange's parts: the records and their pictures, then the sections.
        ProfileBeginUpdate();
        t0 = Now();
        SwapSlots(&dock->Slots[9], &dock->Slots[10]);
        t1 = Now();
        WriteSlotSettings(dock, &dock->Slots[9]);
        WriteSlotSettings(dock, &dock->Slots[10]);
        t2 = Now();
        ProfileEndUpdate();
        records.push_back(t1 - t0);
        sections.push_back(t2 - t1);
        Pump();

        wchar_t value[16];
        TextFormat(value, L"%d", run);
        t0 = Now();
        ConfigWriteText(L"Bench", L"Run", value);
        oneKey.push_back(Now() - t0);
    }
    DestroyDockTree();
    Pump();

    // The save's parts on the disk, as the engine makes them for this file:
    // the safe write itself (a file beside it, written, flushed, closed and
    // moved over it) and the look-ups around it (the file's attributes, its
    // links and final name before, its time after).
    std::string bytes;
    {
        HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        bytes.resize(GetFileSize(h, nullptr));
        DWORD got = 0;
        ReadFile(h, &bytes[0], (DWORD)bytes.size(), &got, nullptr);
        CloseHandle(h);
    }
    std::vector<double> write, lookups;
    std::wstring temp = std::wstring(path) + L".bench-tmp";
    for (int run = 0; run < RUNS; ++run) {
        double t0 = Now();
        HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD wrote = 0;
        WriteFile(h, bytes.data(), (DWORD)bytes.size(), &wrote, nullptr);
        FlushFileBuffers(h);
        CloseHandle(h);
        MoveFileExW(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        double t1 = Now();
        GetFileAttributesW(path);
        h = CreateFileW(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        FILE_STANDARD_INFO info;
        GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info);
        wchar_t final[MAX_PATH + 8];
        GetFinalPathNameByHandleW(h, final, MAX_PATH + 8, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        CloseHandle(h);
        WIN32_FILE_ATTRIBUTE_DATA data;
        GetFileAttributesExW(path, GetFileExInfoStandard, &data);
        double t2 = Now();
        write.push_back(t1 - t0);
        lookups.push_back(t2 - t1);
    }
    DeleteFileW(path);

    // The save's work in memory, as the engine does it for this file: two
    // slots' sections changed as a swap changes them, the text made from the
    // records and the records placed on it after the write.
    std::vector<double> inMemory;
    {
        IniText text;
        IniDecode(&text, (const uint8_t*)bytes.data(), bytes.size(), SystemCodePage());
        IniParse(&text, !bytes.empty());
        IniSave built;
        const char16_t* keys[] = {u"AppName", u"CmdLine", u"Title", u"IconFile", u"IconPos"};
        for (int run = 0; run < RUNS; ++run) {
            for (const char16_t* key : keys) {
                IniSetValue(&text, u"Slot 1.9", key, run % 2 ? u"one value" : u"another value", SystemCodePage().Fits);
                IniSetValue(&text, u"Slot 1.10", key, run % 2 ? u"another value" : u"one value", SystemCodePage().Fits);
            }
            double t0 = Now();
            IniPrepareSave(&text, &built, SystemCodePage());
            IniSaved(&text, &built, SystemCodePage());
            inMemory.push_back(Now() - t0);
        }
    }
    printf("one save of the full tree (%zu KB file), in process, medians of %d:\n", tree.size() / 1024, (int)RUNS);
    printf("  the release (exchange, changes and save)  %6.2f ms\n", Median(release) * 1000);
    printf("    the exchange and the changes in memory  %6.2f ms\n", Median(exchange) * 1000);
    printf("      the records swapped, their pictures drawn %6.2f ms\n", Median(records) * 1000);
    printf("      their two sections written in memory  %6.2f ms\n", Median(sections) * 1000);
    printf("    the save (text made, put on disk)        %6.2f ms\n", Median(save) * 1000);
    printf("      of it, the bytes put on disk safely    %6.2f ms\n", Median(write) * 1000);
    printf("      of it, the look-ups around the write   %6.2f ms\n", Median(lookups) * 1000);
    printf("      of it, the text made and the records placed on it (in memory) %6.2f ms\n", Median(inMemory) * 1000);
    printf("      of it, the rest (opening, closing, the file's time) %6.2f ms\n",
           (Median(save) - Median(write) - Median(lookups) - Median(inMemory)) * 1000);
    printf("  one key written and saved                 %6.2f ms\n", Median(oneKey) * 1000);
    printf("  the repaint after the release             %6.2f ms\n", Median(paint) * 1000);
    return 0;
}
