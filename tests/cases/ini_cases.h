// The INI engine's cases shared by its tests under wine (against the
// platform's own profile functions) and its native tests (against the
// reference model): raw files with the lookups worth making, and files with
// writes and the bytes they must give.
#pragma once
#include <string>
#include <utility>
#include <vector>

// sizeof counts the literal's closing NUL, so one is taken off; the NULs inside stay, where a
// std::string made from a bare pointer would end at the first one. BYTES("a\0b") gives 3 bytes.
// Only a literal or an array works here: for a pointer, sizeof gives the pointer's own size.
#define BYTES(s) std::string(s, sizeof(s) - 1)

// A raw file and the lookups worth making beyond those the platform lists.
struct ReadFixture {
    // The entries below fill the fields by position, so the order of these three members is part
    // of the table's format.
    const char* name;
    // Raw file content, byte-order mark included where there is one. No expected values stand
    // beside it: the answers to compare with come from the platform or the model.
    std::string bytes;
    // Pairs of section and key, in that order. Many differ from the file's spelling in case or
    // outer spaces, or name something the file does not hold, so that folding, trimming and misses
    // are looked up too.
    std::vector<std::pair<std::wstring, std::wstring>> extra;
};

// Deterministic pseudo-random numbers for the garbage fixtures.
inline unsigned NextRandom(unsigned& state)
{
    // A xorshift step on the caller's state, which moves on with each call. Zero maps to zero for
    // ever, so a seed must not be 0. From 1, with a 32-bit unsigned: 0x2001 after this line, the
    // same after the right shift, and 0x42021 after the last one.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Binary garbage with enough brackets, '=' and line ends to make sections and keys.
inline std::string Garbage(unsigned seed, size_t size)
{
    // Ten characters that mean something to an INI reader. The array's eleventh element is the
    // closing NUL, which the index below leaves out by its sizeof - 1.
    static const char structure[] = "[]=\r\n;\"' \t";
    std::string out(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // The seed is this function's own copy, so equal seeds and sizes give equal bytes on each
        // run and a failure can be repeated.
        unsigned r = NextRandom(seed);
        // Separate bits of one number make the separate choices: the lowest two pick structure
        // about one time in four, the bits from 8 up index it, and bits 16 to 23 are otherwise the
        // byte. So 0x300 gives structure[3], a CR, and 0x42021 gives the byte 4. NULs and bytes
        // above 0x7F can come out too.
        out[i] = (r % 4 == 0) ? structure[(r >> 8) % (sizeof structure - 1)] : (char)(r >> 16);
    }
    return out;
}

// UTF-16 LE bytes of a text, with a byte-order mark.
inline std::string Utf16(const std::wstring& text, bool bom = true)
{
    // Without the mark the bytes are the bare units.
    std::string out = bom ? std::string("\xFF\xFE") : std::string();
    for (wchar_t c : text) {
        // Low byte first: 0x4E2D becomes 2D 4E. Only 16 bits of each wchar_t are written, so where
        // wchar_t is wider, a character beyond U+FFFF has to be spelled as its two surrogates, as
        // the utf16le fixture does with D83D DE00.
        out += (char)(c & 0xFF);
        out += (char)((c >> 8) & 0xFF);
    }
    return out;
}

// UTF-16 BE bytes of a text, with a byte-order mark.
inline std::string Utf16Be(const std::wstring& text)
{
    std::string out = "\xFE\xFF";
    for (wchar_t c : text) {
        // High byte first, the reverse of Utf16: 0x4E2D becomes 4E 2D.
        out += (char)((c >> 8) & 0xFF);
        out += (char)(c & 0xFF);
    }
    return out;
}

// The table is built at the first call and lives until the program ends, so references into it
// stay valid. The function is inline, so the sources that include this header share one table.
inline const std::vector<ReadFixture>& ReadFixtures()
{
    // In the literals a hex escape takes every hex digit after it, which is why "\xFC" and "ber"
    // are two pieces: joined, the b and e would belong to the escape. Likewise a digit right after
    // \0 would be read as part of an octal escape.
    static const std::vector<ReadFixture> fixtures = {
        {"basic", BYTES("[Main]\r\nName=Tarnwick\r\nCount=12\r\n[Other]\r\nx=1\r\n"),
         {{L"Main", L"name"}, {L"MAIN", L"COUNT"}, {L"main ", L" count"}, {L"Missing", L"x"}, {L"Other", L"X"}}},
        {"trimming", BYTES("  [ Spaced Out ]  \r\n\t key one \t=\t value one \t\r\nkey2 =  \r\nkey3= \"  padded  \" \r\n"),
         {{L"Spaced Out", L"key one"}, {L" Spaced Out", L"key one "}, {L"SpacedOut", L"keyone"}, {L"Spaced Out", L"key2"}}},
        {"quotes",
         BYTES("[Q]\r\ndq=\"abcdef\"\r\nsq='abcdef'\r\nmixed=\"abc'\r\none=\"\r\nempty=\"\"\r\nempty1=''\r\ninner=a\"b\"c\r\n"
               "lead=\"x\r\ntrail=x\"\r\nspaced= \" x \" \r\nnum=\"42\"\r\nnumsp=\" 42\"\r\n"),
         {{L"Q", L"dq"}, {L"Q", L"empty"}, {L"Q", L"one"}}},
        {"duplicates", BYTES("[A]\r\nk=1\r\nk=2\r\nK=3\r\n[B]\r\nk=4\r\n[a]\r\nk=5\r\nonly2=6\r\n[ A ]\r\nonly3=7\r\n"),
         {{L"A", L"k"}, {L"a", L"only2"}, {L"A", L"only3"}, {L"B", L"K"}}},
        {"no-equals", BYTES("[A]\r\nflag\r\nflag=later\r\n;comment=x\r\n; just a comment\r\n# hash=y\r\nnum\r\n  spaced flag  \r\n"),
         {{L"A", L"flag"}, {L"A", L";comment"}, {L"A", L"; just a comment"}, {L"A", L"num"}, {L"A", L"spaced flag"}, {L"A", L"# hash"}}},
        {"before-sections", BYTES("top=1\r\n=e1\r\n=e2\r\nbare\r\n[A]\r\n=e3\r\nk=v\r\n=e4\r\n[]\r\nk=empty\r\ninner=1\r\n[B]\r\nz=2\r\n"),
         {{L"", L"top"}, {L"", L""}, {L"  ", L"top"}, {L"A", L""}, {L"", L"inner"}, {L"", L"k"}, {L"", L"bare"}, {L"B", L"z"}}},
        {"line-ends", BYTES("[LF]\nk=lf\nj=2\n[CR]\rk=cr\rj=3\r[MIX]\r\n\r\nk=mix\n\rj=4\r\r\n\nlast=end"),
         {{L"LF", L"k"}, {L"CR", L"j"}, {L"MIX", L"last"}}},
        {"brackets", BYTES("[abc\r\nk=1\r\n[a]b]c\r\nk=2\r\n[[x]]\r\nk=3\r\n[ ]\r\nk=4\r\n[]]\r\nk=5\r\n]\r\n[\r\nk=6\r\n[ tail ] junk\r\nk=7\r\n"),
         {{L"", L"[abc"}, {L"a]b", L"k"}, {L"[x]", L"k"}, {L"", L"k"}, {L"]", L"k"}, {L"tail", L"k"}, {L"", L"["}}},
        {"whitespace", BYTES("\x1a[W]\x1a\r\n\x0bk\x0c=\x0bv\x0b\r\nnb\xA0=\xA0x\xA0\r\nctl\x01=\x01y\r\n\x1a\x1a\r\n"),
         {{L"W", L"k"}, {L"W", L"nb\xA0"}, {L"W", L"nb"}, {L"W", L"ctl\x01"}, {L"\x1aW", L"k"}}},
        {"latin1", BYTES("[Caf\xE9]\r\nna\xEFve=\xFC" "ber \x80 5\r\n\xC4rger=\x81\x8D\x8F\x90\x9D\r\nyen=\xA5\xFF\r\n"),
         {{L"Caf\xE9", L"na\xEFve"}, {L"CAF\xC9", L"NA\xCFVE"}, {L"Caf\xE9", L"\xE4rger"}}},
        {"utf16le", Utf16(L"[\x4E2D\x6587]\r\n\x952E=\x503C\r\nascii=plain\r\n[Z]\nk=\xD83D\xDE00\r\n"),
         {{L"\x4E2D\x6587", L"\x952E"}, {L"Z", L"k"}, {L"z", L"K"}}},
        {"utf16be", Utf16Be(L"[Big]\r\nend=ian\r\n\x4E2D=\x6587\r\n"), {{L"Big", L"end"}, {L"big", L"\x4E2D"}}},
        {"utf8", BYTES("\xEF\xBB\xBF[\xC3\x84rger]\r\n\xE4\xB8\xAD=\xE6\x96\x87\r\nbad=\xC3\r\nbad2=\xFF\xFE x\r\nemoji=\xF0\x9F\x98\x80\r\n"),
         {{L"\xC4rger", L"\x4E2D"}, {L"\xE4rger", L"\x4E2D"}, {L"\xC4rger", L"bad"}}},
        {"utf8-without-bom", BYTES("[\xC3\x84rger]\r\nk=\xE6\x96\x87\r\n"), {{L"\xC4rger", L"k"}, {L"\xC3\x84rger", L"k"}}},
        {"case-folding",
         Utf16(L"[\xC4rger]\r\n\xE4=1\r\n[\x041F]\r\nk=2\r\n[\x03A9]\r\nk=3\r\n[\x212A]\r\nk=4\r\n[\x0131]\r\nk=5\r\n[\x0130]\r\nk=6\r\n"
               L"[\xDF]\r\nk=7\r\n[\xFF21]\r\nk=8\r\n[MiXeD]\r\nKeY=9\r\n[\x01C5]\r\nk=10\r\n"),
         {{L"\xE4rger", L"\xE4"}, {L"\xC4rger", L"\xC4"}, {L"\x043F", L"k"}, {L"\x03C9", L"k"}, {L"k", L"k"}, {L"K", L"k"},
          {L"i", L"k"}, {L"I", L"k"}, {L"\x1E9E", L"k"}, {L"ss", L"k"}, {L"\xFF41", L"k"}, {L"mixed", L"key"}, {L"\x01C4", L"k"},
          {L"\x01C6", L"k"}}},
        {"nul-bytes",
         BYTES("[N]\r\nab\0cd=1\r\nx=12\0 34\r\n\0lead=2\r\n[M\0x]\r\nq=5\r\n\0\0\0\r\nz=6\r\n[\0]\r\nw=7\r\nk\0=\0v\r\n"),
         {{L"N", L"ab"}, {L"N", L"ab\x0063"}, {L"N", L"x"}, {L"N", L""}, {L"M", L"q"}, {L"M", L"z"}, {L"M", L""}, {L"", L"w"}, {L"", L"k"}}},
        {"empty-file", std::string(), {{L"", L""}, {L"A", L"k"}}},
        {"one-byte", BYTES("\xFF"), {{L"", L"\xFF"}, {L"A", L"k"}}},
        {"bom-only-utf8", BYTES("\xEF\xBB\xBF"), {{L"", L""}}},
        {"bom-only-utf16", BYTES("\xFF\xFE"), {{L"", L""}}},
        // The platform reads one byte past the end of an odd-sized UTF-16 file,
        // so only a line it does not list (no '=') holds the last byte.
        {"odd-utf16", BYTES("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0;\0x\0y"), {{L"S", L"k"}}},
        {"garbage-ansi", Garbage(12345, 65536), {}},
        {"garbage-utf8", "\xEF\xBB\xBF" + Garbage(777, 32768), {}},
        {"garbage-utf16", "\xFF\xFE" + Garbage(4242, 32768), {}},
    };
    return fixtures;
}

// One write: a null key removes the section, a null value the key.
struct WriteStep {
    // The three pointers own nothing; the table below points them at string literals, which
    // outlive it.
    const wchar_t* section;
    const wchar_t* key;
    // An empty string is not a null: only null asks for a removal.
    const wchar_t* value;
};

// A file, writes to it, and the file they must give: every line they do not
// change stays byte for byte.
struct KeepCase {
    const char* name;
    std::string start;
    // Applied in order to the same file, and the order shows in the result: x written, removed and
    // written again ends up after y, since the removal gave up its old place.
    std::vector<WriteStep> steps;
    // The whole file, not just the changed lines, so a lost blank line, comment or line end shows
    // as a difference.
    std::string expected;
};

inline const std::vector<KeepCase>& KeepCases()
{
    // In the mixed case the rewritten k=x keeps its own CR, while the added j=y ends in LF like
    // the file's first line, and goes in before the blank line that closes its section. With no
    // line end in the file to copy, CR LF is used. In the duplicates case [D] and [d] are one
    // name, so both writes land in the first section and the second stays as it was.
    static const std::vector<KeepCase> cases = {
        {"comments, blank lines and spacing elsewhere", BYTES("; top\r\n\r\n[A]\r\n  x  =  1 \r\n\r\n;c\r\n[B]\r\nk=v\r\n"),
         {{L"B", L"k", L"w"}}, BYTES("; top\r\n\r\n[A]\r\n  x  =  1 \r\n\r\n;c\r\n[B]\r\nk=w\r\n")},
        {"a written line is written afresh, keeping its line end", BYTES("[A]\n  x = 1\ny = 2\n"), {{L"A", L"x", L"9"}},
         BYTES("[A]\nx=9\ny = 2\n")},
        {"a new key before the blank lines ending its section", BYTES("[A]\r\nx=1\r\n\r\n\r\n[B]\r\nb=1\r\n"), {{L"A", L"n", L"2"}},
         BYTES("[A]\r\nx=1\r\nn=2\r\n\r\n\r\n[B]\r\nb=1\r\n")},
        {"a new key after a comment ending its section", BYTES("[A]\r\nx=1\r\n; last\r\n\r\n[B]\r\n"), {{L"A", L"n", L"2"}},
         BYTES("[A]\r\nx=1\r\n; last\r\nn=2\r\n\r\n[B]\r\n")},
        {"a new key in a section of a header only", BYTES("[A] ; note\r\n\r\n[B]\r\nb=1"), {{L"A", L"n", L"1"}},
         BYTES("[A] ; note\r\nn=1\r\n\r\n[B]\r\nb=1")},
        {"no final line end: kept when the last line is written", BYTES("[A]\r\nx=1"), {{L"A", L"x", L"2"}}, BYTES("[A]\r\nx=2")},
        {"no final line end: a new key after it", BYTES("[A]\r\nx=1"), {{L"A", L"y", L"3"}}, BYTES("[A]\r\nx=1\r\ny=3\r\n")},
        {"no final line end: a new section after it", BYTES("[A]\r\nx=1 "), {{L"N", L"k", L"v"}},
         BYTES("[A]\r\nx=1 \r\n[N]\r\nk=v\r\n")},
        {"a removed key takes its line only", BYTES("[A]\r\n; note\r\nx = 1\r\n\r\ny=2\r\n"), {{L"A", L"x", nullptr}},
         BYTES("[A]\r\n; note\r\n\r\ny=2\r\n")},
        {"a removed section takes all its lines", BYTES("top=1\r\n[A]\r\na=1\r\n\r\n; before B\r\n[B]\r\nb=2\r\n\r\n[C]\r\nc=3\r\n"),
         {{L"B", nullptr, nullptr}, {L"C", L"c", L"4"}}, BYTES("top=1\r\n[A]\r\na=1\r\n\r\n; before B\r\n[C]\r\nc=4\r\n")},
        {"a key written, removed and written again goes to the end", BYTES("[A]\r\nx=1\r\ny=2\r\n\r\n"),
         {{L"A", L"x", L"5"}, {L"A", L"x", nullptr}, {L"A", L"x", L"6"}}, BYTES("[A]\r\ny=2\r\nx=6\r\n\r\n")},
        {"the first of duplicate keys is the one written", BYTES("[D]\r\n k=1\r\nk=2\r\n[d]\r\nk=3\r\n"),
         {{L"D", L"k", L"10"}, {L"d", L"m", L"4"}}, BYTES("[D]\r\nk=10\r\nk=2\r\nm=4\r\n[d]\r\nk=3\r\n")},
        {"lines the platform drops when reading stay", BYTES("[E]\r\n=e1\r\n=e2\r\n"), {{L"E", L"c", L"3"}},
         BYTES("[E]\r\n=e1\r\n=e2\r\nc=3\r\n")},
        {"mixed line ends: added lines end as the file's first line does", BYTES("[LF]\nk=lf\n[CR]\rk=cr\r\r[CRLF]\r\nk=crlf"),
         {{L"CR", L"k", L"x"}, {L"CR", L"j", L"y"}}, BYTES("[LF]\nk=lf\n[CR]\rk=x\rj=y\n\r[CRLF]\r\nk=crlf")},
        {"an LF-only file stays LF-only", BYTES("; mine\n[A]\nx=1\n\n[B]\nb=1"),
         {{L"A", L"y", L"2"}, {L"B", L"c", L"3"}, {L"N", L"k", L"v"}},
         BYTES("; mine\n[A]\nx=1\ny=2\n\n[B]\nb=1\nc=3\n[N]\nk=v\n")},
        {"a CR-only file stays CR-only", BYTES("[A]\rx=1\r"), {{L"A", L"y", L"2"}, {L"N", L"k", L"v"}},
         BYTES("[A]\rx=1\ry=2\r[N]\rk=v\r")},
        {"a file of one line without an end gets CR LF", BYTES("[A]"), {{L"A", L"y", L"2"}}, BYTES("[A]\r\ny=2\r\n")},
        {"a UTF-16 file keeps its other lines", Utf16(L"; \x4E2D\r\n\r\n[A]\r\n x = 1\r\n"), {{L"A", L"y", L"\x6587"}},
         Utf16(L"; \x4E2D\r\n\r\n[A]\r\n x = 1\r\ny=\x6587\r\n")},
    };
    return cases;
}
