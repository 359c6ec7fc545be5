// What every benchmark program shares: a clock, medians, raw files.
#pragma once
#include "config/config_file.h"
#include "model/text.h"
#include <windows.h>
#include <algorithm>
#include <stdio.h>
#include <string>
#include <vector>

// Seconds on the performance counter.
inline double Now()
{
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)frequency.QuadPart;
}

// The median of a few timings.
inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Writes a file byte for byte.
inline bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD wrote = 0;
    BOOL ok = WriteFile(h, bytes.data(), (DWORD)bytes.size(), &wrote, nullptr);
    CloseHandle(h);
    return ok && wrote == bytes.size();
}

// The build directory: a benchmark runs from build\bench.
inline std::wstring BenchBuildDir()
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir = self;
    dir = dir.substr(0, dir.rfind(L'\\'));
    return dir.substr(0, dir.rfind(L'\\'));
}

// Points the configuration at a file of the benchmark's own in the temporary
// folder (tarnwick-bench-NAME-PID.ini), and gives its path.
inline const wchar_t* BenchUseConfigFile(const wchar_t* name)
{
    wchar_t dir[MAX_PATH], path[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    TextFormat(path, L"%lstarnwick-bench-%ls-%lu.ini", dir, name, GetCurrentProcessId());
    TextCopy(ConfigFileName, path);
    return ConfigFileName;
}


// One row of the table `./tarnwick bench` ends with (tools/run-benchmarks.sh
// gathers them): the case, what was measured, what it is measured against, and
// the goal. A benchmark that cannot take a row's figure prints no row for it
// and fails.
inline void PrintRow(const std::string& name, const std::string& figure, const std::string& against,
                     const std::string& goal)
{
    printf("row: %s | %s | %s | %s\n", name.c_str(), figure.c_str(), against.c_str(), goal.c_str());
}

// printf into a std::string, for the rows.
template <typename... Args> inline std::string Formatted(const char* format, Args... args)
{
    char text[256];
    snprintf(text, sizeof text, format, args...);
    return text;
}
