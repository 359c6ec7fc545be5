/*
 * Starts and closes the probe and turns its log into records. ReadProbeLog decodes the whole file
 * and sorts its lines into runs and DDE commands; WaitForRuns repeats that until enough runs are
 * complete. The window and process ID logged in a run are what CloseProbe works with.
 */
#include "harness/probe.h"
#include "harness/harness.h"
#include <wchar.h>

static std::wstring FromUtf8(const std::string& bytes)
{
    // MultiByteToWideChar fails on a length of zero.
    if (bytes.empty()) return L"";
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), nullptr, 0);
    std::wstring text(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), &text[0], n);
    return text;
}

ProbeLog ReadProbeLog(const std::wstring& path)
{
    ProbeLog log;
    std::wstring text = FromUtf8(ReadBytes(path));
    ProbeRun run;
    size_t start = 0;
    // Text after the last line break is not read, so a line still being written is not taken half
    // done.
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
        std::wstring line = text.substr(start, end - start);
        auto value = [&](const wchar_t* key) { return line.substr(wcslen(key)); };
        if (line.rfind(L"cmdline=", 0) == 0) run.CmdLine = value(L"cmdline=");
        else if (line.rfind(L"cwd=", 0) == 0) run.Cwd = value(L"cwd=");
        else if (line.rfind(L"hwnd=", 0) == 0) run.Wnd = (HWND)(UINT_PTR)wcstoull(value(L"hwnd=").c_str(), nullptr, 16);
        else if (line.rfind(L"pid=", 0) == 0) run.Pid = wcstoul(value(L"pid=").c_str(), nullptr, 10);
        else if (line.rfind(L"show=", 0) == 0) run.Show = _wtoi(value(L"show=").c_str());
        else if (line.rfind(L"dde=", 0) == 0) log.DdeCommands.push_back(value(L"dde="));
        else if (line == L"end") {
            // A run counts only once its "end" line is there. The reset keeps its values out of
            // the next run.
            log.Runs.push_back(run);
            run = ProbeRun();
        }
    }
    return log;
}

// Waits (a generous while) until the log holds at least this many starts;
// the messages of this thread are dispatched meanwhile.
ProbeLog WaitForRuns(const std::wstring& path, size_t count)
{
    ProbeLog log;
    // 1500 rounds of 20 ms make at least 30 seconds; after that the last log read is returned,
    // even with too few runs.
    for (int i = 0; i < 1500; ++i) {
        log = ReadProbeLog(path);
        if (log.Runs.size() >= count) break;
        PumpMessages();
        Sleep(20);
    }
    return log;
}

// Closes a probe through its window and makes sure its process has ended.
void CloseProbe(const ProbeRun& run)
{
    if (run.Wnd) PostMessageW(run.Wnd, WM_CLOSE, 0, 0);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, run.Pid);
    // No handle, as when the process has already gone: nothing to wait for.
    if (!process) return;
    if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
    CloseHandle(process);
}

HANDLE StartProbeOutside(const std::wstring& probe, const std::wstring& args, const std::wstring& dir)
{
    // Kept in a string of its own because CreateProcessW may write to the command line.
    std::wstring command = L"\"" + probe + L"\"" + (args.empty() ? L"" : L" " + args);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(probe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi)) return 0;
    WaitForInputIdle(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    return pi.hProcess;
}
