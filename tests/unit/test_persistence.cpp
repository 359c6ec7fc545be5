// Docks and slots from the file and back: loading whole trees, and writing
// and removing slots piecewise.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "config/config_file.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/slot_records.h"
#include "dock/slot_persistence.h"
#include "dock/dock_create.h"
#include "dock/paint.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <gtest/gtest.h>
#include <sstream>

// The lines of one section of a file's bytes, in order, without line ends;
// empty when the section is not there.
static std::vector<std::string> SectionLines(const std::string& bytes, const std::string& section)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    std::string line;
    // Lines above the first header belong to no section and are dropped, because this starts out
    // false.
    bool inside = false;
    while (std::getline(in, line)) {
        // getline splits at the line feed only, so the carriage return of a CR LF line end is
        // still on the line and would spoil the header comparison and the expected texts.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            // The match is exact, case included. If the same header comes twice, the lines of both
            // sections are joined in one list.
            inside = line == "[" + section + "]";
            continue;
        }
        if (inside && !line.empty()) lines.push_back(line);
    }
    return lines;
}

static bool HasSection(const std::string& bytes, const std::string& section)
{
    // The closing bracket is part of the search, so "Slot 1.1" is not found in "[Slot 1.1.1]". The
    // header must also end in CR LF, with no blanks after it.
    return bytes.find("[" + section + "]\r\n") != std::string::npos;
}

// Each test brings up its docks with Start and may call it several times. rootDock is looked up
// anew each time, so references to slots taken before a Start must not be used after it.
struct PersistenceTest : DockFixture {
    DockRecord* rootDock = nullptr;
    void Start(const std::string& bytes)
    {
        EndDocks();
        file = UseConfigFile(dir, bytes);
        // The settings are globals that outlive a Start, so they are reset before the read.
        // Otherwise a key the new file lacks, such as MaxDockSize, could keep the value an earlier
        // file gave it.
        ResetSettings();
        ReadGlobalSettings();
        root = StartDocks();
        ASSERT_TRUE(root);
        rootDock = FindDock(root);
    }
    // A slot holds the window of its sub-dock, not the record, so the record is looked up from the
    // window.
    DockRecord* Sub(SlotRecord& slot) { return FindDock(slot.SubDockWnd); }
};

TEST_F(PersistenceTest, AnEmptyFileGivesTheTitleSlotAndEmptySlots)
{
    // No bytes at all, then a UTF-8 and a UTF-16 LE byte-order mark with no text after it. All
    // three must behave as a file without sections.
    for (const char* bytes : {"", "\xEF\xBB\xBF", "\xFF\xFE"}) {
        Start(bytes);
        EXPECT_EQ(32, rootDock->SlotCount);
        EXPECT_EQ(SLOT_TITLE, rootDock->Slots[0].SlotType);
        EXPECT_STREQ(L"Tarnwick Title Slot", rootDock->Slots[0].Title);
        EXPECT_EQ(0, rootDock->Slots[0].SlotNumber);
        // The records the screen shows are made (26 of 38 pixels and two
        // more), the others when they are reached.
        EXPECT_EQ(28, rootDock->SlotsHeld);
        for (short i = 1; i < 32; ++i) {
            // With 28 records held, indexes 28 to 31 do not exist yet. SlotAt makes them on the
            // way, so the loop must not index Slots directly.
            SlotRecord* slot = SlotAt(rootDock, i);
            ASSERT_TRUE(slot);
            EXPECT_EQ(SLOT_EMPTY, slot->SlotType);
            EXPECT_EQ(i, slot->SlotNumber);
            EXPECT_EQ(i, slot->SlotIndex);
            EXPECT_EQ(SlotCellX(i), slot->CacheX);
        }
        // Starting and reaching every slot has written nothing back, not even to a file that holds
        // only a byte-order mark.
        EXPECT_EQ(bytes, ReadBytes(file));
    }
}

TEST_F(PersistenceTest, BuiltInSlotsComeFirstAndTakeNoNumber)
{
    Start("[Global 1]\r\nWinExitActive=Yes\r\nMailActive=Yes\r\nClockActive=Yes\r\n"
          "[Slot 1.1]\r\nAppName=first.exe\r\n");
    const short types[] = {SLOT_TITLE, SLOT_WINEXIT, SLOT_MAIL, SLOT_CLOCK, SLOT_APP};
    const wchar_t* titles[] = {L"Tarnwick Title Slot", L"Built-In Slot : Exit Windows", L"Built-In Slot : Check Mail",
                               L"Built-In Slot : Clock", L"first.exe"};
    for (short i = 0; i < 5; ++i) {
        EXPECT_EQ(types[i], rootDock->Slots[i].SlotType);
        EXPECT_STREQ(titles[i], rootDock->Slots[i].Title);
        EXPECT_EQ(i, rootDock->Slots[i].SlotIndex);
        // Built-in slots have number 0. The first ordinary slot sits at index 4 but has number 1,
        // and that number, not the index, picks its section [Slot 1.1].
        EXPECT_EQ(i < 4 ? 0 : 1, rootDock->Slots[i].SlotNumber);
    }
}

TEST_F(PersistenceTest, TurningOnABuiltInSlotShiftsTheOrdinaryOnes)
{
    const std::string slots = "[Slot 1.1]\r\nAppName=one.exe\r\n[Slot 1.4]\r\nAppName=four.exe\r\n";
    Start("[Global 1]\r\nMaxDockSize=5\r\n" + slots);
    EXPECT_STREQ(L"one.exe", rootDock->Slots[1].AppName);
    EXPECT_STREQ(L"four.exe", rootDock->Slots[4].AppName);
    // With five places, the title and the exit slot take indexes 0 and 1, which leaves 2 to 4 for
    // ordinary slots 1 to 3. Slot 1.4 would need index 5.
    Start("[Global 1]\r\nMaxDockSize=5\r\nWinExitActive=Yes\r\n" + slots);
    EXPECT_EQ(SLOT_WINEXIT, rootDock->Slots[1].SlotType);
    EXPECT_STREQ(L"one.exe", rootDock->Slots[2].AppName);
    EXPECT_EQ(1, rootDock->Slots[2].SlotNumber);
    // Slot 1.4 no longer has a place; it stays in the file.
    for (short i = 0; i < 5; ++i) EXPECT_STRNE(L"four.exe", rootDock->Slots[i].AppName);
    EXPECT_TRUE(HasSection(ReadBytes(file), "Slot 1.4"));
}

TEST_F(PersistenceTest, SectionsGiveTheirKindOfSlot)
{
    struct Case {
        const char* section;
        short type;
        const wchar_t* title;
    };
    // Without SlotType, an AppName is enough to make an application slot. "n" counts as Normal and
    // the case of SubDock does not matter. A SlotType that is empty or Builtin gives an empty slot
    // even when AppName is there. A missing title becomes the AppName, or "SubDock" for a
    // sub-dock.
    const Case cases[] = {
        {"SlotType=Normal\r\n", SLOT_EMPTY, L""},
        {"SlotType=Normal\r\nAppName=\r\n", SLOT_EMPTY, L""},
        {"AppName=c:\\x\\a.exe\r\n", SLOT_APP, L"c:\\x\\a.exe"},
        {"SlotType=n\r\nAppName=a.exe\r\nTitle=Mine\r\n", SLOT_APP, L"Mine"},
        {"SlotType=subdock\r\n", SLOT_SUBDOCK, L"SubDock"},
        {"SlotType=SUBDOCK\r\nTitle=Tools\r\n", SLOT_SUBDOCK, L"Tools"},
        {"SlotType=Builtin\r\nAppName=a.exe\r\n", SLOT_EMPTY, L""},
        {"SlotType=\r\nAppName=a.exe\r\n", SLOT_EMPTY, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        Start(std::string("[Slot 1.1]\r\n") + c.section);
        SlotRecord& slot = rootDock->Slots[1];
        EXPECT_EQ(c.type, slot.SlotType);
        EXPECT_STREQ(c.title, slot.Title);
        EXPECT_EQ(c.type == SLOT_SUBDOCK, slot.SubDockWnd != 0);
        if (c.type == SLOT_SUBDOCK) {
            // The sub-dock points back at this very slot record, so code that moves a sub-dock to
            // another slot has to update ParentSlot as well.
            EXPECT_EQ(&slot, Sub(slot)->ParentSlot);
        }
    }
}

TEST_F(PersistenceTest, ApplicationKeysWithTheirDefaultsAndTestLetters)
{
    // Slot 1.1 gives only AppName, to show the defaults. Slot 1.2 sets every key, and slot 1.3
    // holds the spellings that mean no.
    Start("[Slot 1.1]\r\nAppName=a.exe\r\n"
          "[Slot 1.2]\r\nAppName=b.exe\r\nCmdLine=-x \"y z\"\r\nRunTimeDir=c:\\work\r\nStartState=3\r\nTitle=Bee\r\n"
          "StartOnTop=false\r\nStartSeparate=\r\nWinX=-10\r\nWinY=20\r\nWinWidth=640\r\nWinHeight=480\r\n"
          "IconFile=c:\\windows\\notepad.exe\r\nIconPos=2\r\n"
          "[Slot 1.3]\r\nAppName=c.exe\r\nStartOnTop=No\r\nStartSeparate=nein\r\n");
    SlotRecord& a = rootDock->Slots[1];
    EXPECT_EQ(START_NORMAL, a.StartState);
    EXPECT_EQ(0, a.StartOnTop);
    EXPECT_EQ(0, a.StartSeparate);
    EXPECT_EQ(400, a.WinWidth);
    EXPECT_EQ(200, a.WinHeight);
    EXPECT_STREQ(L"", a.CmdLine);
    SlotRecord& b = rootDock->Slots[2];
    EXPECT_STREQ(L"-x \"y z\"", b.CmdLine);
    EXPECT_STREQ(L"c:\\work", b.RunTimeDir);
    EXPECT_EQ(3, b.StartState);
    EXPECT_STREQ(L"Bee", b.Title);
    // "false" and the empty StartSeparate both read as 1, while "No" and "nein" in slot 1.3 read
    // as 0. A key that is there but empty also differs from a missing one, which gives 0 in slot
    // 1.1.
    EXPECT_EQ(1, b.StartOnTop);
    EXPECT_EQ(1, b.StartSeparate);
    EXPECT_EQ(-10, b.WinX);
    EXPECT_EQ(20, b.WinY);
    EXPECT_EQ(640, b.WinWidth);
    EXPECT_EQ(480, b.WinHeight);
    EXPECT_STREQ(L"c:\\windows\\notepad.exe", b.IconFile);
    EXPECT_EQ(2, b.IconPos);
    SlotRecord& c = rootDock->Slots[3];
    EXPECT_EQ(0, c.StartOnTop);
    EXPECT_EQ(0, c.StartSeparate);
}

TEST_F(PersistenceTest, LongValuesAreCutToTheirFields)
{
    std::string longName(5000, 'a');
    Start("[Slot 1.1]\r\nAppName=" + longName + "\r\nCmdLine=" + longName + "\r\nTitle=" + longName + "\r\n");
    SlotRecord& slot = rootDock->Slots[1];
    // The size constants count the terminating null, so a value of 5000 letters leaves one letter
    // fewer than the size.
    EXPECT_EQ((size_t)APPNAME_SIZE - 1, wcslen(slot.AppName));
    EXPECT_EQ((size_t)CMDLINE_SIZE - 1, wcslen(slot.CmdLine));
    EXPECT_EQ((size_t)TITLE_SIZE - 1, wcslen(slot.Title));
}

TEST_F(PersistenceTest, HiddenSlotsStillMakeTheirSubDocks)
{
    // The root dock shows two slots but has records for four. Slot 1.3, at index 3, is therefore
    // loaded though it is not shown.
    Start("[Global 1]\r\nMaxDockSize=4\r\n[Dock Options 1]\r\nSlotCount=2\r\n[Slot 1.3]\r\nSlotType=SubDock\r\n"
          "[Dock Options 1.3]\r\nSlotCount=9\r\n");
    EXPECT_EQ(2, rootDock->SlotCount);
    EXPECT_EQ(SLOT_SUBDOCK, rootDock->Slots[3].SlotType);
    DockRecord* sub = Sub(rootDock->Slots[3]);
    ASSERT_TRUE(sub);
    EXPECT_STREQ(L"1.3", sub->DockID);
    // The file asks for 9 slots, and MaxDockSize cuts that to 4.
    EXPECT_EQ(4, sub->SlotCount);
    // A sub-dock has no title slot, so its numbers start at 1 on index 0. In the root dock the
    // title takes index 0, and number and index agree when no other built-in slot is on.
    EXPECT_EQ(1, SlotAt(sub, 0)->SlotNumber);
    EXPECT_EQ(4, SlotAt(sub, 3)->SlotNumber);
}

TEST_F(PersistenceTest, WritingAnApplicationSlotLeavesExactlyItsFourteenKeys)
{
    Start("[Slot 1.1]\r\nSlotType=SubDock\r\nStale=1\r\n[Slot 1.1.1]\r\nAppName=x.exe\r\n");
    SlotRecord& slot = rootDock->Slots[2];
    TextCopy(slot.AppName, L"c:\\bin\\b.exe");
    TextCopy(slot.CmdLine, L"/q");
    TextCopy(slot.Title, L"Bee");
    slot.StartState = 1;
    slot.StartOnTop = 1;
    slot.WinX = -5;
    TextCopy(slot.IconFile, L"c:\\bin\\b.exe");
    slot.IconPos = 3;
    slot.SlotType = SLOT_APP;
    unsigned long saves = ProfileSaveCount;
    WriteSlotSettings(rootDock, &slot);
    // The whole section is written with a single save of the file, not one for each key.
    EXPECT_EQ(saves + 1, ProfileSaveCount);
    // The vectors are compared in order, so the order of the keys counts too. Fields the test did
    // not set, such as WinY and WinWidth, are written with their defaults.
    const std::vector<std::string> expected = {
        "SlotType=Normal", "AppName=c:\\bin\\b.exe", "CmdLine=/q",   "RunTimeDir=",     "Title=Bee",
        "StartState=1",    "StartOnTop=Yes",         "StartSeparate=No", "WinX=-5",     "WinY=0",
        "WinWidth=400",    "WinHeight=200",          "IconFile=c:\\bin\\b.exe", "IconPos=3"};
    EXPECT_EQ(expected, SectionLines(ReadBytes(file), "Slot 1.2"));

    // Over a section of another kind, nothing of the old one survives.
    SlotRecord& over = rootDock->Slots[1];
    DockRecord* sub = Sub(over);
    ASSERT_TRUE(sub);
    over.SlotType = SLOT_APP;
    TextCopy(over.AppName, L"a.exe");
    WriteSlotSettings(rootDock, &over);
    std::vector<std::string> lines = SectionLines(ReadBytes(file), "Slot 1.1");
    // Exactly fourteen lines means that Stale=1 went with the old section instead of staying
    // beside the new keys.
    ASSERT_EQ(14u, lines.size());
    EXPECT_EQ("SlotType=Normal", lines[0]);
}

TEST_F(PersistenceTest, EmptyAndBuiltInSlots)
{
    const std::string bytes = "[Slot 1.1]\r\nAppName=a.exe\r\n[Slot 1.2]\r\nAppName=b.exe\r\n";
    Start(bytes);
    // A built-in slot writes and removes nothing.
    unsigned long saves = ProfileSaveCount;
    WriteSlotSettings(rootDock, &rootDock->Slots[0]);
    DeleteSlotSettings(rootDock, &rootDock->Slots[0]);
    EXPECT_EQ(saves, ProfileSaveCount);
    EXPECT_EQ(bytes, ReadBytes(file));
    // An empty slot's section goes.
    rootDock->Slots[1].SlotType = SLOT_EMPTY;
    // The record still holds a.exe in AppName. The slot type alone decides that the section is
    // removed and not written.
    WriteSlotSettings(rootDock, &rootDock->Slots[1]);
    std::string after = ReadBytes(file);
    EXPECT_FALSE(HasSection(after, "Slot 1.1"));
    EXPECT_TRUE(HasSection(after, "Slot 1.2"));
    // Deleting an empty slot changes nothing.
    DeleteSlotSettings(rootDock, &rootDock->Slots[1]);
    EXPECT_EQ(after, ReadBytes(file));
}

// Sub-dock 1.1 shows two slots and hides 1.1.3. Its own sub-dock 1.1.1 shows one slot and hides
// 1.1.1.2. Slot 1.2 lies outside the branch and must survive what is done to it. With
// MaxDockSize=4, each dock has records for at most four slots.
static const char SUBTREE[] =
    "[Global 1]\r\nMaxDockSize=4\r\n"
    "[Slot 1.1]\r\nSlotType=SubDock\r\nTitle=Outer\r\n[Dock Options 1.1]\r\nSlotCount=2\r\n"
    "[Slot 1.1.1]\r\nSlotType=SubDock\r\n[Dock Options 1.1.1]\r\nSlotCount=1\r\n"
    "[Slot 1.1.1.1]\r\nAppName=deep.exe\r\n[Slot 1.1.1.2]\r\nAppName=hidden-deep.exe\r\n"
    "[Slot 1.1.2]\r\nAppName=inner.exe\r\n[Slot 1.1.3]\r\nAppName=beyond.exe\r\n"
    "[Slot 1.2]\r\nAppName=other.exe\r\n";

TEST_F(PersistenceTest, DeletingASubDockSlotRemovesEverythingItLoaded)
{
    Start(SUBTREE + std::string("[Slot 1.1.9]\r\nAppName=past-the-records.exe\r\n"));
    unsigned long saves = ProfileSaveCount;
    DeleteSlotSettings(rootDock, &rootDock->Slots[1]);
    // Removing the whole branch, nested docks included, costs one save.
    EXPECT_EQ(saves + 1, ProfileSaveCount);
    std::string after = ReadBytes(file);
    // Hidden slots (beyond a sub-dock's count) were loaded with it and go too.
    for (const char* gone : {"Slot 1.1", "Dock Options 1.1", "Slot 1.1.1", "Dock Options 1.1.1", "Slot 1.1.1.1",
                             "Slot 1.1.1.2", "Slot 1.1.2", "Slot 1.1.3"})
        EXPECT_FALSE(HasSection(after, gone)) << gone;
    // Sections past the dock's records were never loaded and are left alone.
    for (const char* kept : {"Slot 1.1.9", "Slot 1.2", "Global 1"}) EXPECT_TRUE(HasSection(after, kept)) << kept;
}

TEST_F(PersistenceTest, HiddenSlotsMoveWithTheirSubDock)
{
    Start(SUBTREE);
    SlotRecord& from = rootDock->Slots[1];
    SlotRecord& to = rootDock->Slots[3];
    DockRecord* sub = Sub(from);
    // The old sections go first, while the slot still leads to the sub-dock and the branch still
    // has its old names. After the move those names could no longer be worked out from the tree.
    DeleteSlotSettings(rootDock, &from);
    to.SlotType = SLOT_SUBDOCK;
    to.SubDockWnd = from.SubDockWnd;
    sub->ParentSlot = &to;
    // Cleared only after the window has been handed to the new slot and ParentSlot points there,
    // so that the sub-dock already belongs to its new place.
    ClearSlot(&from);
    WriteSlotSettings(rootDock, &to);
    WriteDockSettings(rootDock);
    // After a restart the hidden slots are still there, under the new name.
    EndDocks();
    // StartDocks is called directly because Start would write a new file over the moved branch
    // that is to be read back.
    root = StartDocks();
    rootDock = FindDock(root);
    DockRecord* moved = Sub(rootDock->Slots[3]);
    ASSERT_TRUE(moved);
    EXPECT_EQ(2, moved->SlotCount);
    // This was slot 1.1.3 and is now 1.3.3, at index 2. That lies past the SlotCount of 2, so the
    // slot is still hidden.
    EXPECT_STREQ(L"beyond.exe", moved->Slots[2].AppName);
    DockRecord* inner = Sub(moved->Slots[0]);
    ASSERT_TRUE(inner);
    EXPECT_EQ(1, inner->SlotCount);
    EXPECT_STREQ(L"hidden-deep.exe", inner->Slots[1].AppName);
    EXPECT_FALSE(HasSection(ReadBytes(file), "Slot 1.1.3"));
}

TEST_F(PersistenceTest, WritingAMovedSubDockRenamesItsWholeBranch)
{
    Start(SUBTREE);
    // Move the sub-dock slot from 1.1 (index 1) to 1.3 (index 3) as a swap would.
    SlotRecord& from = rootDock->Slots[1];
    SlotRecord& to = rootDock->Slots[3];
    DockRecord* sub = Sub(from);
    DeleteSlotSettings(rootDock, &from);
    to.SlotType = SLOT_SUBDOCK;
    to.SubDockWnd = from.SubDockWnd;
    TextCopy(to.Title, from.Title);
    sub->ParentSlot = &to;
    ClearSlot(&from);
    WriteSlotSettings(rootDock, &to);
    WriteDockSettings(rootDock);
    // The test never sets DockID itself. Writing the moved slot and the docks gives the sub-dock
    // its new name, and the dock nested in it follows.
    EXPECT_STREQ(L"1.3", sub->DockID);
    EXPECT_STREQ(L"1.3.1", Sub(sub->Slots[0])->DockID);
    std::string after = ReadBytes(file);
    const std::vector<std::string> outer = {"SlotType=SubDock", "IconFile=", "IconPos=0", "Title=Outer"};
    EXPECT_EQ(outer, SectionLines(after, "Slot 1.3"));
    EXPECT_EQ(std::vector<std::string>{"SlotCount=2"}, SectionLines(after, "Dock Options 1.3"));
    EXPECT_EQ(std::vector<std::string>{"SlotCount=1"}, SectionLines(after, "Dock Options 1.3.1"));
    // The starting file had no [Dock Options 1]. The count of 4 comes from MaxDockSize and is
    // written out for the root dock along with the others.
    EXPECT_EQ(std::vector<std::string>{"SlotCount=4"}, SectionLines(after, "Dock Options 1"));
    EXPECT_EQ("AppName=deep.exe", SectionLines(after, "Slot 1.3.1.1").at(1));
    EXPECT_EQ("AppName=inner.exe", SectionLines(after, "Slot 1.3.2").at(1));
    EXPECT_FALSE(HasSection(after, "Slot 1.1"));
    EXPECT_FALSE(HasSection(after, "Slot 1.1.2"));
    // The old identifiers are free for new sub-docks.
    EXPECT_EQ(0, IsDockIDInUse(L"1.1"));
    EXPECT_EQ(0, IsDockIDInUse(L"1.1.1"));
}

// Broken, hand-edited or hostile files: the docks come up, nothing overruns,
// and the file is never rewritten on its own.
TEST_F(PersistenceTest, HostileFilesStartAndStayUntouched)
{
    std::string garbage;
    // A fixed seed gives the same garbage in every run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage += (char)(seed >> 16);
    }
    std::string huge;
    while (huge.size() < 10 * 1024 * 1024) huge += "[Slot 1.1]\r\nAppName=a.exe\r\n; padding padding padding\r\n";
    const std::string longLine = "[Slot 1.1]\r\nAppName=" + std::string(100000, 'x') + "\r\nTitle=" +
                                 std::string(100000, 'y') + "\r\n[" + std::string(100000, 'z') + "]\r\n";
    const std::string duplicates = "[Slot 1.1]\r\nAppName=first.exe\r\nAppName=second.exe\r\n"
                                   "[slot 1.1]\r\nAppName=third.exe\r\n[Global 1]\r\nMaxDockSize=3\r\n"
                                   "[GLOBAL 1]\r\nMaxDockSize=30000\r\n";
    // The length is passed because a string made from the bare literal would end at its first NUL
    // byte.
    const std::string nuls = std::string("[Slot 1.1]\r\nAppName=a\0b.exe\r\n\0\0\0[Slot 1.2]\r\nAppName=c.exe\r\n", 48);
    struct Case {
        const char* name;
        const std::string* bytes;
    };
    const Case cases[] = {{"garbage", &garbage}, {"10 MB", &huge}, {"long lines", &longLine},
                          {"duplicates", &duplicates}, {"NUL bytes", &nuls}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(*c.bytes);
        EXPECT_GE(rootDock->SlotCount, 0);
        EXPECT_LE(rootDock->SlotCount, MaxDockSize);
        EXPECT_EQ(SLOT_TITLE, rootDock->Slots[0].SlotType);
        // Compared inside EXPECT_TRUE so that a failure does not print files of up to 10 MB.
        EXPECT_TRUE(*c.bytes == ReadBytes(file));
    }
    // The first of duplicate sections and keys wins.
    Start(duplicates);
    // [GLOBAL 1] is the same section as [Global 1] in other letters, so its 30000 is a duplicate
    // and loses to the 3 read first.
    EXPECT_EQ(3, MaxDockSize);
    EXPECT_STREQ(L"first.exe", rootDock->Slots[1].AppName);
}

// Texts that reading would change (a document's quoted name, spaces at either
// end) are written so that both this program and the platform read them back
// exactly as they were.
TEST_F(PersistenceTest, TextsReadBackAsWritten)
{
    Start("");
    // The platform drops blanks around a value and one pair of matching quotes that encloses it:
    // 'single' written bare would come back as single. Texts such as "half or x"y" have no such
    // pair and must come through unharmed too.
    const wchar_t* texts[] = {L"\"C:\\my docs\\a b.txt\"", L"'single'", L"\"a\" \"b\"", L"  lead", L"trail  ",
                              L"\"", L"\"half", L"plain", L"", L"x\"y\"", L" \"both\" "};
    for (const wchar_t* text : texts) {
        SCOPED_TRACE(testing::Message() << std::string(text, text + wcslen(text)));
        SlotRecord& slot = rootDock->Slots[1];
        slot.SlotType = SLOT_APP;
        TextCopy(slot.AppName, L"a.exe");
        TextCopy(slot.CmdLine, text);
        TextCopy(slot.Title, text);
        WriteSlotSettings(rootDock, &slot);
        wchar_t ours[CMDLINE_SIZE], theirs[CMDLINE_SIZE];
        // Drops what the engine holds in memory, so the next read has to come from the bytes on
        // disk.
        ProfileForget();
        // CmdLine and Title hold the same text, so one is read by our engine and the other by the
        // platform. The default "?" makes a missing key differ from the empty text.
        ConfigReadText(L"Slot 1.1", L"CmdLine", L"?", ours, CMDLINE_SIZE);
        GetPrivateProfileStringW(L"Slot 1.1", L"Title", L"?", theirs, CMDLINE_SIZE, file.c_str());
        EXPECT_STREQ(text, ours);
        EXPECT_STREQ(text, theirs);
    }
}
