// The two global sections: from fixture files to settings, and from settings
// to the bytes of the file.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/keys.h"
#include "config/config_file.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "model/settings.h"
#include <gtest/gtest.h>
#include <string>

// Checks how the two global sections of the settings file become global variables, and how those
// variables become bytes of the file again. A test puts a file in place with Read and compares the
// variables; the writing tests then call WriteGlobalSettings and compare the file. The settings
// are shared globals, so they have to go back to their defaults before a load, or a value from an
// earlier case could pass for one that was read. Message boxes gather in AskedBoxes, which lets a
// test tell a silent correction from one the user is told about.
struct GlobalSettingsTest : DockFixture {
    // A null pointer means that no file exists, which is different from a file without keys. The
    // path stays in file, so that a test can look at the bytes afterwards.
    void Read(const char* bytes)
    {
        file = UseConfigFile(dir, bytes);
        // The reset comes before the read because a key missing from the file leaves its default
        // standing. Tests that call Read in a loop rely on this to keep one row out of the next.
        ResetSettings();
        ReadGlobalSettings();
    }
};

TEST_F(GlobalSettingsTest, NoFileGivesTheDefaults)
{
    Read(nullptr);
    EXPECT_EQ(0, RootVertical);
    EXPECT_EQ(0, RootDockLeft);
    EXPECT_EQ(0, RootDockTop);
    EXPECT_EQ(38, SlotScale);
    EXPECT_EQ(38, SlotWidth);
    EXPECT_EQ(38, SlotHeight);
    EXPECT_EQ(32, MaxDockSize);
    // One sum stands for three switches: it is 0 when all of them are off, as long as none is
    // negative.
    EXPECT_EQ(0, WinExitActive + MailActive + ClockActive);
    EXPECT_EQ(1, WinExitConfirm);
    EXPECT_EQ(1, PopInOnExec);
    EXPECT_EQ(0, TitlesActive);
    EXPECT_EQ(1000, TitleTImer);
    EXPECT_EQ(SHUTDOWN_LOGOFF, ShutdownAction);
    EXPECT_EQ(0, FixedTitle);
    EXPECT_EQ(1, SleepTime);
    EXPECT_EQ(1, MailSound);
    EXPECT_STREQ(L"c:\\mail.box", MailPath);
    EXPECT_EQ(10, MailFreq);
    EXPECT_EQ(0, HideDlgOnGrab + AlwaysOnTop + SingleClickStart + MaxView + DockLocked);
    EXPECT_EQ(1, RunningMarks);
    EXPECT_EQ(0, BringToFront);
    EXPECT_EQ(1, RemoveByDrag);
    EXPECT_TRUE(AskedBoxes.empty());
    // Reading never writes: still no file.
    EXPECT_FALSE(FileExists(file));
}

// One key at a time: the value in the file and the setting it gives.
TEST_F(GlobalSettingsTest, ValuesByTheirEncodings)
{
    // The row holds the address of the global, not its value, so the table can be built before any
    // file is read and the setting is looked up after each Read.
    struct Case {
        const char* line;
        short* setting;
        short expected;
    };
    // An empty value is not the same as a missing key: "Position=" gives 1 and "PopInOnExec="
    // gives 0, although their defaults are 0 and 1. Other words need not match in full: "Hoch"
    // counts as horizontal and "Never" as no, while "Off" leaves RunningMarks and RemoveByDrag at
    // 1. Numbers take the leading digits, so "  25xyz" is 25 and "abc" is 0, but an empty MailFreq
    // falls back to 10. SlotScale is checked through SlotHeight, which follows it.
    const Case cases[] = {
        {"Position=", &RootVertical, 1},
        {"Position=Vertical", &RootVertical, 1},
        {"Position=horizontal", &RootVertical, 0},
        {"Position=Hoch", &RootVertical, 0},
        {"PopInOnExec=", &PopInOnExec, 0},
        {"PopInOnExec=yes", &PopInOnExec, 1},
        {"PopInOnExec=True", &PopInOnExec, 0},
        {"WinExitConfirm=", &WinExitConfirm, 1},
        {"WinExitConfirm=no", &WinExitConfirm, 0},
        {"WinExitActive=no", &WinExitActive, 0},
        {"WinExitActive=y", &WinExitActive, 1},
        {"MailSound=", &MailSound, 1},
        {"MailSound=Nope", &MailSound, 0},
        {"ShutdownAction=reboot", &ShutdownAction, SHUTDOWN_REBOOT},
        {"ShutdownAction=SHUTDOWN", &ShutdownAction, SHUTDOWN_SHUTDOWN},
        {"ShutdownAction=standby", &ShutdownAction, SHUTDOWN_LOCKUP},
        {"ShutdownAction=", &ShutdownAction, SHUTDOWN_LOCKUP},
        {"MailFreq=  25xyz", &MailFreq, 25},
        {"MailFreq=-3", &MailFreq, -3},
        {"MailFreq=", &MailFreq, 10},
        {"MailFreq=abc", &MailFreq, 0},
        {"TitleTImer=250", &TitleTImer, 250},
        {"titletimer=300", &TitleTImer, 300},
        {"SlotScale=20", &SlotHeight, 20},
        {"MaxDockSize=12", &MaxDockSize, 12},
        {"RunningMarks=", &RunningMarks, 1},
        {"RunningMarks=no", &RunningMarks, 0},
        {"RunningMarks=Off", &RunningMarks, 1},
        {"BringToFront=", &BringToFront, 0},
        {"BringToFront=yes", &BringToFront, 1},
        {"BringToFront=True", &BringToFront, 0},
        {"RemoveByDrag=", &RemoveByDrag, 1},
        {"RemoveByDrag=no", &RemoveByDrag, 0},
        {"RemoveByDrag=Never", &RemoveByDrag, 0},
        {"RemoveByDrag=Off", &RemoveByDrag, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The section holds this one key only, so no other line can influence the setting under
        // test.
        std::string bytes = std::string("[Global 1]\r\n") + c.line + "\r\n";
        Read(bytes.c_str());
        EXPECT_EQ(c.expected, *c.setting);
        EXPECT_TRUE(AskedBoxes.empty());
    }
}

TEST_F(GlobalSettingsTest, PositionsAreSixteenBitSigned)
{
    struct Case {
        const char* value;
        long expected;
    };
    // The value is cut to 16 bits and read as signed: 65535 is 0xFFFF and becomes -1, and 40000
    // lies above 32767 and becomes 40000 - 65536 = -25536. Text without digits gives 0.
    const Case cases[] = {{"100", 100}, {"-20", -20}, {"65535", -1}, {"40000", 40000 - 65536}, {"x", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string bytes = std::string("[Global 1]\r\nRootDockLeft=") + c.value + "\r\nRootDockTop=" + c.value + "\r\n";
        Read(bytes.c_str());
        EXPECT_EQ(c.expected, RootDockLeft);
        EXPECT_EQ(c.expected, RootDockTop);
    }
}

TEST_F(GlobalSettingsTest, LongsConvertAsUnsignedDecimal)
{
    // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value; a conversion through a signed
    // 32-bit number could not hold it.
    Read("[Global 1]\r\nMailActive=Yes\r\nMailBoxSize=4294967295\r\nMailBoxDateTime=12345\r\n");
    EXPECT_EQ(4294967295u, MailBoxSize);
    EXPECT_EQ(12345u, MailBoxDateTime);
    // A text that does not convert leaves the setting as it was.
    file = UseConfigFile(dir, "[Global 1]\r\nMailActive=Yes\r\nMailBoxSize=lots\r\n");
    // Read is not used here because its reset would wipe the 77. The odd number shows that the
    // setting was left alone rather than set to 0 or to a default.
    MailBoxSize = 77;
    ReadGlobalSettings();
    EXPECT_EQ(77u, MailBoxSize);
}

// A switched-off built-in slot keeps its settings, so that the next write
// gives back what the user had.
TEST_F(GlobalSettingsTest, SwitchedOffSlotsKeepTheirSettings)
{
    // Every value differs from its default where the defaults are known, for example MailFreq 7
    // instead of 10, so a reader that skipped the keys of a switched-off slot would be noticed.
    Read("[Global 1]\r\nWinExitActive=No\r\nWinExitConfirm=No\r\nMailActive=No\r\nMailPath=d:\\post\\in.box\r\n"
         "MailSound=No\r\nMailFreq=7\r\nMailBoxSize=99\r\nMailBoxDateTime=5\r\n");
    EXPECT_EQ(0, WinExitActive);
    EXPECT_EQ(0, WinExitConfirm);
    EXPECT_EQ(0, MailActive);
    EXPECT_STREQ(L"d:\\post\\in.box", MailPath);
    EXPECT_EQ(0, MailSound);
    EXPECT_EQ(7, MailFreq);
    EXPECT_EQ(99u, MailBoxSize);
    EXPECT_EQ(5u, MailBoxDateTime);
    WriteGlobalSettings();
    const std::string after = ReadBytes(file);
    // The line end is part of each search text, so "MailFreq=7" cannot be satisfied by a longer
    // number such as 70.
    for (const char* kept : {"MailPath=d:\\post\\in.box\r\n", "MailFreq=7\r\n", "MailBoxSize=99\r\n",
                             "MailBoxDateTime=5\r\n", "WinExitConfirm=No\r\n", "MailSound=No\r\n"})
        EXPECT_NE(std::string::npos, after.find(kept)) << kept;
}

TEST_F(GlobalSettingsTest, ValuesOutsideWorkableRanges)
{
    struct Case {
        const char* lines;
        short scale, dockSize, titleTimer;
        bool told;
    };
    // Three policies meet here. SlotScale is silently brought to the nearest limit, MaxDockSize is
    // brought to its limit with a message, and a TitleTImer of 0 or less goes back to its default
    // of 1000. The columns a row does not aim at hold the defaults 38, 32 and 1000, which shows
    // that one bad key leaves the others alone.
    const Case cases[] = {
        {"SlotScale=0", MIN_SLOT_SCALE, 32, 1000, false},
        {"SlotScale=1000", MAX_SLOT_SCALE, 32, 1000, false},
        {"SlotScale=-7", MIN_SLOT_SCALE, 32, 1000, false},
        {"MaxDockSize=0", 38, MIN_DOCK_SIZE, 1000, true},
        {"MaxDockSize=-5", 38, MIN_DOCK_SIZE, 1000, true},
        {"MaxDockSize=30000", 38, MAX_DOCK_SIZE, 1000, true},
        {"MaxDockSize=999", 38, 999, 1000, false},
        {"TitleTImer=0", 38, 32, 1000, false},
        {"TitleTImer=-40", 38, 32, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Boxes from the previous row would otherwise be counted in this one.
        ClearBoxes();
        std::string bytes = std::string("[Global 1]\r\n") + c.lines + "\r\n";
        Read(bytes.c_str());
        EXPECT_EQ(c.scale, SlotScale);
        EXPECT_EQ(c.scale, SlotWidth);
        EXPECT_EQ(c.dockSize, MaxDockSize);
        EXPECT_EQ(c.titleTimer, TitleTImer);
        // This has to be an ASSERT: with no box recorded, AskedBoxes[0] below would reach past the
        // end of an empty list.
        ASSERT_EQ(c.told ? 1u : 0u, AskedBoxes.size());
        if (c.told) {
            EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
            // One slot is "1 slot"; more are "slots".
            std::wstring used = MaxDockSize == 1 ? L"uses 1 slot per dock." : L"uses " + std::to_wstring(MaxDockSize) + L" slots per dock.";
            EXPECT_NE(std::wstring::npos, AskedBoxes[0].Text.find(used)) << AskedBoxes[0].Text;
        }
        // Reading never rewrites the file.
        EXPECT_EQ(bytes, ReadBytes(file));
    }
}

TEST_F(GlobalSettingsTest, WriteStoresTheTwentyOneKeysInOrder)
{
    // The keys stand in an unusual order, and two values are in forms the writer does not use: the
    // empty Position comes back as Vertical and "standby" as LockUp. MaxDockSize, TitleTImer and
    // FixedTitle are not among the written keys and must come through unchanged.
    Read("[Global All]\r\nFixedTitle=1\r\n[Global 1]\r\nMaxDockSize=12\r\nTitleTImer=500\r\nPosition=\r\n"
         "ShutdownAction=standby\r\nRootDockLeft=-20\r\nMailActive=Yes\r\nMailPath=c:\\mail.box\r\n");
    SlotScale = 50;
    ClockActive = 1;
    // Counted after Read, so the difference covers the write alone: all the keys together cost one
    // save, not one each.
    unsigned long saves = ProfileSaveCount;
    WriteGlobalSettings();
    EXPECT_EQ(saves + 1, ProfileSaveCount);
    // Keys already in the section keep their places; the others follow in
    // the order they are written.
    const std::string expected =
        "[Global All]\r\nFixedTitle=1\r\n[Global 1]\r\nMaxDockSize=12\r\nTitleTImer=500\r\nPosition=Vertical\r\n"
        "ShutdownAction=LockUp\r\nRootDockLeft=-20\r\nMailActive=Yes\r\nMailPath=c:\\mail.box\r\n"
        "RootDockTop=0\r\nMaxView=No\r\nAlwaysOnTop=No\r\nSingleClickStart=No\r\nHideDlgOnGrab=No\r\n"
        "ClockActive=Yes\r\nTitlesActive=No\r\nPopInOnExec=Yes\r\nMailSound=Yes\r\nMailFreq=10\r\n"
        "WinExitActive=No\r\nWinExitConfirm=Yes\r\nDockLocked=No\r\nMailBoxDateTime=0\r\nMailBoxSize=0\r\n"
        "SlotScale=50\r\n";
    EXPECT_EQ(expected, ReadBytes(file));
}

TEST_F(GlobalSettingsTest, WriteIntoANewFile)
{
    Read(nullptr);
    WriteGlobalSettings();
    // With no earlier section to keep places, this is the plain writing order of the 21 keys.
    // MaxDockSize, TitleTImer and the three later switches do not appear.
    const std::string expected =
        "[Global 1]\r\nPosition=Horizontal\r\nRootDockLeft=0\r\nRootDockTop=0\r\nMaxView=No\r\nAlwaysOnTop=No\r\n"
        "SingleClickStart=No\r\nHideDlgOnGrab=No\r\nClockActive=No\r\nTitlesActive=No\r\nPopInOnExec=Yes\r\n"
        "MailActive=No\r\nMailPath=c:\\mail.box\r\nMailSound=Yes\r\nMailFreq=10\r\nWinExitActive=No\r\n"
        "WinExitConfirm=Yes\r\nDockLocked=No\r\nMailBoxDateTime=0\r\nMailBoxSize=0\r\nSlotScale=38\r\n"
        "ShutdownAction=LogOff\r\n";
    EXPECT_EQ(expected, ReadBytes(file));
}

// A value the ANSI code page cannot hold turns the file into UTF-16 rather
// than being lost.
TEST_F(GlobalSettingsTest, AMailPathInAnyScriptSurvives)
{
    Read("[Global 1]\r\nMailActive=Yes\r\n");
    std::wstring path = Wide("c:\\почта\\收件箱.box");
    // wcsncpy fills the rest of the count with zeros, so this short path ends properly; a text of
    // SETTING_TEXT_SIZE - 1 characters or more would get no terminator from it.
    wcsncpy(MailPath, path.c_str(), SETTING_TEXT_SIZE - 1);
    WriteGlobalSettings();
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
    wchar_t back[SETTING_TEXT_SIZE];
    // Windows' own profile call reads the value first, so the file is shown to be valid for other
    // readers and not just for ReadGlobalSettings.
    GetPrivateProfileStringW(L"Global 1", L"MailPath", L"", back, SETTING_TEXT_SIZE, file.c_str());
    EXPECT_EQ(path, back);
    // MailPath still holds the path assigned above. Without the reset the last comparison would
    // pass even if nothing had been read.
    ResetSettings();
    ProfileForget();
    ReadGlobalSettings();
    EXPECT_EQ(path, MailPath);
}

// The switches added since the first versions are written only where the
// file has them or they differ from their defaults (RunningMarks Yes,
// BringToFront No, RemoveByDrag Yes): a
// file that never changed them keeps its bytes, and one that did keeps its
// lines in place.
TEST_F(GlobalSettingsTest, RunningSwitchesAreWrittenWhenKeptOrChanged)
{
    // The head is the section line followed by the lines of the keys that are written in any case.
    // The section line has 10 characters and a two-byte line end, so head.substr(12) below gives
    // the key lines alone, to follow the switches a file already had.
    const std::string head = "[Global 1]\r\n" + Lines(GlobalKeys());
    struct Case {
        const char* file;
        short marks, front, remove;
        std::string expected;
    };
    const Case cases[] = {
        {"", 1, 0, 1, head},
        {"", 0, 0, 1, head + "RunningMarks=No\r\n"},
        {"", 1, 1, 1, head + "BringToFront=Yes\r\n"},
        {"", 0, 1, 1, head + "RunningMarks=No\r\nBringToFront=Yes\r\n"},
        {"", 1, 0, 0, head + "RemoveByDrag=No\r\n"},
        // Back at the defaults, keys in the file keep their places with the new values.
        {"[Global 1]\r\nBringToFront=Yes\r\nRunningMarks=No\r\n", 1, 0, 1,
         "[Global 1]\r\nBringToFront=No\r\nRunningMarks=Yes\r\n" + head.substr(12)},
        {"[Global 1]\r\nRunningMarks=\r\n", 1, 0, 1, "[Global 1]\r\nRunningMarks=Yes\r\n" + head.substr(12)},
        {"[Global 1]\r\nRemoveByDrag=No\r\n", 1, 0, 1, "[Global 1]\r\nRemoveByDrag=Yes\r\n" + head.substr(12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // An empty text in the table stands for no file at all, which Read expects as a null
        // pointer.
        Read(c.file[0] ? c.file : nullptr);
        RunningMarks = c.marks;
        BringToFront = c.front;
        RemoveByDrag = c.remove;
        WriteGlobalSettings();
        EXPECT_EQ(c.expected, ReadBytes(file));
        // The switches go back to their defaults first, so a changed value can only come from the
        // file. Where no line was written, as in the first row, the defaults alone have to give
        // the expected values.
        ResetSettings();
        ReadGlobalSettings();
        EXPECT_EQ(c.marks, RunningMarks);
        EXPECT_EQ(c.front, BringToFront);
        EXPECT_EQ(c.remove, RemoveByDrag);
        // Each row's expected bytes count on nothing being left of the file the row before it
        // wrote.
        DeleteFileW(file.c_str());
        ProfileForget();
    }
}
