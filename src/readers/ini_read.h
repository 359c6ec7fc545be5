// Reads of an INI text answered as the platform's profile functions answer
// them: defaults, quotes, cutting to the buffer and the integer reader.
#pragma once
#include "readers/ini_text.h"

// Like GetPrivateProfileStringW with a section and a key (both non-null) on
// a text that was read (null: the file does not exist): copies the value, or
// def (null: empty) when the key is missing, cut to size - 1 units; returns the
// number of units copied. Nothing is written when size is 0.
uint32_t IniGetString(IniText* t, const char16_t* section, const char16_t* key, const char16_t* def, char16_t* buf,
                      uint32_t size);
// The answer when the file cannot be opened at all: the default as it is, cut to size - 1.
uint32_t IniGetDefault(const char16_t* def, char16_t* buf, uint32_t size);
// A value's number as GetPrivateProfileIntW reads it (RtlUnicodeStringToInteger
// with base 0 on the first 29 units): control characters and spaces, a sign,
// "0x" / "0o" / "0b" (lower case only) for another base, digits up to the first
// that does not belong; wraps at 32 bits.
uint32_t IniParseInt(const char16_t* text);
