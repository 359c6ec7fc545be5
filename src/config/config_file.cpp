#include "config/config_file.h"
#include "config/profile.h"
#include "boxes/messages.h"
#include "model/scoped.h"
#include "model/text.h"
#include <shlobj.h>
#include <wchar.h>
#include <wctype.h>
#include <stdlib.h>

static const wchar_t DefaultName[] = L"Tarnwk16.ini";
wchar_t ConfigFileName[MAX_PATH] = L"Tarnwk16.ini";

// The file's place in the user's own application data folder, where it goes
// when the Windows directory cannot be written (a standard user on Windows 7
// and later); false when there is no such folder.
static bool UserConfigPath(wchar_t* path, size_t size)
{
    wchar_t folder[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"APPDATA", folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) {
        if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) return false;
    }
    return TextFormat(path, size, L"%ls\\Tarnwick\\%ls", folder, DefaultName) > 0 && wcslen(path) + 1 < size;
}

// Whether the configuration file is the program's own default one (tests
// point it at files of their own, which never move).
static bool IsDefaultFile()
{
    return CompareStringOrdinal(ConfigFileName, -1, DefaultName, -1, TRUE) == CSTR_EQUAL;
}

// The system's text for an error code, without its line end.
static void ErrorText(DWORD error, wchar_t* text, size_t size)
{
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, (DWORD)size, nullptr);
    while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n' || text[n - 1] == L' ')) text[--n] = 0;
    if (n == 0) TextFormat(text, size, L"Error %lu.", (unsigned long)error);
}

// The full path of a file of ours: a bare name is in the Windows directory.
static bool FullPathOf(const wchar_t* name, wchar_t* path, DWORD size)
{
    if (!wcschr(name, L'\\') && !wcschr(name, L'/') && !(name[0] && name[1] == L':')) {
        wchar_t windows[MAX_PATH];
        UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return false;
        bool slash = windows[n - 1] == L'\\';
        return TextFormat(path, size, slash ? L"%ls%ls" : L"%ls\\%ls", windows, name) > 0 && wcslen(path) + 1 < size;
    }
    DWORD n = GetFullPathNameW(name, size, path, nullptr);
    return n > 0 && n < size;
}

// The full path of the configuration file.
static bool ConfigFullPath(wchar_t* path, DWORD size)
{
    return FullPathOf(ConfigFileName, path, size);
}

// Whether path is the file of the removals kept for undo.
static bool IsRemovalsFile(LPCWSTR path)
{
    wchar_t name[MAX_PATH + 8], full[MAX_PATH];
    ConfigFormRemovalsName(name, MAX_PATH + 8);
    return FullPathOf(name, full, MAX_PATH) && CompareStringOrdinal(full, -1, path, -1, TRUE) == CSTR_EQUAL;
}

// Whether new files can be made in the folder of a file (a probe file, gone
// again when it is closed).
static bool FolderTakesNewFiles(LPCWSTR path)
{
    wchar_t probe[MAX_PATH];
    if (TextFormat(probe, L"%ls.%lu.probe", path, (unsigned long)GetCurrentProcessId()) <= 0 || wcslen(probe) + 1 >= MAX_PATH)
        return true;
    ScopedFile made(CreateFileW(probe, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return (bool)made;
}

// Saves of the configuration began to fail. Where the default file cannot be
// written and the Windows directory takes no new files either (a standard
// user on Windows 7 and later), it moves to the user's application data
// folder, saying so once. Otherwise (a full disk, a locked or read-only file,
// which may pass) the user is told once which file and why, and the change
// waits in memory for the next save that works.
static void SaveFailed(LPCWSTR path, DWORD error)
{
    // Only the configuration file and the removals beside it are ours to
    // speak of (and only the first to move).
    wchar_t reason[256];
    ErrorText(error, reason, 256);
    if (IsRemovalsFile(path)) {
        ShowError(nullptr, L"The removed slots could not be kept in %ls:\n%ls\n\nThey can be taken back until Tarnwick ends, and are saved with the next removal or undo once the file can be written.",
                  path, reason);
        return;
    }
    wchar_t own[MAX_PATH];
    if (!ConfigFullPath(own, MAX_PATH) || CompareStringOrdinal(own, -1, path, -1, TRUE) != CSTR_EQUAL) return;
    bool denied = error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT || error == ERROR_PRIVILEGE_NOT_HELD;
    wchar_t moved[MAX_PATH];
    if (denied && IsDefaultFile() && !FolderTakesNewFiles(path) && UserConfigPath(moved, MAX_PATH)) {
        wchar_t folder[MAX_PATH];
        TextCopy(folder, moved);
        wchar_t* cut = wcsrchr(folder, L'\\');
        if (cut) *cut = 0;
        CreateDirectoryW(folder, nullptr);
        if (ProfileMoveFile(ConfigFileName, moved)) {
            TextCopy(ConfigFileName, moved);
            ShowInfo(nullptr, L"The configuration cannot be saved in %ls (%ls)\n\nFrom now on it is kept in %ls.", path, reason, moved);
            return;
        }
    }
    ShowError(nullptr, L"The configuration could not be saved to %ls:\n%ls\n\nThe change is kept, and saved with the next change once the file can be written.",
              path, reason);
}

void ConfigFindFile()
{
    wchar_t moved[MAX_PATH];
    if (IsDefaultFile() && UserConfigPath(moved, MAX_PATH) && GetFileAttributesW(moved) != INVALID_FILE_ATTRIBUTES)
        TextCopy(ConfigFileName, moved);
}

// Runs once, before the first use of the file: listens for failing saves and
// finds where the file lives.
static void Start()
{
    static bool started;
    if (started) return;
    started = true;
    ProfileSaveFailed = SaveFailed;
    ConfigFindFile();
    // Saves that a kill cut short left their temporary files: beside the file
    // and, for the default one, beside its place in the Windows directory.
    ProfileRemoveLeftovers(ConfigFileName);
    wchar_t moved[MAX_PATH];
    if (!IsDefaultFile() && UserConfigPath(moved, MAX_PATH) && CompareStringOrdinal(ConfigFileName, -1, moved, -1, TRUE) == CSTR_EQUAL)
        ProfileRemoveLeftovers(DefaultName);
    // And beside the removals kept for undo.
    wchar_t removals[MAX_PATH + 8];
    ConfigFormRemovalsName(removals, MAX_PATH + 8);
    ProfileRemoveLeftovers(removals);
}

// Booleans, longs and choices are read as text through a buffer of this size.
enum { VALUE_TEXT_SIZE = 128 };

void ConfigReadText(const wchar_t* section, const wchar_t* key, const wchar_t* def, wchar_t* buf, DWORD size)
{
    Start();
    ProfileGetString(ConfigFileName, section, key, def, buf, size);
}

short ConfigReadInt(const wchar_t* section, const wchar_t* key, short def)
{
    Start();
    return (short)ProfileGetInt(ConfigFileName, section, key, def);
}

short ConfigReadBool(const wchar_t* section, const wchar_t* key, const wchar_t* def, wchar_t testLetter)
{
    wchar_t text[VALUE_TEXT_SIZE];
    ConfigReadText(section, key, def, text, VALUE_TEXT_SIZE);
    wchar_t first = AsciiUpper(text[0]);
    if (testLetter == L'Y') return first == L'Y' ? 1 : 0;
    return first == L'N' ? 0 : 1;
}

void ConfigReadLong(const wchar_t* section, const wchar_t* key, DWORD* value)
{
    wchar_t text[VALUE_TEXT_SIZE];
    ConfigReadText(section, key, L"0", text, VALUE_TEXT_SIZE);
    // As "%lu" reads: optional spaces and sign, then digits; no digits, no change.
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t') ++p;
    int negative = 0;
    if (*p == L'+' || *p == L'-') negative = (*p++ == L'-');
    if (*p < L'0' || *p > L'9') return;
    unsigned long long n = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) n = n * 10 + (unsigned)(*p - L'0'), n &= 0xFFFFFFFFull;
    *value = negative ? (DWORD)(0u - (DWORD)n) : (DWORD)n;
}

// Whether a text would not read back as written: profile reading trims a
// value and takes a pair of matching quotes around it off.
static int NeedsQuotes(const wchar_t* value)
{
    size_t n = wcslen(value);
    if (n == 0) return 0;
    if (iswspace(value[0]) || iswspace(value[n - 1])) return 1;
    return n >= 2 && value[0] == value[n - 1] && (value[0] == L'"' || value[0] == L'\'');
}

void ConfigWriteText(const wchar_t* section, const wchar_t* key, const wchar_t* value)
{
    Start();
    if (value && NeedsQuotes(value)) {
        // One more pair of quotes, which reading takes off again, so that a
        // document's quoted name or a title's spaces survive the file.
        size_t size = wcslen(value) + 3;
        ScopedMemory<wchar_t> quoted((wchar_t*)malloc(size * sizeof(wchar_t)));
        if (quoted) {
            TextFormat(quoted.Get(), size, L"\"%ls\"", value);
            ProfileWriteString(ConfigFileName, section, key, quoted.Get());
            return;
        }
    }
    ProfileWriteString(ConfigFileName, section, key, value);
}

void ConfigWriteInt(const wchar_t* section, const wchar_t* key, short value)
{
    wchar_t text[16];
    TextFormat(text, L"%d", (int)value);
    ConfigWriteText(section, key, text);
}

void ConfigWriteBool(const wchar_t* section, const wchar_t* key, short value)
{
    ConfigWriteText(section, key, value ? L"Yes" : L"No");
}

void ConfigWriteLong(const wchar_t* section, const wchar_t* key, DWORD value)
{
    wchar_t text[16];
    TextFormat(text, L"%lu", (unsigned long)value);
    ConfigWriteText(section, key, text);
}

void ConfigRemoveSection(const wchar_t* section)
{
    Start();
    ProfileWriteString(ConfigFileName, section, nullptr, nullptr);
}

void ConfigCopySections(const std::vector<std::wstring>& names, std::vector<ProfileSectionCopy>& out)
{
    Start();
    ProfileCopySections(ConfigFileName, names, out);
}

bool ConfigInsertSection(const wchar_t* name, const std::wstring& text, const wchar_t* prev, const wchar_t* next)
{
    Start();
    return ProfileInsertSection(ConfigFileName, name, text, prev, next) != FALSE;
}

void ConfigFormRemovalsName(wchar_t* dst, size_t size)
{
    Start();
    TextCopy(dst, size, ConfigFileName);
    wchar_t* dot = wcsrchr(dst, L'.');
    wchar_t* folder = wcsrchr(dst, L'\\');
    wchar_t* slash = wcsrchr(dst, L'/');
    if (slash > folder) folder = slash;
    if (dot && (!folder || dot > folder)) *dot = 0;
    TextAppend(dst, size, L".undo");
}
