// Our own private-profile (INI) engine. It follows the platform's reading and
// writing rules (case-insensitive names, trimmed lines, quoted values, first of
// duplicates wins, the platform's integer reader, whole-section removal, a bare
// name in the Windows directory), but reads the file once into memory and
// saves every change atomically: a new file is written beside the old one,
// flushed and moved over it, so the file on disk is always either the old or
// the new one. Where the folder cannot be written, or the file is a hard link,
// the file is written in place instead; a symbolic link is followed. A save
// changes only the lines of the keys written: every other line stays byte for
// byte as it was. A save that fails keeps the change in memory, unsaved, and
// the next save that works writes it.
#pragma once
#include "model/scoped.h"
#include <windows.h>
#include <string>
#include <vector>

// Like GetPrivateProfileStringW with a section and a key (both non-null):
// copies the value, or def when the key is missing, cut to size - 1
// characters; returns the number of characters copied.
DWORD ProfileGetString(LPCWSTR file, LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR buf, DWORD size);
// Like GetPrivateProfileIntW.
UINT ProfileGetInt(LPCWSTR file, LPCWSTR section, LPCWSTR key, INT def);
// Like WritePrivateProfileStringW: a null key removes the whole section, a null
// value removes the key. Returns FALSE when the file could not be saved.
BOOL ProfileWriteString(LPCWSTR file, LPCWSTR section, LPCWSTR key, LPCWSTR value);

// Brackets one user action: the writes in between are saved once, at the end.
// Nests; the file's time is looked at once, at the outermost begin.
void ProfileBeginUpdate();
BOOL ProfileEndUpdate();
// How deep the brackets are nested now, and the closing of every bracket opened
// since that depth: a window's creation can be cut short by a fault that the
// system swallows, past the end of the brackets it opened.
int ProfileUpdateDepth();
void ProfileEndUpdatesTo(int depth);
// Saves one file's pending changes at once, inside a bracket too: where one
// change moves text from one file into another, the file that takes it is
// written first, so that a kill between the two saves loses nothing.
BOOL ProfileFlushFile(LPCWSTR file);

// One bracket as a scope: begun where it is made, ended where it goes, on
// every path. Left by a throw, its end still saves what was written before
// it; a save that fails by throwing then leaves the change in memory for the
// next save, and the exception on its way is the one the user is told of.
class ProfileUpdate {
public:
    ProfileUpdate() { ProfileBeginUpdate(); }
    ProfileUpdate(const ProfileUpdate&) = delete;
    ProfileUpdate& operator=(const ProfileUpdate&) = delete;
    ~ProfileUpdate() noexcept(false)
    {
        if (!Unwind.Unwinding()) {
            ProfileEndUpdate();
            return;
        }
        try {
            ProfileEndUpdate();
        } catch (...) {
        }
    }

private:
    UnwindCheck Unwind;
};

// Called once when saves of a file begin to fail (and again after a save of
// it has worked and a new failure comes), with the file's full path and the
// system's error code. Its changes stay in memory and are saved by the next
// save that works.
typedef void (*ProfileFailureFn)(LPCWSTR path, DWORD error);
extern ProfileFailureFn ProfileSaveFailed;

// Saves what the engine holds for file as newFile (created, or replaced), which
// from then on holds it; file itself is left as it is on disk. FALSE when the
// new file cannot be saved either (file then stays as it was in the engine).
BOOL ProfileMoveFile(LPCWSTR file, LPCWSTR newFile);

// Removes what saves of a file that did not end left beside it (the program
// was killed during a save): its temporary files, found by their name, but
// not those of a save of a process that still runs.
void ProfileRemoveLeftovers(LPCWSTR file);

// Forgets the copy in memory, so the next call reads the file again.
void ProfileForget();

// How many times a file has been saved since the program started (benchmarks).
extern unsigned long ProfileSaveCount;

// A section as a save writes it: its "[name]" line and every line up to the
// next section's, byte for byte as the file holds them. Prev names the
// section before it in the file ("" for none), Next the first section after
// it that was not copied with it ("" at the end of the file).
struct ProfileSectionCopy {
    std::wstring Name, Text, Prev, Next;
};
// Copies of those of the named sections that the file has (the first of each
// name), in the file's order.
void ProfileCopySections(LPCWSTR file, const std::vector<std::wstring>& names, std::vector<ProfileSectionCopy>& out);
// Puts a copied section back after the section called prev, or where there
// is none in front of the section called next, or else at the end; in place
// of any section of its name, its lines as they were. FALSE when the text is
// not one section called name (nothing changes) or the file could not be saved.
BOOL ProfileInsertSection(LPCWSTR file, LPCWSTR name, const std::wstring& text, LPCWSTR prev, LPCWSTR next);
// Whether text, read as a file of its own, is one section called name.
BOOL ProfileIsOneSection(LPCWSTR name, const std::wstring& text);
