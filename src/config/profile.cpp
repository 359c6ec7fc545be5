// Our private-profile (INI) engine; see profile.h for what it promises.
//
// A file is decoded once into a text pool; sections and keys are records that
// point into the pool, with a small open-addressing hash index per file (for
// sections) and per section (for keys), folded the way the platform folds names
// (ASCII letters only). Changes append their new text to the pool. After every
// save the saved bytes are parsed again, so that what we answer afterwards is
// exactly what a fresh read of the file gives (the platform re-reads the file
// too, and its reading trims and splits what a write may have put in).
//
// Every record remembers the raw line it came from, so a save copies the lines
// nobody wrote (blank lines, comments, spacing, order, a missing last line end)
// byte for byte and writes afresh only the lines of keys that were set.
//
// A save that fails keeps the copy in memory as the truth: it stays unsaved,
// is never replaced by a read of the stale disk file, and the next save that
// works writes all of it.
//
// Unlike the platform, we never look names up in the registry's IniFileMapping
// (which sends some win.ini sections elsewhere); our own files are never mapped there.
//
// The engine is used from the UI thread only; it keeps no lock.
#include "config/profile.h"
#include "model/text.h"
#include <string>
#include <vector>
#include <wchar.h>
#include <string.h>
#include <algorithm>

unsigned long ProfileSaveCount = 0;
ProfileFailureFn ProfileSaveFailed = nullptr;

// How a file's text is stored on disk, told by its first bytes.
enum ProfileEncoding { ENCODING_ANSI, ENCODING_UTF8, ENCODING_UTF16LE, ENCODING_UTF16BE };

// What we know about the file on disk.
enum ProfileState {
    STATE_STALE,      // nothing known: read it at the next call
    STATE_MISSING,    // no such file: reads give defaults, a write creates it
    STATE_LOADED,     // parsed into memory
    STATE_UNOPENABLE  // exists but cannot be read (a directory, no access, bad path)
};

// One line of a section: "name=value", or a line without '=' (no value).
struct ProfileKey {
    DWORD nameAt, nameLen;    // in the file's pool; the name stops at the first NUL
    DWORD valueAt, valueLen;  // likewise
    DWORD hash;               // of the folded name
    DWORD lineAt, lineLen;    // the raw line read, its line end included; lineLen 0: a new key
    DWORD endLen;             // the length of that line end (0 on a last line without one)
    bool hasValue;
    bool rewritten;           // set since the file was read: its line is written afresh
};

// A "[name]" header and its lines; the first section of a read file has no name
// and holds the lines above the first header.
struct ProfileSection {
    DWORD nameAt, nameLen, hash;
    std::vector<ProfileKey> keys;
    std::vector<DWORD> slots;  // hash index over keys (index + 1, 0 = free); empty = not built
    bool hasRaw;               // read from the file (not added since)
    DWORD rawAt, rawEnd;       // its raw text: the header line up to the next header
    DWORD insertAt;            // new keys go here: after its last line that is not blank
    std::vector<std::pair<DWORD, DWORD>> cuts;  // raw lines of removed keys (start, length)
};

// One cached file.
struct ProfileFile {
    std::wstring path;
    int state;
    DWORD error;              // why it is unopenable
    FILETIME time;
    ULONGLONG size;
    DWORD attributes;
    int encoding;
    std::wstring pool;
    std::vector<ProfileSection> sections;
    std::vector<DWORD> sectionSlots;  // hash index over sections (first of duplicates only)
    bool dirty;               // changed in memory, not on disk yet (in a bracket, or a save failed)
    bool failing;             // the last save failed
    bool tell;                // a run of failures began: the failure hook has not been told yet
    DWORD saveError;          // why the last save failed
    bool needsUnicode;        // an ANSI file was given text its code page cannot hold
    bool reparse;             // a change reads back otherwise than it was made: parse the saved text again
    unsigned checkedEpoch;    // the update bracket in which the file's time was last looked at
    unsigned long lastUse;
};

// Small indexes are searched straight through.
enum { LINEAR_LIMIT = 8, CACHE_LIMIT = 8 };

static std::vector<ProfileFile*> Files;
static unsigned long UseClock;
static int BracketDepth;
static unsigned BracketEpoch;
// The last name asked for and its full path, for names whose full path cannot change.
static std::wstring LastName, LastPath;

// The platform's idea of white space around names, values and lines (^Z too).
static inline bool IsSpace(wchar_t c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x1a || c == 0x20;
}

// Names compare without case for ASCII letters only, as the platform does.
static inline wchar_t FoldChar(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? (wchar_t)(c + (L'a' - L'A')) : c;
}

// Hash of a name as it compares (folded).
static DWORD HashName(const wchar_t* s, size_t n)
{
    DWORD h = 2166136261u;
    for (size_t i = 0; i < n; ++i) {
        h ^= (DWORD)FoldChar(s[i]);
        h *= 16777619u;
    }
    return h;
}

// Whether two names are the same apart from ASCII case.
static bool SameName(const wchar_t* a, size_t an, const wchar_t* b, size_t bn)
{
    if (an != bn) return false;
    for (size_t i = 0; i < an; ++i)
        if (a[i] != b[i] && FoldChar(a[i]) != FoldChar(b[i])) return false;
    return true;
}

// Length of a text up to its first NUL: the platform keeps names and values as
// C strings, so whatever follows a NUL byte in the file is never seen.
static DWORD TextLength(const wchar_t* s, size_t n)
{
    const wchar_t* nul = wmemchr(s, 0, n);
    return (DWORD)(nul ? (size_t)(nul - s) : n);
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
static void SlotInsert(std::vector<DWORD>& slots, DWORD h, DWORD index, Same same)
{
    size_t mask = slots.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        if (slots[i] == 0) { slots[i] = index + 1; return; }
        if (same(slots[i] - 1)) return;
    }
}

// The name of a section, in the pool.
static inline const wchar_t* SectionName(const ProfileFile* f, const ProfileSection& s)
{
    return f->pool.data() + s.nameAt;
}

// Builds the section index of a file.
static void BuildSectionSlots(ProfileFile* f)
{
    f->sectionSlots.assign(SlotCount(f->sections.size()), 0);
    for (DWORD i = 0; i < (DWORD)f->sections.size(); ++i) {
        const ProfileSection& s = f->sections[i];
        SlotInsert(f->sectionSlots, s.hash, i, [&](DWORD j) {
            const ProfileSection& o = f->sections[j];
            return o.hash == s.hash && SameName(SectionName(f, o), o.nameLen, SectionName(f, s), s.nameLen);
        });
    }
}

// Builds the key index of a section.
static void BuildKeySlots(const ProfileFile* f, ProfileSection& s)
{
    s.slots.assign(SlotCount(s.keys.size()), 0);
    const wchar_t* pool = f->pool.data();
    for (DWORD i = 0; i < (DWORD)s.keys.size(); ++i) {
        const ProfileKey& k = s.keys[i];
        SlotInsert(s.slots, k.hash, i, [&](DWORD j) {
            const ProfileKey& o = s.keys[j];
            return o.hash == k.hash && SameName(pool + o.nameAt, o.nameLen, pool + k.nameAt, k.nameLen);
        });
    }
}

// Index of the first section called name (n characters), or -1.
static int FindSection(ProfileFile* f, const wchar_t* name, size_t n)
{
    DWORD h = HashName(name, n);
    if (f->sections.size() <= LINEAR_LIMIT) {
        for (size_t i = 0; i < f->sections.size(); ++i) {
            const ProfileSection& s = f->sections[i];
            if (s.hash == h && SameName(SectionName(f, s), s.nameLen, name, n)) return (int)i;
        }
        return -1;
    }
    if (f->sectionSlots.empty()) BuildSectionSlots(f);
    size_t mask = f->sectionSlots.size() - 1;
    for (size_t i = h & mask; f->sectionSlots[i]; i = (i + 1) & mask) {
        DWORD j = f->sectionSlots[i] - 1;
        const ProfileSection& s = f->sections[j];
        if (s.hash == h && SameName(SectionName(f, s), s.nameLen, name, n)) return (int)j;
    }
    return -1;
}

// Index of the first key called name (n characters) in a section, or -1.
static int FindKey(const ProfileFile* f, ProfileSection& s, const wchar_t* name, size_t n)
{
    DWORD h = HashName(name, n);
    const wchar_t* pool = f->pool.data();
    if (s.keys.size() <= LINEAR_LIMIT) {
        for (size_t i = 0; i < s.keys.size(); ++i) {
            const ProfileKey& k = s.keys[i];
            if (k.hash == h && SameName(pool + k.nameAt, k.nameLen, name, n)) return (int)i;
        }
        return -1;
    }
    if (s.slots.empty()) BuildKeySlots(f, s);
    size_t mask = s.slots.size() - 1;
    for (size_t i = h & mask; s.slots[i]; i = (i + 1) & mask) {
        DWORD j = s.slots[i] - 1;
        const ProfileKey& k = s.keys[j];
        if (k.hash == h && SameName(pool + k.nameAt, k.nameLen, name, n)) return (int)j;
    }
    return -1;
}

// Appends a section whose name is already in the pool.
static void AddSection(ProfileFile* f, DWORD nameAt, DWORD nameLen)
{
    ProfileSection s;
    s.nameAt = nameAt;
    s.nameLen = nameLen;
    s.hash = HashName(f->pool.data() + nameAt, nameLen);
    s.hasRaw = false;
    s.rawAt = s.rawEnd = s.insertAt = 0;
    f->sections.push_back(std::move(s));
    if (!f->sectionSlots.empty()) {
        if (f->sections.size() * 2 > f->sectionSlots.size()) f->sectionSlots.clear();
        else {
            DWORD i = (DWORD)f->sections.size() - 1;
            const ProfileSection& added = f->sections[i];
            SlotInsert(f->sectionSlots, added.hash, i, [&](DWORD j) {
                const ProfileSection& o = f->sections[j];
                return o.hash == added.hash && SameName(SectionName(f, o), o.nameLen, SectionName(f, added), added.nameLen);
            });
        }
    }
}

// Appends a key whose name and value are already in the pool.
static void AddKey(ProfileFile* f, ProfileSection& s, DWORD nameAt, DWORD nameLen, DWORD valueAt, DWORD valueLen, bool hasValue,
                   DWORD lineAt = 0, DWORD lineLen = 0, DWORD endLen = 0)
{
    ProfileKey k;
    k.nameAt = nameAt;
    k.nameLen = nameLen;
    k.valueAt = valueAt;
    k.valueLen = valueLen;
    k.hasValue = hasValue;
    k.lineAt = lineAt;
    k.lineLen = lineLen;
    k.endLen = endLen;
    k.rewritten = false;
    k.hash = HashName(f->pool.data() + nameAt, nameLen);
    s.keys.push_back(k);
    if (!s.slots.empty()) {
        if (s.keys.size() * 2 > s.slots.size()) s.slots.clear();
        else {
            const wchar_t* pool = f->pool.data();
            SlotInsert(s.slots, k.hash, (DWORD)s.keys.size() - 1, [&](DWORD j) {
                const ProfileKey& o = s.keys[j];
                return o.hash == k.hash && SameName(pool + o.nameAt, o.nameLen, pool + k.nameAt, k.nameLen);
            });
        }
    }
}

// Copies a text into the pool and returns where it starts.
static DWORD PoolAdd(ProfileFile* f, const wchar_t* s, size_t n)
{
    DWORD at = (DWORD)f->pool.size();
    f->pool.append(s, n);
    return at;
}

// Forgets the contents in memory (the file's state is set by the caller).
static void ClearContents(ProfileFile* f)
{
    f->pool.clear();
    f->pool.shrink_to_fit();
    f->sections.clear();
    f->sectionSlots.clear();
    f->dirty = false;
    f->needsUnicode = false;
    f->reparse = false;
}

// Splits the pool into sections and keys by the platform's reading rules:
// lines end at CR, LF or CR LF, are trimmed, "[name]" up to the last ']'
// starts a section, the first '=' splits name from value, blank lines vanish,
// and a line with an empty name is dropped when the line before also had an
// empty name. A file with any bytes at all starts with an unnamed section.
// Each section and key keeps where its raw text is, for saving it unchanged.
static void ParseText(ProfileFile* f, bool anyBytes)
{
    f->sections.clear();
    f->sectionSlots.clear();
    if (!anyBytes) return;
    const wchar_t* text = f->pool.data();
    size_t end = f->pool.size();
    AddSection(f, 0, 0);
    f->sections[0].hasRaw = true;
    size_t current = 0;
    bool prevKey = false, prevKeyNamed = false;
    size_t pos = 0;
    while (pos < end) {
        size_t lineAt = pos;
        while (pos < end && text[pos] != L'\n' && text[pos] != L'\r') ++pos;
        size_t contentEnd = pos;
        if (pos < end) pos += (text[pos] == L'\r' && pos + 1 < end && text[pos + 1] == L'\n') ? 2 : 1;
        size_t lineEnd = pos;
        size_t s = lineAt, e = contentEnd;
        while (s < e && IsSpace(text[s])) ++s;
        while (e > s && IsSpace(text[e - 1])) --e;
        if (s >= e) continue;

        if (text[s] == L'[') {
            size_t len = e - s;
            while (len > 0 && text[s + len - 1] != L']') --len;
            if (len) {
                size_t ns = s + 1, ne = s + len - 1;
                while (ns < ne && IsSpace(text[ns])) ++ns;
                while (ne > ns && IsSpace(text[ne - 1])) --ne;
                f->sections[current].rawEnd = (DWORD)lineAt;
                AddSection(f, (DWORD)ns, TextLength(text + ns, ne - ns));
                current = f->sections.size() - 1;
                ProfileSection& added = f->sections[current];
                added.hasRaw = true;
                added.rawAt = (DWORD)lineAt;
                added.insertAt = (DWORD)lineEnd;
                prevKey = false;
                continue;
            }
        }
        f->sections[current].insertAt = (DWORD)lineEnd;

        size_t eq = s;
        while (eq < e && text[eq] != L'=') ++eq;
        size_t nameEnd = e, valueAt = e;
        bool hasValue = false;
        if (eq < e) {
            nameEnd = eq;
            while (nameEnd > s && IsSpace(text[nameEnd - 1])) --nameEnd;
            valueAt = eq + 1;
            while (valueAt < e && IsSpace(text[valueAt])) ++valueAt;
            hasValue = true;
        }
        size_t rawLen = nameEnd - s;
        if (rawLen || !prevKey || prevKeyNamed) {
            DWORD nameLen = TextLength(text + s, rawLen);
            DWORD valueLen = hasValue ? TextLength(text + valueAt, e - valueAt) : 0;
            AddKey(f, f->sections[current], (DWORD)s, nameLen, (DWORD)valueAt, valueLen, hasValue, (DWORD)lineAt,
                   (DWORD)(lineEnd - lineAt), (DWORD)(lineEnd - contentEnd));
            prevKey = true;
            prevKeyNamed = nameLen > 0;
        }
    }
    f->sections[current].rawEnd = (DWORD)end;
}

// Decodes a file's bytes into the pool: a UTF-8 or UTF-16 byte-order mark
// chooses that encoding, anything else is the ANSI code page.
static void DecodeBytes(ProfileFile* f, const unsigned char* b, size_t n)
{
    f->pool.clear();
    f->encoding = ENCODING_ANSI;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        f->encoding = ENCODING_UTF8;
        b += 3, n -= 3;
    } else if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        bool little = b[0] == 0xFF;
        f->encoding = little ? ENCODING_UTF16LE : ENCODING_UTF16BE;
        b += 2, n -= 2;
        f->pool.resize((n + 1) / 2);
        for (size_t i = 0; i + 1 < n; i += 2)
            f->pool[i / 2] = little ? (wchar_t)(b[i] | (b[i + 1] << 8)) : (wchar_t)((b[i] << 8) | b[i + 1]);
        // An odd last byte becomes a character of its own; the platform reads
        // one byte past its buffer there.
        if (n & 1) f->pool.back() = (wchar_t)b[n - 1];
        return;
    }
    if (n == 0) return;
    UINT cp = f->encoding == ENCODING_UTF8 ? CP_UTF8 : CP_ACP;
    int chars = MultiByteToWideChar(cp, 0, (const char*)b, (int)n, nullptr, 0);
    if (chars <= 0) return;
    f->pool.resize((size_t)chars);
    MultiByteToWideChar(cp, 0, (const char*)b, (int)n, &f->pool[0], chars);
}

// Whether text can be stored in the ANSI code page without loss.
static bool FitsAnsi(const wchar_t* s, size_t n)
{
    if (n == 0 || GetACP() == CP_UTF8) return true;
    BOOL usedDefault = FALSE;
    int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, s, (int)n, nullptr, 0, nullptr, &usedDefault);
    return bytes > 0 && !usedDefault;
}

// Starts a new line unless the text is empty or already at the start of one.
static inline void StartLine(std::wstring& out)
{
    if (!out.empty() && out.back() != L'\n' && out.back() != L'\r') out += L"\r\n";
}

// A key's line as the platform writes it: "name=value", or just "name".
static inline void AppendKey(const wchar_t* pool, const ProfileKey& k, std::wstring& out)
{
    out.append(pool + k.nameAt, k.nameLen);
    if (k.hasValue) {
        out += L'=';
        out.append(pool + k.valueAt, k.valueLen);
    }
}

// Copies a section's raw text from *pos up to `to`, leaving out the lines of
// removed keys (cuts, in order; *cut is the next one).
static void CopyRaw(const wchar_t* pool, const std::vector<std::pair<DWORD, DWORD>>& cuts, size_t* cut, DWORD* pos, DWORD to,
                    std::wstring& out)
{
    while (*pos < to) {
        if (*cut < cuts.size() && cuts[*cut].first < to) {
            const std::pair<DWORD, DWORD>& c = cuts[(*cut)++];
            if (c.first > *pos) out.append(pool + *pos, c.first - *pos);
            if (c.first + c.second > *pos) *pos = c.first + c.second;
        } else {
            out.append(pool + *pos, to - *pos);
            *pos = to;
        }
    }
}

// Where everything is in a text being built: for every key in order its line,
// name and value, then per section its raw text and insertion point. Applied
// after a save that worked, it makes the records what a parse of the saved
// text gives, without parsing it.
struct ProfileLayout {
    std::vector<DWORD> keys;      // lineAt, lineLen, endLen, nameAt, valueAt per key
    std::vector<DWORD> sections;  // rawAt, rawEnd, insertAt, nameAt per section
    bool exact;                   // false: the text must be parsed again
};

// Notes where a key written afresh at `at` lies.
static inline void NoteFresh(ProfileLayout* l, const ProfileKey& k, size_t at, size_t end, DWORD endLen)
{
    if (!l) return;
    DWORD p = (DWORD)at;
    DWORD v[5] = {p, (DWORD)(end - at), endLen, p, p + k.nameLen + (k.hasValue ? 1u : 0u)};
    l->keys.insert(l->keys.end(), v, v + 5);
}

// Starts a new line where needed; one that had to be started changes an
// existing line, which only a parse sees right.
static inline void StartFreshLine(std::wstring& out, ProfileLayout* l)
{
    size_t n = out.size();
    StartLine(out);
    if (l && out.size() != n) l->exact = false;
}

// The file's contents: the raw text of what was read, with the lines of the
// keys set since written afresh, removed keys' lines and removed sections left
// out, new keys after the last line of their section that is not blank, and
// new sections at the end, "[name]" and "name=value" lines with CR LF as the
// platform writes them. With a layout, notes where everything went.
static void BuildText(const ProfileFile* f, std::wstring& out, ProfileLayout* l)
{
    const wchar_t* pool = f->pool.data();
    size_t total = f->pool.size() + 64;
    size_t keyCount = 0;
    for (const ProfileSection& s : f->sections) {
        keyCount += s.keys.size();
        if (!s.hasRaw) total += s.nameLen + 4 + s.keys.size() * 8;
    }
    out.clear();
    out.reserve(total);
    if (l) {
        l->keys.clear();
        l->keys.reserve(keyCount * 5);
        l->sections.clear();
        l->sections.reserve(f->sections.size() * 4);
        // A parse always starts with the unnamed section of the text's top.
        l->exact = !f->reparse && !f->sections.empty() && f->sections[0].hasRaw && f->sections[0].nameLen == 0 &&
                   f->sections[0].rawAt == 0;
    }
    std::vector<std::pair<DWORD, DWORD>> cuts;
    for (const ProfileSection& s : f->sections) {
        if (!s.hasRaw) {
            StartFreshLine(out, l);
            DWORD rawAt = (DWORD)out.size();
            if (s.nameLen) {
                out += L'[';
                out.append(pool + s.nameAt, s.nameLen);
                out += L"]\r\n";
            }
            for (const ProfileKey& k : s.keys) {
                size_t at = out.size();
                AppendKey(pool, k, out);
                out += L"\r\n";
                NoteFresh(l, k, at, out.size(), 2);
            }
            if (l) {
                DWORD v[4] = {rawAt, (DWORD)out.size(), s.keys.empty() ? rawAt + s.nameLen + 4 : (DWORD)out.size(), rawAt + 1};
                l->sections.insert(l->sections.end(), v, v + 4);
            }
            continue;
        }
        const std::vector<std::pair<DWORD, DWORD>>* sorted = &s.cuts;
        if (s.cuts.size() > 1) {
            cuts = s.cuts;
            std::sort(cuts.begin(), cuts.end());
            sorted = &cuts;
        }
        size_t cut = 0;
        DWORD pos = s.rawAt;
        DWORD rawAt = (DWORD)out.size();
        for (const ProfileKey& k : s.keys) {
            if (!k.lineLen) continue;
            if (k.rewritten) {
                CopyRaw(pool, *sorted, &cut, &pos, k.lineAt, out);
                size_t at = out.size();
                AppendKey(pool, k, out);
                out.append(pool + k.lineAt + k.lineLen - k.endLen, k.endLen);
                NoteFresh(l, k, at, out.size(), k.endLen);
                pos = k.lineAt + k.lineLen;
            } else if (l) {
                // An unchanged line is copied later with the raw text around it
                // (in one piece); it lands as far on as it is from pos. (Removed
                // lines in between would move it, but then the layout is not used.)
                DWORD at = (DWORD)out.size() + (k.lineAt - pos);
                DWORD delta = at - k.lineAt;
                DWORD v[5] = {at, k.lineLen, k.endLen, k.nameAt + delta, k.valueAt + delta};
                l->keys.insert(l->keys.end(), v, v + 5);
            }
        }
        CopyRaw(pool, *sorted, &cut, &pos, s.insertAt, out);
        DWORD insertAt = (DWORD)out.size();
        for (const ProfileKey& k : s.keys) {
            if (k.lineLen) continue;
            StartFreshLine(out, l);
            size_t at = out.size();
            AppendKey(pool, k, out);
            out += L"\r\n";
            NoteFresh(l, k, at, out.size(), 2);
            insertAt = (DWORD)out.size();
        }
        CopyRaw(pool, *sorted, &cut, &pos, s.rawEnd, out);
        if (l) {
            DWORD v[4] = {rawAt, (DWORD)out.size(), insertAt, s.nameAt + rawAt - s.rawAt};
            l->sections.insert(l->sections.end(), v, v + 4);
        }
    }
}

// Makes the records point into the saved text, as a parse of it would.
static void ApplyLayout(ProfileFile* f, const ProfileLayout& l)
{
    size_t ki = 0, si = 0;
    for (ProfileSection& s : f->sections) {
        s.hasRaw = true;
        s.rawAt = l.sections[si];
        s.rawEnd = l.sections[si + 1];
        s.insertAt = l.sections[si + 2];
        s.nameAt = l.sections[si + 3];
        si += 4;
        s.cuts.clear();
        for (ProfileKey& k : s.keys) {
            k.lineAt = l.keys[ki];
            k.lineLen = l.keys[ki + 1];
            k.endLen = l.keys[ki + 2];
            k.nameAt = l.keys[ki + 3];
            k.valueAt = l.keys[ki + 4];
            k.rewritten = false;
            ki += 5;
        }
    }
}

// Encodes text for the disk with the file's byte-order mark, if it has one.
static void EncodeText(int encoding, const std::wstring& text, std::string& bytes)
{
    bytes.clear();
    if (encoding == ENCODING_UTF16LE || encoding == ENCODING_UTF16BE) {
        bool little = encoding == ENCODING_UTF16LE;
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
    UINT cp = CP_ACP;
    if (encoding == ENCODING_UTF8) {
        bytes = "\xEF\xBB\xBF";
        cp = CP_UTF8;
    }
    if (text.empty()) return;
    // Plain ASCII, the usual case, is the same bytes in every ANSI code page and in UTF-8.
    // (One pass without an early exit, which the compiler vectorizes.)
    size_t at0 = bytes.size(), n0 = text.size();
    bytes.resize(at0 + n0);
    const wchar_t* src = text.data();
    char* dst = &bytes[at0];
    unsigned any = 0;
    for (size_t i = 0; i < n0; ++i) {
        any |= (unsigned)src[i];
        dst[i] = (char)src[i];
    }
    if (any < 0x80) return;
    bytes.resize(at0);
    int n = WideCharToMultiByte(cp, 0, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return;
    size_t at = bytes.size();
    bytes.resize(at + (size_t)n);
    WideCharToMultiByte(cp, 0, text.data(), (int)text.size(), &bytes[at], n, nullptr, nullptr);
}

// Records the time, size and attributes from a file-information record.
static void RecordTime(ProfileFile* f, const FILETIME& time, DWORD sizeHigh, DWORD sizeLow, DWORD attributes)
{
    f->time = time;
    f->size = ((ULONGLONG)sizeHigh << 32) | sizeLow;
    f->attributes = attributes;
}

// Marks a file as gone or unreadable, with nothing in memory.
static void SetAbsent(ProfileFile* f, DWORD error)
{
    ClearContents(f);
    f->encoding = ENCODING_ANSI;
    f->error = error;
    f->state = error == ERROR_FILE_NOT_FOUND ? STATE_MISSING : STATE_UNOPENABLE;
}

// Reads and parses the file from disk.
static void LoadFile(ProfileFile* f)
{
    HANDLE h = CreateFileW(f->path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        SetAbsent(f, GetLastError());
        return;
    }
    BY_HANDLE_FILE_INFORMATION info;
    // Bigger than any configuration: refuse rather than run out of memory.
    const ULONGLONG maxSize = 512ull << 20;
    if (!GetFileInformationByHandle(h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        info.nFileSizeHigh || info.nFileSizeLow > maxSize) {
        CloseHandle(h);
        SetAbsent(f, ERROR_ACCESS_DENIED);
        return;
    }
    std::string bytes;
    bytes.resize(info.nFileSizeLow);
    DWORD got = 0;
    if (info.nFileSizeLow && !ReadFile(h, &bytes[0], info.nFileSizeLow, &got, nullptr)) {
        DWORD error = GetLastError();
        CloseHandle(h);
        SetAbsent(f, error == ERROR_FILE_NOT_FOUND ? ERROR_READ_FAULT : error);
        return;
    }
    CloseHandle(h);
    bytes.resize(got);
    ClearContents(f);
    DecodeBytes(f, (const unsigned char*)bytes.data(), bytes.size());
    ParseText(f, !bytes.empty());
    RecordTime(f, info.ftLastWriteTime, info.nFileSizeHigh, info.nFileSizeLow, info.dwFileAttributes);
    f->state = STATE_LOADED;
}

// Looks at the file's time and size (one attribute query) and reads it again
// when it changed on disk.
static void CheckFile(ProfileFile* f)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(f->path.c_str(), GetFileExInfoStandard, &data)) {
        DWORD error = GetLastError();
        if (f->state != STATE_MISSING || error != ERROR_FILE_NOT_FOUND) SetAbsent(f, error);
        return;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        SetAbsent(f, ERROR_ACCESS_DENIED);
        return;
    }
    ULONGLONG size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    if (f->state == STATE_LOADED && f->size == size && CompareFileTime(&f->time, &data.ftLastWriteTime) == 0) {
        f->attributes = data.dwFileAttributes;
        return;
    }
    LoadFile(f);
}

// Whether the platform would put this name in the Windows directory: a
// relative name with no folder in it ("C:name" has a drive, so it does not).
static bool IsBareName(const wchar_t* name)
{
    if (wcschr(name, L'\\') || wcschr(name, L'/')) return false;
    return !(name[0] && name[1] == L':');
}

// Whether a name always means the same full path (the current folder cannot change it).
static bool IsFixedName(const wchar_t* name)
{
    if (IsBareName(name)) return true;
    bool sep0 = name[0] == L'\\' || name[0] == L'/';
    bool sep1 = name[0] && (name[1] == L'\\' || name[1] == L'/');
    if (sep0 && sep1) return true;  // \\server\share or \\?\ path
    return name[0] && name[1] == L':' && (name[2] == L'\\' || name[2] == L'/');
}

// The full path of a profile name: a bare name is in the Windows directory.
static bool ResolvePath(const wchar_t* name, std::wstring& path)
{
    if (IsBareName(name)) {
        wchar_t windows[MAX_PATH];
        UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return false;
        path.assign(windows, n);
        if (path.back() != L'\\') path += L'\\';
        path += name;
        return true;
    }
    DWORD need = GetFullPathNameW(name, 0, nullptr, nullptr);
    if (need == 0) return false;
    path.resize(need);
    DWORD n = GetFullPathNameW(name, need, &path[0], nullptr);
    if (n == 0 || n >= need) return false;
    path.resize(n);
    return true;
}

// Drops the least recently used file that has no unsaved changes, when the cache is full.
static void TrimCache()
{
    while (Files.size() >= CACHE_LIMIT) {
        size_t victim = Files.size();
        for (size_t i = 0; i < Files.size(); ++i)
            if (!Files[i]->dirty && (victim == Files.size() || Files[i]->lastUse < Files[victim]->lastUse)) victim = i;
        if (victim == Files.size()) return;
        delete Files[victim];
        Files.erase(Files.begin() + (long)victim);
    }
}

// The cached file for a profile name, brought up to date with the disk
// (outside an update bracket at every call, inside it once).
static ProfileFile* OpenFile(const wchar_t* name)
{
    if (!name) name = L"win.ini";
    std::wstring resolved;
    const std::wstring* path = &LastPath;
    if (LastPath.empty() || LastName != name) {
        if (!ResolvePath(name, resolved)) return nullptr;
        if (IsFixedName(name)) {
            LastName = name;
            LastPath = resolved;
        } else {
            path = &resolved;
        }
    }
    ProfileFile* f = nullptr;
    for (ProfileFile* c : Files)
        if (CompareStringOrdinal(c->path.c_str(), (int)c->path.size(), path->c_str(), (int)path->size(), TRUE) == CSTR_EQUAL) {
            f = c;
            break;
        }
    if (!f) {
        TrimCache();
        f = new ProfileFile();
        f->path = *path;
        f->state = STATE_STALE;
        f->error = 0;
        f->time.dwLowDateTime = f->time.dwHighDateTime = 0;
        f->size = 0;
        f->attributes = 0;
        f->encoding = ENCODING_ANSI;
        f->dirty = false;
        f->failing = false;
        f->tell = false;
        f->saveError = 0;
        f->needsUnicode = false;
        f->reparse = false;
        f->checkedEpoch = 0;
        Files.push_back(f);
    }
    f->lastUse = ++UseClock;
    // Changes that could not be saved are the truth: the disk is not read over them.
    if (!f->dirty && (BracketDepth == 0 || f->checkedEpoch != BracketEpoch || f->state == STATE_STALE)) {
        CheckFile(f);
        f->checkedEpoch = BracketEpoch;
    }
    return f;
}

// Writes all of a buffer to a file handle; returns 0 or the error.
static DWORD WriteAll(HANDLE h, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        DWORD chunk = (DWORD)((size - done) > (1u << 30) ? (1u << 30) : (size - done));
        DWORD wrote = 0;
        if (!WriteFile(h, data + done, chunk, &wrote, nullptr)) return GetLastError();
        if (wrote != chunk) return ERROR_DISK_FULL;
        done += wrote;
    }
    return 0;
}

// Moves a file handle's position.
static bool SeekTo(HANDLE h, ULONGLONG at)
{
    LARGE_INTEGER to;
    to.QuadPart = (LONGLONG)at;
    return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) != 0;
}

// Writes the bytes beside the file and moves them over it, so a crash leaves
// either the old file or the new one. Returns 0 or the error.
static DWORD ReplaceFile(const std::wstring& path, const std::string& bytes)
{
    wchar_t suffix[32];
    TextFormat(suffix, L".%lu.tmp", (unsigned long)GetCurrentProcessId());
    std::wstring temp = path + suffix;
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError();
    DWORD error = WriteAll(h, bytes.data(), bytes.size());
    if (!error && !FlushFileBuffers(h)) error = GetLastError();
    if (!CloseHandle(h) && !error) error = GetLastError();
    if (!error && !MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error) DeleteFileW(temp.c_str());
    return error;
}

// Writes the bytes into the file itself, as the platform does. The part that
// makes the file longer is written first, so that a full disk fails before a
// byte of the old contents is touched (the file is cut back to its old size).
// Returns 0 or the error.
static DWORD OverwriteFile(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError();
    DWORD error = 0;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(h, &size)) error = GetLastError();
    ULONGLONG old = error ? 0 : (ULONGLONG)size.QuadPart;
    if (!error && bytes.size() > old) {
        if (!SeekTo(h, old)) error = GetLastError();
        else error = WriteAll(h, bytes.data() + old, bytes.size() - (size_t)old);
        if (error) {
            SeekTo(h, old);
            SetEndOfFile(h);
        }
    }
    if (!error && !SeekTo(h, 0)) error = GetLastError();
    if (!error) error = WriteAll(h, bytes.data(), bytes.size() < old ? bytes.size() : (size_t)old);
    if (!error && bytes.size() < old && !SetEndOfFile(h)) error = GetLastError();
    if (!error && !FlushFileBuffers(h)) error = GetLastError();
    if (!CloseHandle(h) && !error) error = GetLastError();
    return error;
}

// Puts the bytes on disk as the file at path. A link is followed, so that a
// symbolic link keeps pointing at the file it names and every name of a hard
// link sees the change. The file is replaced atomically where its folder can
// be written; otherwise (or when that fails) it is written in place, as the
// platform would. A read-only file is refused, as on Windows (Wine run as root
// would write it). Returns 0 or the error.
static DWORD PutBytes(const std::wstring& path, const std::string& bytes)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return error;
        return ReplaceFile(path, bytes);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ERROR_ACCESS_DENIED;
    if (attributes & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
    std::wstring target = path;
    DWORD links = 1;
    HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        // (The standard information is much cheaper under Wine than GetFileInformationByHandle.)
        FILE_STANDARD_INFO info;
        if (GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info)) links = info.NumberOfLinks;
        // The name the file really has, links followed (Wine resolves Unix
        // symbolic links here too).
        wchar_t final[MAX_PATH + 8];
        DWORD n = GetFinalPathNameByHandleW(h, final, MAX_PATH + 8, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n > 0 && n < MAX_PATH + 8) target.assign(final, n);
        CloseHandle(h);
    }
    if (links > 1) return OverwriteFile(target, bytes);
    if (ReplaceFile(target, bytes) == 0) return 0;
    return OverwriteFile(target, bytes);
}

// Saves the file's contents. On failure the copy in memory stays as it is and
// unsaved (the next save writes all of it), the first failure of a run is
// marked to be told, and FALSE is returned.
static BOOL SaveFile(ProfileFile* f)
{
    if (f->needsUnicode && f->encoding == ENCODING_ANSI) f->encoding = ENCODING_UTF16LE;
    // The buffers stay from save to save: a full tree's text is several
    // hundred kilobytes, and fresh memory costs a page fault per page.
    static std::wstring text;
    static ProfileLayout layout;
    static std::string bytes;
    BuildText(f, text, &layout);
    EncodeText(f->encoding, text, bytes);

    // Everything removed from a file that was never there: nothing to create.
    if (f->state == STATE_MISSING && f->sections.empty() && GetFileAttributesW(f->path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        f->dirty = f->failing = f->tell = false;
        return TRUE;
    }
    DWORD error = PutBytes(f->path, bytes);
    if (error) {
        f->dirty = true;
        f->saveError = error;
        if (!f->failing) f->tell = true;
        f->failing = true;
        SetLastError(error);
        return FALSE;
    }
    ++ProfileSaveCount;
    f->dirty = false;
    f->failing = false;
    f->tell = false;
    // What was written is what a read of the file gives: the text itself where
    // the encoding gives every character back, the bytes decoded otherwise;
    // the records are moved onto it, or (after changes that read back
    // otherwise than they were made) made again by a parse.
    CPINFO cp;
    bool exact = f->encoding == ENCODING_UTF16LE || f->encoding == ENCODING_UTF16BE ||
                 (f->encoding == ENCODING_ANSI && GetACP() != CP_UTF8 && GetCPInfo(CP_ACP, &cp) && cp.MaxCharSize == 1);
    if (exact && layout.exact) {
        f->pool.swap(text);
        ApplyLayout(f, layout);
        f->needsUnicode = false;
    } else {
        int encoding = f->encoding;
        ClearContents(f);
        f->encoding = encoding;
        if (exact) f->pool.swap(text);
        else DecodeBytes(f, (const unsigned char*)bytes.data(), bytes.size());
        f->encoding = encoding;
        ParseText(f, !bytes.empty());
    }
    f->state = STATE_LOADED;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExW(f->path.c_str(), GetFileExInfoStandard, &data))
        RecordTime(f, data.ftLastWriteTime, data.nFileSizeHigh, data.nFileSizeLow, data.dwFileAttributes);
    else
        f->state = STATE_STALE;
    return TRUE;
}

// Tells the failure hook of every file whose saves began to fail. Called
// last in a public call, with copies: the hook may show a message (whose
// message loop can call us again) or move the file.
static void TellFailures()
{
    if (!ProfileSaveFailed) return;
    std::vector<std::pair<std::wstring, DWORD>> told;
    for (ProfileFile* f : Files)
        if (f->tell) {
            f->tell = false;
            told.push_back(std::make_pair(f->path, f->saveError));
        }
    for (const std::pair<std::wstring, DWORD>& t : told) ProfileSaveFailed(t.first.c_str(), t.second);
}

// Copies a value (or default) into buf the way the platform does: a value in
// matching quotes loses them, and the text is cut to size - 1 characters. When
// the cut reaches the closing quote the platform still drops the last character
// copied, so "abcdef" in quotes read with size 7 gives "abcde"; we do the same.
static DWORD CopyEntry(LPWSTR buf, DWORD size, const wchar_t* v, size_t n)
{
    bool quote = false;
    if (n >= 2 && (v[0] == L'\'' || v[0] == L'"') && v[n - 1] == v[0]) {
        quote = true;
        ++v, --n;
    }
    size_t c = n < (size_t)size - 1 ? n : (size_t)size - 1;
    wmemcpy(buf, v, c);
    buf[c] = 0;
    // With size 1 and "" the platform writes one character before the buffer; we do not.
    if (quote && size >= n && c > 0) buf[--c] = 0;
    return (DWORD)c;
}

// Reads a value, or the default, as GetPrivateProfileStringW does.
DWORD ProfileGetString(LPCWSTR file, LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR buf, DWORD size)
{
    if (!buf || !size) return 0;
    if (!def) def = L"";
    // The platform drops trailing spaces of the default, but never its first character.
    size_t defLen = wcslen(def);
    while (defLen > 1 && def[defLen - 1] == L' ') --defLen;

    // Listing names (a null section or key) is not something we offer: the default.
    ProfileFile* f = (section && key) ? OpenFile(file) : nullptr;
    if (!f || f->state == STATE_UNOPENABLE) {
        // The platform copies the default as it is when it cannot open the file.
        size_t c = defLen < (size_t)size - 1 ? defLen : (size_t)size - 1;
        wmemcpy(buf, def, c);
        buf[c] = 0;
        return (DWORD)c;
    }
    const wchar_t* v = def;
    size_t n = defLen;
    if (f->state == STATE_LOADED) {
        while (IsSpace(*section)) ++section;
        size_t sn = wcslen(section);
        while (sn && IsSpace(section[sn - 1])) --sn;
        while (IsSpace(*key)) ++key;
        size_t kn = wcslen(key);
        while (kn && IsSpace(key[kn - 1])) --kn;
        int si = FindSection(f, section, sn);
        if (si >= 0) {
            ProfileSection& s = f->sections[(size_t)si];
            int ki = FindKey(f, s, key, kn);
            if (ki >= 0 && s.keys[(size_t)ki].hasValue) {
                v = f->pool.data() + s.keys[(size_t)ki].valueAt;
                n = s.keys[(size_t)ki].valueLen;
            }
        }
    }
    return CopyEntry(buf, size, v, n);
}

// Reads a number as GetPrivateProfileIntW does.
UINT ProfileGetInt(LPCWSTR file, LPCWSTR section, LPCWSTR key, INT def)
{
    // The platform reads the value through a 30-character buffer.
    wchar_t text[30];
    if (ProfileGetString(file, section, key, L"", text, 30) == 0 || !text[0]) return (UINT)def;
    // Then as RtlUnicodeStringToInteger with base 0: control characters and
    // spaces, a sign, "0x" / "0o" / "0b" (lower case only) for another base,
    // digits up to the first that does not belong; wraps at 32 bits.
    const wchar_t* p = text;
    while (*p && *p <= L' ') ++p;
    bool minus = false;
    if (*p == L'+') ++p;
    else if (*p == L'-') minus = true, ++p;
    UINT base = 10;
    if (p[0] == L'0') {
        if (p[1] == L'b') base = 2, p += 2;
        else if (p[1] == L'o') base = 8, p += 2;
        else if (p[1] == L'x') base = 16, p += 2;
    }
    UINT total = 0;
    for (;; ++p) {
        UINT digit;
        if (*p >= L'0' && *p <= L'9') digit = (UINT)(*p - L'0');
        else if (*p >= L'A' && *p <= L'Z') digit = (UINT)(*p - L'A') + 10;
        else if (*p >= L'a' && *p <= L'z') digit = (UINT)(*p - L'a') + 10;
        else break;
        if (digit >= base) break;
        total = total * base + digit;
    }
    return minus ? 0u - total : total;
}

// Sets a value by the platform's rules: the section and key are looked up
// trimmed, the first of duplicates wins, a missing section is added at the end
// and a missing key at the end of its section (with leading spaces of the names
// dropped), the value loses its leading spaces. Returns whether anything changed.
static bool SetValue(ProfileFile* f, const wchar_t* section, const wchar_t* key, const wchar_t* value)
{
    while (IsSpace(*section)) ++section;
    size_t sectionLen = wcslen(section), sn = sectionLen;
    while (sn && IsSpace(section[sn - 1])) --sn;
    while (IsSpace(*key)) ++key;
    size_t keyLen = wcslen(key), kn = keyLen;
    while (kn && IsSpace(key[kn - 1])) --kn;
    while (IsSpace(*value)) ++value;
    size_t valueLen = wcslen(value);

    int si = FindSection(f, section, sn);
    int ki = si >= 0 ? FindKey(f, f->sections[(size_t)si], key, kn) : -1;
    if (ki >= 0) {
        const ProfileKey& k = f->sections[(size_t)si].keys[(size_t)ki];
        if (k.hasValue && k.valueLen == valueLen && wmemcmp(f->pool.data() + k.valueAt, value, valueLen) == 0)
            return false;
    }
    if (f->encoding == ENCODING_ANSI && !f->needsUnicode) {
        // Deliberately unlike the platform: text the ANSI code page cannot hold
        // turns the file into UTF-16 at the next save instead of becoming '?'.
        bool fits = FitsAnsi(value, valueLen);
        if (fits && si < 0) fits = FitsAnsi(section, sectionLen);
        if (fits && ki < 0) fits = FitsAnsi(key, keyLen);
        if (!fits) f->needsUnicode = true;
    }
    // What reads back otherwise than it was written (a line break, trailing
    // white space, an '=' or a leading '[' in a new name, an empty new name)
    // needs a parse of the saved text.
    if (!f->reparse) {
        bool odd = valueLen && IsSpace(value[valueLen - 1]);
        for (size_t i = 0; !odd && i < valueLen; ++i) odd = value[i] == L'\r' || value[i] == L'\n';
        if (ki < 0) {
            odd = odd || kn == 0 || kn != keyLen || key[0] == L'[';
            for (size_t i = 0; !odd && i < keyLen; ++i) odd = key[i] == L'=' || key[i] == L'\r' || key[i] == L'\n';
        }
        if (si < 0) {
            odd = odd || sn == 0 || sn != sectionLen;
            for (size_t i = 0; !odd && i < sectionLen; ++i) odd = section[i] == L'\r' || section[i] == L'\n';
        }
        if (odd) f->reparse = true;
    }
    DWORD valueAt = PoolAdd(f, value, valueLen);
    if (ki >= 0) {
        ProfileKey& k = f->sections[(size_t)si].keys[(size_t)ki];
        k.valueAt = valueAt;
        k.valueLen = (DWORD)valueLen;
        k.hasValue = true;
        k.rewritten = true;
        return true;
    }
    if (si < 0) {
        DWORD nameAt = PoolAdd(f, section, sectionLen);
        AddSection(f, nameAt, (DWORD)sectionLen);
        si = (int)f->sections.size() - 1;
    }
    DWORD keyAt = PoolAdd(f, key, keyLen);
    AddKey(f, f->sections[(size_t)si], keyAt, (DWORD)keyLen, valueAt, (DWORD)valueLen, true);
    return true;
}

// Removes a key as the platform does: names compared as given (not trimmed),
// the first such key of the first section that has one. Returns whether it was there.
static bool RemoveKey(ProfileFile* f, const wchar_t* section, const wchar_t* key)
{
    size_t sn = wcslen(section), kn = wcslen(key);
    DWORD h = HashName(section, sn);
    for (ProfileSection& s : f->sections) {
        if (s.hash != h || !SameName(SectionName(f, s), s.nameLen, section, sn)) continue;
        int ki = FindKey(f, s, key, kn);
        if (ki < 0) continue;
        const ProfileKey& k = s.keys[(size_t)ki];
        if (k.lineLen) s.cuts.push_back(std::make_pair(k.lineAt, k.lineLen));
        // Blank lines around a removed line can move the insertion point.
        f->reparse = true;
        s.keys.erase(s.keys.begin() + ki);
        s.slots.clear();
        return true;
    }
    return false;
}

// Removes the first section of that name (compared as given, not trimmed).
// Returns whether it was there.
static bool RemoveSection(ProfileFile* f, const wchar_t* section)
{
    int si = FindSection(f, section, wcslen(section));
    if (si < 0) return false;
    if (si == 0) f->reparse = true;
    f->sections.erase(f->sections.begin() + si);
    f->sectionSlots.clear();
    return true;
}

// Sets or removes a value, or removes a section, as WritePrivateProfileStringW does.
BOOL ProfileWriteString(LPCWSTR file, LPCWSTR section, LPCWSTR key, LPCWSTR value)
{
    if (!section) {
        // The platform treats this as a flush request or an error; either way FALSE.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    ProfileFile* f = OpenFile(file);
    if (!f) return FALSE;
    if (f->state == STATE_UNOPENABLE) {
        SetLastError(f->error);
        return FALSE;
    }
    bool changed;
    if (!key) changed = RemoveSection(f, section);
    else if (!value) changed = RemoveKey(f, section, key);
    else changed = SetValue(f, section, key, value);
    if (changed) f->dirty = true;
    else if (!f->dirty || BracketDepth > 0) {
        // The platform opens the file for writing first, even when nothing changes.
        if (f->state == STATE_LOADED && (f->attributes & FILE_ATTRIBUTE_READONLY)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        return TRUE;
    }
    if (BracketDepth > 0) return TRUE;
    // Outside a bracket every write saves, and one while an earlier save is
    // still owed tries that save again.
    BOOL ok = SaveFile(f);
    DWORD error = GetLastError();
    TellFailures();
    SetLastError(error);
    return ok;
}

// Starts (or nests) an update bracket; at the outermost start each cached file is checked against the disk.
void ProfileBeginUpdate()
{
    if (BracketDepth++ > 0) return;
    ++BracketEpoch;
    for (ProfileFile* f : Files) {
        if (!f->dirty) CheckFile(f);
        f->checkedEpoch = BracketEpoch;
    }
}

// Ends an update bracket; the outermost end saves every changed file once.
BOOL ProfileEndUpdate()
{
    if (BracketDepth == 0 || --BracketDepth > 0) return TRUE;
    BOOL ok = TRUE;
    for (ProfileFile* f : Files)
        if (f->dirty && !SaveFile(f)) ok = FALSE;
    TellFailures();
    return ok;
}

// Saves what a file holds in memory as another file, which it then is.
BOOL ProfileMoveFile(LPCWSTR file, LPCWSTR newFile)
{
    ProfileFile* f = OpenFile(file);
    std::wstring path;
    if (!f || !ResolvePath(newFile, path)) return FALSE;
    for (size_t i = 0; i < Files.size(); ++i)
        if (Files[i] != f && CompareStringOrdinal(Files[i]->path.c_str(), (int)Files[i]->path.size(), path.c_str(),
                                                  (int)path.size(), TRUE) == CSTR_EQUAL) {
            delete Files[i];
            Files.erase(Files.begin() + (long)i);
            break;
        }
    std::wstring old = f->path;
    bool failing = f->failing;
    DWORD error = f->saveError;
    f->path = path;
    LastName.clear();
    LastPath.clear();
    if (f->state != STATE_LOADED) {
        // Nothing read: the new file starts empty.
        ClearContents(f);
        f->state = STATE_LOADED;
    }
    if (SaveFile(f)) return TRUE;
    // Still the old file, still failing as it was.
    DWORD moveError = GetLastError();
    f->path = old;
    f->failing = failing;
    f->saveError = error;
    f->tell = false;
    SetLastError(moveError);
    return FALSE;
}

// Drops every cached file.
void ProfileForget()
{
    // Unsaved changes of an open update bracket are dropped with the rest.
    for (ProfileFile* f : Files) delete f;
    Files.clear();
    LastName.clear();
    LastPath.clear();
}

int ProfileUpdateDepth()
{
    return BracketDepth;
}

// Closes every bracket opened since depth, saving as the outermost end does.
void ProfileEndUpdatesTo(int depth)
{
    while (BracketDepth > depth && BracketDepth > 0) ProfileEndUpdate();
}
