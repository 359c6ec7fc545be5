#include "config/config_file.h"
#include "config/profile.h"
#include "model/text.h"
#include <wchar.h>
#include <wctype.h>
#include <stdlib.h>

wchar_t ConfigFileName[MAX_PATH] = L"Tarnwk16.ini";

// Booleans, longs and choices are read as text through a buffer of this size.
enum { VALUE_TEXT_SIZE = 128 };

void ConfigReadText(const wchar_t* section, const wchar_t* key, const wchar_t* def, wchar_t* buf, DWORD size)
{
    ProfileGetString(ConfigFileName, section, key, def, buf, size);
}

short ConfigReadInt(const wchar_t* section, const wchar_t* key, short def)
{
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
    if (value && NeedsQuotes(value)) {
        // One more pair of quotes, which reading takes off again, so that a
        // document's quoted name or a title's spaces survive the file.
        size_t size = wcslen(value) + 3;
        wchar_t* quoted = (wchar_t*)malloc(size * sizeof(wchar_t));
        if (quoted) {
            TextFormat(quoted, size, L"\"%ls\"", value);
            ProfileWriteString(ConfigFileName, section, key, quoted);
            free(quoted);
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
    ProfileWriteString(ConfigFileName, section, nullptr, nullptr);
}
