// The INI engine's cases natively: every read of the shared raw files agrees
// with the reference model, and the shared writes give their bytes.
#include "cases/ini_cases.h"
#include "code_page_model.h"
#include "ini_model.h"
#include "readers/ini_output.h"
#include "readers/ini_read.h"
#include "readers/ini_save.h"
#include <gtest/gtest.h>

// The shared tables' wide texts as UTF-16 units (wchar_t is 32 bits here).
static std::u16string U16(const std::wstring& s)
{
    std::u16string out;
    for (wchar_t c : s) out += (char16_t)c;
    return out;
}

static std::u16string Read(IniText* t, const std::u16string& section, const std::u16string& key, const std::u16string& def,
                           uint32_t size)
{
    std::vector<char16_t> buf(size);
    uint32_t n = IniGetString(t, section.c_str(), key.c_str(), def.c_str(), buf.data(), size);
    return std::u16string(buf.data(), n);
}

static IniText Parse(const std::string& bytes)
{
    IniText t;
    IniDecode(&t, (const uint8_t*)bytes.data(), bytes.size(), ModelCodePage());
    IniParse(&t, !bytes.empty());
    return t;
}

TEST(IniNative, ReadsAgreeWithTheModel)
{
    for (const ReadFixture& fixture : ReadFixtures()) {
        SCOPED_TRACE(fixture.name);
        IniText t = Parse(fixture.bytes);
        std::vector<ModelLine> lines = ModelRead(t.pool);
        std::vector<std::pair<std::u16string, std::u16string>> lookups;
        for (const auto& e : fixture.extra) lookups.push_back({U16(e.first), U16(e.second)});
        std::u16string section;
        for (const ModelLine& l : lines) {
            if (l.header) section = l.name;
            else if (lookups.size() < 400) lookups.push_back({section, l.name});
        }
        for (const auto& q : lookups)
            for (uint32_t size : {1u, 2u, 5u, 4096u})
                for (const char16_t* def : {u"", u"\"d\" "})
                    ASSERT_EQ(Read(&t, q.first, q.second, def, size), ModelGet(lines, !fixture.bytes.empty(), q.first, q.second, def, size));
    }
}

TEST(IniNative, WritesKeepEveryOtherLine)
{
    for (const KeepCase& c : KeepCases()) {
        SCOPED_TRACE(c.name);
        IniText t = Parse(c.start);
        for (const WriteStep& s : c.steps) {
            std::u16string section = U16(s.section);
            if (!s.key) IniRemoveSection(&t, section.c_str());
            else if (!s.value) IniRemoveKey(&t, section.c_str(), U16(s.key).c_str());
            else IniSetValue(&t, section.c_str(), U16(s.key).c_str(), U16(s.value).c_str(), ModelCodePage().Fits);
            // Each write saves, as outside an update bracket.
            IniSave save;
            IniPrepareSave(&t, &save, ModelCodePage());
            IniSaved(&t, &save, ModelCodePage());
            if (&s == &c.steps.back()) EXPECT_TRUE(save.bytes == c.expected) << save.bytes;
        }
    }
}

// A fuzz finding: a new name with spaces after it was kept with them, so a
// second write of it in the same update made a second section.
TEST(IniNative, ANewNameWrittenTwiceInOneUpdateIsOneSection)
{
    IniText t = Parse("");
    IniSetValue(&t, u" padded ", u"a ", u"1", ModelCodePage().Fits);
    IniSetValue(&t, u" padded ", u"b", u"2", ModelCodePage().Fits);
    IniSetValue(&t, u"padded", u"a", u"3", ModelCodePage().Fits);
    IniSave save;
    IniPrepareSave(&t, &save, ModelCodePage());
    EXPECT_EQ(save.bytes, "[padded]\r\na=3\r\nb=2\r\n");
}

// A fuzz finding: a key read from a line that starts with '[' (a line with no
// ']') given a value with a ']' makes the line a header; the records after
// the save were still those of a key, unlike a fresh read of the file.
TEST(IniNative, AKeyLineThatBecomesAHeaderReadsAsOne)
{
    IniText t = Parse("[x\r\nk=1\r\n");
    ASSERT_TRUE(IniSetValue(&t, u"", u"[x", u"a]b", ModelCodePage().Fits));
    IniSave save;
    IniPrepareSave(&t, &save, ModelCodePage());
    IniSaved(&t, &save, ModelCodePage());
    EXPECT_EQ(save.bytes, "[x=a]b\r\nk=1\r\n");
    EXPECT_EQ(Read(&t, u"", u"[x", u"none", 100), u"none");
    EXPECT_EQ(Read(&t, u"x=a", u"k", u"none", 100), u"1");
    EXPECT_EQ(Read(&t, u"", u"k", u"none", 100), u"none");
}

// A fuzz finding: an ANSI file whose first line is removed, so that it
// begins with the bytes of a byte-order mark, read back as UTF-8 or UTF-16;
// it is kept as UTF-16 instead, every character as it was.
TEST(IniNative, AnAnsiFileThatWouldBeginWithAByteOrderMarkTurnsUtf16)
{
    for (std::string mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        IniText t = Parse("x=1\r\n" + mark + "k=v\r\n");
        ASSERT_EQ(t.encoding, INI_ANSI);
        std::u16string key;
        for (char c : mark) key += (char16_t)(uint8_t)c;
        key += u"k";
        ASSERT_EQ(Read(&t, u"", key, u"none", 100), u"v");
        ASSERT_TRUE(IniRemoveKey(&t, u"", u"x"));
        IniSave save;
        IniPrepareSave(&t, &save, ModelCodePage());
        IniText fresh = Parse(save.bytes);
        EXPECT_EQ(fresh.encoding, INI_UTF16LE);
        EXPECT_EQ(fresh.pool, save.text);
        IniSaved(&t, &save, ModelCodePage());
        EXPECT_EQ(Read(&t, u"", key, u"none", 100), u"v");
        EXPECT_EQ(Read(&fresh, u"", key, u"none", 100), u"v");
    }
}

TEST(IniNative, IntegersAsThePlatformReadsThem)
{
    const struct {
        const char16_t* text;
        uint32_t value;
    } cases[] = {{u"12", 12}, {u" \t-7", (uint32_t)-7}, {u"+3x", 3}, {u"0x1F", 31}, {u"0X1F", 0}, {u"0b101", 5},
                 {u"0o17", 15}, {u"0b2", 0}, {u"4294967297", 1}, {u"abc", 0}, {u"", 0}, {u"-0x10", (uint32_t)-16}};
    for (const auto& c : cases) {
        EXPECT_EQ(IniParseInt(c.text), c.value) << std::string(c.text, c.text + IniLength(c.text));
        EXPECT_EQ(ModelInt(c.text), c.value) << std::string(c.text, c.text + IniLength(c.text));
    }
}

// Sections taken out with their text (IniSectionText) and put back newest
// first (IniInsertSection) give the file's bytes again, line ends, spacing,
// comments, a key written since and a missing last line end included; a
// fresh read then agrees with the records. Text that is not one section of
// the name is refused.
TEST(IniNative, SectionsTakenOutAndPutBackGiveTheBytesAgain)
{
    const std::string files[] = {
        "; top\r\n[A]\r\nx=1\r\n\r\n  [ B ]  \r\n ; mine\r\ny = 2 \r\nodd\r\n[C]\r\nz=3\r\n[D]\r\nw=4",
        "[A]\nx=1\n[B]\ny=2\n[C]\nz=3\n[D]\nw=4\n",
        "[B]\r\ny=2\r\n[D]\r\nw=4\r\n[C]\r\nz=3\r\n",
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(bytes);
        IniText t = Parse(bytes);
        IniSetValue(&t, u"C", u"z", u"9", ModelCodePage().Fits);
        IniSave before;
        IniPrepareSave(&t, &before, ModelCodePage());
        IniSaved(&t, &before, ModelCodePage());
        // Two removals: B and C, then D; each section with the one before it
        // and the first after it that stays.
        struct Taken {
            std::u16string name, text, prev, next;
        };
        std::vector<std::vector<Taken>> removals;
        for (const std::vector<std::u16string>& names :
             {std::vector<std::u16string>{u"B", u"C"}, std::vector<std::u16string>{u"D"}}) {
            std::vector<Taken> taken;
            for (size_t i = 0; i < t.sections.size(); ++i) {
                const IniSection& s = t.sections[i];
                std::u16string name(t.pool.data() + s.nameAt, s.nameLen);
                bool in = false;
                for (const std::u16string& n : names) in = in || n == name;
                if (!in) continue;
                Taken k;
                k.name = name;
                IniSectionText(&t, i, k.text);
                const IniSection& p = t.sections[i - 1];
                k.prev.assign(t.pool.data() + p.nameAt, p.nameLen);
                // The first section after it that is not taken with it.
                for (size_t j = i + 1; j < t.sections.size() && k.next.empty(); ++j) {
                    std::u16string after(t.pool.data() + t.sections[j].nameAt, t.sections[j].nameLen);
                    bool with = false;
                    for (const std::u16string& n : names) with = with || n == after;
                    if (!with) k.next = after;
                }
                taken.push_back(k);
            }
            for (const Taken& k : taken) IniRemoveSection(&t, k.name.c_str());
            removals.push_back(taken);
        }
        for (auto r = removals.rbegin(); r != removals.rend(); ++r)
            for (const Taken& k : *r) {
                IniText one;
                ASSERT_TRUE(IniParseOneSection(&one, k.text, k.name.c_str(), k.name.size()));
                IniInsertSection(&t, one, k.prev.c_str(), k.next.c_str(), ModelCodePage().Fits);
            }
        IniSave after;
        IniPrepareSave(&t, &after, ModelCodePage());
        IniSaved(&t, &after, ModelCodePage());
        EXPECT_EQ(before.bytes, after.bytes);
        IniText fresh = Parse(after.bytes);
        for (const char16_t* section : {u"A", u"B", u"C", u"D"})
            for (const char16_t* key : {u"x", u"y", u"z", u"w"})
                EXPECT_EQ(Read(&fresh, section, key, u"-", 100), Read(&t, section, key, u"-", 100));
        EXPECT_EQ(Read(&t, u"C", u"z", u"-", 100), u"9");
    }
    IniText one;
    for (const char16_t* text : {u"[E]\r\ne=1\r\n[A]\r\n", u"[F]\r\n", u"e=1\r\n[E]\r\n", u""})
        EXPECT_FALSE(IniParseOneSection(&one, text, u"E", 1));
    EXPECT_TRUE(IniParseOneSection(&one, u"  [ e ]\n; x", u"E", 1));
}

// Save after save of a few changed sections (as a swap of two slots makes):
// the unchanged sections' text stays where it was read, only the changed
// ones are placed again. Each save gives the bytes that a fresh read of the
// previous save given the same change gives, the records then read as a
// fresh read of the bytes does, and what the text keeps beside the saved
// text stays bounded.
TEST(IniNative, SaveAfterSaveOfAFewChangedSectionsIsAFreshReadsSave)
{
    const std::string files[] = {
        "; top\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n; note\r\n[C]\r\nz=3\r\n[D]\r\nw=4\r\n",
        "[A]\nx=1\n[B]\ny=2\n[C]\nz=3\n[D]\nw=4",
    };
    const char16_t* sections[] = {u"A", u"B", u"C", u"D", u"E"};
    const char16_t* keys[] = {u"x", u"y", u"z", u"w", u"v"};
    for (const std::string& bytes : files) {
        SCOPED_TRACE(bytes);
        IniText t = Parse(bytes);
        std::string previous = bytes;
        IniSave save;
        for (int round = 0; round < 60; ++round) {
            SCOPED_TRACE(round);
            IniText reference = Parse(previous);
            // Two sections' values, of a length that changes; now and then a
            // key or a section that is new, or a section removed.
            std::u16string value = u"value" + std::u16string((size_t)(round % 7), u'#');
            for (int k = 0; k < 2; ++k) {
                const char16_t* section = sections[(round + k) % 4];
                const char16_t* key = keys[(round + k) % 4];
                for (IniText* each : {&t, &reference}) IniSetValue(each, section, key, value.c_str(), ModelCodePage().Fits);
            }
            if (round % 9 == 4)
                for (IniText* each : {&t, &reference}) IniSetValue(each, sections[round % 5], u"v", u"new", ModelCodePage().Fits);
            if (round % 13 == 6)
                for (IniText* each : {&t, &reference}) IniRemoveSection(each, u"E");
            IniSave fresh;
            IniPrepareSave(&reference, &fresh, ModelCodePage());
            IniPrepareSave(&t, &save, ModelCodePage());
            ASSERT_EQ(fresh.bytes, save.bytes);
            IniSaved(&t, &save, ModelCodePage());
            previous = save.bytes;
            IniText read = Parse(save.bytes);
            for (const char16_t* section : sections)
                for (const char16_t* key : keys)
                    EXPECT_EQ(Read(&read, section, key, u"-", 100), Read(&t, section, key, u"-", 100));
            EXPECT_LE(t.pool.size(), 3 * save.bytes.size() + 64);
        }
    }
}
