// The system's code pages for the INI engine's encodings (readers/ini_encoding.h).
#include "config/profile_file.h"

static void Decode(bool utf8, const uint8_t* b, size_t n, std::u16string& out)
{
    UINT cp = utf8 ? CP_UTF8 : CP_ACP;
    int chars = MultiByteToWideChar(cp, 0, (const char*)b, (int)n, nullptr, 0);
    if (chars <= 0) return;
    size_t at = out.size();
    out.resize(at + (size_t)chars);
    MultiByteToWideChar(cp, 0, (const char*)b, (int)n, reinterpret_cast<wchar_t*>(&out[at]), chars);
}

static void Encode(bool utf8, const char16_t* s, size_t n, std::string& out)
{
    UINT cp = utf8 ? CP_UTF8 : CP_ACP;
    const wchar_t* w = reinterpret_cast<const wchar_t*>(s);
    int bytes = WideCharToMultiByte(cp, 0, w, (int)n, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return;
    size_t at = out.size();
    out.resize(at + (size_t)bytes);
    WideCharToMultiByte(cp, 0, w, (int)n, &out[at], bytes, nullptr, nullptr);
}

static bool Fits(const char16_t* s, size_t n)
{
    if (n == 0 || GetACP() == CP_UTF8) return true;
    BOOL usedDefault = FALSE;
    int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(s), (int)n, nullptr, 0,
                                    nullptr, &usedDefault);
    return bytes > 0 && !usedDefault;
}

static bool Exact()
{
    CPINFO cp;
    return GetACP() != CP_UTF8 && GetCPInfo(CP_ACP, &cp) && cp.MaxCharSize == 1;
}

const IniCodePage& SystemCodePage()
{
    static const IniCodePage page = {Decode, Encode, Fits, Exact};
    return page;
}
