// The probe, the tiny program the launch tests start: its log read back,
// a wait for its starts, and its end.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wchar.h>

// One start of the probe, as it logged it.
struct ProbeRun {
    std::wstring CmdLine, Cwd;
    HWND Wnd = nullptr;
    DWORD Pid = 0;
    int Show = -1;
};

struct ProbeLog {
    std::vector<ProbeRun> Runs;
    std::vector<std::wstring> DdeCommands;
};

// The starts the probe's log holds, in order.
ProbeLog ReadProbeLog(const std::wstring& path);

// Waits (a generous while) until the log holds at least this many starts;
// the messages of this thread are dispatched meanwhile.
ProbeLog WaitForRuns(const std::wstring& path, size_t count);

// Starts the probe as another program would, not through the dock: its
// quoted name, then args, in folder dir; waits until it takes input. Gives its
// process handle for the caller to close, or 0 when it did not start.
HANDLE StartProbeOutside(const std::wstring& probe, const std::wstring& args, const std::wstring& dir);

// Closes a probe through its window and makes sure its process has ended.
void CloseProbe(const ProbeRun& run);

// Registers the document type ".tarnwickprobe" as opened by the probe: with
// dde, by a running probe through DDE, the way a program that keeps one
// instance takes documents; without, by a new probe for each document.
struct DdeAssociation {
    DdeAssociation(const std::wstring& probe, bool dde = true)
    {
        SetValue(L".tarnwickprobe", nullptr, L"TarnwickProbe.Document");
        SetValue(L"TarnwickProbe.Document\\shell\\open\\command", nullptr,
                 (L"\"" + probe + (dde ? L"\" --dde \"%1\"" : L"\" \"%1\"")).c_str());
        if (!dde) return;
        SetValue(L"TarnwickProbe.Document\\shell\\open\\ddeexec", nullptr, L"[open(\"%1\")]");
        SetValue(L"TarnwickProbe.Document\\shell\\open\\ddeexec\\application", nullptr, L"TarnwickProbe");
        SetValue(L"TarnwickProbe.Document\\shell\\open\\ddeexec\\topic", nullptr, L"System");
    }
    ~DdeAssociation()
    {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".tarnwickprobe");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"TarnwickProbe.Document");
    }
    static void SetValue(const wchar_t* key, const wchar_t* name, const wchar_t* value)
    {
        HKEY k;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr));
        RegSetValueExW(k, name, 0, REG_SZ, (const BYTE*)value, (DWORD)((wcslen(value) + 1) * sizeof(wchar_t)));
        RegCloseKey(k);
    }
};
