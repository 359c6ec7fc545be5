// The INI engine's text model: a file's text decoded into one pool of UTF-16
// code units, split into sections and keys by the platform's reading rules,
// and changed in memory by its writing rules. Plain C++ over char16_t: the
// program and the native tests and fuzzers build the same code.
//
// Sections and keys point into the pool, with a small open-addressing hash
// index per text (for sections) and per section (for keys), folded the way
// the platform folds names (ASCII letters only). Changes append their new
// text to the pool. Every record remembers the raw line it came from, so that
// the output (ini_output.h) copies the lines nobody wrote byte for byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// How a file's text is stored on disk, told by its first bytes.
enum IniEncoding { INI_ANSI, INI_UTF8, INI_UTF16LE, INI_UTF16BE };

// One line of a section: "name=value", or a line without '=' (no value).
struct IniKey {
    uint32_t nameAt, nameLen;    // in the pool; the name stops at the first NUL
    uint32_t valueAt, valueLen;  // likewise
    uint32_t hash;               // of the folded name
    uint32_t lineAt, lineLen;    // the raw line read, its line end included; lineLen 0: a new key
    uint32_t endLen;             // the length of that line end (0 on a last line without one)
    bool hasValue;
    bool rewritten;              // set since the text was read: its line is written afresh
};

// A "[name]" header and its lines; the first section of a read text has no
// name and holds the lines above the first header.
struct IniSection {
    uint32_t nameAt, nameLen, hash;
    std::vector<IniKey> keys;
    std::vector<uint32_t> slots;  // hash index over keys (index + 1, 0 = free); empty = not built
    bool hasRaw;                  // read from the text (not added since)
    uint32_t rawAt, rawEnd;       // its raw text: the header line up to the next header
    uint32_t insertAt;            // new keys go here: after its last line that is not blank
    std::vector<std::pair<uint32_t, uint32_t>> cuts;  // raw lines of removed keys (start, length)
};

// A file's text and what it holds.
struct IniText {
    std::u16string pool;
    std::vector<IniSection> sections;
    std::vector<uint32_t> sectionSlots;  // hash index over sections (first of duplicates only)
    int encoding = INI_ANSI;
    std::u16string newline = u"\r\n";    // the line end of the lines the program adds: the text's first one
    bool needsUnicode = false;           // an ANSI text was given text its code page cannot hold
    bool reparse = false;                // a change reads back otherwise than it was made: parse the output again
    size_t liveSize = 0;                 // the length of the text at its last parse or save (the pool holds more)
};

// Whether the ANSI code page holds a text without loss (set by the caller's code page).
typedef bool (*IniFitsAnsiFn)(const char16_t* s, size_t n);

// The platform's idea of white space around names, values and lines (^Z too).
inline bool IniIsSpace(char16_t c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x1a || c == 0x20;
}

// Names compare without case for ASCII letters only, as the platform does.
inline char16_t IniFold(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? (char16_t)(c + (u'a' - u'A')) : c;
}

// Whether two names are the same apart from ASCII case.
bool IniSameName(const char16_t* a, size_t an, const char16_t* b, size_t bn);
// Length of a NUL-terminated text.
size_t IniLength(const char16_t* s);

// Forgets the contents (the pool, sections and flags); the encoding stays.
void IniClear(IniText* t);
// Splits the pool into sections and keys by the platform's reading rules:
// lines end at CR, LF or CR LF, are trimmed, "[name]" up to the last ']'
// starts a section, the first '=' splits name from value, blank lines vanish,
// and a line with an empty name is dropped when the line before also had an
// empty name. A text of any bytes at all starts with an unnamed section.
void IniParse(IniText* t, bool anyBytes);

// Index of the first section or key of that name (n units, compared as given), or -1.
int IniFindSection(IniText* t, const char16_t* name, size_t n);
int IniFindKey(const IniText* t, IniSection& s, const char16_t* name, size_t n);
// The value of a key as a read finds it (section and key trimmed); false when
// there is no such key or it has no value.
bool IniLookup(IniText* t, const char16_t* section, const char16_t* key, const char16_t** value, size_t* n);

// Sets a value by the platform's rules: the section and key are looked up
// trimmed, the first of duplicates wins, a missing section is added at the end
// and a missing key at the end of its section (with the white space around the names
// dropped), the value loses its leading spaces. Returns whether anything changed.
bool IniSetValue(IniText* t, const char16_t* section, const char16_t* key, const char16_t* value, IniFitsAnsiFn fits);
// Removes a key as the platform does: names compared as given (not trimmed),
// the first such key of the first section that has one. Returns whether it was there.
bool IniRemoveKey(IniText* t, const char16_t* section, const char16_t* key);
// Removes the first section of that name (compared as given). Returns whether it was there.
bool IniRemoveSection(IniText* t, const char16_t* section);

// Parses text as a text of its own into one; true when it is one section
// called name (n units) and nothing else.
bool IniParseOneSection(IniText* one, const std::u16string& text, const char16_t* name, size_t n);
// Puts the section of one (parsed by IniParseOneSection) into t in place of
// every section of its name, its lines held as read lines are: after the
// section called prev, or where there is none in front of the one called
// next, or else at the end.
void IniInsertSection(IniText* t, const IniText& one, const char16_t* prev, const char16_t* next, IniFitsAnsiFn fits);
