// The platform-compatible interface of our private-profile (INI) engine; see
// profile.h for what it promises. The text model, its output and encodings
// are portable code in src/readers/; the file on disk is profile_disk.cpp.
//
// After every save the saved text is what the engine answers from, so that
// what we answer afterwards is exactly what a fresh read of the file gives
// (the platform re-reads the file too, and its reading trims and splits what
// a write may have put in).
//
// A save that fails keeps the copy in memory as the truth: it stays unsaved,
// is never replaced by a read of the stale disk file, and the next save that
// works writes all of it.
//
// Unlike the platform, we never look names up in the registry's IniFileMapping
// (which sends some win.ini sections elsewhere); our own files are never mapped there.
//
// The engine is used from the UI thread only; it keeps no lock.
#include "config/profile.h"
#include "config/profile_file.h"
#include "readers/ini_output.h"
#include "readers/ini_read.h"
#include <vector>

unsigned long ProfileSaveCount = 0;
ProfileFailureFn ProfileSaveFailed = nullptr;

enum { CACHE_LIMIT = 8 };

static std::vector<ProfileFile*> Files;
static unsigned long UseClock;
static int BracketDepth;
static unsigned BracketEpoch;
// The last name asked for and its full path, for names whose full path cannot change.
static std::wstring LastName, LastPath;

// Drops the least recently used file that has no unsaved changes, when the cache is full.
static void TrimCache()
{
    while (Files.size() >= CACHE_LIMIT) {
        size_t victim = Files.size();
        for (size_t i = 0; i < Files.size(); ++i)
            if (!Files[i]->dirty && (victim == Files.size() || Files[i]->lastUse < Files[victim]->lastUse)) victim = i;
        if (victim == Files.size()) return;
        delete Files[victim];
        Files.erase(Files.begin() + (long)victim);
    }
}

// Whether two full paths name the same file (case aside, as the file system compares).
static bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), (int)a.size(), b.c_str(), (int)b.size(), TRUE) == CSTR_EQUAL;
}

// The cached file for a profile name, brought up to date with the disk
// (outside an update bracket at every call, inside it once).
static ProfileFile* OpenFile(const wchar_t* name)
{
    if (!name) name = L"win.ini";
    std::wstring resolved;
    const std::wstring* path = &LastPath;
    if (LastPath.empty() || LastName != name) {
        if (!ResolvePath(name, resolved)) return nullptr;
        if (IsFixedName(name)) {
            LastName = name;
            LastPath = resolved;
        } else {
            path = &resolved;
        }
    }
    ProfileFile* f = nullptr;
    for (ProfileFile* c : Files)
        if (SamePath(c->path, *path)) {
            f = c;
            break;
        }
    if (!f) {
        TrimCache();
        f = new ProfileFile();
        f->path = *path;
        Files.push_back(f);
    }
    f->lastUse = ++UseClock;
    // Changes that could not be saved are the truth: the disk is not read over them.
    if (!f->dirty && (BracketDepth == 0 || f->checkedEpoch != BracketEpoch || f->state == STATE_STALE)) {
        CheckFile(f);
        f->checkedEpoch = BracketEpoch;
    }
    return f;
}

// Tells the failure hook of every file whose saves began to fail. Called
// last in a public call, with copies: the hook may show a message (whose
// message loop can call us again) or move the file.
static void TellFailures()
{
    if (!ProfileSaveFailed) return;
    std::vector<std::pair<std::wstring, DWORD>> told;
    for (ProfileFile* f : Files)
        if (f->tell) {
            f->tell = false;
            told.push_back(std::make_pair(f->path, f->saveError));
        }
    for (const std::pair<std::wstring, DWORD>& t : told) ProfileSaveFailed(t.first.c_str(), t.second);
}

DWORD ProfileGetString(LPCWSTR file, LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR buf, DWORD size)
{
    if (!buf || !size) return 0;
    // Listing names (a null section or key) is not something we offer: the default.
    ProfileFile* f = (section && key) ? OpenFile(file) : nullptr;
    // The platform copies the default as it is when it cannot open the file.
    if (!f || f->state == STATE_UNOPENABLE) return IniGetDefault(Units(def), Units(buf), size);
    IniText* text = f->state == STATE_LOADED ? &f->text : nullptr;
    return IniGetString(text, Units(section), Units(key), Units(def), Units(buf), size);
}

UINT ProfileGetInt(LPCWSTR file, LPCWSTR section, LPCWSTR key, INT def)
{
    // The platform reads the value through a 30-character buffer.
    wchar_t text[30];
    if (ProfileGetString(file, section, key, L"", text, 30) == 0 || !text[0]) return (UINT)def;
    return IniParseInt(Units(text));
}

// The file to change, or none (the error set) when it cannot be opened.
static ProfileFile* OpenForChange(LPCWSTR file)
{
    ProfileFile* f = OpenFile(file);
    if (f && f->state == STATE_UNOPENABLE) {
        SetLastError(f->error);
        return nullptr;
    }
    return f;
}

// Saves a changed file now, outside a bracket; the failure hook is told.
static BOOL SaveChange(ProfileFile* f)
{
    if (BracketDepth > 0) return TRUE;
    BOOL ok = SaveFile(f);
    DWORD error = GetLastError();
    TellFailures();
    SetLastError(error);
    return ok;
}

BOOL ProfileWriteString(LPCWSTR file, LPCWSTR section, LPCWSTR key, LPCWSTR value)
{
    if (!section) {
        // The platform treats this as a flush request or an error; either way FALSE.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    ProfileFile* f = OpenForChange(file);
    if (!f) return FALSE;
    bool changed;
    if (!key) changed = IniRemoveSection(&f->text, Units(section));
    else if (!value) changed = IniRemoveKey(&f->text, Units(section), Units(key));
    else changed = IniSetValue(&f->text, Units(section), Units(key), Units(value), SystemCodePage().Fits);
    if (changed) f->dirty = true;
    else if (!f->dirty || BracketDepth > 0) {
        // The platform opens the file for writing first, even when nothing changes.
        if (f->state == STATE_LOADED && (f->attributes & FILE_ATTRIBUTE_READONLY)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        return TRUE;
    }
    // Outside a bracket every write saves, and one while an earlier save is
    // still owed tries that save again.
    return SaveChange(f);
}

// Starts (or nests) an update bracket; at the outermost start each cached file is checked against the disk.
void ProfileBeginUpdate()
{
    if (BracketDepth++ > 0) return;
    ++BracketEpoch;
    for (ProfileFile* f : Files) {
        if (!f->dirty) CheckFile(f);
        f->checkedEpoch = BracketEpoch;
    }
}

// Ends an update bracket; the outermost end saves every changed file once.
BOOL ProfileEndUpdate()
{
    if (BracketDepth == 0 || --BracketDepth > 0) return TRUE;
    BOOL ok = TRUE;
    for (ProfileFile* f : Files)
        if (f->dirty && !SaveFile(f)) ok = FALSE;
    TellFailures();
    return ok;
}

// Saves what a file holds in memory as another file, which it then is.
BOOL ProfileMoveFile(LPCWSTR file, LPCWSTR newFile)
{
    ProfileFile* f = OpenFile(file);
    std::wstring path;
    if (!f || !ResolvePath(newFile, path)) return FALSE;
    for (size_t i = 0; i < Files.size(); ++i)
        if (Files[i] != f && SamePath(Files[i]->path, path)) {
            delete Files[i];
            Files.erase(Files.begin() + (long)i);
            break;
        }
    std::wstring old = f->path;
    bool failing = f->failing;
    DWORD error = f->saveError;
    f->path = path;
    LastName.clear();
    LastPath.clear();
    // A file that did not exist holds the changes made since; one that could
    // not be read or was never looked at holds nothing: the new file starts empty.
    if (f->state == STATE_STALE || f->state == STATE_UNOPENABLE) ClearContents(f);
    f->state = STATE_LOADED;
    if (SaveFile(f)) return TRUE;
    // Still the old file, still failing as it was.
    DWORD moveError = GetLastError();
    f->path = old;
    f->failing = failing;
    f->saveError = error;
    f->tell = false;
    SetLastError(moveError);
    return FALSE;
}

// Drops every cached file.
void ProfileForget()
{
    // Unsaved changes of an open update bracket are dropped with the rest.
    for (ProfileFile* f : Files) delete f;
    Files.clear();
    LastName.clear();
    LastPath.clear();
}

int ProfileUpdateDepth()
{
    return BracketDepth;
}

// Closes every bracket opened since depth, saving as the outermost end does.
BOOL ProfileFlushFile(LPCWSTR file)
{
    ProfileFile* f = OpenFile(file);
    if (!f) return FALSE;
    return f->dirty ? SaveFile(f) : TRUE;
}

void ProfileEndUpdatesTo(int depth)
{
    while (BracketDepth > depth && BracketDepth > 0) ProfileEndUpdate();
}

void ProfileCopySections(LPCWSTR file, const std::vector<std::wstring>& names, std::vector<ProfileSectionCopy>& out)
{
    out.clear();
    ProfileFile* f = OpenFile(file);
    if (!f || f->state != STATE_LOADED) return;
    IniText& t = f->text;
    std::vector<char> taken(t.sections.size(), 0);
    for (const std::wstring& name : names) {
        int si = IniFindSection(&t, Units(name.c_str()), name.size());
        if (si >= 0) taken[(size_t)si] = 1;
    }
    // The name of section i as wide text.
    auto nameOf = [&](size_t i) {
        const IniSection& s = t.sections[i];
        return std::wstring((const wchar_t*)t.pool.data() + s.nameAt, s.nameLen);
    };
    std::u16string text;
    for (size_t i = 0; i < t.sections.size(); ++i) {
        if (!taken[i]) continue;
        ProfileSectionCopy copy;
        copy.Name = nameOf(i);
        if (i > 0) copy.Prev = nameOf(i - 1);
        IniSectionText(&t, i, text);
        copy.Text.assign((const wchar_t*)text.data(), text.size());
        for (size_t j = i + 1; j < t.sections.size(); ++j)
            if (!taken[j]) {
                copy.Next = nameOf(j);
                break;
            }
        out.push_back(std::move(copy));
    }
}

// Parses text as a file of its own into one; true when it is one section called name.
static bool ParseOneSection(IniText* one, LPCWSTR name, const std::wstring& text)
{
    std::u16string units((const char16_t*)text.data(), text.size());
    return IniParseOneSection(one, units, Units(name), wcslen(name));
}

BOOL ProfileIsOneSection(LPCWSTR name, const std::wstring& text)
{
    IniText one;
    return ParseOneSection(&one, name, text);
}

BOOL ProfileInsertSection(LPCWSTR file, LPCWSTR name, const std::wstring& text, LPCWSTR prev, LPCWSTR next)
{
    IniText one;
    if (!ParseOneSection(&one, name, text)) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    ProfileFile* f = OpenForChange(file);
    if (!f) return FALSE;
    IniInsertSection(&f->text, one, Units(prev), Units(next), SystemCodePage().Fits);
    f->dirty = true;
    return SaveChange(f);
}
