#include "code_page_model.h"

static void DecodeUtf8(const uint8_t* b, size_t n, std::u16string& out)
{
    static const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < n) {
        uint32_t c = b[i];
        if (c < 0x80) {
            out += (char16_t)c;
            ++i;
            continue;
        }
        size_t more = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
        uint32_t v = c & (0x3Fu >> more);
        bool ok = more > 0 && i + more < n;
        for (size_t k = 1; ok && k <= more; ++k) {
            ok = (b[i + k] & 0xC0) == 0x80;
            v = (v << 6) | (b[i + k] & 0x3Fu);
        }
        if (!ok || v < least[more] || v > 0x10FFFF || (v >= 0xD800 && v < 0xE000)) {
            out += u'\xFFFD';
            ++i;
            continue;
        }
        if (v >= 0x10000) {
            v -= 0x10000;
            out += (char16_t)(0xD800 + (v >> 10));
            out += (char16_t)(0xDC00 + (v & 0x3FF));
        } else {
            out += (char16_t)v;
        }
        i += more + 1;
    }
}

static void EncodeUtf8(const char16_t* s, size_t n, std::string& out)
{
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += (char)c;
        } else if (c < 0x800) {
            out += (char)(0xC0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += (char)(0xE0 | (c >> 12));
            out += (char)(0x80 | ((c >> 6) & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        } else {
            out += (char)(0xF0 | (c >> 18));
            out += (char)(0x80 | ((c >> 12) & 0x3F));
            out += (char)(0x80 | ((c >> 6) & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
}

static void Decode(bool utf8, const uint8_t* b, size_t n, std::u16string& out)
{
    if (utf8) return DecodeUtf8(b, n, out);
    for (size_t i = 0; i < n; ++i) out += (char16_t)b[i];
}

static void Encode(bool utf8, const char16_t* s, size_t n, std::string& out)
{
    if (utf8) return EncodeUtf8(s, n, out);
    for (size_t i = 0; i < n; ++i) out += (char)(s[i] < 0x100 ? s[i] : u'?');
}

static bool Fits(const char16_t* s, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (s[i] >= 0x100) return false;
    return true;
}

static bool Exact()
{
    return true;
}

const IniCodePage& ModelCodePage()
{
    static const IniCodePage page = {Decode, Encode, Fits, Exact};
    return page;
}
