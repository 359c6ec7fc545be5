#include "ini_model.h"

bool ModelIsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x1a;
}

static std::u16string TrimLeft(const std::u16string& s)
{
    size_t a = 0;
    while (a < s.size() && ModelIsSpace(s[a])) ++a;
    return s.substr(a);
}

static std::u16string TrimRight(const std::u16string& s)
{
    size_t b = s.size();
    while (b > 0 && ModelIsSpace(s[b - 1])) --b;
    return s.substr(0, b);
}

std::u16string ModelTrim(const std::u16string& s)
{
    return TrimRight(TrimLeft(s));
}

// Names and values are C strings to the platform: a NUL ends them.
static std::u16string UpToNul(const std::u16string& s)
{
    size_t nul = s.find(u'\0');
    return nul == std::u16string::npos ? s : s.substr(0, nul);
}

static char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? (char16_t)(c + 32) : c;
}

bool ModelSameName(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::vector<ModelLine> ModelRead(const std::u16string& text)
{
    // The lines, split at CR LF, CR or LF.
    std::vector<std::u16string> raw;
    std::u16string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            raw.push_back(line);
            line.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) raw.push_back(line);

    std::vector<ModelLine> out;
    bool afterKey = false, lastNamed = false;
    for (const std::u16string& r : raw) {
        std::u16string l = ModelTrim(r);
        if (l.empty()) continue;
        size_t close = l.rfind(u']');
        if (l[0] == u'[' && close != std::u16string::npos) {
            out.push_back({true, UpToNul(ModelTrim(l.substr(1, close - 1))), u"", false});
            afterKey = false;
            continue;
        }
        size_t eq = l.find(u'=');
        std::u16string name = eq == std::u16string::npos ? l : TrimRight(l.substr(0, eq));
        std::u16string value = eq == std::u16string::npos ? u"" : TrimLeft(l.substr(eq + 1));
        // A line of no name right after another of no name is not read.
        if (name.empty() && afterKey && !lastNamed) continue;
        ModelLine k = {false, UpToNul(name), UpToNul(value), eq != std::u16string::npos};
        out.push_back(k);
        afterKey = true;
        lastNamed = !k.name.empty();
    }
    return out;
}

std::u16string ModelGet(const std::vector<ModelLine>& lines, bool anyBytes, const std::u16string& section,
                        const std::u16string& key, const std::u16string& def, uint32_t size)
{
    std::u16string want = ModelTrim(section), wantKey = ModelTrim(key);
    // The default loses its trailing spaces, but never its first unit.
    std::u16string v = def;
    while (v.size() > 1 && v.back() == u' ') v.pop_back();
    // Only the first section of the name is looked in; the text's top is a
    // section of no name when the text has any bytes.
    bool inFirst = anyBytes && want.empty();
    bool seen = inFirst;
    bool done = false;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        const ModelLine& l = lines[i];
        if (l.header) {
            if (inFirst) break;
            if (!seen && ModelSameName(l.name, want)) inFirst = seen = true;
            continue;
        }
        if (inFirst && ModelSameName(l.name, wantKey)) {
            if (l.hasValue) v = l.value;
            done = true;
        }
    }
    // Matching quotes around the text are taken off; the platform's cut of a
    // quoted text drops one unit more when the cut reaches the closing quote.
    size_t n = v.size();
    if (n >= 2 && (v[0] == u'"' || v[0] == u'\'') && v[n - 1] == v[0]) {
        std::u16string inner = v.substr(1, n - 2);
        if (size > n - 1) return inner;
        if (size == n - 1) return inner.substr(0, inner.size() ? inner.size() - 1 : 0);
        return v.substr(1, size - 1);
    }
    return v.substr(0, size - 1);
}

uint32_t ModelInt(const std::u16string& s)
{
    size_t i = 0;
    while (i < s.size() && s[i] <= u' ') ++i;
    bool negative = i < s.size() && s[i] == u'-';
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) ++i;
    uint32_t base = 10;
    if (s.compare(i, 2, u"0x") == 0) base = 16;
    else if (s.compare(i, 2, u"0o") == 0) base = 8;
    else if (s.compare(i, 2, u"0b") == 0) base = 2;
    if (base != 10) i += 2;
    uint32_t value = 0;
    for (; i < s.size(); ++i) {
        char16_t c = s[i];
        uint32_t digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'z' ? c - u'a' + 10 : c >= u'A' && c <= u'Z' ? c - u'A' + 10 : 99;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return negative ? 0u - value : value;
}
