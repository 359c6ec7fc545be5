// The configuration file of the program and the value encodings every section uses.
#pragma once
#include <windows.h>
#include "config/profile.h"

// "Tarnwk16.ini" by default: a bare name, so it lives in the Windows directory.
// Where that cannot be written, the file moves to %APPDATA%\Tarnwick\Tarnwk16.ini
// (this then holds that full path), and is read from there at later starts.
// Tests point it at a file of their own, which never moves.
extern wchar_t ConfigFileName[MAX_PATH];

// Where the default file lives: its copy in the user's application data folder
// when it was moved there earlier (ConfigFileName is then that path),
// otherwise the Windows directory. Done by the first read or write.
void ConfigFindFile();

// Text of at most size - 1 characters, or def when the key is missing.
void ConfigReadText(const wchar_t* section, const wchar_t* key, const wchar_t* def, wchar_t* buf, DWORD size);
// Integer as the platform reads it, cut to 16 bits.
short ConfigReadInt(const wchar_t* section, const wchar_t* key, short def);
// Boolean by its first character: with test letter 'Y' only Y/y is 1, with
// test letter 'N' only N/n is 0.
short ConfigReadBool(const wchar_t* section, const wchar_t* key, const wchar_t* def, wchar_t testLetter);
// Long: unsigned decimal text; a text that does not convert leaves *value alone.
void ConfigReadLong(const wchar_t* section, const wchar_t* key, DWORD* value);

void ConfigWriteText(const wchar_t* section, const wchar_t* key, const wchar_t* value);
void ConfigWriteInt(const wchar_t* section, const wchar_t* key, short value);
void ConfigWriteBool(const wchar_t* section, const wchar_t* key, short value);
void ConfigWriteLong(const wchar_t* section, const wchar_t* key, DWORD value);
void ConfigRemoveSection(const wchar_t* section);
// Copies of those of the named sections that the file has, in its order, and
// one put back (profile.h); false when it was not one section of that name or
// the file could not be saved.
void ConfigCopySections(const std::vector<std::wstring>& names, std::vector<ProfileSectionCopy>& out);
bool ConfigInsertSection(const wchar_t* name, const std::wstring& text, const wchar_t* prev, const wchar_t* next);
// The file of the removals kept for undo (dock/removals.h), beside the
// configuration file: its name with ".undo" for its extension.
void ConfigFormRemovalsName(wchar_t* dst, size_t size);
