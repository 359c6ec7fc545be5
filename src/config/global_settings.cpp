#include "config/global_settings.h"
#include "config/config_file.h"
#include "config/hot_key.h"
#include "config/profile.h"
#include "config/sections.h"
#include "boxes/messages.h"
#include "model/settings.h"
#include "model/text.h"
#include <wchar.h>

enum { CHOICE_TEXT_SIZE = 128 };

// The text a choice's value is read from matches: the index of its word, or
// the row's fallback.
static short MatchChoice(const Setting& row, const wchar_t* text)
{
    if (row.Match == MATCH_FIRST_LETTER) return AsciiUpper(text[0]) == AsciiUpper(row.Words[0][0]) ? 0 : row.Fallback;
    for (short i = 0; i < row.WordCount; ++i)
        if (_wcsicmp(text, row.Words[i]) == 0) return i;
    return row.Fallback;
}

// A number read outside the row's range, brought back into it.
static short KeepInRange(const Setting& row, short value)
{
    if (row.Range == RANGE_ANY || (value >= row.Min && value <= row.Max)) return value;
    if (row.Range == RANGE_DEFAULT) return row.Default;
    short used = value < row.Min ? row.Min : row.Max;
    // The text may say "slot" or "slots" after the number used: the last argument.
    if (row.Range == RANGE_TOLD)
        ShowError(0, row.RangeText, (int)value, ConfigFileName, (int)row.Min, (int)row.Max, (int)used,
                  used == 1 ? L"" : L"s");
    return used;
}

static void ReadSetting(const wchar_t* section, const Setting& row)
{
    switch (row.Type) {
    case SETTING_BOOL:
        *(short*)row.Variable = ConfigReadBool(section, row.Key, row.Default ? L"Yes" : L"No", row.TestLetter);
        break;
    case SETTING_INT: *(short*)row.Variable = KeepInRange(row, ConfigReadInt(section, row.Key, row.Default)); break;
    // Stored as 16-bit signed values: a negative position stays negative.
    case SETTING_PLACE: *(long*)row.Variable = ConfigReadInt(section, row.Key, row.Default); break;
    case SETTING_LONG: ConfigReadLong(section, row.Key, (DWORD*)row.Variable); break;
    case SETTING_TEXT:
        ConfigReadText(section, row.Key, row.DefaultText, (wchar_t*)row.Variable, SETTING_TEXT_SIZE);
        break;
    case SETTING_CHOICE: {
        wchar_t text[CHOICE_TEXT_SIZE];
        ConfigReadText(section, row.Key, row.Words[row.Default], text, CHOICE_TEXT_SIZE);
        *(short*)row.Variable = MatchChoice(row, text);
        break;
    }
    }
}

static void ReadTable(const wchar_t* section, const Setting* table, size_t count)
{
    for (size_t i = 0; i < count; ++i) ReadSetting(section, table[i]);
}

void ReadGlobalSettings()
{
    ReadTable(L"Global All", GLOBAL_ALL_SETTINGS, GLOBAL_ALL_SETTING_COUNT);
    wchar_t section[32];
    FormGlobalSection(section, sizeof section / sizeof section[0]);
    NewMailFlag = 0;
    RootPlaceKept = 0;
    ReadTable(section, GLOBAL_1_SETTINGS, GLOBAL_1_SETTING_COUNT);
    // The screen's density until the root dock's window is placed on its
    // monitor (PlaceRootDock).
    DeriveSlotSize(0);
    ParseHotKeySetting(section);
}

// A switch the file lacks that is at its default stays out of the file.
static bool KeptOrChanged(const wchar_t* section, const Setting& row)
{
    if (*(short*)row.Variable != row.Default) return true;
    wchar_t text[2];
    ConfigReadText(section, row.Key, L"\x01", text, 2);
    return text[0] != L'\x01';
}

static void WriteSetting(const wchar_t* section, const Setting& row)
{
    if (row.Write == WRITE_NEVER || (row.Write == WRITE_KEPT_OR_CHANGED && !KeptOrChanged(section, row))) return;
    switch (row.Type) {
    case SETTING_BOOL: ConfigWriteBool(section, row.Key, *(short*)row.Variable); break;
    case SETTING_INT: ConfigWriteInt(section, row.Key, *(short*)row.Variable); break;
    // A place brought back onto a monitor is not the user's: the file keeps
    // the one the user gave until the dock is moved.
    case SETTING_PLACE: ConfigWriteInt(section, row.Key, (short)(RootPlaceKept ? *row.Kept : *(long*)row.Variable)); break;
    case SETTING_LONG: ConfigWriteLong(section, row.Key, *(DWORD*)row.Variable); break;
    case SETTING_TEXT: ConfigWriteText(section, row.Key, (const wchar_t*)row.Variable); break;
    case SETTING_CHOICE: {
        short index = *(short*)row.Variable;
        ConfigWriteText(section, row.Key, row.Words[index >= 0 && index < row.WordCount ? index : row.Fallback]);
        break;
    }
    }
}

void WriteGlobalSettings()
{
    wchar_t section[32];
    FormGlobalSection(section, sizeof section / sizeof section[0]);
    ProfileUpdate update;
    for (size_t i = 0; i < GLOBAL_1_SETTING_COUNT; ++i) WriteSetting(section, GLOBAL_1_SETTINGS[i]);
}

void WriteGlobalSetting(const wchar_t* key)
{
    const Setting* row = FindSetting(GLOBAL_1_SETTINGS, GLOBAL_1_SETTING_COUNT, key);
    if (!row) return;
    wchar_t section[32];
    FormGlobalSection(section, sizeof section / sizeof section[0]);
    WriteSetting(section, *row);
}
