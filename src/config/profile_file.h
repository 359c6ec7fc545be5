// Inside the INI engine: one configuration file as the engine holds it (its
// text model from src/readers/ and what is known of it on disk), and the
// functions that read it from disk and save it there. Used by profile.cpp
// (the platform-compatible interface) and profile_disk.cpp only (and by the
// save-profile benchmark, which times the save's work in memory).
#pragma once
#include "readers/ini_encoding.h"
#include <windows.h>
#include <string>

// What we know about the file on disk.
enum ProfileState {
    STATE_STALE,      // nothing known: read it at the next call
    STATE_MISSING,    // no such file: reads give defaults, a write creates it
    STATE_LOADED,     // parsed into memory
    STATE_UNOPENABLE  // exists but cannot be read (a directory, no access, bad path)
};

// One cached file.
struct ProfileFile {
    std::wstring path;
    int state = STATE_STALE;
    DWORD error = 0;           // why it is unopenable
    FILETIME time = {0, 0};
    ULONGLONG size = 0;
    DWORD attributes = 0;
    IniText text;
    bool dirty = false;        // changed in memory, not on disk yet (in a bracket, or a save failed)
    bool failing = false;      // the last save failed
    bool tell = false;         // a run of failures began: the failure hook has not been told yet
    DWORD saveError = 0;       // why the last save failed
    unsigned checkedEpoch = 0; // the update bracket in which the file's time was last looked at
    unsigned long lastUse = 0;
};

// The system's ANSI code page and UTF-8.
const IniCodePage& SystemCodePage();

// The portable core's units are the platform's wide characters.
inline const char16_t* Units(const wchar_t* s)
{
    return reinterpret_cast<const char16_t*>(s);
}
inline char16_t* Units(wchar_t* s)
{
    return reinterpret_cast<char16_t*>(s);
}

// The full path of a profile name: a bare name is in the Windows directory.
bool ResolvePath(const wchar_t* name, std::wstring& path);
// Whether a name always means the same full path (the current folder cannot change it).
bool IsFixedName(const wchar_t* name);
// Forgets the contents in memory (the file's state is set by the caller).
void ClearContents(ProfileFile* f);
// Looks at the file's time and size and reads it again when it changed on disk.
void CheckFile(ProfileFile* f);
// Saves the file's contents. On failure the copy in memory stays as it is and
// unsaved (the next save writes all of it), the first failure of a run is
// marked to be told, and FALSE is returned.
BOOL SaveFile(ProfileFile* f);
