// Our own private-profile (INI) engine. It follows the platform's reading and
// writing rules (case-insensitive names, trimmed lines, quoted values, first of
// duplicates wins, the platform's integer reader, whole-section removal, a bare
// name in the Windows directory, the same bytes on disk), but reads the file
// once into memory and saves every change atomically: a new file is written
// beside the old one, flushed and moved over it, so the file on disk is always
// either the old or the new one.
#pragma once
#include <windows.h>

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

// Forgets the copy in memory, so the next call reads the file again.
void ProfileForget();

// How many times a file has been saved since the program started (benchmarks).
extern unsigned long ProfileSaveCount;
