/*
 * Hands reads and writes straight to the Windows profile functions, keeping only a bracket depth
 * and a save count.
 */
#include "config/profile.h"
unsigned long ProfileSaveCount;
static int depth;
DWORD ProfileGetString(LPCWSTR f, LPCWSTR s, LPCWSTR k, LPCWSTR d, LPWSTR b, DWORD n) { return GetPrivateProfileStringW(s, k, d, b, n, f); }
UINT ProfileGetInt(LPCWSTR f, LPCWSTR s, LPCWSTR k, INT d) { return GetPrivateProfileIntW(s, k, d, f); }
// Three writes outside brackets add 3 to the count; inside, they add nothing until the outermost
// end adds 1.
BOOL ProfileWriteString(LPCWSTR f, LPCWSTR s, LPCWSTR k, LPCWSTR v) { if (!depth) ++ProfileSaveCount; return WritePrivateProfileStringW(s, k, v, f); }
void ProfileBeginUpdate() { ++depth; }
BOOL ProfileEndUpdate() { if (--depth == 0) ++ProfileSaveCount; return TRUE; }
void ProfileForget() {}
