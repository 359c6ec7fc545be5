// Times our profile engine against the platform's GetPrivateProfileStringW /
// WritePrivateProfileStringW: 15,000 reads of a ~300 KB file (a full settings
// tree), and 100 writes made one by one and inside one update bracket; and
// one save of a full tree's file (33 docks x 32 slots x 14 keys) against the
// floor of putting the same bytes on disk the same safe way (create a file
// beside it, write, flush, close, move over it).
#include "bench_common.h"
#include "config/profile.h"
#include <stdio.h>
#include <string>
#include <vector>
#include <algorithm>

enum { RUNS = 5, SECTIONS = 500, KEYS_PER_SECTION = 30, WRITES = 100, SAVE_RUNS = 41 };

// Moves a file's last-write time an hour back: the platform then trusts its
// cache instead of reading the file again at every call (its best case).
static void MakeOld(const std::wstring& path)
{
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULONGLONG t = (((ULONGLONG)now.dwHighDateTime << 32) | now.dwLowDateTime) - 36000000000ull;
    FILETIME old;
    old.dwLowDateTime = (DWORD)t;
    old.dwHighDateTime = (DWORD)(t >> 32);
    SetFileTime(h, nullptr, nullptr, &old);
    CloseHandle(h);
}

// A settings file of SECTIONS x KEYS_PER_SECTION keys.
static std::string SettingsFile()
{
    std::string out;
    for (int s = 0; s < SECTIONS; ++s) {
        out += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < KEYS_PER_SECTION; ++k) out += "Key" + std::to_string(k) + "=value " + std::to_string(s * 7 + k) + " ok\r\n";
    }
    return out;
}

// A full tree's file: the root and 32 sub-docks of 32 slots, every slot a
// program with all 14 of its keys.
static std::string TreeFile()
{
    std::string out = "[Global 1]\r\nPosition=Horizontal\r\nRootDockLeft=0\r\nRootDockTop=0\r\nMaxDockSize=32\r\n";
    std::vector<std::string> docks = {"1"};
    for (int d = 1; d <= 32; ++d) docks.push_back("1." + std::to_string(d));
    for (const std::string& dock : docks) {
        out += "[Dock Options " + dock + "]\r\nSlotCount=32\r\n";
        for (int n = 1; n <= 32; ++n) {
            std::string p = std::to_string(n % 11);
            out += "[Slot " + dock + "." + std::to_string(n) + "]\r\nSlotType=Normal\r\nAppName=C:\\Apps\\Vendor" + p + "\\Prog" +
                   std::to_string(n) + ".exe\r\nCmdLine=doc" + std::to_string(n) + ".txt\r\nRunTimeDir=C:\\Work\r\nIconFile=C:\\Apps\\Vendor" +
                   p + "\\icons.dll\r\nIconNum=" + p + "\r\nTitle=Program " + std::to_string(n) +
                   "\r\nWinState=Normal\r\nWinX=100\r\nWinY=120\r\nWinWidth=640\r\nWinHeight=480\r\nStartMode=Normal\r\nPriority=Normal\r\n";
        }
    }
    return out;
}

// The floor of one safe save: the bytes written beside the file, flushed and moved over it.
static void FloorSave(const std::wstring& path, const std::string& bytes)
{
    std::wstring temp = path + L".floor.tmp";
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD wrote = 0;
    WriteFile(h, bytes.data(), (DWORD)bytes.size(), &wrote, nullptr);
    FlushFileBuffers(h);
    CloseHandle(h);
    MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// Every (section, key) of the settings file, in a shuffled order.
static std::vector<std::pair<std::wstring, std::wstring>> Lookups()
{
    std::vector<std::pair<std::wstring, std::wstring>> out;
    for (int s = 0; s < SECTIONS; ++s)
        for (int k = 0; k < KEYS_PER_SECTION; ++k) out.push_back({L"Section" + std::to_wstring(s), L"Key" + std::to_wstring(k)});
    unsigned seed = 1;
    for (size_t i = out.size() - 1; i > 0; --i) {
        seed = seed * 1103515245u + 12345u;
        std::swap(out[i], out[(seed >> 8) % (i + 1)]);
    }
    return out;
}

// Prints one comparison line.
static void Report(const char* what, double ours, double theirs)
{
    printf("%-40s ours %9.2f ms   platform %9.2f ms   platform/ours %7.1fx\n", what, ours * 1000, theirs * 1000, theirs / ours);
}

// Runs the benchmarks in a fresh folder under the temporary folder.
int main()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring dir = std::wstring(temp) + L"tarnwick-bench-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    if (!CreateDirectoryW(dir.c_str(), nullptr)) {
        printf("cannot create %ls\n", dir.c_str());
        return 1;
    }
    std::wstring ours = dir + L"ours.ini", theirs = dir + L"platform.ini";
    std::string text = SettingsFile();
    std::vector<std::pair<std::wstring, std::wstring>> lookups = Lookups();
    printf("file %zu bytes, %zu keys, %d runs (medians)\n", text.size(), lookups.size(), RUNS);

    // Reads.
    std::vector<double> our, their;
    wchar_t buf[64];
    volatile unsigned sink = 0;
    WriteBytes(ours, text);
    WriteBytes(theirs, text);
    MakeOld(theirs);
    for (int run = 0; run < RUNS; ++run) {
        ProfileForget();
        double t = Now();
        for (const auto& l : lookups) sink += ProfileGetString(ours.c_str(), l.first.c_str(), l.second.c_str(), L"", buf, 64);
        our.push_back(Now() - t);
        t = Now();
        for (const auto& l : lookups) sink += GetPrivateProfileStringW(l.first.c_str(), l.second.c_str(), L"", buf, 64, theirs.c_str());
        their.push_back(Now() - t);
    }
    Report("15,000 reads (first includes the parse)", Median(our), Median(their));
    printf("%-40s ours %9.2f us   platform %9.2f us\n", "  per read", Median(our) * 1e6 / (double)lookups.size(),
           Median(their) * 1e6 / (double)lookups.size());

    // Reads in one bracket: the file's time is looked at once.
    our.clear();
    for (int run = 0; run < RUNS; ++run) {
        double t = Now();
        ProfileBeginUpdate();
        for (const auto& l : lookups) sink += ProfileGetString(ours.c_str(), l.first.c_str(), l.second.c_str(), L"", buf, 64);
        ProfileEndUpdate();
        our.push_back(Now() - t);
    }
    Report("15,000 reads in one bracket", Median(our), Median(their));

    // Writes one by one: each is a save on both sides.
    our.clear(), their.clear();
    for (int run = 0; run < RUNS; ++run) {
        WriteBytes(ours, text);
        WriteBytes(theirs, text);
        ProfileForget();
        unsigned long saves = ProfileSaveCount;
        double t = Now();
        for (int i = 0; i < WRITES; ++i) {
            std::wstring value = std::to_wstring(run * 1000 + i);
            ProfileWriteString(ours.c_str(), lookups[(size_t)i].first.c_str(), lookups[(size_t)i].second.c_str(), value.c_str());
        }
        our.push_back(Now() - t);
        if (ProfileSaveCount - saves != WRITES) printf("unexpected save count %lu\n", ProfileSaveCount - saves);
        t = Now();
        for (int i = 0; i < WRITES; ++i) {
            std::wstring value = std::to_wstring(run * 1000 + i);
            WritePrivateProfileStringW(lookups[(size_t)i].first.c_str(), lookups[(size_t)i].second.c_str(), value.c_str(), theirs.c_str());
        }
        their.push_back(Now() - t);
    }
    Report("100 writes, one by one", Median(our), Median(their));
    double platformWrites = Median(their);

    // Writes in one bracket: one save.
    our.clear();
    for (int run = 0; run < RUNS; ++run) {
        WriteBytes(ours, text);
        ProfileForget();
        unsigned long saves = ProfileSaveCount;
        double t = Now();
        ProfileBeginUpdate();
        for (int i = 0; i < WRITES; ++i) {
            std::wstring value = std::to_wstring(run * 1000 + i);
            ProfileWriteString(ours.c_str(), lookups[(size_t)i].first.c_str(), lookups[(size_t)i].second.c_str(), value.c_str());
        }
        ProfileEndUpdate();
        our.push_back(Now() - t);
        if (ProfileSaveCount - saves != 1) printf("unexpected save count %lu\n", ProfileSaveCount - saves);
    }
    Report("100 writes in one bracket (vs one by one)", Median(our), platformWrites);

    // One save of a full tree's file against the floor of the same bytes,
    // alternated run by run.
    std::string tree = TreeFile();
    std::wstring floorFile = dir + L"floor.ini";
    WriteBytes(ours, tree);
    WriteBytes(floorFile, tree);
    ProfileForget();
    ProfileGetString(ours.c_str(), L"Slot 1.1", L"Title", L"", buf, 64);
    our.clear(), their.clear();
    for (int run = 0; run < SAVE_RUNS; ++run) {
        std::wstring value = L"Renamed " + std::to_wstring(run);
        double t = Now();
        ProfileWriteString(ours.c_str(), L"Slot 1.17.5", L"Title", value.c_str());
        our.push_back(Now() - t);
        t = Now();
        FloorSave(floorFile, tree);
        their.push_back(Now() - t);
    }
    printf("%-40s ours %9.2f ms   floor    %9.2f ms   ours/floor    %7.2fx  (%zu bytes, %d runs)\n", "one save of a full tree",
           Median(our) * 1000, Median(their) * 1000, Median(our) / Median(their), tree.size(), SAVE_RUNS);
    DeleteFileW(floorFile.c_str());

    ProfileForget();
    DeleteFileW(ours.c_str());
    DeleteFileW(theirs.c_str());
    RemoveDirectoryW(dir.c_str());
    return sink == 0xFFFFFFFFu;
}
