// Uses the test display, one test program at a time.
// What a dock's slot records cost: memory for the records it holds (its shown
// slots, and those past them that hold something), room set aside for the
// rest, and an image cache of the cells it shows.
#include "harness/dialog_driver.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "dock/geometry.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "dock/slot_records.h"
#include "dock/subdock.h"
#include "launch/dropped_files.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"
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
// root dock's records the screen can show and, in every dock, those up to the
// last that holds something are made, and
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
    // A hidden sub-dock makes its records up to the last that holds something.
    EXPECT_EQ(45, farDock->SlotsHeld);
    EXPECT_EQ(2, nearDock->SlotsHeld);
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
    EXPECT_EQ(2, nearDock->SlotsHeld);
}

struct SubDockRecordsTest : DialogFixture {
    DockRecord* rootDock = nullptr;
    DockRecord* sub = nullptr;
    DockRecord* bare = nullptr;
    std::string before;

    // The root dock (its title slot first) of two sub-docks: "Sub" at MaxDockSize 999 with no count
    // of its own (it shows 999 slots) and a program at its index 1, and
    // "Bare" of 6 slots that hold nothing; both hidden, their pictures not
    // made, as start-up leaves them.
    void SetUp() override
    {
        DialogFixture::SetUp();
        std::string bytes = "[Global 1]\r\nMaxDockSize=999\r\nSlotScale=38\r\nMailActive=No\r\nClockActive=No\r\n"
                            "WinExitActive=No\r\nRootDockLeft=100\r\nRootDockTop=100\r\n"
                            "[Dock Options 1]\r\nSlotCount=4\r\n"
                            "[Slot 1.1]\r\nSlotType=SubDock\r\nTitle=Sub\r\n"
                            "[Slot 1.1.2]\r\nAppName=c:\\windows\\notepad.exe\r\nIconFile=" +
                            Narrow(FixturePath(L"icons3.dll")) +
                            "\r\nIconPos=1\r\n"
                            "[Slot 1.2]\r\nSlotType=SubDock\r\nTitle=Bare\r\n[Dock Options 1.2]\r\nSlotCount=6\r\n";
        file = UseConfigFile(dir, bytes);
        ReadGlobalSettings();
        root = StartDocks(DEFER_PICTURES);
        ASSERT_TRUE(root);
        rootDock = FindDock(root);
        PlaceRootDock(rootDock, ORIENT_HORIZONTAL);
        RootPlaced = 1;
        PumpMessages();
        sub = FindDock(SlotAt(rootDock, 1)->SubDockWnd);
        bare = FindDock(SlotAt(rootDock, 2)->SubDockWnd);
        ASSERT_TRUE(sub && bare);
        before = ReadBytes(file);
    }
    // A slot's centre in the client area of its dock, worked out from the
    // made record at index 0 (reaching the slot itself would make it).
    static LPARAM ClientCentre(DockRecord* dock, int index)
    {
        RECT first;
        EXPECT_TRUE(SlotClientRect(dock, SlotAt(dock, 0), &first));
        bool vertical = IsDockVertical(dock->DockWnd) != 0;
        int x = (first.left + first.right) / 2 + (vertical ? 0 : index * (first.right - first.left));
        int y = (first.top + first.bottom) / 2 + (vertical ? index * (first.bottom - first.top) : 0);
        return MAKELPARAM(x, y);
    }
    static POINT PointOf(LPARAM at) { return POINT{(short)LOWORD(at), (short)HIWORD(at)}; }
};

// A hidden sub-dock holds records up to the last slot that holds something,
// whatever it shows; its other slots get a record only when something
// reaches them: its pop-out and paint make none and show them empty, and a
// drag, a drop of files, a click and the options dialogs on a slot past the
// made ones each work on a record made there, in place.
TEST_F(SubDockRecordsTest, ASubDocksEmptySlotsAreMadeOnlyWhenReached)
{
    EXPECT_EQ(999, sub->SlotCount);
    EXPECT_EQ(999, sub->SlotsCommitted);
    EXPECT_EQ(2, sub->SlotsHeld);
    EXPECT_EQ(6, bare->SlotCount);
    EXPECT_EQ(0, bare->SlotsHeld);
    EXPECT_EQ(nullptr, sub->CacheDC);

    // Popped out and painted: its program pictured, the rest plain.
    PopOutDock(sub, 1);
    ASSERT_TRUE(IsWindowVisible(sub->DockWnd));
    UpdateWindow(sub->DockWnd);
    PumpMessages();
    EXPECT_EQ(2, sub->SlotsHeld);
    ASSERT_TRUE(sub->CacheDC);
    EXPECT_EQ(FixtureColour(2), GetPixel(sub->CacheDC, SlotCellX(1) + 18, 18));
    RECT client;
    GetClientRect(sub->DockWnd, &client);
    {
        Canvas canvas(client.right, client.bottom);
        FillRect(canvas.dc, &client, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
        PaintDock(canvas.dc, sub, &client);
        POINT program = PointOf(ClientCentre(sub, 1)), empty = PointOf(ClientCentre(sub, 5));
        EXPECT_EQ(FixtureColour(2), GetPixel(canvas.dc, program.x, program.y));
        EXPECT_EQ(RGB(192, 192, 192), GetPixel(canvas.dc, empty.x, empty.y));
    }
    EXPECT_EQ(2, sub->SlotsHeld);

    // A click on a slot past the made ones: its record is made, in its
    // place, and nothing else happens.
    SendMessageW(sub->DockWnd, WM_LBUTTONDOWN, MK_LBUTTON, ClientCentre(sub, 4));
    SendMessageW(sub->DockWnd, WM_LBUTTONUP, 0, ClientCentre(sub, 4));
    PumpMessages();
    ASSERT_EQ(5, sub->SlotsHeld);
    EXPECT_EQ(sub, sub->Slots[4].OwnerDock);
    EXPECT_EQ(4, sub->Slots[4].SlotIndex);
    EXPECT_EQ(5, sub->Slots[4].SlotNumber);
    EXPECT_EQ(SLOT_EMPTY, sub->Slots[4].SlotType);
    EXPECT_EQ(before, ReadBytes(file));

    // The program dragged onto index 9, past the made ones: it goes there,
    // and so does its section.
    LPARAM from = ClientCentre(sub, 1), to = ClientCentre(sub, 9);
    SendMessageW(sub->DockWnd, WM_LBUTTONDOWN, MK_LBUTTON, from);
    for (int k = 1; k <= 4; ++k) {
        POINT a = PointOf(from), b = PointOf(to);
        SendMessageW(sub->DockWnd, WM_MOUSEMOVE, MK_LBUTTON,
                     MAKELPARAM(a.x + (b.x - a.x) * k / 4, a.y + (b.y - a.y) * k / 4));
    }
    SendMessageW(sub->DockWnd, WM_LBUTTONUP, 0, to);
    PumpMessages();
    // (The pointer on its way may reach the slot after it too.)
    ASSERT_GE(sub->SlotsHeld, 10);
    EXPECT_EQ(SLOT_EMPTY, sub->Slots[1].SlotType);
    EXPECT_EQ(SLOT_APP, sub->Slots[9].SlotType);
    EXPECT_STREQ(L"c:\\windows\\notepad.exe", sub->Slots[9].AppName);
    EXPECT_EQ(10, sub->Slots[9].SlotNumber);
    std::string text = ReadBytes(file);
    EXPECT_EQ("", SectionOf(text, "Slot 1.1.2"));
    EXPECT_NE(std::string::npos, SectionOf(text, "Slot 1.1.10").find("AppName=c:\\windows\\notepad.exe"));

    // Files dropped on index 20: it takes the first, the next empty slot
    // (21, made then too) the second.
    HDROP drop = MakeDrop({L"C:\\T\\A.COM", L"C:\\T\\B.COM"}, PointOf(ClientCentre(sub, 20)));
    ProcessDroppedFiles(sub, drop);
    ASSERT_EQ(22, sub->SlotsHeld);
    EXPECT_STREQ(L"C:\\T\\A.COM", sub->Slots[20].AppName);
    EXPECT_STREQ(L"C:\\T\\B.COM", sub->Slots[21].AppName);
    EXPECT_EQ(SLOT_EMPTY, sub->Slots[19].SlotType);
    text = ReadBytes(file);
    EXPECT_NE(std::string::npos, SectionOf(text, "Slot 1.1.21").find("A.COM"));
    EXPECT_NE(std::string::npos, SectionOf(text, "Slot 1.1.22").find("B.COM"));

    // The slot's options on index 30, as a right click opens them: OK stores
    // the program typed there.
    INT_PTR result = Drive([&] { return SendMessageW(sub->DockWnd, WM_RBUTTONDOWN, MK_RBUTTON, ClientCentre(sub, 30)), (INT_PTR)1; },
                           {[&](HWND dlg) {
                               Type(dlg, IDC_APPOPT_APPNAME, L"c:\\windows\\regedit.exe");
                               Press(dlg, IDC_OK);
                           }});
    EXPECT_EQ(1, result);
    ASSERT_EQ(31, sub->SlotsHeld);
    EXPECT_EQ(SLOT_APP, sub->Slots[30].SlotType);
    EXPECT_STREQ(L"c:\\windows\\regedit.exe", sub->Slots[30].AppName);
    EXPECT_NE(std::string::npos, SectionOf(ReadBytes(file), "Slot 1.1.31").find("AppName=c:\\windows\\regedit.exe"));

    // The Sub-Dock Options of the sub-dock that holds nothing: OK with a new
    // title stores it, and makes none of its records.
    result = Drive([&] { return SendMessageW(root, WM_RBUTTONDOWN, MK_RBUTTON, ClientCentre(rootDock, 2)), (INT_PTR)1; },
                   {[&](HWND dlg) {
                       Type(dlg, IDC_SUBOPT_TITLE, L"Bared");
                       Press(dlg, IDC_OK);
                   }});
    EXPECT_EQ(1, result);
    EXPECT_STREQ(L"Bared", SlotAt(rootDock, 2)->Title);
    EXPECT_NE(std::string::npos, SectionOf(ReadBytes(file), "Slot 1.2").find("Title=Bared"));
    EXPECT_EQ(0, bare->SlotsHeld);
    for (const auto& box : AskedBoxes) ADD_FAILURE() << Narrow(box.Text);
}
