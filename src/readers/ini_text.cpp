#include "readers/ini_text.h"

// Small indexes are searched straight through.
enum { LINEAR_LIMIT = 8 };

size_t IniLength(const char16_t* s)
{
    return std::char_traits<char16_t>::length(s);
}

// Hash of a name as it compares (folded).
static uint32_t HashName(const char16_t* s, size_t n)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) {
        h ^= (uint32_t)IniFold(s[i]);
        h *= 16777619u;
    }
    return h;
}

bool IniSameName(const char16_t* a, size_t an, const char16_t* b, size_t bn)
{
    if (an != bn) return false;
    for (size_t i = 0; i < an; ++i)
        if (a[i] != b[i] && IniFold(a[i]) != IniFold(b[i])) return false;
    return true;
}

// Length of a text up to its first NUL: the platform keeps names and values as
// C strings, so whatever follows a NUL byte in the file is never seen.
static uint32_t TextLength(const char16_t* s, size_t n)
{
    const char16_t* nul = std::char_traits<char16_t>::find(s, n, 0);
    return (uint32_t)(nul ? (size_t)(nul - s) : n);
}

// Power-of-two size of a hash index for n entries (at most half full).
static size_t SlotCount(size_t n)
{
    size_t size = 16;
    while (size < n * 2) size *= 2;
    return size;
}

// Puts entry `index` (hash h) into a hash index, unless an earlier entry of the
// same name is there: only the first of duplicates is ever found.
template <typename Same>
static void SlotInsert(std::vector<uint32_t>& slots, uint32_t h, uint32_t index, Same same)
{
    size_t mask = slots.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        if (slots[i] == 0) { slots[i] = index + 1; return; }
        if (same(slots[i] - 1)) return;
    }
}

// The name of a section, in the pool.
static inline const char16_t* SectionName(const IniText* t, const IniSection& s)
{
    return t->pool.data() + s.nameAt;
}

static bool SameSection(const IniText* t, const IniSection& a, const IniSection& b)
{
    return a.hash == b.hash && IniSameName(SectionName(t, a), a.nameLen, SectionName(t, b), b.nameLen);
}

static bool SameKey(const char16_t* pool, const IniKey& a, const IniKey& b)
{
    return a.hash == b.hash && IniSameName(pool + a.nameAt, a.nameLen, pool + b.nameAt, b.nameLen);
}

// Builds the section index of a text.
static void BuildSectionSlots(IniText* t)
{
    t->sectionSlots.assign(SlotCount(t->sections.size()), 0);
    for (uint32_t i = 0; i < (uint32_t)t->sections.size(); ++i) {
        const IniSection& s = t->sections[i];
        SlotInsert(t->sectionSlots, s.hash, i, [&](uint32_t j) { return SameSection(t, t->sections[j], s); });
    }
}

// Builds the key index of a section.
static void BuildKeySlots(const IniText* t, IniSection& s)
{
    s.slots.assign(SlotCount(s.keys.size()), 0);
    const char16_t* pool = t->pool.data();
    for (uint32_t i = 0; i < (uint32_t)s.keys.size(); ++i) {
        const IniKey& k = s.keys[i];
        SlotInsert(s.slots, k.hash, i, [&](uint32_t j) { return SameKey(pool, s.keys[j], k); });
    }
}

int IniFindSection(IniText* t, const char16_t* name, size_t n)
{
    uint32_t h = HashName(name, n);
    if (t->sections.size() <= LINEAR_LIMIT) {
        for (size_t i = 0; i < t->sections.size(); ++i) {
            const IniSection& s = t->sections[i];
            if (s.hash == h && IniSameName(SectionName(t, s), s.nameLen, name, n)) return (int)i;
        }
        return -1;
    }
    if (t->sectionSlots.empty()) BuildSectionSlots(t);
    size_t mask = t->sectionSlots.size() - 1;
    for (size_t i = h & mask; t->sectionSlots[i]; i = (i + 1) & mask) {
        uint32_t j = t->sectionSlots[i] - 1;
        const IniSection& s = t->sections[j];
        if (s.hash == h && IniSameName(SectionName(t, s), s.nameLen, name, n)) return (int)j;
    }
    return -1;
}

int IniFindKey(const IniText* t, IniSection& s, const char16_t* name, size_t n)
{
    uint32_t h = HashName(name, n);
    const char16_t* pool = t->pool.data();
    if (s.keys.size() <= LINEAR_LIMIT) {
        for (size_t i = 0; i < s.keys.size(); ++i) {
            const IniKey& k = s.keys[i];
            if (k.hash == h && IniSameName(pool + k.nameAt, k.nameLen, name, n)) return (int)i;
        }
        return -1;
    }
    if (s.slots.empty()) BuildKeySlots(t, s);
    size_t mask = s.slots.size() - 1;
    for (size_t i = h & mask; s.slots[i]; i = (i + 1) & mask) {
        uint32_t j = s.slots[i] - 1;
        const IniKey& k = s.keys[j];
        if (k.hash == h && IniSameName(pool + k.nameAt, k.nameLen, name, n)) return (int)j;
    }
    return -1;
}

// Appends a section whose name is already in the pool.
static void AddSection(IniText* t, uint32_t nameAt, uint32_t nameLen)
{
    IniSection s;
    s.nameAt = nameAt;
    s.nameLen = nameLen;
    s.hash = HashName(t->pool.data() + nameAt, nameLen);
    s.hasRaw = false;
    s.rawAt = s.rawEnd = s.insertAt = 0;
    t->sections.push_back(std::move(s));
    if (!t->sectionSlots.empty()) {
        if (t->sections.size() * 2 > t->sectionSlots.size()) t->sectionSlots.clear();
        else {
            uint32_t i = (uint32_t)t->sections.size() - 1;
            const IniSection& added = t->sections[i];
            SlotInsert(t->sectionSlots, added.hash, i, [&](uint32_t j) { return SameSection(t, t->sections[j], added); });
        }
    }
}

// Appends a key whose name and value are already in the pool.
static void AddKey(IniText* t, IniSection& s, uint32_t nameAt, uint32_t nameLen, uint32_t valueAt, uint32_t valueLen,
                   bool hasValue, uint32_t lineAt = 0, uint32_t lineLen = 0, uint32_t endLen = 0)
{
    IniKey k;
    k.nameAt = nameAt;
    k.nameLen = nameLen;
    k.valueAt = valueAt;
    k.valueLen = valueLen;
    k.hasValue = hasValue;
    k.lineAt = lineAt;
    k.lineLen = lineLen;
    k.endLen = endLen;
    k.rewritten = false;
    k.hash = HashName(t->pool.data() + nameAt, nameLen);
    s.keys.push_back(k);
    if (!s.slots.empty()) {
        if (s.keys.size() * 2 > s.slots.size()) s.slots.clear();
        else {
            const char16_t* pool = t->pool.data();
            SlotInsert(s.slots, k.hash, (uint32_t)s.keys.size() - 1, [&](uint32_t j) { return SameKey(pool, s.keys[j], k); });
        }
    }
}

// Copies a text into the pool and returns where it starts.
static uint32_t PoolAdd(IniText* t, const char16_t* s, size_t n)
{
    uint32_t at = (uint32_t)t->pool.size();
    t->pool.append(s, n);
    return at;
}

void IniClear(IniText* t)
{
    t->pool.clear();
    t->pool.shrink_to_fit();
    t->sections.clear();
    t->sectionSlots.clear();
    t->newline = u"\r\n";
    t->needsUnicode = false;
    t->reparse = false;
    t->liveSize = 0;
}

void IniParse(IniText* t, bool anyBytes)
{
    t->sections.clear();
    t->sectionSlots.clear();
    t->newline = u"\r\n";
    t->liveSize = t->pool.size();
    if (!anyBytes) return;
    const char16_t* text = t->pool.data();
    size_t end = t->pool.size();
    AddSection(t, 0, 0);
    t->sections[0].hasRaw = true;
    size_t current = 0;
    bool prevKey = false, prevKeyNamed = false, newlineSeen = false;
    size_t pos = 0;
    while (pos < end) {
        size_t lineAt = pos;
        while (pos < end && text[pos] != u'\n' && text[pos] != u'\r') ++pos;
        size_t contentEnd = pos;
        if (pos < end) pos += (text[pos] == u'\r' && pos + 1 < end && text[pos + 1] == u'\n') ? 2 : 1;
        size_t lineEnd = pos;
        if (!newlineSeen && lineEnd > contentEnd) {
            // The lines the program adds end as the file's own do.
            t->newline.assign(text + contentEnd, lineEnd - contentEnd);
            newlineSeen = true;
        }
        size_t s = lineAt, e = contentEnd;
        while (s < e && IniIsSpace(text[s])) ++s;
        while (e > s && IniIsSpace(text[e - 1])) --e;
        if (s >= e) continue;

        if (text[s] == u'[') {
            size_t len = e - s;
            while (len > 0 && text[s + len - 1] != u']') --len;
            if (len) {
                size_t ns = s + 1, ne = s + len - 1;
                while (ns < ne && IniIsSpace(text[ns])) ++ns;
                while (ne > ns && IniIsSpace(text[ne - 1])) --ne;
                t->sections[current].rawEnd = (uint32_t)lineAt;
                AddSection(t, (uint32_t)ns, TextLength(text + ns, ne - ns));
                current = t->sections.size() - 1;
                IniSection& added = t->sections[current];
                added.hasRaw = true;
                added.rawAt = (uint32_t)lineAt;
                added.insertAt = (uint32_t)lineEnd;
                prevKey = false;
                continue;
            }
        }
        t->sections[current].insertAt = (uint32_t)lineEnd;

        size_t eq = s;
        while (eq < e && text[eq] != u'=') ++eq;
        size_t nameEnd = e, valueAt = e;
        bool hasValue = false;
        if (eq < e) {
            nameEnd = eq;
            while (nameEnd > s && IniIsSpace(text[nameEnd - 1])) --nameEnd;
            valueAt = eq + 1;
            while (valueAt < e && IniIsSpace(text[valueAt])) ++valueAt;
            hasValue = true;
        }
        size_t rawLen = nameEnd - s;
        if (rawLen || !prevKey || prevKeyNamed) {
            uint32_t nameLen = TextLength(text + s, rawLen);
            uint32_t valueLen = hasValue ? TextLength(text + valueAt, e - valueAt) : 0;
            AddKey(t, t->sections[current], (uint32_t)s, nameLen, (uint32_t)valueAt, valueLen, hasValue, (uint32_t)lineAt,
                   (uint32_t)(lineEnd - lineAt), (uint32_t)(lineEnd - contentEnd));
            prevKey = true;
            prevKeyNamed = nameLen > 0;
        }
    }
    t->sections[current].rawEnd = (uint32_t)end;
}

// Trims the platform's white space from both ends of a NUL-terminated name.
static const char16_t* Trim(const char16_t* s, size_t* n)
{
    while (IniIsSpace(*s)) ++s;
    size_t len = IniLength(s);
    while (len && IniIsSpace(s[len - 1])) --len;
    *n = len;
    return s;
}

bool IniLookup(IniText* t, const char16_t* section, const char16_t* key, const char16_t** value, size_t* n)
{
    size_t sn = 0, kn = 0;
    section = Trim(section, &sn);
    key = Trim(key, &kn);
    int si = IniFindSection(t, section, sn);
    if (si < 0) return false;
    IniSection& s = t->sections[(size_t)si];
    int ki = IniFindKey(t, s, key, kn);
    if (ki < 0 || !s.keys[(size_t)ki].hasValue) return false;
    *value = t->pool.data() + s.keys[(size_t)ki].valueAt;
    *n = s.keys[(size_t)ki].valueLen;
    return true;
}

// Whether a text holds a line break.
static bool HasBreak(const char16_t* s, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (s[i] == u'\r' || s[i] == u'\n') return true;
    return false;
}

bool IniSetValue(IniText* t, const char16_t* section, const char16_t* key, const char16_t* value, IniFitsAnsiFn fits)
{
    while (IniIsSpace(*section)) ++section;
    size_t sectionLen = IniLength(section), sn = sectionLen;
    while (sn && IniIsSpace(section[sn - 1])) --sn;
    while (IniIsSpace(*key)) ++key;
    size_t keyLen = IniLength(key), kn = keyLen;
    while (kn && IniIsSpace(key[kn - 1])) --kn;
    while (IniIsSpace(*value)) ++value;
    size_t valueLen = IniLength(value);

    int si = IniFindSection(t, section, sn);
    int ki = si >= 0 ? IniFindKey(t, t->sections[(size_t)si], key, kn) : -1;
    if (ki >= 0) {
        const IniKey& k = t->sections[(size_t)si].keys[(size_t)ki];
        if (k.hasValue && k.valueLen == valueLen &&
            std::char_traits<char16_t>::compare(t->pool.data() + k.valueAt, value, valueLen) == 0)
            return false;
    }
    if (t->encoding == INI_ANSI && !t->needsUnicode && fits) {
        // Deliberately unlike the platform: text the ANSI code page cannot hold
        // turns the file into UTF-16 at the next save instead of becoming '?'.
        bool ok = valueLen == 0 || fits(value, valueLen);
        if (ok && si < 0 && sectionLen) ok = fits(section, sectionLen);
        if (ok && ki < 0 && keyLen) ok = fits(key, keyLen);
        if (!ok) t->needsUnicode = true;
    }
    // What reads back otherwise than it was written (a line break, trailing
    // white space, an '=' or a leading '[' in a new name, an empty new name,
    // a ']' after a leading '[') needs a parse of the saved text.
    if (!t->reparse) {
        bool odd = (valueLen && IniIsSpace(value[valueLen - 1])) || HasBreak(value, valueLen);
        if (ki < 0) {
            odd = odd || kn == 0 || kn != keyLen || key[0] == u'[' || HasBreak(key, keyLen) ||
                  std::char_traits<char16_t>::find(key, keyLen, u'=') != nullptr;
        }
        if (si < 0) odd = odd || sn == 0 || sn != sectionLen || HasBreak(section, sectionLen);
        // A key read from a line that starts with '[' (and so has no ']'):
        // with a ']' in its value the line reads as a header.
        if (ki >= 0) {
            const IniKey& k = t->sections[(size_t)si].keys[(size_t)ki];
            odd = odd || (k.lineLen && t->pool[k.nameAt] == u'[' && std::char_traits<char16_t>::find(value, valueLen, u']'));
        }
        if (odd) t->reparse = true;
    }
    uint32_t valueAt = PoolAdd(t, value, valueLen);
    if (ki >= 0) {
        IniKey& k = t->sections[(size_t)si].keys[(size_t)ki];
        k.valueAt = valueAt;
        k.valueLen = (uint32_t)valueLen;
        k.hasValue = true;
        k.rewritten = true;
        return true;
    }
    // New names are kept as they read back, without the spaces after them:
    // a second write of the same name in one update finds them again.
    if (si < 0) {
        uint32_t nameAt = PoolAdd(t, section, sn);
        AddSection(t, nameAt, (uint32_t)sn);
        si = (int)t->sections.size() - 1;
    }
    uint32_t keyAt = PoolAdd(t, key, kn);
    AddKey(t, t->sections[(size_t)si], keyAt, (uint32_t)kn, valueAt, (uint32_t)valueLen, true);
    return true;
}

bool IniRemoveKey(IniText* t, const char16_t* section, const char16_t* key)
{
    size_t sn = IniLength(section), kn = IniLength(key);
    uint32_t h = HashName(section, sn);
    for (IniSection& s : t->sections) {
        if (s.hash != h || !IniSameName(SectionName(t, s), s.nameLen, section, sn)) continue;
        int ki = IniFindKey(t, s, key, kn);
        if (ki < 0) continue;
        const IniKey& k = s.keys[(size_t)ki];
        if (k.lineLen) s.cuts.push_back(std::make_pair(k.lineAt, k.lineLen));
        // Blank lines around a removed line can move the insertion point.
        t->reparse = true;
        s.keys.erase(s.keys.begin() + ki);
        s.slots.clear();
        return true;
    }
    return false;
}

bool IniRemoveSection(IniText* t, const char16_t* section)
{
    int si = IniFindSection(t, section, IniLength(section));
    if (si < 0) return false;
    if (si == 0) t->reparse = true;
    t->sections.erase(t->sections.begin() + si);
    t->sectionSlots.clear();
    return true;
}

bool IniParseOneSection(IniText* one, const std::u16string& text, const char16_t* name, size_t n)
{
    IniClear(one);
    one->pool = text;
    IniParse(one, !text.empty());
    if (one->sections.size() != 2 || !one->sections[0].keys.empty()) return false;
    const IniSection& s = one->sections[1];
    return IniSameName(one->pool.data() + s.nameAt, s.nameLen, name, n);
}

void IniInsertSection(IniText* t, const IniText& one, const char16_t* prev, const char16_t* next, IniFitsAnsiFn fits)
{
    IniSection s = one.sections[1];
    const char16_t* name = one.pool.data() + s.nameAt;
    while (IniRemoveSection(t, std::u16string(name, s.nameLen).c_str())) {}
    if (t->encoding == INI_ANSI && !t->needsUnicode && fits && !fits(one.pool.data() + s.rawAt, s.rawEnd - s.rawAt))
        t->needsUnicode = true;
    uint32_t shift = (uint32_t)t->pool.size() - s.rawAt;
    t->pool.append(one.pool, s.rawAt, s.rawEnd - s.rawAt);
    s.nameAt += shift;
    s.rawAt += shift;
    s.rawEnd += shift;
    s.insertAt += shift;
    for (IniKey& k : s.keys) {
        k.nameAt += shift;
        k.valueAt += shift;
        k.lineAt += shift;
    }
    s.slots.clear();
    s.cuts.clear();
    int at = prev && *prev ? IniFindSection(t, prev, IniLength(prev)) : -1;
    if (at >= 0)
        ++at;
    else if (next && *next)
        at = IniFindSection(t, next, IniLength(next));
    if (at < 0) at = (int)t->sections.size();
    t->sections.insert(t->sections.begin() + at, std::move(s));
    t->sectionSlots.clear();
    // Whatever the lines around it, a parse of the output sees it right.
    t->reparse = true;
}
