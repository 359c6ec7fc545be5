// The table of damaged (and a few sound) icon-holding files that
// tools/make-damaged-icons.py writes, with the icons each must give.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct DamagedIconCase {
    std::wstring Name;          // the file's name, for messages
    std::wstring Path;          // the file, as a Windows path
    int Count;                  // how many icons it must be counted to hold
    std::vector<int> Colours;   // per icon: the fixture colour number, or 0 for no icon
};

std::vector<DamagedIconCase> DamagedIconCases();

// The colour of every pixel of fixture icon i (tools/make-resources.py).
COLORREF FixtureIconColour(int i);
