// The INI engine fuzzed: any bytes as a configuration file, then a few
// changes chosen from what the file holds, a save and a fresh read of what it
// wrote. Checked every time:
//  - its reads agree with the reference model of the platform's rules;
//  - what it wrote reads back to the values it was given;
//  - the lines of sections and keys it was not asked to change come out
//    unit for unit as they were;
//  - its records after a save are what a fresh read of the saved text gives;
//  - encoding and decoding the saved text gives it back;
//  - a save with nothing changed writes the same text again.
#include "fuzz_check.h"
#include "code_page_model.h"
#include "ini_model.h"
#include "readers/ini_output.h"
#include "readers/ini_read.h"
#include "readers/ini_save.h"
#include <map>


// Prints a text for the finding's report.
static void Show(const char* what, const std::u16string& s)
{
    fprintf(stderr, "%s: \"", what);
    for (char16_t c : s.substr(0, 2000))
        if (c >= 0x20 && c < 0x7f) fputc((int)c, stderr);
        else fprintf(stderr, "\\x{%x}", (unsigned)c);
    fprintf(stderr, "\"\n");
}

// The engine's answer to a read.
static std::u16string EngineGet(IniText* t, const std::u16string& section, const std::u16string& key,
                                const std::u16string& def, uint32_t size)
{
    std::vector<char16_t> buf(size + 1, u'#');
    uint32_t n = IniGetString(t, section.c_str(), key.c_str(), def.c_str(), buf.data(), size);
    FUZZ_CHECK(n < size, "a read filled its whole buffer");
    FUZZ_CHECK(buf[n] == 0, "a read is not terminated where its count says");
    FUZZ_CHECK(buf[size] == u'#', "a read wrote past its buffer");
    return std::u16string(buf.data(), n);
}

// The names of the sections and keys of a text as the model reads them.
static void Names(const std::vector<ModelLine>& lines, std::vector<std::u16string>* sections, std::vector<std::u16string>* keys)
{
    sections->push_back(u"");
    for (const ModelLine& l : lines) {
        std::vector<std::u16string>* to = l.header ? sections : keys;
        if (to->size() < 8) to->push_back(l.name);
    }
}

// Every read of those names (and a few others, in other case and with
// spaces around) agrees with the model; with cuts, a third of them at small
// buffer sizes too.
static void CompareReads(IniText* t, const std::u16string& text, bool anyBytes, bool cuts)
{
    std::vector<ModelLine> lines = ModelRead(text);
    std::vector<std::u16string> sections, keys;
    Names(lines, &sections, &keys);
    keys.push_back(u"missing");
    sections.push_back(u" Slot 1.1 ");
    for (size_t si = 0; si < sections.size(); ++si)
        for (size_t ki = 0; ki < keys.size(); ++ki) {
            std::u16string section = sections[si], key = keys[ki];
            if ((si + ki) % 3 == 1)
                for (char16_t& c : key) c = c >= u'a' && c <= u'z' ? (char16_t)(c - 32) : c;
            if ((si + ki) % 4 == 2) key = u" \t" + key + u" ";
            std::u16string def = ki % 2 ? u"\"quoted default\"  " : u"d";
            // The whole value fits in a buffer of its length and 4 more.
            std::u16string model = ModelGet(lines, anyBytes, section, key, def, 1u << 20);
            uint32_t whole = (uint32_t)model.size() + 4;
            if (EngineGet(t, section, key, def, whole) != model) {
                Show("section", section);
                Show("key", key);
                Show("model", model);
                Show("engine", EngineGet(t, section, key, def, whole));
                Show("text", text);
            }
            FUZZ_CHECK(EngineGet(t, section, key, def, whole) == model, "a read differs from the model's");
            // Cut to every size up to a little past the value.
            // Numbers are read through a buffer of 30.
            FUZZ_CHECK(IniParseInt(EngineGet(t, section, key, u"", 30).c_str()) == ModelInt(ModelGet(lines, anyBytes, section, key, u"", 30)),
                       "a number read differs from the model's");
            if (!cuts || (si + ki) % 3) continue;
            // No buffer: nothing written, 0; a file that cannot be opened: the
            // default as it is (its trailing spaces off but for its first unit), cut.
            char16_t untouched = u'#';
            FUZZ_CHECK(IniGetString(t, section.c_str(), key.c_str(), def.c_str(), &untouched, 0) == 0 && untouched == u'#',
                       "a read into no buffer wrote");
            std::u16string plainDef = def;
            while (plainDef.size() > 1 && plainDef.back() == u' ') plainDef.pop_back();
            for (uint32_t size : {1u, 3u, 40u}) {
                std::vector<char16_t> buf(size);
                uint32_t got = IniGetDefault(def.c_str(), buf.data(), size);
                FUZZ_CHECK(std::u16string(buf.data(), got) == plainDef.substr(0, size - 1), "the default of no file differs");
            }
            uint32_t n = (uint32_t)model.size();
            for (uint32_t size : {1u, 2u, 3u, n, n + 1, n + 2, n + 3})
                if (size > 0) FUZZ_CHECK(EngineGet(t, section, key, def, size) == ModelGet(lines, anyBytes, section, key, def, size),
                      "a read cut to its buffer differs from the model's");
        }
}

// A small generator seeded by the input, so that a finding replays.
struct Random {
    uint64_t state;
    uint32_t Next(uint32_t n)
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return n ? (uint32_t)((state >> 33) % n) : 0;
    }
};

// Names and values that read back as they are written.
static bool Plain(const std::u16string& s, bool key, bool value)
{
    if (s.empty()) return value;
    if (ModelIsSpace(s.front()) || ModelIsSpace(s.back())) return false;
    if (value && s.size() >= 2 && (s[0] == u'"' || s[0] == u'\'') && s.back() == s[0]) return false;
    for (char16_t c : s)
        if (c < 0x20 || c == 0x1a || (key && c == u'=') || (!value && !key && c == u']')) return false;
    if (key && s[0] == u'[') return false;
    return true;
}

static std::u16string UpToNulCopy(const std::u16string& s)
{
    return s.substr(0, s.find(u'\0'));
}

static std::u16string Fold(std::u16string s)
{
    for (char16_t& c : s) c = c >= u'A' && c <= u'Z' ? (char16_t)(c + 32) : c;
    return s;
}

// What is known of a value after the changes: the value it must read back
// as, or nothing known (its section was removed, or its names read back
// otherwise than they were written).
struct Expected {
    bool known;
    bool present;
    std::u16string value;
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16 * 1024) return 0;
    const IniCodePage& cp = ModelCodePage();
    IniText t;
    IniDecode(&t, data, size, cp);
    IniParse(&t, size > 0);
    const std::u16string original = t.pool;
    CompareReads(&t, original, size > 0, true);

    // A few changes, of names the file holds and of new ones.
    std::vector<ModelLine> lines = ModelRead(original);
    std::vector<std::u16string> sections, keys;
    Names(lines, &sections, &keys);
    static const char16_t* const NEW_NAMES[] = {u"Global 1", u"Slot 1.2", u"New", u"\u4E2D\u6587", u"caf\u00E9", u"a=b",
                                               u" padded ", u"[x", u"line\nbreak", u""};
    static const char16_t* const VALUES[] = {u"1", u"", u"C:\\Program Files\\x.exe", u"  lead", u"trail  ", u"\"q\"",
                                            u"\u4E2D", u"caf\u00E9", u"two\r\nlines", u"a=b", u"[not a header]", u";"};
    uint64_t seed = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 1099511628211ull;
    Random r = {seed};
    std::map<std::pair<std::u16string, std::u16string>, Expected> expected;
    std::vector<std::u16string> touchedSections;
    std::vector<std::pair<std::u16string, std::u16string>> touchedKeys;
    bool disturbed = false;
    uint32_t changes = 1 + r.Next(6);
    for (uint32_t c = 0; c < changes; ++c) {
        std::u16string section = r.Next(3) ? sections[r.Next((uint32_t)sections.size())] : NEW_NAMES[r.Next(10)];
        std::u16string key = keys.empty() || !r.Next(3) ? NEW_NAMES[r.Next(10)] : keys[r.Next((uint32_t)keys.size())];
        uint32_t what = r.Next(10);
        touchedSections.push_back(Fold(ModelTrim(section)));
        if (what == 0) {
            IniRemoveSection(&t, section.c_str());
            // A later section of the same name may now be the first.
            for (auto& e : expected)
                if (e.first.first == Fold(ModelTrim(section))) e.second.known = false;
        } else if (what == 1) {
            IniRemoveKey(&t, section.c_str(), key.c_str());
            touchedKeys.push_back({Fold(ModelTrim(section)), Fold(ModelTrim(key))});
            // Of duplicate keys only the first goes: what reads now is not known.
            expected[{Fold(ModelTrim(section)), Fold(ModelTrim(key))}] = {false, false, u""};
        } else {
            std::u16string value = VALUES[r.Next(12)];
            IniSetValue(&t, section.c_str(), key.c_str(), value.c_str(), cp.Fits);
            touchedKeys.push_back({Fold(ModelTrim(section)), Fold(ModelTrim(key))});
            bool plain = Plain(ModelTrim(section), false, false) && Plain(ModelTrim(key), true, false) &&
                         Plain(value, false, true) && ModelTrim(section) == UpToNulCopy(ModelTrim(section));
            // A name or value that reads back otherwise (a line break, a
            // leading '[' or an '=' in a key) may read as lines of its own,
            // which can take the place of others: nothing is known after it.
            if (!plain) disturbed = true;
            for (auto& e : expected)
                if (disturbed) e.second.known = false;
            expected[{Fold(ModelTrim(section)), Fold(ModelTrim(key))}] = {plain && !disturbed, true, value};
        }
    }

    // The save.
    IniSave save;
    IniPrepareSave(&t, &save, cp);
    const std::u16string written = save.text;
    IniSaved(&t, &save, cp);
    std::u16string rebuilt;
    IniBuildText(&t, rebuilt, nullptr);
    FUZZ_CHECK(rebuilt == written, "the records after a save are not of the saved text");

    // Encoding round trip and a fresh read of the saved bytes.
    IniSave again;
    IniText fresh;
    IniDecode(&fresh, (const uint8_t*)save.bytes.data(), save.bytes.size(), cp);
    FUZZ_CHECK(fresh.encoding == t.encoding, "the saved bytes read back in another encoding");
    bool representable = t.encoding != INI_ANSI || cp.Fits(written.data(), written.size());
    if (t.encoding != INI_UTF8 && representable) FUZZ_CHECK(fresh.pool == written, "the saved bytes decode to another text");
    IniParse(&fresh, !save.bytes.empty());

    // What was written reads back.
    std::vector<ModelLine> after = ModelRead(fresh.pool);
    for (const auto& e : expected) {
        if (!e.second.known) continue;
        std::u16string got = ModelGet(after, !save.bytes.empty(), e.first.first, e.first.second, u"\x1b", 4096);
        if (e.second.present && got != e.second.value) {
            Show("section", e.first.first);
            Show("key", e.first.second);
            Show("value", e.second.value);
            Show("reads", got);
            Show("text", fresh.pool);
        }
        if (e.second.present) FUZZ_CHECK(got == e.second.value, "a written value does not read back");
        else FUZZ_CHECK(got == u"\x1b", "a removed key still reads");
    }
    // The engine's records answer as a fresh read does, and as the model.
    CompareReads(&t, fresh.pool, !save.bytes.empty(), false);
    CompareReads(&fresh, fresh.pool, !save.bytes.empty(), false);

    // Lines of sections no change named come out as they were, in order.
    std::vector<std::u16string> kept;
    {
        bool keep = true;
        size_t pos = 0;
        std::u16string current;
        while (pos < original.size()) {
            size_t end = pos;
            while (end < original.size() && original[end] != u'\r' && original[end] != u'\n') ++end;
            size_t next = end;
            if (next < original.size()) next += (original[next] == u'\r' && next + 1 < original.size() && original[next + 1] == u'\n') ? 2 : 1;
            std::u16string line = original.substr(pos, end - pos);
            std::u16string trimmed = ModelTrim(line);
            size_t close = trimmed.rfind(u']');
            if (!trimmed.empty() && trimmed[0] == u'[' && close != std::u16string::npos) {
                // Compared trimmed on both sides: a name cut at a NUL may end in a space.
                current = Fold(ModelTrim(UpToNulCopy(ModelTrim(trimmed.substr(1, close - 1)))));
                keep = true;
                for (const std::u16string& s : touchedSections)
                    if (s == current) keep = false;
            } else if (pos == 0) {
                keep = true;
                for (const std::u16string& s : touchedSections)
                    if (s.empty()) keep = false;
            }
            // The last line without a line end may get one when a line follows it.
            if (keep) kept.push_back(next == original.size() && next == end ? line : original.substr(pos, next - pos));
            pos = next;
        }
    }
    size_t at = 0;
    for (const std::u16string& line : kept) {
        size_t found = written.find(line, at);
        if (found == std::u16string::npos) {
            Show("line", line);
            Show("original", original);
            Show("written", written);
        }
        FUZZ_CHECK(found != std::u16string::npos, "a line no change named is not in the saved text");
        at = found + line.size();
    }

    // Saving again with nothing changed writes the same text.
    IniPrepareSave(&t, &again, cp);
    FUZZ_CHECK(again.text == written, "a second save writes another text");

    // A removed section taken back (as an undo does): its text kept, the
    // section removed, then put back after the one before it, gives the text
    // as it was, byte for byte.
    if (t.sections.size() >= 2) {
        size_t i = 1 + r.Next((uint32_t)t.sections.size() - 1);
        auto nameOf = [&](size_t j) { return std::u16string(t.pool.data() + t.sections[j].nameAt, t.sections[j].nameLen); };
        auto unique = [&](size_t j) {
            for (size_t k = 0; k < t.sections.size(); ++k)
                if (k != j && ModelSameName(nameOf(k), nameOf(j))) return false;
            return true;
        };
        std::u16string name = nameOf(i);
        std::u16string prev = i >= 2 ? nameOf(i - 1) : u"";
        std::u16string next = i + 1 < t.sections.size() ? nameOf(i + 1) : u"";
        // Names that say where the section was: unique ones that read as
        // they are (the section before it, or for the first named one the
        // section after it, or none after it).
        auto plainName = [&](const std::u16string& n) {
            return !n.empty() && n.find(u'\0') == std::u16string::npos && n == ModelTrim(n);
        };
        bool last = i + 1 == t.sections.size();
        bool placed = unique(i) && plainName(name) &&
                      (i >= 2 ? unique(i - 1) && plainName(prev) : last || (unique(i + 1) && plainName(next)));
        if (placed) {
            std::u16string sectionText;
            IniSectionText(&t, i, sectionText);
            FUZZ_CHECK(IniRemoveSection(&t, name.c_str()), "a section to take back could not be removed");
            IniText one;
            FUZZ_CHECK(IniParseOneSection(&one, sectionText, name.c_str(), name.size()), "a removed section's text is not that section");
            IniInsertSection(&t, one, i >= 2 ? prev.c_str() : nullptr, i >= 2 ? nullptr : (next.empty() ? nullptr : next.c_str()), cp.Fits);
            IniSave back;
            IniPrepareSave(&t, &back, cp);
            if (back.text != written) {
                Show("section", name);
                Show("was", written);
                Show("now", back.text);
            }
            FUZZ_CHECK(back.text == written, "a section taken back does not give the text as it was");
            IniSaved(&t, &back, cp);
            CompareReads(&t, t.pool, !back.bytes.empty(), false);
        }
    }
    return 0;
}
