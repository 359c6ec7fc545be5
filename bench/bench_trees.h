// The configuration files the start-up benchmarks load: a typical file and a
// full tree, every program slot with all of its keys and an icon from one of
// many real files of the Windows directory (and the test fixtures).
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <string>
#include <vector>

// One icon source: a file and how many of its icons the slots cycle through.
struct BenchIconFile {
    std::string Path;
    int Icons;
};

// The icon files the trees use: files of every Wine prefix, and the fixtures
// built next to the benchmarks (build\fixtures).
inline std::vector<BenchIconFile> BenchIconFiles(const std::wstring& buildDir)
{
    std::string fixtures(buildDir.begin(), buildDir.end());
    fixtures += "\\fixtures\\";
    return {
        {"c:\\windows\\notepad.exe", 1},
        {"c:\\windows\\regedit.exe", 1},
        {"c:\\windows\\explorer.exe", 1},
        {"c:\\windows\\hh.exe", 1},
        {"c:\\windows\\system32\\winemine.exe", 1},
        {"c:\\windows\\system32\\shell32.dll", 40},
        {"c:\\windows\\system32\\user32.dll", 6},
        {"c:\\windows\\system32\\taskmgr.exe", 1},
        {"c:\\windows\\system32\\winefile.exe", 1},
        {"c:\\windows\\system32\\control.exe", 1},
        {"c:\\windows\\system32\\winecfg.exe", 1},
        {"c:\\windows\\system32\\oleview.exe", 1},
        {fixtures + "icons3.dll", 3},
        {fixtures + "icons75.dll", 75},
    };
}

// How many of the files hold at least one icon (ExtractIcon's count).
inline int BenchFilesWithIcons(const std::vector<BenchIconFile>& files)
{
    int with = 0;
    for (const BenchIconFile& f : files) {
        std::wstring wide(f.Path.begin(), f.Path.end());
        // ExtractIcon with index -1 gives the count as the handle.
        if ((UINT_PTR)ExtractIconW(GetModuleHandleW(nullptr), wide.c_str(), (UINT)-1) > 0) ++with;
    }
    return with;
}

// A program slot with all fourteen keys; its icon is the n-th of the cycle.
inline void BenchAppSlot(std::string& out, const std::vector<BenchIconFile>& files, const std::string& section,
                         int n, int fileCount)
{
    const BenchIconFile& f = files[n % fileCount];
    int pos = (n / fileCount) % f.Icons;
    std::string number = std::to_string(n);
    out += "[" + section + "]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nCmdLine=file" + number +
           ".txt\r\nRunTimeDir=c:\\windows\r\nTitle=Slot " + number +
           "\r\nStartState=2\r\nStartOnTop=No\r\nStartSeparate=No\r\nWinX=0\r\nWinY=0\r\nWinWidth=400\r\n"
           "WinHeight=200\r\nIconFile=" +
           f.Path + "\r\nIconPos=" + std::to_string(pos) + "\r\n";
}

// 1 + 8 + 24 = 33 docks of 32 slots (the root's title slot and 31 more): the
// root's slots 1 to 8 hold sub-docks, each holding 3 sub-docks; every other
// slot is a program, its icon from one of all the files.
inline std::string BenchFullTree(const std::vector<BenchIconFile>& files)
{
    std::string out = "[Global 1]\r\nRootDockLeft=0\r\nRootDockTop=0\r\nMaxDockSize=32\r\n";
    int n = 0, count = (int)files.size();
    for (int i = 1; i <= 31; ++i) {
        std::string id = "1." + std::to_string(i);
        if (i > 8) {
            BenchAppSlot(out, files, "Slot " + id, ++n, count);
            continue;
        }
        out += "[Slot " + id + "]\r\nSlotType=SubDock\r\nTitle=Sub " + id + "\r\nIconFile=" +
               files[i % count].Path + "\r\nIconPos=0\r\n";
        for (int j = 1; j <= 32; ++j) {
            std::string sub = id + "." + std::to_string(j);
            if (j > 3) {
                BenchAppSlot(out, files, "Slot " + sub, ++n, count);
                continue;
            }
            out += "[Slot " + sub + "]\r\nSlotType=SubDock\r\nTitle=Sub " + sub + "\r\n";
            for (int k = 1; k <= 32; ++k)
                BenchAppSlot(out, files, "Slot " + sub + "." + std::to_string(k), ++n, count);
        }
    }
    return out;
}

// A typical file: 12 slots on the root dock, 3 of them sub-docks of 8 slots;
// the icons from 11 different files.
inline std::string BenchTypicalFile(const std::vector<BenchIconFile>& files)
{
    std::string out = "[Global 1]\r\nRootDockLeft=0\r\nRootDockTop=0\r\n[Dock Options 1]\r\nSlotCount=13\r\n";
    int n = 0;
    for (int i = 1; i <= 12; ++i) {
        std::string id = "1." + std::to_string(i);
        if (i % 4 != 0) {
            BenchAppSlot(out, files, "Slot " + id, n++, 11);
            continue;
        }
        out += "[Slot " + id + "]\r\nSlotType=SubDock\r\nTitle=Sub " + id + "\r\n[Dock Options " + id +
               "]\r\nSlotCount=8\r\n";
        for (int j = 1; j <= 8; ++j) BenchAppSlot(out, files, "Slot " + id + "." + std::to_string(j), n++, 11);
    }
    return out;
}

// One root dock of `MaxDockSize` 999 whose 998 ordinary slots all hold
// programs, shown at SlotScale 20, so that about 50 fit on the screen.
inline std::string BenchLongDock(const std::vector<BenchIconFile>& files)
{
    std::string out = "[Global 1]\r\nRootDockLeft=0\r\nRootDockTop=0\r\nMaxDockSize=999\r\nSlotScale=20\r\n";
    for (int i = 1; i <= 998; ++i) BenchAppSlot(out, files, "Slot 1." + std::to_string(i), i, (int)files.size());
    return out;
}
