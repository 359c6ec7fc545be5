// Writes a shortcut (.lnk) as the shell makes one, for tests that drop them.
#pragma once
#include <windows.h>

// False when the shortcut could not be made. Empty texts are left out.
bool MakeShortcut(const wchar_t* path, const wchar_t* target, const wchar_t* arguments, const wchar_t* workingDir,
                  int showCommand, const wchar_t* iconFile, int iconIndex);
