// Hostile configuration files: many random mutations of real ones. The docks
// must come up (or the user be told), nothing may crash or overrun, and
// loading must never write the file.
#include "harness/harness.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "model/registry.h"
#include "model/settings.h"
#include <gtest/gtest.h>
#include <string>

// Feeds damaged configuration text to the start-up code and checks what comes up. The test starts
// each round from EXAMPLE, a valid file with docks nested three deep, and sends it through Mutate
// one to three times. Every draw comes from one Random passed by reference, so each mutation
// continues the sequence the previous one left. The result is written as the configuration file,
// settings are reset and read, the docks are started and inspected, and the file is compared with
// what was written before the docks are ended.
static const char EXAMPLE[] =
    "[Global 1]\r\nPosition=Horizontal\r\nRootDockLeft=200\r\nRootDockTop=100\r\nSlotScale=38\r\nMaxDockSize=12\r\n"
    "ClockActive=Yes\r\nTitlesActive=Yes\r\nWinExitActive=Yes\r\nMailActive=Yes\r\nMailFreq=10\r\n"
    "[Dock Options 1]\r\nSlotCount=7\r\n"
    "[Slot 1.1]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nTitle=Notepad\r\n"
    "IconFile=c:\\windows\\notepad.exe\r\nIconPos=0\r\nStartState=3\r\nWinX=10\r\nWinY=10\r\nWinWidth=300\r\n"
    "[Slot 1.2]\r\nSlotType=Normal\r\nAppName=c:\\windows\\system32\\winemine.exe\r\nCmdLine=\"a b\"\r\n"
    "[Slot 1.4]\r\nSlotType=SubDock\r\nTitle=Tools\r\nIconFile=c:\\windows\\system32\\shell32.dll\r\nIconPos=3\r\n"
    "[Dock Options 1.4]\r\nSlotCount=3\r\n"
    "[Slot 1.4.1]\r\nSlotType=Normal\r\nAppName=c:\\windows\\regedit.exe\r\n"
    "[Slot 1.4.3]\r\nSlotType=SubDock\r\nTitle=More\r\n[Dock Options 1.4.3]\r\nSlotCount=2\r\n"
    "[Slot 1.4.3.1]\r\nSlotType=Normal\r\nAppName=c:\\windows\\system32\\taskmgr.exe\r\n";

// A small deterministic random source, so that a failing case can be rerun.
struct Random {
    unsigned state;
    unsigned Next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped; 24
        // bits remain.
        return state >> 8;
    }
    // Gives 0 to n - 1. For n == 0 it returns 0 without dividing and without advancing the state.
    unsigned Below(unsigned n) { return n ? Next() % n : 0; }
};

static std::string NumberLike(Random& r)
{
    static const char* numbers[] = {"0", "-1", "-32768", "32767", "65535", "99999999999", "1000", "-5", "30000",
                                    "0x10", "1e9", "", " 12abc", "999", "-999999"};
    return numbers[r.Below(sizeof numbers / sizeof numbers[0])];
}

// One mutation of a file.
static std::string Mutate(std::string bytes, Random& r)
{
    // Draws 0 to 10; 10 has no case of its own and lands in default.
    switch (r.Below(11)) {
    case 0:  // truncated
        // The + 1 makes both the empty file and the uncut file possible.
        return bytes.substr(0, r.Below((unsigned)bytes.size() + 1));
    case 1:  // bytes flipped
        // An earlier truncation may have left nothing, and then there is no byte to overwrite.
        for (unsigned i = 0, n = 1 + r.Below(40); i < n && !bytes.empty(); ++i)
            bytes[r.Below((unsigned)bytes.size())] = (char)r.Next();
        return bytes;
    case 2: {  // binary inserted
        std::string junk;
        for (unsigned i = 0, n = r.Below(5000); i < n; ++i) junk += (char)r.Next();
        return bytes.insert(r.Below((unsigned)bytes.size() + 1), junk);
    }
    case 3:  // an enormous line
        return bytes.insert(r.Below((unsigned)bytes.size() + 1),
                            "\r\nTitle=" + std::string(20000 + r.Below(80000), (char)('A' + r.Below(26))) + "\r\n");
    case 4: {  // numbers out of range
        size_t at = 0;
        while ((at = bytes.find('=', at)) != std::string::npos) {
            size_t end = bytes.find('\r', at);
            // The value runs from after the '=' to the carriage return, or to the end of the text
            // if none follows. In "SlotScale=38\r\n" it is "38".
            std::string value = bytes.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
            if (!value.empty() && (isdigit((unsigned char)value[0]) || value[0] == '-') && r.Below(2))
                bytes.replace(at + 1, value.size(), NumberLike(r));
            // Steps past this '=', otherwise find would return the same one forever.
            ++at;
        }
        return bytes;
    }
    case 5: {  // a deep chain of sub-docks
        std::string id = "1.1";
        std::string chain;
        for (unsigned i = 0, n = 20 + r.Below(40); i < n; ++i) {
            chain += "[Slot " + id + "]\r\nSlotType=SubDock\r\n[Dock Options " + id + "]\r\nSlotCount=" +
                     NumberLike(r) + "\r\n";
            id += "." + std::to_string(1 + r.Below(3));
        }
        return chain + bytes;
    }
    case 6: {  // a wide tree of sub-docks
        std::string wide;
        for (unsigned i = 1; i <= 40; ++i)
            wide += "[Slot 1." + std::to_string(i) + "]\r\nSlotType=s\r\n[Slot 1." + std::to_string(i) +
                    ".1]\r\nSlotType=S\r\n";
        return bytes + wide;
    }
    case 7: {  // sections duplicated or lines dropped
        size_t a = r.Below((unsigned)bytes.size() + 1), b = r.Below((unsigned)bytes.size() + 1);
        // Ordering the two offsets keeps the length b - a from wrapping below zero.
        if (a > b) std::swap(a, b);
        return r.Below(2) ? bytes + bytes.substr(a, b - a) : bytes.erase(a, b - a);
    }
    case 8: {  // UTF-16, maybe with garbage after the mark
        std::string wide = "\xFF\xFE";
        for (char c : bytes) {
            wide += c;
            // About one character in twenty gets a random high byte instead of zero.
            wide += r.Below(20) ? '\0' : (char)r.Next();
        }
        // Half the time the last byte is dropped, so the file ends in the middle of a two-byte
        // unit.
        return r.Below(2) ? wide : wide.substr(0, wide.size() - 1);
    }
    case 9: {  // names and types in odd case and spelling
        for (char& c : bytes)
            if (r.Below(8) == 0) c = (char)(isupper((unsigned char)c) ? tolower(c) : toupper(c));
        return bytes;
    }
    default:  // a global section of extremes
        return "[Global 1]\r\nMaxDockSize=" + NumberLike(r) + "\r\nSlotScale=" + NumberLike(r) +
               "\r\nTitleTImer=" + NumberLike(r) + "\r\nMailFreq=" + NumberLike(r) + "\r\nRootDockLeft=" +
               NumberLike(r) + "\r\n" + bytes;
    }
}

TEST(HostileFilesTest, RandomMutationsStartAndAreNeverWritten)
{
    std::wstring dir = MakeTestDir();
    const int FILES = 300;
    int told = 0;
    for (int n = 0; n < FILES; ++n) {
        // The seed depends on n alone, so the file number in a failure trace is enough to repeat
        // that file: n = 2 gives 15855.
        Random r = {(unsigned)(n * 7919 + 17)};
        std::string bytes = EXAMPLE;
        for (unsigned m = 0, count = 1 + r.Below(3); m < count; ++m) bytes = Mutate(bytes, r);
        SCOPED_TRACE(testing::Message() << "file " << n << " (" << bytes.size() << " bytes)");
        ClearBoxes();
        std::wstring file = UseConfigFile(dir, bytes);
        ResetSettings();
        ProfileBeginUpdate();
        ReadGlobalSettings();
        HWND root = StartDocks();
        ProfileEndUpdate();
        // The assertion ends the test here, as FindDock and the checks on its record need a root
        // window.
        ASSERT_TRUE(root);
        DockRecord* dock = FindDock(root);
        ASSERT_TRUE(dock);
        EXPECT_GE(dock->SlotCount, 0);
        EXPECT_LE(dock->SlotCount, MaxDockSize);
        EXPECT_LE(DockRegistryCount, MAX_DOCKS);
        EXPECT_TRUE(bytes == ReadBytes(file)) << "loading wrote the file";
        // A message box is an accepted outcome, provided it carries the program's error caption.
        for (const AskedBox& box : AskedBoxes) EXPECT_EQ(L"Tarnwick Error", box.Caption);
        // Counts files that raised at least one box, not the boxes; the total is only reported,
        // not checked.
        told += AskedBoxes.empty() ? 0 : 1;
        EndDocks();
    }
    RecordProperty("files", FILES);
    RecordProperty("told", told);
    UseDefaultSettings();
    RemoveTestDir(dir);
}
