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
#include "dock/subdock.h"
#include "model/registry.h"
#include "model/settings.h"
#include <gtest/gtest.h>
#include <psapi.h>
#include <vector>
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

// The pages of the records' memory that are in the process's working set.
static size_t ResidentBytesOf(const DockRecord* dock)
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    size_t page = system.dwPageSize, bytes = (size_t)dock->SlotsCommitted * sizeof(SlotRecord);
    std::vector<PSAPI_WORKING_SET_EX_INFORMATION> pages((bytes + page - 1) / page);
    for (size_t i = 0; i < pages.size(); ++i) pages[i].VirtualAddress = (char*)dock->Slots + i * page;
    if (!K32QueryWorkingSetEx(GetCurrentProcess(), pages.data(),
                              (DWORD)(pages.size() * sizeof(PSAPI_WORKING_SET_EX_INFORMATION))))
        return (size_t)-1;
    size_t resident = 0;
    for (const auto& p : pages)
        if (p.VirtualAttributes.Valid) resident += page;
    return resident;
}

// Nine docks at MaxDockSize 999 (the root's title slot, eight sub-docks,
// programs in 32 slots of each), with SlotCount 32 and with none (each then
// shows 999): memory is committed for the shown slots' records, but only the
// records the screen can show and those that hold something are made, and
// only they are in memory; the rest of the room is reserved only. The root
// dock's cache is the cells the screen shows, a hidden sub-dock has none
// until it first pops out, and then the cells of what it shows.
TEST_F(SlotRecordsTest, DocksAtTheLargestMaxDockSizeCostWhatTheyShow)
{
    std::string icons = Narrow(FixturePath(L"icons3.dll"));
    for (int count : {32, 999}) {
        SCOPED_TRACE(count);
        std::string counted = count == 32 ? "SlotCount=32\r\n" : "";
        std::string bytes = "[Global 1]\r\nMaxDockSize=999\r\nSlotScale=38\r\nMailActive=No\r\nClockActive=No\r\n"
                            "WinExitActive=No\r\n[Dock Options 1]\r\n" + counted;
        for (int s = 1; s <= 8; ++s) {
            std::string id = "1." + std::to_string(s);
            bytes += "[Slot " + id + "]\r\nSlotType=SubDock\r\n[Dock Options " + id + "]\r\n" + counted;
            for (int n = 1; n <= 32; n += 3)
                bytes += "[Slot " + id + "." + std::to_string(n) + "]\r\nAppName=c:\\windows\\notepad.exe\r\nIconFile=" +
                         icons + "\r\nIconPos=1\r\n";
        }
        for (int n = 9; n <= 31; ++n)
            bytes += "[Slot 1." + std::to_string(n) + "]\r\nAppName=c:\\windows\\notepad.exe\r\n";
        EndDocks();
        file = UseConfigFile(dir, bytes);
        ReadGlobalSettings();
        root = StartDocks(DEFER_PICTURES);
        ASSERT_TRUE(root);
        ASSERT_EQ(9, DockRegistryCount);
        for (short d = 0; d < DockRegistryCount; ++d) {
            const DockRecord* dock = DockRegistry[d].Dock;
            SCOPED_TRACE(Narrow(dock->DockID));
            EXPECT_EQ(count, dock->SlotCount);
            EXPECT_EQ(count, dock->SlotsCommitted);
            // The 28 the screen shows (26 of 38 pixels and two more), and
            // the last program: index 31 of the root dock, 30 of a sub-dock.
            EXPECT_EQ(dock->IsSubDock ? 31 : 32, dock->SlotsHeld);
            size_t committed = 0, reserved = 0;
            MemoryOf(dock, &committed, &reserved);
            EXPECT_EQ(Pages((size_t)count * sizeof(SlotRecord)), committed);
            EXPECT_EQ(Pages(999 * sizeof(SlotRecord)) - committed, reserved);
            size_t resident = ResidentBytesOf(dock);
            ASSERT_NE((size_t)-1, resident);
            EXPECT_LE(resident, Pages((size_t)dock->SlotsHeld * sizeof(SlotRecord)));
            // (The made records are written, so in memory: the count is real.)
            EXPECT_GE(resident, (size_t)dock->SlotsHeld * sizeof(SlotRecord) / 2);
            if (dock->IsSubDock) EXPECT_EQ(nullptr, dock->CacheDC);
        }
        DockRecord* rootDock = FindDock(root);
        // The root dock of 999 is shown at the smallest size that fits.
        EXPECT_EQ(SlotCellX(rootDock->CellsMade), CacheWidth(rootDock));
        EXPECT_LE(rootDock->CellsMade, count == 32 ? 28 : 130);
        DockRecord* sub = FindDock(rootDock->Slots[3].SubDockWnd);
        ASSERT_TRUE(sub);
        PopOutDock(sub, 1);
        UpdateWindow(sub->DockWnd);
        PumpMessages();
        EXPECT_EQ(SlotCellX(sub->CellsMade), CacheWidth(sub));
        EXPECT_LE(sub->CellsMade, 130);
        // Its programs are pictured.
        EXPECT_EQ(FixtureColour(2), GetPixel(sub->CacheDC, SlotCellX(3) + 18, 18));
    }
}

// A failed commit changes nothing and is told as a dock without memory for
// its slots is; the records held before stay as they were.
TEST_F(SlotRecordsTest, RecordsThatCannotBeHadAreToldAndNothingChanges)
{
    UseDefaultSettings();
    DockRecord dock = {};
    ASSERT_TRUE(ReserveSlotRecords(&dock));
    EXPECT_EQ(nullptr, SlotAt(&dock, 0));
    ASSERT_TRUE(HoldSlotRecords(&dock, 3));
    EXPECT_EQ(3, dock.SlotsCommitted);
    dock.Slots[2].SlotType = SLOT_APP;
    SlotRecord* records = dock.Slots;
    // A view of a mapping is not memory of ours to commit.
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 1 << 20, nullptr);
    ASSERT_TRUE(mapping);
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    ASSERT_TRUE(view);
    dock.Slots = (SlotRecord*)view;
    EXPECT_FALSE(CommitSlotRecordsOrTell(&dock, 5, nullptr));
    dock.Slots = records;
    EXPECT_EQ(3, dock.SlotsHeld);
    EXPECT_EQ(3, dock.SlotsCommitted);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Cannot allocate memory for dock slots", AskedBoxes[0].Text);
    EXPECT_EQ(SLOT_APP, dock.Slots[2].SlotType);
    // A record committed but not made is made when it is reached; none past
    // the committed ones. Past MaxDockSize nothing more is held; within it,
    // the next records come after the ones there, numbered on and placed.
    ASSERT_TRUE(CommitSlotRecords(&dock, 20));
    EXPECT_EQ(3, dock.SlotsHeld);
    EXPECT_EQ(SLOT_EMPTY, dock.Slots[12].SlotType);
    EXPECT_EQ(13, SlotNumberAt(&dock, 12));
    EXPECT_EQ(nullptr, SlotAt(&dock, 20));
    SlotRecord* reached = SlotAt(&dock, 12);
    EXPECT_EQ(&dock.Slots[12], reached);
    EXPECT_EQ(13, dock.SlotsHeld);
    EXPECT_EQ(13, reached->SlotNumber);
    EXPECT_EQ(SlotCellX(12), reached->CacheX);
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

// Two sub-docks swapped change identifiers: every slot moves with its dock,
// past the records made too. The dock that holds a program past the other's
// made records takes it along, and the other, which holds nothing there,
// leaves no section of it behind at its new identifier; the next start loads
// each program once, where it went.
TEST_F(SlotRecordsTest, SwappedSubDocksTakeEverySlotAlongAndLeaveNoneBehind)
{
    std::string bytes = "[Global 1]\r\nMaxDockSize=60\r\nMailActive=No\r\nClockActive=No\r\nWinExitActive=No\r\n"
                        "[Dock Options 1]\r\nSlotCount=8\r\n"
                        "[Slot 1.1]\r\nSlotType=SubDock\r\nTitle=Far\r\n[Dock Options 1.1]\r\nSlotCount=50\r\n"
                        "[Slot 1.1.45]\r\nAppName=c:\\windows\\far.exe\r\n"
                        "[Slot 1.2]\r\nSlotType=SubDock\r\nTitle=Near\r\n[Dock Options 1.2]\r\nSlotCount=50\r\n"
                        "[Slot 1.2.2]\r\nAppName=c:\\windows\\near.exe\r\n";
    file = UseConfigFile(dir, bytes);
    ReadGlobalSettings();
    root = StartDocks();
    ASSERT_TRUE(root);
    DockRecord* rootDock = FindDock(root);
    DockRecord* farDock = FindDock(rootDock->Slots[1].SubDockWnd);
    DockRecord* nearDock = FindDock(rootDock->Slots[2].SubDockWnd);
    ASSERT_TRUE(farDock && nearDock);
    EXPECT_EQ(45, farDock->SlotsHeld);
    EXPECT_EQ(28, nearDock->SlotsHeld);
    ExchangeDraggedSlots(SlotAt(rootDock, 1), SlotAt(rootDock, 2));
    EXPECT_STREQ(L"1.2", farDock->DockID);
    EXPECT_STREQ(L"1.1", nearDock->DockID);
    std::string text = ReadBytes(file);
    EXPECT_NE(std::string::npos, SectionOf(text, "Slot 1.2.45").find("\r\nAppName=c:\\windows\\far.exe\r\n"));
    EXPECT_EQ("", SectionOf(text, "Slot 1.1.45"));
    EXPECT_EQ("", SectionOf(text, "Slot 1.2.2"));
    EXPECT_NE("", SectionOf(text, "Slot 1.1.2"));
    // As the next start finds them.
    EndDocks();
    root = StartDocks();
    rootDock = FindDock(root);
    farDock = FindDock(rootDock->Slots[2].SubDockWnd);
    nearDock = FindDock(rootDock->Slots[1].SubDockWnd);
    ASSERT_TRUE(farDock && nearDock);
    EXPECT_STREQ(L"c:\\windows\\far.exe", farDock->Slots[44].AppName);
    EXPECT_STREQ(L"c:\\windows\\near.exe", nearDock->Slots[1].AppName);
    EXPECT_EQ(28, nearDock->SlotsHeld);
}
