// Uses the test display, one test program at a time.
// What a dock's slot records cost: memory for the records it holds (its shown
// slots, and those past them that hold something), room set aside for the
// rest, and an image cache of the cells it shows.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "dock/geometry.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "dock/slot_records.h"
#include "model/registry.h"
#include "model/settings.h"
#include <gtest/gtest.h>
#include <string>

struct SlotRecordsTest : DockFixture {
    // The bytes of the records' memory that are committed from its start, and
    // the bytes after them that are only reserved, up to the end of the room.
    static void MemoryOf(const DockRecord* dock, size_t* committed, size_t* reserved)
    {
        *committed = *reserved = 0;
        const char* at = (const char*)dock->Slots;
        const char* end = at + (size_t)MaxDockSize * sizeof(SlotRecord);
        MEMORY_BASIC_INFORMATION info = {};
        while (at < end && VirtualQuery(at, &info, sizeof info) == sizeof info && info.AllocationBase == dock->Slots) {
            size_t bytes = info.RegionSize;
            if (info.State == MEM_COMMIT && *reserved == 0) *committed += bytes;
            if (info.State == MEM_RESERVE) *reserved += bytes;
            at += bytes;
        }
    }
    static size_t Pages(size_t bytes)
    {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        return (bytes + system.dwPageSize - 1) / system.dwPageSize * system.dwPageSize;
    }
    static int CacheWidth(const DockRecord* dock)
    {
        BITMAP info = {};
        if (!dock->CacheBitmap || !GetObjectW(dock->CacheBitmap, sizeof info, &info)) return 0;
        return info.bmWidth;
    }
};

// Nine docks of 32 slots at MaxDockSize 999 (the root's title slot, eight
// sub-docks and programs): each dock's memory is its 32 records, the rest of
// the room reserved only; the root dock's cache is the cells the screen
// shows, a hidden sub-dock has none until it first pops out, and then the
// cells of its slots.
TEST_F(SlotRecordsTest, DocksAtTheLargestMaxDockSizeCostTheirShownSlots)
{
    std::string icons = Narrow(FixturePath(L"icons3.dll"));
    std::string bytes = "[Global 1]\r\nMaxDockSize=999\r\nSlotScale=38\r\nMailActive=No\r\nClockActive=No\r\n"
                        "WinExitActive=No\r\n[Dock Options 1]\r\nSlotCount=32\r\n";
    for (int s = 1; s <= 8; ++s) {
        std::string id = "1." + std::to_string(s);
        bytes += "[Slot " + id + "]\r\nSlotType=SubDock\r\n[Dock Options " + id + "]\r\nSlotCount=32\r\n";
        for (int n = 1; n <= 32; n += 3)
            bytes += "[Slot " + id + "." + std::to_string(n) + "]\r\nAppName=c:\\windows\\notepad.exe\r\nIconFile=" +
                     icons + "\r\nIconPos=1\r\n";
    }
    for (int n = 9; n <= 31; ++n) bytes += "[Slot 1." + std::to_string(n) + "]\r\nAppName=c:\\windows\\notepad.exe\r\n";
    file = UseConfigFile(dir, bytes);
    ReadGlobalSettings();
    root = StartDocks(DEFER_PICTURES);
    ASSERT_TRUE(root);
    ASSERT_EQ(9, DockRegistryCount);
    for (short d = 0; d < DockRegistryCount; ++d) {
        const DockRecord* dock = DockRegistry[d].Dock;
        SCOPED_TRACE(Narrow(dock->DockID));
        EXPECT_EQ(32, dock->SlotCount);
        EXPECT_EQ(32, dock->SlotsHeld);
        size_t committed = 0, reserved = 0;
        MemoryOf(dock, &committed, &reserved);
        EXPECT_EQ(Pages(32 * sizeof(SlotRecord)), committed);
        EXPECT_EQ(Pages(999 * sizeof(SlotRecord)) - committed, reserved);
        if (dock->IsSubDock) EXPECT_EQ(nullptr, dock->CacheDC);
    }
    DockRecord* rootDock = FindDock(root);
    // 1024 pixels show 26 slots of 38, and two more are counted.
    EXPECT_EQ(28, rootDock->CellsMade);
    EXPECT_EQ(SlotCellX(28), CacheWidth(rootDock));
    DockRecord* sub = FindDock(rootDock->Slots[3].SubDockWnd);
    ASSERT_TRUE(sub);
    PopOutDock(sub, 1);
    UpdateWindow(sub->DockWnd);
    PumpMessages();
    EXPECT_EQ(SlotCellX(sub->CellsMade), CacheWidth(sub));
    EXPECT_LE(sub->CellsMade, 28);
    // Its programs are pictured.
    EXPECT_EQ(FixtureColour(2), GetPixel(sub->CacheDC, SlotCellX(3) + 18, 18));
}

// A failed commit changes nothing and is told as a dock without memory for
// its slots is; the records held before stay as they were.
TEST_F(SlotRecordsTest, RecordsThatCannotBeHadAreToldAndNothingChanges)
{
    UseDefaultSettings();
    DockRecord dock = {};
    ASSERT_TRUE(ReserveSlotRecords(&dock));
    ASSERT_TRUE(HoldSlotRecords(&dock, 3));
    dock.Slots[2].SlotType = SLOT_APP;
    SlotRecord* records = dock.Slots;
    // A view of a mapping is not memory of ours to commit.
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 1 << 20, nullptr);
    ASSERT_TRUE(mapping);
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    ASSERT_TRUE(view);
    dock.Slots = (SlotRecord*)view;
    EXPECT_FALSE(HoldSlotRecordsOrTell(&dock, 5, nullptr));
    dock.Slots = records;
    EXPECT_EQ(3, dock.SlotsHeld);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Cannot allocate memory for dock slots", AskedBoxes[0].Text);
    EXPECT_EQ(SLOT_APP, dock.Slots[2].SlotType);
    // Past MaxDockSize nothing more is held; within it, the next records come
    // after the ones there, numbered on and placed.
    EXPECT_TRUE(HoldSlotRecords(&dock, 40));
    EXPECT_EQ(MaxDockSize, dock.SlotsHeld);
    EXPECT_EQ(records, dock.Slots);
    for (short i = 0; i < dock.SlotsHeld; ++i) {
        EXPECT_EQ(&dock, dock.Slots[i].OwnerDock);
        EXPECT_EQ(i, dock.Slots[i].SlotIndex);
        EXPECT_EQ(i + 1, dock.Slots[i].SlotNumber);
    }
    EXPECT_EQ(SLOT_APP, dock.Slots[2].SlotType);
    FreeSlotRecords(&dock);
    UnmapViewOfFile(view);
    CloseHandle(mapping);
}
