#include "readers/ini_output.h"
#include <algorithm>

// Starts a new line unless the text is empty or already at the start of one.
static inline void StartLine(std::u16string& out, const std::u16string& newline)
{
    if (!out.empty() && out.back() != u'\n' && out.back() != u'\r') out += newline;
}

// A key's line as the platform writes it: "name=value", or just "name".
static inline void AppendKey(const char16_t* pool, const IniKey& k, std::u16string& out)
{
    out.append(pool + k.nameAt, k.nameLen);
    if (k.hasValue) {
        out += u'=';
        out.append(pool + k.valueAt, k.valueLen);
    }
}

// Copies a section's raw text from *pos up to `to`, leaving out the lines of
// removed keys (cuts, in order; *cut is the next one).
static void CopyRaw(const char16_t* pool, const std::vector<std::pair<uint32_t, uint32_t>>& cuts, size_t* cut, uint32_t* pos,
                    uint32_t to, std::u16string& out)
{
    while (*pos < to) {
        if (*cut < cuts.size() && cuts[*cut].first < to) {
            const std::pair<uint32_t, uint32_t>& c = cuts[(*cut)++];
            if (c.first > *pos) out.append(pool + *pos, c.first - *pos);
            if (c.first + c.second > *pos) *pos = c.first + c.second;
        } else {
            out.append(pool + *pos, to - *pos);
            *pos = to;
        }
    }
}

// Notes where a key written afresh at `at` lies.
static inline void NoteFresh(IniLayout* l, const IniKey& k, size_t at, size_t end, uint32_t endLen)
{
    if (!l) return;
    uint32_t p = (uint32_t)at;
    uint32_t v[5] = {p, (uint32_t)(end - at), endLen, p, p + k.nameLen + (k.hasValue ? 1u : 0u)};
    l->keys.insert(l->keys.end(), v, v + 5);
}

// Starts a new line where needed; one that had to be started changes an
// existing line, which only a parse sees right.
static inline void StartFreshLine(std::u16string& out, const std::u16string& newline, IniLayout* l)
{
    size_t n = out.size();
    StartLine(out, newline);
    if (l && out.size() != n) l->exact = false;
}

// Whether a section comes out as its raw text in the pool, unchanged.
static bool IsUnchanged(const IniSection& s)
{
    if (!s.hasRaw || !s.cuts.empty()) return false;
    for (const IniKey& k : s.keys)
        if (k.rewritten || !k.lineLen) return false;
    return true;
}

// Appends one section as IniBuildText writes it; cuts is room for its
// sorted cuts. With a layout l, notes where everything of the section went;
// fresh is the layout of the whole text, told when a line end had to be
// started (the text must then be parsed again).
static void AppendSection(const IniText* t, const IniSection& s, std::u16string& out, IniLayout* fresh,
                          std::vector<std::pair<uint32_t, uint32_t>>& cuts, IniLayout* l)
{
    const char16_t* pool = t->pool.data();
    const std::u16string& nl = t->newline;
    const uint32_t nlLen = (uint32_t)nl.size();
    if (!s.hasRaw) {
        StartFreshLine(out, nl, fresh);
        uint32_t rawAt = (uint32_t)out.size();
        if (s.nameLen) {
            out += u'[';
            out.append(pool + s.nameAt, s.nameLen);
            out += u']';
            out += nl;
        }
        for (const IniKey& k : s.keys) {
            size_t at = out.size();
            AppendKey(pool, k, out);
            out += nl;
            NoteFresh(l, k, at, out.size(), nlLen);
        }
        if (l) {
            uint32_t v[4] = {rawAt, (uint32_t)out.size(), s.keys.empty() ? rawAt + s.nameLen + 2 + nlLen : (uint32_t)out.size(),
                             rawAt + 1};
            l->sections.insert(l->sections.end(), v, v + 4);
        }
        return;
    }
    const std::vector<std::pair<uint32_t, uint32_t>>* sorted = &s.cuts;
    if (s.cuts.size() > 1) {
        cuts = s.cuts;
        std::sort(cuts.begin(), cuts.end());
        sorted = &cuts;
    }
    size_t cut = 0;
    uint32_t pos = s.rawAt;
    uint32_t rawAt = (uint32_t)out.size();
    for (const IniKey& k : s.keys) {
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
            uint32_t at = (uint32_t)out.size() + (k.lineAt - pos);
            uint32_t delta = at - k.lineAt;
            uint32_t v[5] = {at, k.lineLen, k.endLen, k.nameAt + delta, k.valueAt + delta};
            l->keys.insert(l->keys.end(), v, v + 5);
        }
    }
    CopyRaw(pool, *sorted, &cut, &pos, s.insertAt, out);
    uint32_t insertAt = (uint32_t)out.size();
    for (const IniKey& k : s.keys) {
        if (k.lineLen) continue;
        StartFreshLine(out, nl, fresh);
        size_t at = out.size();
        AppendKey(pool, k, out);
        out += nl;
        NoteFresh(l, k, at, out.size(), nlLen);
        insertAt = (uint32_t)out.size();
    }
    CopyRaw(pool, *sorted, &cut, &pos, s.rawEnd, out);
    if (l) {
        uint32_t v[4] = {rawAt, (uint32_t)out.size(), insertAt, s.nameAt + rawAt - s.rawAt};
        l->sections.insert(l->sections.end(), v, v + 4);
    }
}

void IniBuildText(const IniText* t, std::u16string& out, IniLayout* l)
{
    size_t total = t->pool.size() + 64;
    size_t keyCount = 0;
    for (const IniSection& s : t->sections) {
        keyCount += s.keys.size();
        if (!s.hasRaw) total += s.nameLen + 4 + s.keys.size() * 8;
    }
    out.clear();
    out.reserve(total);
    if (l) {
        l->keys.clear();
        l->keys.reserve(keyCount * 5);
        l->sections.clear();
        l->sections.reserve(t->sections.size() * 4);
        // A parse always starts with the unnamed section of the text's top.
        l->exact = !t->reparse && !t->sections.empty() && t->sections[0].hasRaw && t->sections[0].nameLen == 0 &&
                   t->sections[0].rawAt == 0;
    }
    std::vector<std::pair<uint32_t, uint32_t>> cuts;
    if (l) l->changed.clear();
    for (size_t i = 0; i < t->sections.size(); ++i) {
        const IniSection& s = t->sections[i];
        // A section put back after the last line of a text that has no line
        // end there starts on a line of its own.
        if (s.hasRaw && i) StartFreshLine(out, t->newline, l);
        bool note = l && (!l->changedOnly || !IsUnchanged(s));
        if (note && l->changedOnly) l->changed.push_back((uint32_t)i);
        AppendSection(t, s, out, l, cuts, note ? l : nullptr);
    }
}

void IniSectionText(const IniText* t, size_t index, std::u16string& out)
{
    out.clear();
    std::vector<std::pair<uint32_t, uint32_t>> cuts;
    if (index < t->sections.size()) AppendSection(t, t->sections[index], out, nullptr, cuts, nullptr);
}

// Points a section's records at the places a layout gives, moved by shift.
static void PlaceSection(IniSection& s, const IniLayout& l, size_t* si, size_t* ki, uint32_t shift)
{
    s.hasRaw = true;
    s.rawAt = l.sections[*si] + shift;
    s.rawEnd = l.sections[*si + 1] + shift;
    s.insertAt = l.sections[*si + 2] + shift;
    s.nameAt = l.sections[*si + 3] + shift;
    *si += 4;
    s.cuts.clear();
    for (IniKey& k : s.keys) {
        k.lineAt = l.keys[*ki] + shift;
        k.lineLen = l.keys[*ki + 1];
        k.endLen = l.keys[*ki + 2];
        k.nameAt = l.keys[*ki + 3] + shift;
        k.valueAt = l.keys[*ki + 4] + shift;
        k.rewritten = false;
        *ki += 5;
    }
}

void IniApplyChangedLayout(IniText* t, const std::u16string& built, const IniLayout& l)
{
    size_t ki = 0, si = 0;
    for (uint32_t index : l.changed) {
        IniSection& s = t->sections[index];
        uint32_t rawAt = l.sections[si], rawEnd = l.sections[si + 1];
        uint32_t at = (uint32_t)t->pool.size();
        t->pool.append(built, rawAt, rawEnd - rawAt);
        PlaceSection(s, l, &si, &ki, at - rawAt);
    }
}

void IniApplyLayout(IniText* t, const IniLayout& l)
{
    size_t ki = 0, si = 0;
    for (IniSection& s : t->sections) PlaceSection(s, l, &si, &ki, 0);
}
