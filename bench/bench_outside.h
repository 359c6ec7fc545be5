// Watching another program from outside: starting it, finding its process
// among the system's Unix processes (Wine runs each Windows process as one)
// and reading what the kernel counts of it.
#pragma once
#include "bench_common.h"
#include <windows.h>
#include <psapi.h>
#include <set>
#include <string>

// The whole text of a small file of /proc (their sizes read as 0); empty when
// it cannot be read.
inline std::string ReadProcFile(const std::wstring& path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::string();
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got) text.append(buffer, got);
    CloseHandle(h);
    return text;
}

// The Unix process ids now running, from the drive that maps the Unix root.
inline std::set<std::wstring> UnixProcesses()
{
    std::set<std::wstring> ids;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(L"Z:\\proc\\*", &found);
    if (find == INVALID_HANDLE_VALUE) return ids;
    do {
        if (found.cFileName[0] >= L'0' && found.cFileName[0] <= L'9') ids.insert(found.cFileName);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return ids;
}

// Whether a Unix process has ended but is not yet reaped (state Z or X).
inline bool IsUnixProcessGone(const std::wstring& id)
{
    std::string stat = ReadProcFile(L"Z:\\proc\\" + id + L"\\stat");
    size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z' || stat[close + 2] == 'X';
}

// The Unix process of a program started after `before` was listed, found by
// its whole path in the process's command line (other copies of the program
// may run on the machine, from other folders); empty when there is none or
// more than one that runs. Waits up to two seconds for it to show.
inline std::wstring UnixProcessOf(const std::set<std::wstring>& before, const std::wstring& exe)
{
    std::string path(exe.begin(), exe.end());
    for (char& c : path) c = (char)tolower((unsigned char)c);
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::wstring match;
        int matches = 0;
        for (const std::wstring& id : UnixProcesses()) {
            if (before.count(id)) continue;
            std::string line = ReadProcFile(L"Z:\\proc\\" + id + L"\\cmdline");
            for (char& c : line) c = (char)tolower((unsigned char)c);
            if (line.find(path) == std::string::npos || IsUnixProcessGone(id)) continue;
            match = id;
            ++matches;
        }
        if (matches == 1) return match;
        Sleep(100);
    }
    return std::wstring();
}

// The times every thread of a Unix process has gone to sleep and been woken
// (the sum of voluntary_ctxt_switches over /proc/ID/task/*/status), and how
// many threads it has; -1 when they cannot be read.
inline long long ThreadWakeupsOf(const std::wstring& id, int* threads = nullptr)
{
    const std::wstring dir = L"Z:\\proc\\" + id + L"\\task\\";
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((dir + L"*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return -1;
    long long total = 0;
    int n = 0;
    bool ok = true;
    do {
        if (found.cFileName[0] < L'0' || found.cFileName[0] > L'9') continue;
        std::string text = ReadProcFile(dir + found.cFileName + L"\\status");
        // A thread that ended between the listing and the read counts no more.
        if (text.empty()) continue;
        size_t at = text.find("\nvoluntary_ctxt_switches:");
        if (at == std::string::npos) {
            ok = false;
            break;
        }
        total += atoll(text.c_str() + at + 25);
        ++n;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    if (threads) *threads = n;
    return ok && n ? total : -1;
}

// The CPU seconds a process has used.
inline double CpuSecondsOf(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return -1;
    ULARGE_INTEGER k = {{kernel.dwLowDateTime, kernel.dwHighDateTime}};
    ULARGE_INTEGER u = {{user.dwLowDateTime, user.dwHighDateTime}};
    return (double)(k.QuadPart + u.QuadPart) / 1e7;
}

// The resident set of a process in KB (its working set); -1 when unknown.
inline double ResidentKBOf(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(process, &counters, sizeof counters)) return -1;
    return (double)counters.WorkingSetSize / 1024;
}

// Starts a program (its command line the quoted path and `arguments`); false
// when it cannot start.
inline bool StartProgram(const std::wstring& exe, const std::wstring& arguments, PROCESS_INFORMATION* pi,
                         WORD show = SW_SHOWNORMAL)
{
    std::wstring command = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = show;
    *pi = PROCESS_INFORMATION();
    return CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, pi) != 0;
}

// Ends a started program and gives back its handles.
inline void EndProgram(PROCESS_INFORMATION* pi)
{
    if (!pi->hProcess) return;
    TerminateProcess(pi->hProcess, 0);
    WaitForSingleObject(pi->hProcess, 5000);
    CloseHandle(pi->hThread);
    CloseHandle(pi->hProcess);
    *pi = PROCESS_INFORMATION();
}

// The nanoseconds every thread of a Unix process has run on a processor (the
// first field of /proc/ID/task/*/schedstat); -1 when they cannot be read.
inline long long RunNanosecondsOf(const std::wstring& id)
{
    const std::wstring dir = L"Z:\\proc\\" + id + L"\\task\\";
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((dir + L"*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return -1;
    long long total = 0;
    int n = 0;
    do {
        if (found.cFileName[0] < L'0' || found.cFileName[0] > L'9') continue;
        std::string text = ReadProcFile(dir + found.cFileName + L"\\schedstat");
        if (text.empty()) continue;
        total += atoll(text.c_str());
        ++n;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return n ? total : -1;
}

// The resident set of a Unix process in KB (VmRSS of /proc/ID/status); -1
// when it cannot be read.
inline double UnixResidentKBOf(const std::wstring& id)
{
    std::string text = ReadProcFile(L"Z:\\proc\\" + id + L"\\status");
    size_t at = text.find("\nVmRSS:");
    return at == std::string::npos ? -1 : atof(text.c_str() + at + 7);
}

// Real input, as the user makes it: the pointer moved to a screen point, the
// left button pressed and released there.
inline void SendPointer(int x, int y, DWORD buttons = 0)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = (LONG)((x * 65535.0) / (GetSystemMetrics(SM_CXSCREEN) - 1) + 0.5);
    in.mi.dy = (LONG)((y * 65535.0) / (GetSystemMetrics(SM_CYSCREEN) - 1) + 0.5);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    SendInput(1, &in, sizeof in);
}
