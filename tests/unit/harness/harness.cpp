/*
 * Gives in-process tests a controlled world: recorded message boxes and session endings, a
 * configuration file in a temporary directory, and a dock tree to start and end. SetUpHarness runs
 * before the tests and routes both seams to the recorders. A test then names its file with
 * UseConfigFile, reads the settings, calls StartDocks, and finishes with EndDocks. The recorded
 * boxes, queued answers and ConfigFileName are process-wide, so what one test leaves there reaches
 * the next unless it is cleared or restored.
 */
#include "harness/harness.h"
#include "harness/keys.h"
#include "config/config_file.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/dock_create.h"
#include "dock/paint.h"
#include "dock/removals.h"
#include "window/program.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <gtest/gtest.h>
#include <shlobj.h>
#include <fstream>
#include <stdlib.h>

std::vector<AskedBox> AskedBoxes;
std::vector<int> BoxAnswers;
std::vector<UINT> ExitWindowsCalls;

static int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR caption, UINT type)
{
    // A null text or caption is recorded as empty, because a std::wstring cannot be built from a
    // null pointer.
    AskedBoxes.push_back({text ? text : L"", caption ? caption : L"", type});
    if (BoxAnswers.empty()) return IDOK;
    int answer = BoxAnswers.front();
    BoxAnswers.erase(BoxAnswers.begin());
    return answer;
}

static BOOL WINAPI RecordExitWindows(UINT flags, DWORD)
{
    ExitWindowsCalls.push_back(flags);
    return TRUE;
}

void ClearBoxes()
{
    AskedBoxes.clear();
    BoxAnswers.clear();
    ExitWindowsCalls.clear();
}

GestureRecord* Gesture()
{
    if (GestureRecord* g = GestureOf(0)) return g;
    ADD_FAILURE() << "no root dock holds a gesture record";
    // ADD_FAILURE does not stop the test, so the caller still needs a record to use. It is static
    // to outlive the return, and blanked each time so that earlier writes do not show.
    static GestureRecord none;
    none = GestureRecord();
    return &none;
}

std::wstring MakeTestDir()
{
    static unsigned counter;
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    wchar_t dir[MAX_PATH];
    // The path from GetTempPathW already ends in a backslash. The process id keeps test programs
    // running side by side apart, the counter the directories of one program: process 1234 gets
    // tarnwick-test-1234-1, then -2.
    TextFormat(dir, L"%lstarnwick-test-%lu-%u", base, GetCurrentProcessId(), ++counter);
    CreateDirectoryW(dir, nullptr);
    return dir;
}

void RemoveTestDir(const std::wstring& dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            // Following ".." would climb out of the test's directory and delete its parent's
            // contents.
            if (name == L"." || name == L"..") continue;
            std::wstring path = dir + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTestDir(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(find, &fd));
        // The search handle keeps the directory in use, so it is closed before the directory is
        // removed.
        FindClose(find);
    }
    RemoveDirectoryW(dir.c_str());
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written;
    WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
    CloseHandle(file);
}

std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    // Sharing read, write and delete lets a file be read while another program still has it open.
    // A missing file reads as empty; FileExists tells the two apart.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char buf[65536];
    DWORD got;
    while (ReadFile(file, buf, sizeof buf, &got, nullptr) && got) bytes.append(buf, got);
    CloseHandle(file);
    return bytes;
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring UseConfigFile(const std::wstring& dir, const char* bytes)
{
    if (bytes) return UseConfigFile(dir, std::string(bytes));
    std::wstring path = dir + L"\\Tarnwk16.ini";
    DeleteFileW(path.c_str());
    TextCopy(ConfigFileName, path.c_str());
    ProfileForget();
    return path;
}

std::wstring UseConfigFile(const std::wstring& dir, const std::string& bytes)
{
    std::wstring path = dir + L"\\Tarnwk16.ini";
    WriteBytes(path, bytes);
    TextCopy(ConfigFileName, path.c_str());
    // The path is often the same as before with new contents, so a copy held in memory must not
    // answer for it.
    ProfileForget();
    return path;
}

// Borrows an empty configuration file in a directory of its own just for the read, then puts the
// caller's file name back. The second ProfileForget, in turn, drops what was read from the
// borrowed file.
void UseDefaultSettings()
{
    std::wstring dir = MakeTestDir();
    wchar_t saved[MAX_PATH];
    TextCopy(saved, ConfigFileName);
    UseConfigFile(dir, "");
    ResetSettings();
    ReadGlobalSettings();
    TextCopy(ConfigFileName, saved);
    ProfileForget();
    RemoveTestDir(dir);
}

HWND StartDocks(DockLoadOptions options)
{
    RootPlaced = 0;
    return CreateDock(0, 0, L"1", options);
}

void EndDocks()
{
    DestroyDockTree();
    PumpMessages();
    // Kept removals belong to the test's configuration file.
    ForgetRemovals();
}

// A timer procedure gets no argument of the caller's, so the result passes through this variable.
static int DialogCancelled;

static void CALLBACK CancelOpenDialog(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dlg = FindWindowW(L"#32770", nullptr);
    if (!dlg || GetWindowThreadProcessId(dlg, nullptr) != GetCurrentThreadId()) return;
    // Posted, not sent, so the dialog handles the command from its own modal loop after this timer
    // call has returned.
    DialogCancelled = 1;
    // The program's dialogs have Cancel as control 11.
    PostMessageW(dlg, WM_COMMAND, 11, 0);
}

int SendCancellingDialogs(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DialogCancelled = 0;
    // SendMessageW does not return while a modal dialog is open, but the dialog's loop dispatches
    // this timer. It repeats every 100 ms, so a second dialog opened by the same message is
    // cancelled too.
    UINT_PTR timer = SetTimer(nullptr, 0, 100, CancelOpenDialog);
    SendMessageW(wnd, msg, wParam, lParam);
    KillTimer(nullptr, timer);
    return DialogCancelled;
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The Unix path in an environment variable as a Windows path, or fallback
// when the variable is not set.
static std::wstring WindowsPathIn(const wchar_t* variable, const wchar_t* fallback)
{
    wchar_t unixPath[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(variable, unixPath, MAX_PATH);
    // Zero means nothing was read; a value of MAX_PATH or more is the size needed, and the buffer
    // then holds no usable path.
    if (!n || n >= MAX_PATH) return fallback;
    // ctest passes a Unix path; wine maps the Unix root to drive Z:.
    std::wstring path = L"Z:";
    // For example, /home/t/build becomes Z:\home\t\build.
    for (const wchar_t* p = unixPath; *p; ++p) path += *p == L'/' ? L'\\' : *p;
    return path;
}

std::wstring BuildDir()
{
    return WindowsPathIn(L"TARNWICK_BUILD", L".");
}

std::wstring SourceDir()
{
    return WindowsPathIn(L"TARNWICK_SOURCE", L"");
}

std::wstring WindowText(HWND wnd)
{
    wchar_t text[512];
    GetWindowTextW(wnd, text, 512);
    return text;
}

std::wstring Wide(const char* utf8)
{
    wchar_t buf[4096];
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, buf, 4096);
    return n > 0 ? buf : L"";
}

// Set up once per test program: the seams, the instance, the class, the screen.
void SetUpHarness()
{
    MessageBoxSeam = RecordBox;
    ExitWindowsSeam = RecordExitWindows;
    PrepareDocks(GetModuleHandleW(nullptr));
    UseDefaultSettings();
}

std::string Narrow(const std::wstring& text)
{
    if (text.empty()) return "";
    // The first call only measures. The explicit length leaves the terminator out of the count and
    // carries embedded NULs through.
    int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), (int)text.size(), &bytes[0], n, nullptr, nullptr);
    return bytes;
}

std::string SectionOf(const std::string& file, const std::string& name)
{
    std::string header = "[" + name + "]\r\n";
    size_t start = file.find(header);
    if (start == std::string::npos) return "";
    size_t end = file.find("\r\n[", start + header.size());
    // Keeps the line end before the next header: in "[A]\r\nx=1\r\n[B]\r\n" the match is at 8, so
    // the first 10 characters are returned.
    return file.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
}

int ProbeStarts(const std::wstring& log, int expected, DWORD waitMs)
{
    DWORD start = GetTickCount();
    int count = 0;
    for (;;) {
        // The whole log is read again on each pass, so the count starts over.
        count = 0;
        std::ifstream in(std::string(log.begin(), log.end()));
        std::string line;
        while (std::getline(in, line)) count += line.rfind("end", 0) == 0;
        if (count >= expected || GetTickCount() - start > waitMs) break;
        PumpMessages();
        Sleep(20);
    }
    return count;
}

// Asks a probe window to close (close set) or counts it.
static BOOL CALLBACK CloseProbe(HWND wnd, LPARAM param)
{
    wchar_t cls[64];
    GetClassNameW(wnd, cls, 64);
    // EnumWindows reaches the top-level windows of other processes too; the class name picks out
    // the probes.
    if (wcscmp(cls, L"TarnwickProbe") != 0) return TRUE;
    int* count = (int*)param;
    if (count)
        ++*count;
    else
        PostMessageW(wnd, WM_CLOSE, 0, 0);
    return TRUE;
}

void CloseProbeWindows()
{
    EnumWindows(CloseProbe, 0);
    // Gone before the next test looks at the screen.
    DWORD start = GetTickCount();
    // WM_CLOSE was only posted, so the windows are counted again until none is left or the time is
    // up.
    for (;;) {
        int left = 0;
        EnumWindows(CloseProbe, (LPARAM)&left);
        if (!left || GetTickCount() - start > 5000) break;
        PumpMessages();
        Sleep(20);
    }
}

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(0);
    COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(0, screen);
    return colour;
}

POINT CentreOf(HWND wnd)
{
    RECT r;
    GetWindowRect(wnd, &r);
    POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return pt;
}

// The text a setting's default is written as.
static std::string DefaultText(const Setting& row)
{
    switch (row.Type) {
    case SETTING_BOOL: return row.Default ? "Yes" : "No";
    case SETTING_TEXT: return Narrow(row.DefaultText);
    case SETTING_CHOICE: return Narrow(row.Words[row.Default]);
    default: return std::to_string(row.Default);
    }
}

// The keys' names in narrow text, made once: Key holds a pointer to its name.
static const char* NarrowKey(size_t row)
{
    // Filled completely before any pointer is handed out; growing the vector later could move the
    // strings and leave earlier pointers dangling.
    static std::vector<std::string> names;
    if (names.empty())
        for (size_t i = 0; i < GLOBAL_1_SETTING_COUNT; ++i) names.push_back(Narrow(GLOBAL_1_SETTINGS[i].Key));
    return names[row].c_str();
}

// The result follows the order of the settings table, not of values. A given value wins over the
// default, the last one if a name is repeated; a WRITE_NEVER row is left out even when given.
Keys GlobalKeys(const Keys& values)
{
    Keys keys;
    for (size_t i = 0; i < GLOBAL_1_SETTING_COUNT; ++i) {
        const Setting& row = GLOBAL_1_SETTINGS[i];
        if (row.Write == WRITE_NEVER) continue;
        const char* name = NarrowKey(i);
        const Key* given = nullptr;
        for (const Key& key : values)
            if (strcmp(name, key.name) == 0) given = &key;
        if (given)
            keys.push_back({name, given->value});
        else if (row.Write == WRITE_ALWAYS)
            keys.push_back({name, DefaultText(row)});
    }
    return keys;
}

std::string Lines(const Keys& keys)
{
    std::string lines;
    for (const Key& key : keys) lines += std::string(key.name) + "=" + key.value + "\r\n";
    return lines;
}

HDROP MakeDrop(const std::vector<std::wstring>& names, POINT pt, BOOL nonClient)
{
    std::wstring list;
    for (const std::wstring& name : names) list += name + L'\0';
    list += L'\0';
    // For the names "a" and "bc" the list is 2 + 3 + 1 = 6 characters, 12 bytes after the header.
    // The block is not freed here: it passes to the caller with the handle.
    HGLOBAL h = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    DROPFILES* df = (DROPFILES*)GlobalLock(h);
    df->pFiles = sizeof(DROPFILES);
    df->pt = pt;
    df->fNC = nonClient;
    df->fWide = TRUE;
    memcpy((char*)df + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(h);
    return (HDROP)h;
}
