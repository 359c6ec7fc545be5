// A reference model of the platform's profile reading rules, written for
// plainness rather than speed, apart from the engine's code: the native tests
// and the INI fuzzer check the engine's answers against it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ModelLine {
    bool header;            // "[name]": name is the section's
    std::u16string name;    // the section's, or the key's
    std::u16string value;
    bool hasValue;
};

// The lines the platform reads from a text, in order: the headers and the
// keys it keeps (blank lines and dropped lines left out).
std::vector<ModelLine> ModelRead(const std::u16string& text);

// GetPrivateProfileStringW's answer with a buffer of size units (at least 1).
std::u16string ModelGet(const std::vector<ModelLine>& lines, bool anyBytes, const std::u16string& section,
                        const std::u16string& key, const std::u16string& def, uint32_t size);

// A value's number as GetPrivateProfileIntW reads it.
uint32_t ModelInt(const std::u16string& text);

// Whether two names are the same to the platform (ASCII case aside).
bool ModelSameName(const std::u16string& a, const std::u16string& b);
// The platform's white space around names, values and lines.
bool ModelIsSpace(char16_t c);
std::u16string ModelTrim(const std::u16string& s);
