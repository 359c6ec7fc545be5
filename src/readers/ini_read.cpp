#include "readers/ini_read.h"

// Copies n units and the terminating NUL.
static uint32_t CopyCut(char16_t* buf, uint32_t size, const char16_t* v, size_t n)
{
    size_t c = n < (size_t)size - 1 ? n : (size_t)size - 1;
    std::char_traits<char16_t>::copy(buf, v, c);
    buf[c] = 0;
    return (uint32_t)c;
}

// Copies a value (or default) into buf the way the platform does: a value in
// matching quotes loses them, and the text is cut to size - 1 characters. When
// the cut reaches the closing quote the platform still drops the last character
// copied, so "abcdef" in quotes read with size 7 gives "abcde"; we do the same.
static uint32_t CopyEntry(char16_t* buf, uint32_t size, const char16_t* v, size_t n)
{
    bool quote = false;
    if (n >= 2 && (v[0] == u'\'' || v[0] == u'"') && v[n - 1] == v[0]) {
        quote = true;
        ++v, --n;
    }
    uint32_t c = CopyCut(buf, size, v, n);
    // With size 1 and "" the platform writes one character before the buffer; we do not.
    if (quote && size >= n && c > 0) buf[--c] = 0;
    return c;
}

// The platform drops trailing spaces of the default, but never its first character.
static size_t DefaultLength(const char16_t* def)
{
    size_t n = IniLength(def);
    while (n > 1 && def[n - 1] == u' ') --n;
    return n;
}

uint32_t IniGetDefault(const char16_t* def, char16_t* buf, uint32_t size)
{
    if (!buf || !size) return 0;
    if (!def) def = u"";
    return CopyCut(buf, size, def, DefaultLength(def));
}

uint32_t IniGetString(IniText* t, const char16_t* section, const char16_t* key, const char16_t* def, char16_t* buf,
                      uint32_t size)
{
    if (!buf || !size) return 0;
    if (!def) def = u"";
    const char16_t* v = def;
    size_t n = DefaultLength(def);
    if (t) IniLookup(t, section, key, &v, &n);
    return CopyEntry(buf, size, v, n);
}

uint32_t IniParseInt(const char16_t* p)
{
    while (*p && *p <= u' ') ++p;
    bool minus = false;
    if (*p == u'+') ++p;
    else if (*p == u'-') minus = true, ++p;
    uint32_t base = 10;
    if (p[0] == u'0') {
        if (p[1] == u'b') base = 2, p += 2;
        else if (p[1] == u'o') base = 8, p += 2;
        else if (p[1] == u'x') base = 16, p += 2;
    }
    uint32_t total = 0;
    for (;; ++p) {
        uint32_t digit;
        if (*p >= u'0' && *p <= u'9') digit = (uint32_t)(*p - u'0');
        else if (*p >= u'A' && *p <= u'Z') digit = (uint32_t)(*p - u'A') + 10;
        else if (*p >= u'a' && *p <= u'z') digit = (uint32_t)(*p - u'a') + 10;
        else break;
        if (digit >= base) break;
        total = total * base + digit;
    }
    return minus ? 0u - total : total;
}
