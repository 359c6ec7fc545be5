/*
 * Reads the table of damaged icon files into test cases and computes the colour that each fixture
 * icon is filled with.
 */
#include "harness/damaged_icons.h"
#include "harness/harness.h"
#include <sstream>

std::vector<DamagedIconCase> DamagedIconCases()
{
    std::wstring dir = BuildDir() + L"\\fixtures\\damaged\\";
    std::vector<DamagedIconCase> cases;
    std::istringstream lines(ReadBytes(dir + L"cases.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, word;
        DamagedIconCase c;
        // A blank line, or one without a count, is skipped.
        if (!(words >> name >> c.Count)) continue;
        c.Name = Wide(name.c_str());
        c.Path = dir + c.Name;
        while (words >> word) c.Colours.push_back(word == "-" ? 0 : std::stoi(word));
        cases.push_back(c);
    }
    return cases;
}

COLORREF FixtureIconColour(int i)
{
    // Icon 3 gives 111, 17, 199.
    return RGB((i * 37) % 256, (i * 91) % 256, (i * 53 + 40) % 256);
}
