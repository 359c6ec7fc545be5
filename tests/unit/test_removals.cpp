// Uses the test display, one test program at a time.
// Removals kept and taken back: the sections of a removed slot or branch of
// sub-docks come back byte for byte (comments, spacing, keys the program
// does not know), at their place or the nearest empty slot; the removals
// file keeps the last ten across restarts and a damaged one is ignored; the
// notice names each removal and undo, and goes at a press or its timer;
// Main Options lists the removals and puts any one back.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "builtin/removal_notice.h"
#include "config/config_file.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dialogs/main_options_dialog.h"
#include "dialogs/removals_dialog.h"
#include "dock/slot_records.h"
#include "dock/removals.h"
#include "dock/dock_load.h"
#include "dock/slot_persistence.h"
#include "dock/subdock.h"
#include "launch/dropped_files.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"
#include "window/keyboard.h"
#include <gtest/gtest.h>

// A root dock (title slot only) of 8 slots: #1 notepad with a comment, odd
// spacing and a key of its own; #2 the sub-dock "Tools" three levels deep
// (1.2 > 1.2.2 > 1.2.2.1); #3 "Three"; #4 to #7 empty. The file has lines
// the program never writes, between and inside the sections.
static const std::pair<const char*, const char*> PARTS[] = {
    {"", "; my dock\r\n"},
    {"Global 1", "[Global 1]\r\nRootDockLeft=100\r\nRootDockTop=100\r\nMaxDockSize=8\r\n"
                 "WinExitActive=No\r\nMailActive=No\r\nClockActive=No\r\n\r\n"},
    {"Dock Options 1", "[Dock Options 1]\r\nSlotCount=8\r\n"},
    {"Slot 1.1", "[Slot 1.1]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\n ; a note of mine\r\n"
                 "Title =  Note  pad\r\nMine=kept\r\n\r\n"},
    {"Slot 1.2", "  [ Slot 1.2 ]  \nslottype=SubDock\nTitle=Tools\nIconFile=\n"},
    {"Dock Options 1.2", "[Dock Options 1.2]\r\nSlotCount=3\r\n"},
    {"Slot 1.2.1", "[Slot 1.2.1]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nTitle=In Tools\r\n"},
    {"Slot 1.2.2", "[Slot 1.2.2]\r\nSlotType=SubDock\r\nTitle=Inner\r\n"},
    {"Dock Options 1.2.2", "[Dock Options 1.2.2]\r\nSlotCount=2\r\n"},
    {"Slot 1.2.2.1", "[Slot 1.2.2.1]\r\nSlotType=SubDock\r\nTitle=Deepest\r\n"},
    {"Dock Options 1.2.2.1", "[Dock Options 1.2.2.1]\r\nSlotCount=2\r\n"},
    {"Slot 1.2.2.1.1", "[Slot 1.2.2.1.1]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nTitle=Deep note\r\n"},
    {"Slot 1.3", "[Slot 1.3]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nTitle=Three\r\n"
                 "; the end, without a line end"},
};

// The file of the parts, leaving out those named.
static std::string Tree(std::initializer_list<const char*> without = {})
{
    std::string out;
    for (const auto& part : PARTS) {
        bool left = false;
        for (const char* name : without) left = left || std::string(name) == part.first;
        if (!left) out += part.second;
    }
    return out;
}

static const std::initializer_list<const char*> TOOLS_SECTIONS = {
    "Slot 1.2",           "Dock Options 1.2",     "Slot 1.2.1",    "Slot 1.2.2", "Dock Options 1.2.2",
    "Slot 1.2.2.1", "Dock Options 1.2.2.1", "Slot 1.2.2.1.1"};

struct RemovalsTest : DockFixture {
    DockRecord* rootDock = nullptr;
    std::wstring undoFile;

    void Start(const std::string& bytes)
    {
        StartAsProgram(bytes);
        ASSERT_TRUE(root);
        rootDock = FindDock(root);
        wchar_t name[MAX_PATH + 8];
        ConfigFormRemovalsName(name, MAX_PATH + 8);
        undoFile = name;
    }
    // As the program starting again on the same files.
    void Restart()
    {
        EndDocks();
        ProfileForget();
        ProfileBeginUpdate();
        ReadGlobalSettings();
        ProfileEndUpdate();
        root = StartDocks();
        ASSERT_TRUE(root);
        rootDock = FindDock(root);
    }
    SlotRecord* Slot(int index) { return SlotAt(rootDock, index); }
    std::string Bytes() { return ReadBytes(file); }
    // The dock of a sub-dock slot.
    static DockRecord* Sub(SlotRecord* slot) { return FindDock(slot->SubDockWnd); }
    // Whether the tree under the root dock's slot #2 is Tools as the file describes it.
    void ExpectTools(SlotRecord* slot, const wchar_t* id)
    {
        ASSERT_EQ(SLOT_SUBDOCK, slot->SlotType);
        EXPECT_STREQ(L"Tools", slot->Title);
        DockRecord* tools = Sub(slot);
        ASSERT_TRUE(tools);
        EXPECT_STREQ(id, tools->DockID);
        EXPECT_EQ(slot, tools->ParentSlot);
        EXPECT_EQ(3, tools->SlotCount);
        EXPECT_STREQ(L"In Tools", tools->Slots[0].Title);
        DockRecord* inner = Sub(&tools->Slots[1]);
        ASSERT_TRUE(inner);
        EXPECT_EQ(2, inner->SlotCount);
        DockRecord* deepest = Sub(&inner->Slots[0]);
        ASSERT_TRUE(deepest);
        EXPECT_STREQ(L"Deep note", deepest->Slots[0].Title);
        EXPECT_EQ(tools->DockWnd, FindParentWnd(inner->DockWnd));
        EXPECT_EQ(inner->DockWnd, FindParentWnd(deepest->DockWnd));
    }
};

// A branch three levels deep and an application slot go and come back: the
// file is again what it was, byte for byte, and so is the tree of docks.
TEST_F(RemovalsTest, ARemovedBranchAndSlotComeBackByteForByte)
{
    Start(Tree());
    const std::string before = Bytes();
    ASSERT_EQ(Tree(), before);
    short docks = DockRegistryCount;
    ASSERT_EQ(4, docks);

    unsigned long tools = RemoveSlotKept(Slot(2));
    EXPECT_NE(0u, tools);
    EXPECT_EQ(1, DockRegistryCount);
    EXPECT_EQ(SLOT_EMPTY, Slot(2)->SlotType);
    EXPECT_EQ(Tree(TOOLS_SECTIONS), Bytes());
    unsigned long note = RemoveSlotKept(Slot(1));
    ASSERT_EQ(2u, KeptRemovals().size());
    EXPECT_EQ(note, KeptRemovals()[0].Serial);
    EXPECT_STREQ(L"Note  pad", KeptRemovals()[0].Title);
    EXPECT_EQ(SLOT_APP, KeptRemovals()[0].SlotType);
    EXPECT_EQ(SLOT_SUBDOCK, KeptRemovals()[1].SlotType);
    EXPECT_STREQ(L"Tools", KeptRemovals()[1].Title);
    EXPECT_EQ(8u, KeptRemovals()[1].Sections.size());
    EXPECT_TRUE(FileExists(undoFile));
    // Nothing to remove in an empty slot.
    EXPECT_EQ(0u, RemoveSlotKept(Slot(5)));

    SlotRecord* where = nullptr;
    EXPECT_EQ(RESTORE_DONE, RestoreRemoval(1, &where));
    EXPECT_EQ(Slot(2), where);
    ExpectTools(Slot(2), L"1.2");
    EXPECT_EQ(RESTORE_DONE, RestoreRemoval(0, &where));
    EXPECT_EQ(Slot(1), where);
    EXPECT_STREQ(L"Note  pad", Slot(1)->Title);
    EXPECT_EQ(before, Bytes());
    EXPECT_EQ(docks, DockRegistryCount);
    EXPECT_TRUE(KeptRemovals().empty());
    EXPECT_EQ(RESTORE_NONE, RestoreRemoval(0, nullptr));
    EXPECT_TRUE(AskedBoxes.empty());
    // And so it starts again.
    Restart();
    ExpectTools(Slot(2), L"1.2");
    EXPECT_EQ(before, Bytes());
}

// A place filled since: the nearest empty slot of the dock takes the
// removal, its sections renamed to the new place and nothing else changed;
// with no empty slot shown, nothing changes and the removal stays kept.
TEST_F(RemovalsTest, APlaceFilledSinceGivesTheNearestEmptySlotAndAFullDockNone)
{
    Start(Tree());
    RemoveSlotKept(Slot(2));
    // #3 moves into the emptied place #2.
    ExchangeDraggedSlots(Slot(3), Slot(2));
    ASSERT_EQ(SLOT_APP, Slot(2)->SlotType);
    ASSERT_EQ(SLOT_EMPTY, Slot(3)->SlotType);
    const std::string exchanged = Bytes();
    SlotRecord* where = nullptr;
    ASSERT_EQ(RESTORE_DONE, RestoreRemoval(0, &where));
    EXPECT_EQ(Slot(3), where);
    // The branch at the end of the file, its sections named after the new
    // place and every other line as it was.
    std::string expected = exchanged;
    for (const auto& part : PARTS) {
        std::string name = part.first, text = part.second;
        if (name.rfind("Slot 1.2", 0) != 0 && name.rfind("Dock Options 1.2", 0) != 0) continue;
        name.replace(name.find("1.2"), 3, "1.3");
        expected += "[" + name + "]" + text.substr(text.find_first_of("\r\n"));
    }
    EXPECT_EQ(expected, Bytes());
    ExpectTools(Slot(3), L"1.3");
    Restart();
    ExpectTools(Slot(3), L"1.3");

    // A dock of 4 slots, every one filled: the title slot, #1, #2, #3.
    RemoveSlotKept(Slot(1));
    rootDock->SlotCount = 4;
    ASSERT_EQ(SLOT_EMPTY, Slot(1)->SlotType);
    ExchangeDraggedSlots(Slot(2), Slot(1));
    FillSlotFromFile(rootDock, Slot(2), L"c:\\windows\\notepad.exe");
    WriteSlotSettings(rootDock, Slot(2));
    const std::string full = Bytes();
    EXPECT_EQ(RESTORE_DOCK_FULL, RestoreRemoval(0, &where));
    EXPECT_EQ(full, Bytes());
    ASSERT_EQ(1u, KeptRemovals().size());
    // The user is told, and it is still there to take back later.
    EXPECT_FALSE(UndoRemoval(root, 0));
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_NE(std::wstring::npos, AskedBoxes[0].Text.find(L"no empty slot for \"Note  pad\""));
    EXPECT_EQ(1u, KeptRemovals().size());
    rootDock->SlotCount = 8;
    EXPECT_TRUE(UndoRemoval(root, 0));
    EXPECT_EQ(SLOT_APP, Slot(4)->SlotType);
    EXPECT_STREQ(L"Note  pad", Slot(4)->Title);
}

// Twelve removals keep the last ten, newest first, in the removals file; a
// restart reads them and the newest comes back at its place.
TEST_F(RemovalsTest, TheLastTenAreKeptAcrossARestart)
{
    std::string bytes = "[Global 1]\r\nMaxDockSize=16\r\nWinExitActive=No\r\nMailActive=No\r\nClockActive=No\r\n"
                        "[Dock Options 1]\r\nSlotCount=16\r\n";
    for (int i = 1; i <= 12; ++i)
        bytes += "[Slot 1." + std::to_string(i) + "]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nTitle=App " +
                 std::to_string(i) + "\r\n";
    Start(bytes);
    const std::string before = Bytes();
    for (int i = 1; i <= 12; ++i) RemoveSlotKept(Slot(i));
    ASSERT_EQ(10u, KeptRemovals().size());
    ForgetRemovals();
    Restart();
    const std::vector<RemovalRecord>& kept = KeptRemovals();
    ASSERT_EQ(10u, kept.size());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(L"App " + std::to_wstring(12 - i), std::wstring(kept[(size_t)i].Title));
    SlotRecord* where = nullptr;
    ASSERT_EQ(RESTORE_DONE, RestoreRemoval(0, &where));
    EXPECT_EQ(Slot(12), where);
    EXPECT_EQ(SectionOf(before, "Slot 1.12"), SectionOf(Bytes(), "Slot 1.12"));
    // The file follows at once: nine are left after another restart.
    ForgetRemovals();
    Restart();
    EXPECT_EQ(9u, KeptRemovals().size());
    EXPECT_STREQ(L"App 11", KeptRemovals()[0].Title);
}

// A slot removed from a sub-dock and put back after a restart, when the
// sub-dock holds nothing else and so has no record made: it goes back to its
// own place, byte for byte.
TEST_F(RemovalsTest, ARemovalComesBackIntoASubDockWithNoRecordMade)
{
    Start(Tree());
    const std::string before = Bytes();
    DockRecord* deepest = Sub(SlotAt(Sub(SlotAt(Sub(Slot(2)), 1)), 0));
    ASSERT_TRUE(deepest);
    EXPECT_NE(0u, RemoveSlotKept(SlotAt(deepest, 0)));
    ForgetRemovals();
    Restart();
    deepest = Sub(SlotAt(Sub(SlotAt(Sub(Slot(2)), 1)), 0));
    ASSERT_TRUE(deepest);
    EXPECT_STREQ(L"1.2.2.1", deepest->DockID);
    EXPECT_EQ(0, deepest->SlotsHeld);
    SlotRecord* where = nullptr;
    ASSERT_EQ(RESTORE_DONE, RestoreRemoval(0, &where));
    EXPECT_EQ(SlotAt(deepest, 0), where);
    EXPECT_STREQ(L"Deep note", where->Title);
    EXPECT_EQ(before, Bytes());
}

// A damaged removals file is read for what is whole in it; nothing of it
// reaches the configuration that is not one whole section of the removed
// slot. A missing one is no removal, and reading makes none.
TEST_F(RemovalsTest, ADamagedOrMissingRemovalsFileIsIgnored)
{
    Start(Tree());
    EXPECT_TRUE(KeptRemovals().empty());
    EXPECT_FALSE(FileExists(undoFile));
    RemoveSlotKept(Slot(3));
    std::string good = ReadBytes(undoFile);
    ASSERT_FALSE(good.empty());
    const std::string removed = Bytes();
    EndDocks();
    ProfileForget();
    struct Case {
        const char* what;
        std::string bytes;
        size_t kept;
    };
    std::string hostile = good;
    // A second section smuggled into the text of the first.
    size_t at = hostile.find("Title=Three\\r\\n");
    ASSERT_NE(std::string::npos, at);
    hostile.insert(at, "[Global 1]\\r\\nRootDockLeft=9999\\r\\n");
    // A whole section, but not one of the removed slot's.
    std::string foreign = good;
    foreign.replace(foreign.find("Name1=Slot 1.3"), 14, "Name1=Global 1");
    foreign.replace(foreign.find("Text1=[Slot 1.3]"), 16, "Text1=[Global 1]");
    std::string badEscape = good;
    badEscape.insert(badEscape.find("Text1=") + 6, "\\q");
    std::string noCount = good;
    noCount.erase(noCount.find("Sections="), noCount.find("\r\n", noCount.find("Sections=")) + 2 - noCount.find("Sections="));
    const Case cases[] = {
        {"whole", good, 1},
        {"empty", "", 0},
        {"garbage", std::string("\xff\xfe\x00[\x01\x02=\r\n\x00\x00", 11), 0},
        {"hostile text", hostile, 0},
        {"another section", foreign, 0},
        {"bad escape", badEscape, 0},
        {"no count", noCount, 0},
        {"cut short", good.substr(0, good.size() / 2), 0},
        {"two of which one damaged", good + "[Removal 2]\r\nSlotType=Normal\r\nTitle=x\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndDocks();
        ProfileForget();
        WriteBytes(file, removed);
        WriteBytes(undoFile, c.bytes);
        Restart();
        const std::string start = Bytes();
        ASSERT_EQ(c.kept, KeptRemovals().size());
        EXPECT_EQ(c.kept ? RESTORE_DONE : RESTORE_NONE, RestoreRemoval(0, nullptr));
        if (!c.kept) {
            EXPECT_EQ(start, Bytes());
        }
        EXPECT_EQ(100, RootDockLeft);
        // A removal after it writes a whole file again.
        RemoveSlotKept(Slot(1));
        ForgetRemovals();
        ASSERT_LE(1u, KeptRemovals().size());
        EXPECT_STREQ(L"Note  pad", KeptRemovals()[0].Title);
        EXPECT_TRUE(AskedBoxes.empty());
    }
}

// A sub-dock that finds no room in the registry of docks when it is taken
// back stays kept, and the file as it was: the user is told why.
TEST_F(RemovalsTest, ASubDockWithNoRoomLeftForItsDockStaysKept)
{
    std::string bytes = "[Global 1]\r\nMaxDockSize=40\r\nWinExitActive=No\r\nMailActive=No\r\nClockActive=No\r\n"
                        "[Dock Options 1]\r\nSlotCount=40\r\n";
    for (int i = 1; i < MAX_DOCKS; ++i)
        bytes += "[Slot 1." + std::to_string(i) + "]\r\nSlotType=SubDock\r\nTitle=Sub " + std::to_string(i) +
                 "\r\n[Dock Options 1." + std::to_string(i) + "]\r\nSlotCount=1\r\n";
    Start(bytes);
    ASSERT_EQ(MAX_DOCKS, DockRegistryCount);
    RemoveSlotKept(Slot(1));
    // Another sub-dock takes the room.
    ConfigWriteText(L"Slot 1.35", L"SlotType", L"SubDock");
    LoadSlotFromFile(rootDock, Slot(35));
    ASSERT_EQ(MAX_DOCKS, DockRegistryCount);
    const std::string full = Bytes();
    ClearBoxes();
    EXPECT_FALSE(UndoRemoval(root, 0));
    EXPECT_EQ(full, Bytes());
    EXPECT_EQ(SLOT_EMPTY, Slot(1)->SlotType);
    ASSERT_EQ(1u, KeptRemovals().size());
    ASSERT_FALSE(AskedBoxes.empty());
    EXPECT_NE(std::wstring::npos, AskedBoxes.back().Text.find(L"\"Sub 1\" could not be brought back"));
    // With room again, it comes back.
    RemoveSlotKept(Slot(35));
    EXPECT_TRUE(UndoRemoval(root, 1));
    EXPECT_EQ(SLOT_SUBDOCK, Slot(1)->SlotType);
    EXPECT_EQ(SectionOf(bytes, "Slot 1.1"), SectionOf(Bytes(), "Slot 1.1"));
}

// The removals file is the configuration's name with ".undo" beside it; a
// save of it that fails is told once, and the removal stays in memory, to be
// taken back and saved with the next change once the file can be written.
TEST_F(RemovalsTest, ARemovalsFileThatCannotBeWrittenIsTold)
{
    Start(Tree());
    EXPECT_EQ(file.substr(0, file.size() - 3) + L"undo", undoFile);
    WriteBytes(undoFile, "");
    ASSERT_TRUE(SetFileAttributesW(undoFile.c_str(), FILE_ATTRIBUTE_READONLY));
    RemoveSlotKept(Slot(3));
    RemoveSlotKept(Slot(1));
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_NE(std::wstring::npos, AskedBoxes[0].Text.find(L"The removed slots could not be kept in"));
    EXPECT_EQ(Tree({"Slot 1.1", "Slot 1.3"}), Bytes());
    EXPECT_EQ("", ReadBytes(undoFile));
    ASSERT_TRUE(SetFileAttributesW(undoFile.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(RESTORE_DONE, RestoreRemoval(0, nullptr));
    ForgetRemovals();
    ASSERT_EQ(1u, KeptRemovals().size());
    EXPECT_STREQ(L"Three", KeptRemovals()[0].Title);
    EXPECT_EQ(1u, AskedBoxes.size());
}

// The notice names the removal beside the dock without taking the
// activation; a click on it takes the removal back (saved at once) and says
// so; it goes at the next press on a dock or when its timer ends, and its
// timer runs only while it is shown. Ctrl+Z takes the newest back.
TEST_F(RemovalsTest, TheNoticeOffersUndoAndCtrlZTakesTheNewestBack)
{
    Start(Tree());
    ShowWindow(root, SW_SHOW);
    SetForegroundWindow(root);
    PumpMessages();
    const std::string before = Bytes();
    TellRemoval(rootDock, RemoveSlotKept(Slot(2)));
    ASSERT_TRUE(NoticeShown);
    EXPECT_TRUE(IsWindowVisible(NoticeWnd));
    EXPECT_STREQ(L"Removed the Sub-Dock \"Tools\". Click here to undo.", NoticeText);
    EXPECT_EQ(root, GetForegroundWindow());
    RECT dockRect, noticeRect;
    GetWindowRect(root, &dockRect);
    GetWindowRect(NoticeWnd, &noticeRect);
    EXPECT_EQ(dockRect.left, noticeRect.left);
    EXPECT_LE(dockRect.bottom, noticeRect.top);
    EXPECT_GE(dockRect.bottom + 10, noticeRect.top);
    EXPECT_TRUE(GetWindowLongW(NoticeWnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE);

    // A click on it.
    EXPECT_EQ(MA_NOACTIVATE, SendMessageW(NoticeWnd, WM_MOUSEACTIVATE, (WPARAM)root, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
    SendMessageW(NoticeWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ExpectTools(Slot(2), L"1.2");
    EXPECT_EQ(before, Bytes());
    EXPECT_TRUE(NoticeShown);
    EXPECT_STREQ(L"Brought back \"Tools\".", NoticeText);
    EXPECT_EQ(0u, NoticeSerial);
    // Its timer ends it, and then no timer is left.
    SendMessageW(NoticeWnd, WM_TIMER, NOTICE_TIMER_ID, 0);
    EXPECT_FALSE(NoticeShown);
    EXPECT_FALSE(IsWindowVisible(NoticeWnd));
    EXPECT_FALSE(KillTimer(NoticeWnd, NOTICE_TIMER_ID));

    // The next press on a dock ends it too.
    TellRemoval(rootDock, RemoveSlotKept(Slot(1)));
    ASSERT_TRUE(NoticeShown);
    SendMessageW(root, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 10));
    SendMessageW(root, WM_LBUTTONUP, 0, MAKELPARAM(300, 10));
    EXPECT_FALSE(NoticeShown);
    EXPECT_FALSE(KillTimer(NoticeWnd, NOTICE_TIMER_ID));

    // Ctrl+Z, as the docks take it after the hot key: one of their hot keys.
    SendMessageW(root, WM_HOTKEY, DOCK_HOTKEY_ID, 0);
    LPARAM ctrlZ = MAKELPARAM(MOD_CONTROL, 'Z');
    SendMessageW(root, WM_HOTKEY, DockKeyHotKeyId(MOD_CONTROL, 'Z'), ctrlZ);
    EXPECT_EQ(before, Bytes());
    EXPECT_STREQ(L"Brought back \"Note  pad\".", NoticeText);
    SendMessageW(root, WM_HOTKEY, DockKeyHotKeyId(MOD_CONTROL, 'Z'), ctrlZ);
    EndKeyboardFocus();
    EXPECT_STREQ(L"Nothing to undo.", NoticeText);
    EXPECT_EQ(before, Bytes());
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_TRUE(KillTimer(NoticeWnd, NOTICE_TIMER_ID));
}

struct RemovalsDialogTest : RemovalsTest {
    void SetUp() override
    {
        RemovalsTest::SetUp();
        HookDialogs();
    }
    void TearDown() override
    {
        UnhookDialogs();
        RemovalsTest::TearDown();
    }
    // Every part of the tree is in the file whole, and nothing else.
    static void ExpectSameSections(const std::string& before, const std::string& now)
    {
        EXPECT_EQ(before.size(), now.size());
        for (const auto& part : PARTS) EXPECT_NE(std::string::npos, now.find(part.second)) << part.first;
    }
    static std::wstring Line(HWND dlg, int i)
    {
        wchar_t text[512] = L"";
        SendDlgItemMessageW(dlg, IDC_REMOVALS_LIST, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        return text;
    }
};

// Main Options' "Undo..." lists the removals newest first with their titles;
// Put Back takes the chosen one back at once (saved, and told in the
// notice), a double click too; with nothing kept there is nothing to put back.
TEST_F(RemovalsDialogTest, MainOptionsListsTheRemovalsAndPutsAnyOneBack)
{
    Start(Tree());
    const std::string before = Bytes();
    RemoveSlotKept(Slot(3));
    RemoveSlotKept(Slot(1));
    RemoveSlotKept(Slot(2));
    INT_PTR result = Drive([&] { return OpenMainOptionsDialog(root, rootDock); },
                           {[&](HWND main) {
                                Press(main, IDC_MAIN_REMOVALS);
                                EXPECT_TRUE(IsWindow(main));
                                Press(main, IDC_CANCEL);
                            },
                            [&](HWND list) {
                                EXPECT_EQ(L"Removed Slots", WindowText(list));
                                ASSERT_EQ(3, SendDlgItemMessageW(list, IDC_REMOVALS_LIST, LB_GETCOUNT, 0, 0));
                                EXPECT_EQ(L"Tools (Sub-Dock, from dock 1)", Line(list, 0));
                                EXPECT_EQ(L"Note  pad (from dock 1)", Line(list, 1));
                                EXPECT_EQ(L"Three (from dock 1)", Line(list, 2));
                                EXPECT_EQ(0, SendDlgItemMessageW(list, IDC_REMOVALS_LIST, LB_GETCURSEL, 0, 0));
                                SendDlgItemMessageW(list, IDC_REMOVALS_LIST, LB_SETCURSEL, 2, 0);
                                Press(list, IDC_OK);
                            }});
    EXPECT_EQ(0, result);
    EXPECT_STREQ(L"Three", Slot(3)->Title);
    EXPECT_EQ(Tree({"Slot 1.1", "Slot 1.2", "Dock Options 1.2", "Slot 1.2.1", "Slot 1.2.2", "Dock Options 1.2.2",
                    "Slot 1.2.2.1", "Dock Options 1.2.2.1", "Slot 1.2.2.1.1"}),
              Bytes());
    EXPECT_STREQ(L"Brought back \"Three\".", NoticeText);
    ASSERT_EQ(2u, KeptRemovals().size());

    // A double click on the second line: "Note  pad".
    result = Drive([&] { return OpenRemovalsDialog(root); }, {[&](HWND list) {
                       SendDlgItemMessageW(list, IDC_REMOVALS_LIST, LB_SETCURSEL, 1, 0);
                       SendMessageW(list, WM_COMMAND, MAKEWPARAM(IDC_REMOVALS_LIST, LBN_DBLCLK),
                                    (LPARAM)GetDlgItem(list, IDC_REMOVALS_LIST));
                   }});
    EXPECT_EQ(1, result);
    EXPECT_STREQ(L"Note  pad", Slot(1)->Title);
    ASSERT_EQ(1u, KeptRemovals().size());
    EXPECT_TRUE(UndoRemoval(root, 0));
    // Put back in another order than taken, the sections are whole again,
    // every line as it was; only their order may differ.
    ExpectSameSections(before, Bytes());

    result = Drive([&] { return OpenRemovalsDialog(root); }, {[&](HWND list) {
                       EXPECT_EQ(0, SendDlgItemMessageW(list, IDC_REMOVALS_LIST, LB_GETCOUNT, 0, 0));
                       EXPECT_FALSE(IsWindowEnabled(GetDlgItem(list, IDC_OK)));
                       Press(list, IDC_CANCEL);
                   }});
    EXPECT_EQ(0, result);
    ExpectSameSections(before, Bytes());
    EXPECT_TRUE(AskedBoxes.empty());
}
