// Times our profile engine against the platform's GetPrivateProfileStringW /
// WritePrivateProfileStringW: 15,000 reads of a ~300 KB file (a full settings
// tree), and 100 writes made one by one and inside one update bracket.
#include "bench_common.h"
#include "config/profile.h"
#include <stdio.h>
#include <string>
#include <vector>
#include <algorithm>

enum { RUNS = 5, SECTIONS = 500, KEYS_PER_SECTION = 30, WRITES = 100 };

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

    ProfileForget();
    DeleteFileW(ours.c_str());
    DeleteFileW(theirs.c_str());
    RemoveDirectoryW(dir.c_str());
    return sink == 0xFFFFFFFFu;
}
