// The text of the HotKey setting, such as "Ctrl+Alt+D": modifiers (Ctrl or
// Control, Alt, Shift, Win, in any order, each once) and one key (a letter, a
// digit, F1 to F24, or Space, Tab, Enter, Home, End, Insert, Delete, PageUp,
// PageDown, Up, Down, Left, Right, Pause), joined by "+", case and spaces
// around the parts aside. A letter, digit or named key needs a modifier; an F
// key may stand alone. Plain C++ over char16_t.
#pragma once
#include <cstdint>

// The platform's modifier flags and virtual keys, as RegisterHotKey takes them.
enum : uint32_t {
    HOT_KEY_ALT = 0x1, HOT_KEY_CONTROL = 0x2, HOT_KEY_SHIFT = 0x4, HOT_KEY_WIN = 0x8,
    HOT_KEY_VK_F1 = 0x70,
};

// false for anything else (the outputs are then 0).
bool ParseHotKeyText(const char16_t* text, uint32_t* modifiers, uint32_t* key);
