#include "readers/ini_encoding.h"

void IniDecode(IniText* t, const uint8_t* b, size_t n, const IniCodePage& cp)
{
    t->pool.clear();
    t->encoding = INI_ANSI;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        t->encoding = INI_UTF8;
        b += 3, n -= 3;
    } else if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        bool little = b[0] == 0xFF;
        t->encoding = little ? INI_UTF16LE : INI_UTF16BE;
        b += 2, n -= 2;
        t->pool.resize((n + 1) / 2);
        for (size_t i = 0; i + 1 < n; i += 2)
            t->pool[i / 2] = little ? (char16_t)(b[i] | (b[i + 1] << 8)) : (char16_t)((b[i] << 8) | b[i + 1]);
        // An odd last byte becomes a character of its own; the platform reads
        // one byte past its buffer there.
        if (n & 1) t->pool.back() = (char16_t)b[n - 1];
        return;
    }
    if (n == 0) return;
    cp.Decode(t->encoding == INI_UTF8, b, n, t->pool);
}

void IniEncode(int encoding, const std::u16string& text, std::string& bytes, const IniCodePage& cp)
{
    bytes.clear();
    if (encoding == INI_UTF16LE || encoding == INI_UTF16BE) {
        bool little = encoding == INI_UTF16LE;
        bytes.resize(2 + text.size() * 2);
        bytes[0] = (char)(little ? 0xFF : 0xFE);
        bytes[1] = (char)(little ? 0xFE : 0xFF);
        for (size_t i = 0; i < text.size(); ++i) {
            unsigned c = (unsigned)text[i];
            bytes[2 + 2 * i] = (char)(little ? (c & 0xFF) : (c >> 8));
            bytes[3 + 2 * i] = (char)(little ? (c >> 8) : (c & 0xFF));
        }
        return;
    }
    bool utf8 = encoding == INI_UTF8;
    if (utf8) bytes = "\xEF\xBB\xBF";
    if (text.empty()) return;
    // Plain ASCII, the usual case, is the same bytes in every ANSI code page and in UTF-8.
    // (One pass without an early exit, which the compiler vectorizes.)
    size_t at0 = bytes.size(), n0 = text.size();
    bytes.resize(at0 + n0);
    const char16_t* src = text.data();
    char* dst = &bytes[at0];
    unsigned any = 0;
    for (size_t i = 0; i < n0; ++i) {
        any |= (unsigned)src[i];
        dst[i] = (char)src[i];
    }
    if (any < 0x80) return;
    bytes.resize(at0);
    cp.Encode(utf8, text.data(), text.size(), bytes);
}

bool IniEncodingIsExact(int encoding, const IniCodePage& cp)
{
    return encoding == INI_UTF16LE || encoding == INI_UTF16BE || (encoding == INI_ANSI && cp.Exact());
}
