#include "readers/hot_key_text.h"
#include <cstddef>

struct KeyName {
    const char16_t* name;
    uint32_t key;
};

static const KeyName MODIFIER_NAMES[] = {
    {u"Ctrl", HOT_KEY_CONTROL}, {u"Control", HOT_KEY_CONTROL}, {u"Alt", HOT_KEY_ALT}, {u"Shift", HOT_KEY_SHIFT},
    {u"Win", HOT_KEY_WIN},
};

// The virtual keys of the named keys (VK_SPACE, VK_TAB, ...).
static const KeyName KEY_NAMES[] = {
    {u"Space", 0x20},   {u"Tab", 0x09},    {u"Enter", 0x0D},  {u"Home", 0x24},   {u"End", 0x23},
    {u"Insert", 0x2D},  {u"Delete", 0x2E}, {u"PageUp", 0x21}, {u"PageDown", 0x22}, {u"Up", 0x26},
    {u"Down", 0x28},    {u"Left", 0x25},   {u"Right", 0x27},  {u"Pause", 0x13},
};

static char16_t Upper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? (char16_t)(c - (u'a' - u'A')) : c;
}

// Whether the part (n units) is the name, ASCII case aside.
static bool SameName(const char16_t* part, size_t n, const char16_t* name)
{
    size_t i = 0;
    for (; i < n && name[i]; ++i)
        if (Upper(part[i]) != Upper(name[i])) return false;
    return i == n && !name[i];
}

static uint32_t FindName(const KeyName* names, size_t count, const char16_t* part, size_t n)
{
    for (size_t i = 0; i < count; ++i)
        if (SameName(part, n, names[i].name)) return names[i].key;
    return 0;
}

// The virtual key of one part, 0 when it names none; fkey tells an F key.
static uint32_t KeyOfPart(const char16_t* part, size_t n, bool* fkey)
{
    *fkey = false;
    char16_t first = Upper(part[0]);
    if (n == 1 && ((first >= u'A' && first <= u'Z') || (first >= u'0' && first <= u'9'))) return first;
    if (first == u'F' && n >= 2 && n <= 3) {
        uint32_t number = 0;
        for (size_t i = 1; i < n; ++i) {
            if (part[i] < u'0' || part[i] > u'9') return 0;
            number = number * 10 + (uint32_t)(part[i] - u'0');
        }
        if (part[1] == u'0' || number < 1 || number > 24) return 0;
        *fkey = true;
        return HOT_KEY_VK_F1 + number - 1;
    }
    return FindName(KEY_NAMES, sizeof KEY_NAMES / sizeof KEY_NAMES[0], part, n);
}

bool ParseHotKeyText(const char16_t* text, uint32_t* modifiers, uint32_t* key)
{
    *modifiers = *key = 0;
    uint32_t mods = 0, vk = 0;
    bool fkey = false;
    const char16_t* p = text;
    for (;;) {
        const char16_t* end = p;
        while (*end && *end != u'+') ++end;
        // Spaces around a part are the user's layout, not the key.
        const char16_t* first = p;
        const char16_t* last = end;
        while (first < last && *first == u' ') ++first;
        while (last > first && last[-1] == u' ') --last;
        size_t n = (size_t)(last - first);
        if (n == 0) return false;
        uint32_t mod = FindName(MODIFIER_NAMES, sizeof MODIFIER_NAMES / sizeof MODIFIER_NAMES[0], first, n);
        if (mod) {
            if (mods & mod) return false;
            mods |= mod;
        } else {
            if (vk) return false;
            vk = KeyOfPart(first, n, &fkey);
            if (!vk) return false;
        }
        if (!*end) break;
        p = end + 1;
    }
    // A bare letter or name as a hot key would take that key from every program.
    if (!vk || (!mods && !fkey)) return false;
    *modifiers = mods;
    *key = vk;
    return true;
}
