// Writes the INI engine's shared test files (tests/cases/ini_cases.h) into a
// folder, one file each, as seeds of the INI fuzzer's corpus.
#include "cases/ini_cases.h"
#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: write_seeds FOLDER\n");
        return 2;
    }
    int n = 0;
    auto write = [&](const char* kind, const std::string& bytes) {
        std::ofstream out(std::string(argv[1]) + "/" + kind + "-" + std::to_string(n++) + ".ini", std::ios::binary);
        out << bytes;
    };
    for (const ReadFixture& f : ReadFixtures()) write("read", f.bytes);
    for (const KeepCase& c : KeepCases()) {
        write("keep", c.start);
        write("kept", c.expected);
    }
    return 0;
}
