/*
 * Turns the configured hot key text into a modifier mask and a virtual key code. ReadHotKey
 * fetches the text into the settings and passes it to ParseHotKey, which cuts it at the plus signs
 * and tries each part first as a modifier, then as a key. Both codes stay 0 unless the whole text
 * parses, so a HotKeyCode of 0 means no hot key.
 */
#include "config/hot_key.h"
#include "config/config_file.h"
#include "model/messages.h"
#include "model/settings.h"
#include "model/text.h"
#include <wchar.h>

struct KeyName {
    const wchar_t* name;
    UINT key;
};

static const KeyName MODIFIER_NAMES[] = {
    {L"Ctrl", MOD_CONTROL}, {L"Control", MOD_CONTROL}, {L"Alt", MOD_ALT}, {L"Shift", MOD_SHIFT}, {L"Win", MOD_WIN},
};

static const KeyName KEY_NAMES[] = {
    {L"Space", VK_SPACE},  {L"Tab", VK_TAB},       {L"Enter", VK_RETURN},    {L"Home", VK_HOME},
    {L"End", VK_END},      {L"Insert", VK_INSERT}, {L"Delete", VK_DELETE},   {L"PageUp", VK_PRIOR},
    {L"PageDown", VK_NEXT}, {L"Up", VK_UP},        {L"Down", VK_DOWN},       {L"Left", VK_LEFT},
    {L"Right", VK_RIGHT},  {L"Pause", VK_PAUSE},
};

static UINT FindName(const KeyName* names, size_t count, const wchar_t* part)
{
    for (size_t i = 0; i < count; ++i)
        if (_wcsicmp(names[i].name, part) == 0) return names[i].key;
    // 0 can stand for "not found" because no table entry has that value.
    return 0;
}

// The virtual key of one part, 0 when it names none; fkey tells an F key.
static UINT KeyOfPart(const wchar_t* part, bool* fkey)
{
    *fkey = false;
    size_t n = wcslen(part);
    wchar_t first = AsciiUpper(part[0]);
    // Virtual key codes of letters and digits equal their uppercase ASCII codes, so "d" gives
    // 0x44.
    if (n == 1 && ((first >= L'A' && first <= L'Z') || (first >= L'0' && first <= L'9'))) return first;
    // A lone "F" was already taken as a letter, and no name in KEY_NAMES starts with F, so failing
    // early here hides none.
    if (first == L'F' && n >= 2 && n <= 3) {
        int number = 0;
        for (size_t i = 1; i < n; ++i) {
            if (part[i] < L'0' || part[i] > L'9') return 0;
            number = number * 10 + (part[i] - L'0');
        }
        if (part[1] == L'0' || number < 1 || number > 24) return 0;
        *fkey = true;
        // The F key codes are consecutive: "F12" gives 0x70 + 12 - 1 = 0x7B.
        return VK_F1 + number - 1;
    }
    return FindName(KEY_NAMES, sizeof KEY_NAMES / sizeof KEY_NAMES[0], part);
}

bool ParseHotKey(const wchar_t* text, UINT* modifiers, UINT* key)
{
    *modifiers = *key = 0;
    UINT mods = 0, vk = 0;
    bool fkey = false;
    const wchar_t* p = text;
    for (;;) {
        const wchar_t* end = wcschr(p, L'+');
        size_t length = end ? (size_t)(end - p) : wcslen(p);
        wchar_t part[SETTING_TEXT_SIZE];
        // Equality is refused too, as the terminator needs the last element.
        if (length >= SETTING_TEXT_SIZE) return false;
        wmemcpy(part, p, length);
        part[length] = 0;
        // Spaces around a part are the user's layout, not the key.
        size_t first = 0, last = length;
        while (first < last && part[first] == L' ') ++first;
        while (last > first && part[last - 1] == L' ') --last;
        part[last] = 0;
        const wchar_t* name = part + first;
        // Catches an empty text, "Ctrl++D" and a trailing plus, which leaves p at the terminator.
        if (!*name) return false;
        UINT mod = FindName(MODIFIER_NAMES, sizeof MODIFIER_NAMES / sizeof MODIFIER_NAMES[0], name);
        if (mod) {
            // Compares bits, not names, so "Ctrl+Control+D" fails as a repeat.
            if (mods & mod) return false;
            mods |= mod;
        } else {
            if (vk) return false;
            vk = KeyOfPart(name, &fkey);
            if (!vk) return false;
        }
        if (!end) break;
        p = end + 1;
    }
    // A bare letter or name as a hot key would take that key from every program.
    if (!vk || (!mods && !fkey)) return false;
    *modifiers = mods;
    *key = vk;
    return true;
}

void ReadHotKey(const wchar_t* section)
{
    ConfigReadText(section, L"HotKey", L"Ctrl+Alt+D", HotKey, SETTING_TEXT_SIZE);
    // An empty text returns before ParseHotKey could zero these.
    HotKeyModifiers = HotKeyCode = 0;
    if (!HotKey[0]) return;
    if (!ParseHotKey(HotKey, &HotKeyModifiers, &HotKeyCode))
        ShowError(0,
                  L"HotKey=%ls in [%ls] of %ls is not a key Tarnwick knows (such as Ctrl+Alt+D or Shift+F12); "
                  L"the dock has no hot key.",
                  HotKey, section, ConfigFileName);
}
