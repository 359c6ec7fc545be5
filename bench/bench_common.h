// What every benchmark program shares: a clock, medians, raw files.
#pragma once
#include "config/config_file.h"
#include "model/text.h"
#include <windows.h>
#include <algorithm>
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

