// The HotKey text fuzzed: any UTF-16 text. Checked every time: what parses
// is a known modifier set and key; written back in the setting's own form and
// parsed again it gives the same; and the parser agrees with a plain model of
// the rules.
#include "fuzz_check.h"
#include "readers/hot_key_text.h"
#include <string>
#include <vector>


static const char16_t* const MODIFIERS[] = {u"Alt", u"Ctrl", u"Shift", u"Win"};

// The key's name in the setting's form.
static std::u16string KeyName(uint32_t key)
{
    static const struct { const char16_t* name; uint32_t key; } NAMED[] = {
        {u"Space", 0x20}, {u"Tab", 0x09}, {u"Enter", 0x0D}, {u"Home", 0x24}, {u"End", 0x23},
        {u"Insert", 0x2D}, {u"Delete", 0x2E}, {u"PageUp", 0x21}, {u"PageDown", 0x22}, {u"Up", 0x26},
        {u"Down", 0x28}, {u"Left", 0x25}, {u"Right", 0x27}, {u"Pause", 0x13}};
    if ((key >= u'A' && key <= u'Z') || (key >= u'0' && key <= u'9')) return std::u16string(1, (char16_t)key);
    if (key >= HOT_KEY_VK_F1 && key < HOT_KEY_VK_F1 + 24) {
        unsigned n = key - HOT_KEY_VK_F1 + 1;
        std::u16string s = u"F";
        if (n >= 10) s += (char16_t)(u'0' + n / 10);
        s += (char16_t)(u'0' + n % 10);
        return s;
    }
    for (const auto& k : NAMED)
        if (k.key == key) return k.name;
    return u"";
}

// The model: split at '+', spaces off each part, every part a modifier
// (each once) or the one key.
static bool Model(const std::u16string& text, uint32_t* mods, uint32_t* key)
{
    *mods = *key = 0;
    std::vector<std::u16string> parts(1);
    for (char16_t c : text)
        if (c == u'+') parts.emplace_back();
        else parts.back() += c;
    bool fkey = false;
    for (std::u16string p : parts) {
        while (!p.empty() && p.front() == u' ') p.erase(0, 1);
        while (!p.empty() && p.back() == u' ') p.pop_back();
        std::u16string up;
        for (char16_t c : p) up += (c >= u'a' && c <= u'z') ? (char16_t)(c - 32) : c;
        uint32_t mod = up == u"ALT" ? HOT_KEY_ALT : (up == u"CTRL" || up == u"CONTROL") ? HOT_KEY_CONTROL
                     : up == u"SHIFT" ? HOT_KEY_SHIFT : up == u"WIN" ? HOT_KEY_WIN : 0;
        if (mod) {
            if (*mods & mod) return false;
            *mods |= mod;
            continue;
        }
        if (*key || up.empty()) return false;
        for (uint32_t k = 1; k < 0x100 && !*key; ++k) {
            std::u16string name = KeyName(k);
            std::u16string upName;
            for (char16_t c : name) upName += (c >= u'a' && c <= u'z') ? (char16_t)(c - 32) : c;
            if (!name.empty() && upName == up) {
                *key = k;
                fkey = k >= HOT_KEY_VK_F1 && k < HOT_KEY_VK_F1 + 24;
            }
        }
        if (!*key) return false;
    }
    if (!*key || (!*mods && !fkey)) {
        *mods = *key = 0;
        return false;
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        char16_t c = (char16_t)(data[i] | (data[i + 1] << 8));
        if (!c) break;
        text += c;
    }
    // Plain bytes too, so that a seed of ASCII text means what it says.
    if (size % 2) {
        text.clear();
        for (size_t i = 0; i < size && data[i]; ++i) text += (char16_t)data[i];
    }
    uint32_t mods = 0, key = 0, modelMods = 0, modelKey = 0;
    bool ok = ParseHotKeyText(text.c_str(), &mods, &key);
    bool modelOk = Model(text, &modelMods, &modelKey);
    FUZZ_CHECK(ok == modelOk, "the parser and the model disagree on whether it is a hot key");
    if (!ok) {
        FUZZ_CHECK(mods == 0 && key == 0, "a refused text left a key");
        return 0;
    }
    FUZZ_CHECK(mods == modelMods && key == modelKey, "the parser and the model read another key");
    FUZZ_CHECK((mods & ~0xFu) == 0 && !KeyName(key).empty(), "a key no setting names");
    std::u16string again;
    for (size_t i = 0; i < 4; ++i)
        if (mods & (1u << i)) again += std::u16string(MODIFIERS[i]) + u"+";
    again += KeyName(key);
    uint32_t mods2 = 0, key2 = 0;
    FUZZ_CHECK(ParseHotKeyText(again.c_str(), &mods2, &key2) && mods2 == mods && key2 == key, "written back, it reads otherwise");
    return 0;
}
