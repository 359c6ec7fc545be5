/*
 * Turns the HotKey text into the numbers in HotKeyModifiers and HotKeyCode, leaving the parsing to
 * portable code and reporting text it rejects.
 */
#include "config/hot_key.h"
#include "config/config_file.h"
#include "boxes/messages.h"
#include "model/settings.h"
#include "readers/hot_key_text.h"

// ParseHotKey passes the parser's numbers on untranslated and casts the text pointer, so both must
// match the platform's.
static_assert(HOT_KEY_ALT == MOD_ALT && HOT_KEY_CONTROL == MOD_CONTROL && HOT_KEY_SHIFT == MOD_SHIFT && HOT_KEY_WIN == MOD_WIN &&
                  HOT_KEY_VK_F1 == VK_F1 && sizeof(wchar_t) == sizeof(char16_t),
              "the portable parser's keys are the platform's");

bool ParseHotKey(const wchar_t* text, UINT* modifiers, UINT* key)
{
    uint32_t mods = 0, vk = 0;
    bool ok = ParseHotKeyText(reinterpret_cast<const char16_t*>(text), &mods, &vk);
    *modifiers = mods;
    *key = vk;
    return ok;
}

void ParseHotKeySetting(const wchar_t* section)
{
    // Cleared before the empty check, so an empty HotKey leaves both 0.
    HotKeyModifiers = HotKeyCode = 0;
    if (!HotKey[0]) return;
    if (!ParseHotKey(HotKey, &HotKeyModifiers, &HotKeyCode))
        ShowError(0,
                  L"HotKey=%ls in [%ls] of %ls is not a key Tarnwick knows (such as Ctrl+Alt+Insert or Shift+F12); "
                  L"the dock has no hot key.",
                  HotKey, section, ConfigFileName);
}
