// The HotKey setting: a text such as "Ctrl+Alt+Insert" turned into the
// modifiers and the virtual key that RegisterHotKey takes.
#pragma once
#include <windows.h>

// Parses modifiers (Ctrl, Alt, Shift, Win, in any order, each once) and one
// key (a letter, a digit, F1 to F24, or Space, Tab, Enter, Home, End, Insert,
// Delete, PageUp, PageDown, Up, Down, Left, Right, Pause), joined by "+",
// case and spaces around the parts aside. A letter, digit or named key needs
// a modifier; an F key may stand alone. false for anything else (the outputs
// are then 0).
bool ParseHotKey(const wchar_t* text, UINT* modifiers, UINT* key);

// Turns the HotKey read from the section into HotKeyModifiers and HotKeyCode
// (empty turns it off). A value that does not parse is told once and turns it
// off.
void ParseHotKeySetting(const wchar_t* section);
