// The INI engine's file on disk: reading it, noticing changes made by hand,
// and saving it atomically (a new file beside it moved over it) or, where its
// folder cannot be written or it is a hard link, in place.
#include "config/profile_file.h"
#include "config/profile.h"
#include "model/scoped.h"
#include "model/text.h"
#include "readers/ini_save.h"
#include <wchar.h>

void ClearContents(ProfileFile* f)
{
    IniClear(&f->text);
    f->dirty = false;
}

// Records the time, size and attributes from a file-information record.
static void RecordTime(ProfileFile* f, const FILETIME& time, DWORD sizeHigh, DWORD sizeLow, DWORD attributes)
{
    f->time = time;
    f->size = ((ULONGLONG)sizeHigh << 32) | sizeLow;
    f->attributes = attributes;
}

// Marks a file as gone or unreadable, with nothing in memory.
static void SetAbsent(ProfileFile* f, DWORD error)
{
    ClearContents(f);
    f->text.encoding = INI_ANSI;
    f->error = error;
    f->state = error == ERROR_FILE_NOT_FOUND ? STATE_MISSING : STATE_UNOPENABLE;
}

// Reads and parses the file from disk.
static void LoadFile(ProfileFile* f)
{
    ScopedFile file(CreateFileW(f->path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        SetAbsent(f, GetLastError());
        return;
    }
    BY_HANDLE_FILE_INFORMATION info;
    // Bigger than any configuration: refuse rather than run out of memory.
    const ULONGLONG maxSize = 512ull << 20;
    if (!GetFileInformationByHandle(file.Get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        info.nFileSizeHigh || info.nFileSizeLow > maxSize) {
        file.Reset();
        SetAbsent(f, ERROR_ACCESS_DENIED);
        return;
    }
    std::string bytes;
    bytes.resize(info.nFileSizeLow);
    DWORD got = 0;
    if (info.nFileSizeLow && !ReadFile(file.Get(), &bytes[0], info.nFileSizeLow, &got, nullptr)) {
        DWORD error = GetLastError();
        file.Reset();
        SetAbsent(f, error == ERROR_FILE_NOT_FOUND ? ERROR_READ_FAULT : error);
        return;
    }
    file.Reset();
    bytes.resize(got);
    ClearContents(f);
    IniDecode(&f->text, (const uint8_t*)bytes.data(), bytes.size(), SystemCodePage());
    IniParse(&f->text, !bytes.empty());
    RecordTime(f, info.ftLastWriteTime, info.nFileSizeHigh, info.nFileSizeLow, info.dwFileAttributes);
    f->state = STATE_LOADED;
}

void CheckFile(ProfileFile* f)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(f->path.c_str(), GetFileExInfoStandard, &data)) {
        DWORD error = GetLastError();
        if (f->state != STATE_MISSING || error != ERROR_FILE_NOT_FOUND) SetAbsent(f, error);
        return;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        SetAbsent(f, ERROR_ACCESS_DENIED);
        return;
    }
    ULONGLONG size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    if (f->state == STATE_LOADED && f->size == size && CompareFileTime(&f->time, &data.ftLastWriteTime) == 0) {
        f->attributes = data.dwFileAttributes;
        return;
    }
    LoadFile(f);
}

// Whether the platform would put this name in the Windows directory: a
// relative name with no folder in it ("C:name" has a drive, so it does not).
static bool IsBareName(const wchar_t* name)
{
    if (wcschr(name, L'\\') || wcschr(name, L'/')) return false;
    return !(name[0] && name[1] == L':');
}

bool IsFixedName(const wchar_t* name)
{
    if (IsBareName(name)) return true;
    bool sep0 = name[0] == L'\\' || name[0] == L'/';
    bool sep1 = name[0] && (name[1] == L'\\' || name[1] == L'/');
    if (sep0 && sep1) return true;  // \\server\share or \\?\ path
    return name[0] && name[1] == L':' && (name[2] == L'\\' || name[2] == L'/');
}

bool ResolvePath(const wchar_t* name, std::wstring& path)
{
    if (IsBareName(name)) {
        wchar_t windows[MAX_PATH];
        UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return false;
        path.assign(windows, n);
        if (path.back() != L'\\') path += L'\\';
        path += name;
        return true;
    }
    DWORD need = GetFullPathNameW(name, 0, nullptr, nullptr);
    if (need == 0) return false;
    path.resize(need);
    DWORD n = GetFullPathNameW(name, need, &path[0], nullptr);
    if (n == 0 || n >= need) return false;
    path.resize(n);
    return true;
}

// Writes all of a buffer to a file handle; returns 0 or the error.
static DWORD WriteAll(HANDLE h, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        DWORD chunk = (DWORD)((size - done) > (1u << 30) ? (1u << 30) : (size - done));
        DWORD wrote = 0;
        if (!WriteFile(h, data + done, chunk, &wrote, nullptr)) return GetLastError();
        if (wrote != chunk) return ERROR_DISK_FULL;
        done += wrote;
    }
    return 0;
}

// Moves a file handle's position.
static bool SeekTo(HANDLE h, ULONGLONG at)
{
    LARGE_INTEGER to;
    to.QuadPart = (LONGLONG)at;
    return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) != 0;
}

// The temporary file of a save by this process: the file's name, a dot, the
// process's number and ".tmp". A save killed before it ended leaves it;
// ProfileRemoveLeftovers finds it by that pattern.
static std::wstring TemporaryName(const std::wstring& path)
{
    wchar_t suffix[32];
    TextFormat(suffix, L".%lu.tmp", (unsigned long)GetCurrentProcessId());
    return path + suffix;
}

// Writes the bytes beside the file and moves them over it, so a crash leaves
// either the old file or the new one. Returns 0 or the error.
static DWORD ReplaceAtomically(const std::wstring& path, const std::string& bytes)
{
    std::wstring temp = TemporaryName(path);
    ScopedFile file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    DWORD error = WriteAll(file.Get(), bytes.data(), bytes.size());
    if (!error && !FlushFileBuffers(file.Get())) error = GetLastError();
    // Closed here, as a failing close is a failing save.
    if (!CloseHandle(file.Detach()) && !error) error = GetLastError();
    if (!error && !MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error) DeleteFileW(temp.c_str());
    return error;
}

// Writes the bytes into the file itself, as the platform does. The part that
// makes the file longer is written first, so that a full disk fails before a
// byte of the old contents is touched (the file is cut back to its old size).
// Returns 0 or the error.
static DWORD OverwriteFile(const std::wstring& path, const std::string& bytes)
{
    ScopedFile file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    HANDLE h = file.Get();
    DWORD error = 0;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(h, &size)) error = GetLastError();
    ULONGLONG old = error ? 0 : (ULONGLONG)size.QuadPart;
    if (!error && bytes.size() > old) {
        if (!SeekTo(h, old)) error = GetLastError();
        else error = WriteAll(h, bytes.data() + old, bytes.size() - (size_t)old);
        if (error) {
            SeekTo(h, old);
            SetEndOfFile(h);
        }
    }
    if (!error && !SeekTo(h, 0)) error = GetLastError();
    if (!error) error = WriteAll(h, bytes.data(), bytes.size() < old ? bytes.size() : (size_t)old);
    if (!error && bytes.size() < old && !SetEndOfFile(h)) error = GetLastError();
    if (!error && !FlushFileBuffers(h)) error = GetLastError();
    // Closed here, as a failing close is a failing save.
    if (!CloseHandle(file.Detach()) && !error) error = GetLastError();
    return error;
}

// Whether a name that is no file is a symbolic link to a file that does not
// exist. Wine shows such a link as no file at all; only a new file of its
// name cannot be made (the probe, when it is made, goes again at its close).
static bool IsDanglingLink(const std::wstring& path)
{
    ScopedFile probe(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (probe) return false;
    DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// Puts the bytes on disk as the file at path. A link is followed, so that a
// symbolic link keeps pointing at the file it names and every name of a hard
// link sees the change. The file is replaced atomically where its folder can
// be written; otherwise (or when that fails) it is written in place, as the
// platform would. A read-only file is refused, as on Windows (Wine run as root
// would write it). Returns 0 or the error.
static DWORD PutBytes(const std::wstring& path, const std::string& bytes)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return error;
        if (!IsDanglingLink(path)) return ReplaceAtomically(path, bytes);
        // A symbolic link to a file that does not exist stays a link, and its
        // target is made, as the platform's own profile functions do (they
        // open the name to write it, which makes the file the link names).
        {
            ScopedFile made(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!made) return GetLastError();
        }
        attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ERROR_ACCESS_DENIED;
    if (attributes & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
    std::wstring target = path;
    DWORD links = 1;
    ScopedFile file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) {
        HANDLE h = file.Get();
        // (The standard information is much cheaper under Wine than GetFileInformationByHandle.)
        FILE_STANDARD_INFO info;
        if (GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info)) links = info.NumberOfLinks;
        // The name the file really has, links followed (Wine resolves Unix
        // symbolic links here too).
        wchar_t final[MAX_PATH + 8];
        DWORD n = GetFinalPathNameByHandleW(h, final, MAX_PATH + 8, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n > 0 && n < MAX_PATH + 8) target.assign(final, n);
        file.Reset();
    }
    if (links > 1) return OverwriteFile(target, bytes);
    if (ReplaceAtomically(target, bytes) == 0) return 0;
    return OverwriteFile(target, bytes);
}

BOOL SaveFile(ProfileFile* f)
{
    const IniCodePage& cp = SystemCodePage();
    // The buffers stay from save to save (see IniSave).
    static IniSave save;
    IniPrepareSave(&f->text, &save, cp);

    // Everything removed from a file that was never there: nothing to create.
    if (f->state == STATE_MISSING && f->text.sections.empty() && GetFileAttributesW(f->path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        f->dirty = f->failing = f->tell = false;
        return TRUE;
    }
    DWORD error = PutBytes(f->path, save.bytes);
    if (error) {
        f->dirty = true;
        f->saveError = error;
        if (!f->failing) f->tell = true;
        f->failing = true;
        SetLastError(error);
        return FALSE;
    }
    ++ProfileSaveCount;
    f->dirty = false;
    f->failing = false;
    f->tell = false;
    IniSaved(&f->text, &save, cp);
    f->state = STATE_LOADED;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExW(f->path.c_str(), GetFileExInfoStandard, &data))
        RecordTime(f, data.ftLastWriteTime, data.nFileSizeHigh, data.nFileSizeLow, data.dwFileAttributes);
    else
        f->state = STATE_STALE;
    return TRUE;
}

// Whether a process of that number runs now.
static bool ProcessRuns(DWORD id)
{
    ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    DWORD code = 0;
    return process && GetExitCodeProcess(process.Get(), &code) && code == STILL_ACTIVE;
}

void ProfileRemoveLeftovers(LPCWSTR file)
{
    std::wstring path;
    if (!file || !ResolvePath(file, path)) return;
    size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return;
    std::wstring folder = path.substr(0, slash + 1), name = path.substr(slash + 1);
    WIN32_FIND_DATAW found;
    ScopedFind find(FindFirstFileW((path + L".*.tmp").c_str(), &found));
    if (!find) return;
    do {
        // Only a save's own: the name, a dot, a process number, ".tmp".
        const wchar_t* n = found.cFileName;
        size_t length = wcslen(n), digits = length - name.size() - 5;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || length <= name.size() + 5 || digits > 10 ||
            CompareStringOrdinal(n, (int)name.size(), name.c_str(), (int)name.size(), TRUE) != CSTR_EQUAL ||
            n[name.size()] != L'.' || _wcsicmp(n + length - 4, L".tmp") != 0)
            continue;
        unsigned long long id = 0;
        bool number = true;
        for (size_t i = name.size() + 1; i < length - 4; ++i) {
            number = number && n[i] >= L'0' && n[i] <= L'9';
            id = id * 10 + (unsigned)(n[i] - L'0');
        }
        if (!number || id > 0xFFFFFFFFull) continue;
        // A save of a program that still runs may be under way.
        if ((DWORD)id != GetCurrentProcessId() && ProcessRuns((DWORD)id)) continue;
        DeleteFileW((folder + n).c_str());
    } while (FindNextFileW(find.Get(), &found));
}
