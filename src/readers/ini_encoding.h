// The INI engine's encodings: a file's bytes decoded into the text model's
// pool and the pool encoded back. A UTF-8 or UTF-16 byte-order mark chooses
// that encoding (and is written back); anything else is the ANSI code page,
// whose conversions the caller gives: the program the system's, the native
// tests and fuzzers a model of a single-byte code page.
#pragma once
#include "readers/ini_text.h"

// The ANSI code page and UTF-8, as conversions of whole texts.
struct IniCodePage {
    // Appends the units of bytes in the ANSI code page (utf8 false) or UTF-8.
    void (*Decode)(bool utf8, const uint8_t* bytes, size_t n, std::u16string& out);
    // Appends the bytes of units in the ANSI code page (utf8 false) or UTF-8.
    void (*Encode)(bool utf8, const char16_t* units, size_t n, std::string& out);
    // Whether the ANSI code page holds the units without loss.
    IniFitsAnsiFn Fits;
    // Whether every unit the ANSI code page holds reads back as itself after
    // an encode and a decode (a single-byte code page).
    bool (*Exact)();
};

// Decodes a file's bytes into the pool and sets the text's encoding.
void IniDecode(IniText* t, const uint8_t* bytes, size_t n, const IniCodePage& cp);
// Encodes a text for the disk with the encoding's byte-order mark, if it has one.
void IniEncode(int encoding, const std::u16string& text, std::string& bytes, const IniCodePage& cp);
// Whether the bytes of an encoding decode to exactly the text that was encoded.
bool IniEncodingIsExact(int encoding, const IniCodePage& cp);
