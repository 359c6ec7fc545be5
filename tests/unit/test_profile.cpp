// Differential tests of our profile engine: every answer it gives is compared
// with the platform's GetPrivateProfileStringW and GetPrivateProfileIntW, and
// every file it writes must read, to the platform, like the file the
// platform's WritePrivateProfileStringW writes from the same steps. The bytes
// differ where the platform rewrites lines nobody wrote (we keep them as they
// were: see the table of untouched lines). Where we differ on purpose, the
// test says so.
#include "config/profile.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wchar.h>
#include <stdio.h>
#include <string.h>
#include <initializer_list>

#include "cases/ini_cases.h"

// The folder of the running test, under the temporary folder, with a trailing backslash.
static std::wstring TestDir;
static unsigned TestDirCount;

// Full path of a file in the test folder.
static std::wstring Path(const std::wstring& name)
{
    return TestDir + name;
}

// Writes a file byte for byte.
static void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << "cannot create fixture";
    DWORD wrote = 0;
    BOOL ok = bytes.empty() || WriteFile(h, bytes.data(), (DWORD)bytes.size(), &wrote, nullptr);
    CloseHandle(h);
    ASSERT_TRUE(ok && wrote == bytes.size());
}

// Reads a whole file; "exists" tells whether it was there.
static std::string ReadBytes(const std::wstring& path, bool* exists = nullptr)
{
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (exists) *exists = h != INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE) return bytes;
    DWORD size = GetFileSize(h, nullptr), got = 0;
    bytes.resize(size);
    if (size && !ReadFile(h, &bytes[0], size, &got, nullptr)) got = 0;
    bytes.resize(got);
    CloseHandle(h);
    return bytes;
}

// Whether a file exists.
static bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The last-write time of a file (zero when it is missing).
static ULONGLONG FileTime(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return ((ULONGLONG)data.ftLastWriteTime.dwHighDateTime << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// Sets a file's last-write time (100 ns units since 1601).
static void SetFileTimeTo(const std::wstring& path, ULONGLONG time)
{
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FILETIME ft;
    ft.dwLowDateTime = (DWORD)time;
    ft.dwHighDateTime = (DWORD)(time >> 32);
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
    CloseHandle(h);
}

// An hour before now: the platform keeps such a file cached instead of reading
// it at every call, which keeps the big-file tests quick.
static ULONGLONG AnHourAgo()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return (((ULONGLONG)now.dwHighDateTime << 32) | now.dwLowDateTime) - 36000000000ull;
}

// Deletes a folder and everything in it.
static void RemoveTree(const std::wstring& dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(dir + name + L"\\");
            else {
                SetFileAttributesW((dir + name).c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW((dir + name).c_str());
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

// Names of the files in the test folder.
static std::vector<std::wstring> ListDir()
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((TestDir + L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) names.push_back(fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return names;
}

// Printable form of a text for failure messages (non-ASCII as \uXXXX).
static std::string Show(const std::wstring& s, size_t limit = 200)
{
    std::string out;
    for (size_t i = 0; i < s.size() && i < limit; ++i) {
        wchar_t c = s[i];
        if (c >= 32 && c < 127) out += (char)c;
        else {
            char hex[12];
            snprintf(hex, sizeof hex, "\\u%04X", (unsigned)c);
            out += hex;
        }
    }
    if (s.size() > limit) out += "...(" + std::to_string(s.size()) + " chars)";
    return out;
}

// Printable form of bytes for failure messages.
static std::string ShowBytes(const std::string& b, size_t limit = 600)
{
    std::string out;
    for (size_t i = 0; i < b.size() && i < limit; ++i) {
        unsigned char c = (unsigned char)b[i];
        if (c >= 32 && c < 127 && c != '<') out += (char)c;
        else {
            char hex[8];
            snprintf(hex, sizeof hex, "<%02X>", c);
            out += hex;
        }
    }
    if (b.size() > limit) out += "...(" + std::to_string(b.size()) + " bytes)";
    return out;
}

// Printable form of a possibly null argument.
static std::string ShowArg(const wchar_t* s)
{
    return s ? "\"" + Show(s) + "\"" : "null";
}

// Each test gets a fresh folder and a fresh engine.
struct ProfileTest : ::testing::Test {
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        wchar_t name[64];
        swprintf(name, 64, L"tarnwick-profile-%lu-%u\\", (unsigned long)GetCurrentProcessId(), ++TestDirCount);
        TestDir = std::wstring(temp) + name;
        ASSERT_TRUE(CreateDirectoryW(TestDir.c_str(), nullptr));
        ProfileForget();
    }
    void TearDown() override
    {
        ProfileForget();
        RemoveTree(TestDir);
    }
};

// The platform's write, made after telling it to drop its cached copy: it
// trusts its cache for files older than about two seconds, and a slow run
// must not change what it compares against.
static BOOL PlatformWrite(const wchar_t* section, const wchar_t* key, const wchar_t* value, const std::wstring& file)
{
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
    return WritePrivateProfileStringW(section, key, value, file.c_str());
}

// ---------------------------------------------------------------------------
// Reading

// One call's result: the return value and the whole buffer (a sentinel-filled
// buffer shows exactly which characters were written).
struct Answer {
    DWORD ret;
    std::wstring buf;
};

// The platform's answer. The buffer starts one character into the array: with
// size 1 and a value of "" the platform writes one character before its buffer.
static Answer PlatformString(const std::wstring& file, const wchar_t* section, const wchar_t* key, const wchar_t* def, DWORD size)
{
    std::wstring b(size + 2, L'#');
    DWORD ret = (DWORD)GetPrivateProfileStringW(section, key, def, &b[1], size, file.c_str());
    return {ret, b.substr(1, size)};
}

// Our answer, with the same sentinel buffer.
static Answer OurString(const std::wstring& file, const wchar_t* section, const wchar_t* key, const wchar_t* def, DWORD size)
{
    std::wstring b(size + 2, L'#');
    DWORD ret = ProfileGetString(file.c_str(), section, key, def, &b[1], size);
    EXPECT_EQ(b[0], L'#') << "wrote before the buffer";
    EXPECT_EQ(b[size + 1], L'#') << "wrote after the buffer";
    return {ret, b.substr(1, size)};
}

// Compares one string lookup of both engines.
static void CompareString(const std::wstring& file, const wchar_t* section, const wchar_t* key, const wchar_t* def, DWORD size)
{
    Answer theirs = PlatformString(file, section, key, def, size);
    Answer ours = OurString(file, section, key, def, size);
    EXPECT_EQ(ours.ret, theirs.ret) << "[" << ShowArg(section) << "] " << ShowArg(key) << " def " << ShowArg(def) << " size " << size;
    EXPECT_TRUE(ours.buf == theirs.buf) << "[" << ShowArg(section) << "] " << ShowArg(key) << " def " << ShowArg(def) << " size " << size
                                        << "\n  ours:     " << Show(ours.buf.substr(0, ours.ret + 1))
                                        << "\n  platform: " << Show(theirs.buf.substr(0, theirs.ret + 1));
}

// Compares one integer lookup of both engines.
static void CompareInt(const std::wstring& file, const wchar_t* section, const wchar_t* key, INT def)
{
    UINT theirs = GetPrivateProfileIntW(section, key, def, file.c_str());
    UINT ours = ProfileGetInt(file.c_str(), section, key, def);
    EXPECT_EQ(ours, theirs) << "int [" << ShowArg(section) << "] " << ShowArg(key) << " def " << def;
}

// A full comparison of one (section, key): several buffer sizes, defaults and the integer reader.
static void CompareLookup(const std::wstring& file, const wchar_t* section, const wchar_t* key, DWORD bigSize = 4096)
{
    CompareString(file, section, key, L"<default>", bigSize);
    for (DWORD size : {1u, 2u, 3u, 5u})
        CompareString(file, section, key, L"'dflt'", size);
    CompareInt(file, section, key, -7);
}

// Splits a list of NUL-separated names the platform returned ("count" characters).
static std::vector<std::wstring> SplitList(const wchar_t* buf, DWORD count)
{
    std::vector<std::wstring> out;
    size_t start = 0;
    for (size_t i = 0; i < count; ++i)
        if (buf[i] == 0) {
            out.push_back(std::wstring(buf + start, i - start));
            start = i + 1;
        }
    if (start < count) out.push_back(std::wstring(buf + start, count - start));
    return out;
}

// A buffer big enough for any list the fixtures give.
static std::vector<wchar_t>& ListBuffer()
{
    static std::vector<wchar_t> buf(1 << 20);
    return buf;
}

// The sections the platform sees (named ones; the unnamed first section is added).
static std::vector<std::wstring> PlatformSections(const std::wstring& file)
{
    std::vector<wchar_t>& buf = ListBuffer();
    DWORD n = GetPrivateProfileSectionNamesW(buf.data(), (DWORD)buf.size(), file.c_str());
    std::vector<std::wstring> names = SplitList(buf.data(), n);
    names.insert(names.begin(), L"");
    return names;
}

// The keys with values the platform lists for a section.
static std::vector<std::wstring> PlatformKeys(const std::wstring& file, const std::wstring& section)
{
    std::vector<wchar_t>& buf = ListBuffer();
    DWORD n = (DWORD)GetPrivateProfileStringW(section.c_str(), nullptr, L"", buf.data(), (DWORD)buf.size(), file.c_str());
    return SplitList(buf.data(), n);
}

// A name in upper or lower case by the full Unicode rules (not only ASCII).
static std::wstring MapCase(const std::wstring& name, DWORD how)
{
    if (name.empty()) return name;
    std::wstring out(name.size(), L'\0');
    int n = LCMapStringW(LOCALE_INVARIANT, how, name.data(), (int)name.size(), &out[0], (int)out.size());
    return n == (int)name.size() ? out : name;
}

// Case variants of a name, and one padded with white space.
static std::vector<std::wstring> Variants(const std::wstring& name)
{
    std::wstring upper = MapCase(name, LCMAP_UPPERCASE), lower = MapCase(name, LCMAP_LOWERCASE);
    std::vector<std::wstring> out = {name, upper, lower, L" \t" + name + L"\x1a "};
    return out;
}

// Compares every (section, key) the platform lists, in several spellings, plus extra lookups.
static void CompareAll(const std::wstring& file, const std::vector<std::pair<std::wstring, std::wstring>>& extra, size_t limit = 400)
{
    size_t done = 0;
    for (const std::wstring& section : PlatformSections(file)) {
        for (const std::wstring& key : PlatformKeys(file, section)) {
            if (done++ >= limit) break;
            std::vector<std::wstring> sv = Variants(section), kv = Variants(key);
            for (size_t i = 0; i < sv.size(); ++i) CompareLookup(file, sv[i].c_str(), kv[i].c_str());
        }
        CompareLookup(file, section.c_str(), L"no such key");
    }
    for (const auto& lookup : extra) CompareLookup(file, lookup.first.c_str(), lookup.second.c_str());
}

// Every fixture file: every (section, key) the platform lists, in several spellings, and more.
TEST_F(ProfileTest, ReadsLikeThePlatform)
{
    for (const ReadFixture& fixture : ReadFixtures()) {
        SCOPED_TRACE(fixture.name);
        std::wstring file = Path(std::wstring(fixture.name, fixture.name + strlen(fixture.name)) + L".ini");
        WriteBytes(file, fixture.bytes);
        SetFileTimeTo(file, AnHourAgo());
        CompareAll(file, fixture.extra);
    }
}

// Defaults: trimming, quotes and cutting, for a file, a missing file and a missing folder.
TEST_F(ProfileTest, DefaultsLikeThePlatform)
{
    std::wstring file = Path(L"defaults.ini");
    WriteBytes(file, BYTES("[S]\r\nk=v\r\n"));
    std::wstring missing = Path(L"not-there.ini");
    std::wstring noFolder = Path(L"no-folder\\x.ini");
    // Trailing spaces of a default go, except its first character; quotes go too,
    // except when the file cannot be opened at all (a missing folder).
    const wchar_t* defaults[] = {L"", L"plain", L"trail   ", L"   ", L" lead", L"\"quoted\"", L"'q'  ", L"\"", L"\"\"",
                                 L"\"abcdef\"", L"tab\t", nullptr};
    for (const std::wstring* f : {&file, &missing, &noFolder})
        for (const wchar_t* def : defaults)
            for (DWORD size : {1u, 2u, 4u, 7u, 8u, 100u}) CompareString(*f, L"S", L"nope", def, size);
    EXPECT_FALSE(FileExists(missing));
}

// Small buffers: plain and quoted values cut at every size from 1 to 10.
TEST_F(ProfileTest, TruncatesLikeThePlatform)
{
    std::wstring file = Path(L"cut.ini");
    WriteBytes(file, BYTES("[T]\r\nplain=abcdef\r\ndq=\"abcdef\"\r\nsq='ab'\r\none=\"\r\nempty=\"\"\r\nodd=\"abc'\r\n"));
    for (const wchar_t* key : {L"plain", L"dq", L"sq", L"one", L"empty", L"odd"})
        for (DWORD size = 1; size <= 10; ++size) CompareString(file, L"T", key, L"D", size);
    // Zero size or no buffer: nothing is copied and 0 comes back, from both.
    wchar_t buf[4] = {L'#', L'#', L'#', L'#'};
    EXPECT_EQ(ProfileGetString(file.c_str(), L"T", L"plain", L"D", buf, 0), 0u);
    EXPECT_EQ(buf[0], L'#');
    EXPECT_EQ(ProfileGetString(file.c_str(), L"T", L"plain", L"D", nullptr, 10), 0u);
    EXPECT_EQ((DWORD)GetPrivateProfileStringW(L"T", L"plain", L"D", buf, 0, file.c_str()), 0u);
}

// The integer reader: signs, bases, junk, overflow, quotes, empty values and missing keys.
TEST_F(ProfileTest, IntegersLikeThePlatform)
{
    const char* values[] = {"12abc", "abc", "", " -5", "-5", "0x10", "0X10", "0x1F", "0xfg", "0xFFFFFFFF", "-0x10", "0o17", "0o8",
                            "0b101", "0b2", "4294967295", "4294967296", "4294967297", "-4294967295", "-2147483648", "+7",
                            "\"42\"", "' 42'", "\" -3\"", "99999999999999999999999999999999999999", "-", "+", "0x", "--5",
                            "+-5", "1e3", "00012", "12 34", "0", "-0", "\t9", "\"\"", "z", "0B11", "0O7", "123456789012345678901234567890"};
    std::string text = "[I]\r\n";
    for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) text += "k" + std::to_string(i) + "=" + values[i] + "\r\n";
    text += "noeq\r\n";
    std::wstring file = Path(L"ints.ini");
    WriteBytes(file, text);
    for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
        std::wstring key = L"k" + std::to_wstring(i);
        SCOPED_TRACE(values[i]);
        for (INT def : {0, -1, 77}) CompareInt(file, L"I", key.c_str(), def);
    }
    for (INT def : {0, -1, 77}) {
        CompareInt(file, L"I", L"noeq", def);
        CompareInt(file, L"I", L"missing", def);
        CompareInt(Path(L"missing.ini"), L"I", L"k0", def);
    }
    // Digits beyond ASCII are not digits to either engine.
    std::wstring wide = Path(L"wide.ini");
    WriteBytes(wide, Utf16(L"[I]\r\narabic=\x0663\r\nfull=\xFF11\xFF12\r\nmixed=4\x0663\r\n"));
    for (const wchar_t* key : {L"arabic", L"full", L"mixed"}) CompareInt(wide, L"I", key, 5);
}

// 100,000-character values, names, sections and bare lines, read and rewritten.
TEST_F(ProfileTest, LongLinesLikeThePlatform)
{
    std::string longValue(100000, 'v');
    std::string longName(100000, 'n');
    std::string text = "[L]\r\nlong=" + longValue + "\r\n" + longName + "=x\r\n" + std::string(100000, 'w') + "\r\nafter=1\r\n[" +
                       std::string(100000, 's') + "]\r\nk=inside\r\nq=\"" + longValue + "\"\r\n";
    std::wstring file = Path(L"long.ini");
    WriteBytes(file, text);
    std::wstring wname(longName.begin(), longName.end()), wsection(100000, L's'), wline(100000, L'w');
    for (DWORD size : {100001u, 100000u, 99999u, 200000u, 10u}) {
        CompareString(file, L"L", L"long", L"d", size);
        CompareString(file, wsection.c_str(), L"q", L"d", size);
    }
    CompareLookup(file, L"L", wname.c_str(), 200000);
    CompareLookup(file, L"L", wline.c_str(), 200000);
    CompareLookup(file, L"L", L"after", 200000);
    CompareLookup(file, wsection.c_str(), L"k", 200000);
    // A write to the file keeps the long lines, byte for byte like the platform.
    std::wstring theirs = Path(L"long-platform.ini"), ours = Path(L"long-ours.ini");
    WriteBytes(theirs, text);
    WriteBytes(ours, text);
    EXPECT_TRUE(PlatformWrite(L"L", L"after", L"2", theirs));
    EXPECT_TRUE(ProfileWriteString(ours.c_str(), L"L", L"after", L"2"));
    EXPECT_TRUE(ReadBytes(ours) == ReadBytes(theirs));
}

// A file of about `size` bytes: numbered sections and keys with some clutter.
static std::string BigFile(size_t size, unsigned seed)
{
    std::string out;
    out.reserve(size + 256);
    unsigned section = 0;
    while (out.size() < size) {
        out += "[Section " + std::to_string(section++) + "]\r\n";
        unsigned keys = NextRandom(seed) % 60 + 1;
        for (unsigned k = 0; k < keys; ++k) {
            unsigned r = NextRandom(seed);
            if (r % 50 == 0) out += "; comment " + std::to_string(r) + "\r\n";
            else if (r % 97 == 0) out += Garbage(r, 40) + "\r\n";
            else out += "Key" + std::to_string(k) + " = value " + std::to_string(r) + "\r\n";
        }
    }
    return out;
}

// A 10 MB file: sampled reads, and one write that rewrites it all.
TEST_F(ProfileTest, TenMegabytesLikeThePlatform)
{
    std::string text = BigFile(10u << 20, 99);
    std::wstring file = Path(L"big.ini");
    WriteBytes(file, text);
    SetFileTimeTo(file, AnHourAgo());
    unsigned seed = 5;
    for (int i = 0; i < 300; ++i) {
        std::wstring section = L"Section " + std::to_wstring(NextRandom(seed) % 40000);
        std::wstring key = L"key" + std::to_wstring(NextRandom(seed) % 64);
        CompareString(file, section.c_str(), key.c_str(), L"none", 64);
        CompareInt(file, section.c_str(), key.c_str(), -1);
    }
    // A write into the middle: the 10 MB back with that one line changed, and
    // the platform reads it as the file it wrote itself.
    std::wstring theirs = Path(L"big-platform.ini"), ours = Path(L"big-ours.ini");
    WriteBytes(theirs, text);
    WriteBytes(ours, text);
    EXPECT_TRUE(PlatformWrite(L"Section 100", L"Key3", L"changed", theirs));
    EXPECT_TRUE(ProfileWriteString(ours.c_str(), L"Section 100", L"Key3", L"changed"));
    size_t at = text.find("\r\nKey3 = ", text.find("[Section 100]\r\n")) + 2;
    ASSERT_LT(at, text.find("[Section 101]\r\n"));
    std::string expected = text.substr(0, at) + "Key3=changed" + text.substr(text.find("\r\n", at));
    std::string a = ReadBytes(ours);
    EXPECT_EQ(a.size(), expected.size());
    EXPECT_TRUE(a == expected);
    for (const wchar_t* key : {L"Key3", L"Key2", L"Key4"}) {
        wchar_t x[64], y[64];
        GetPrivateProfileStringW(L"Section 100", key, L"", x, 64, ours.c_str());
        GetPrivateProfileStringW(L"Section 100", key, L"", y, 64, theirs.c_str());
        EXPECT_STREQ(x, y);
    }
}

// ---------------------------------------------------------------------------
// Writing

// One write: a null key removes the section, a null value removes the key.

// A starting file (or none) and writes to apply to it. For some files the
// platform's own rewrite changes what it reads (it writes an empty "[]" header
// as no header, so the keys below it join the section above; it rejoins
// garbage at lone line breaks): we keep those lines, so there our file is
// compared with what the platform reads from it, not with the platform's file.
struct WriteCase {
    const char* name;
    bool exists;
    std::string start;
    std::vector<WriteStep> steps;
    bool platformChangesItsReading = false;
};

static const char MessyStart[] =
    "; top comment\r\nk0=v0\n\n[A]\r\n x = 1 \r\nnoeq\r\n;c=d\r\n\r\n[B]\rq=2\r[A]\nx=dup\ny=3\n[ Padded ]\r\n p = q \r\n";

static const std::vector<WriteCase>& WriteCases()
{
    static const std::vector<WriteCase> cases = {
        {"new-file", false, std::string(),
         {{L"S1", L"a", L"1"}, {L"S2", L"b", L"2"}, {L"s1", L"c", L"  3 "}, {L" S3 ", L" d ", L"4"}, {L"S3", L"d", L"5"},
          {L"S1", L"a", nullptr}, {L"S2", nullptr, nullptr}, {L"S1", L"c", L"3"}, {L"S1", L"C", L"4"}}},
        {"messy-file", true, BYTES(MessyStart),
         {{L"B", L"q", L"2"}, {L"B", L"r", L"9"}, {L"A", L"y", L"new"}, {L"A", L"y", nullptr}, {L"A", L"y", nullptr},
          {L"A", L"y", nullptr}, {L"A", nullptr, nullptr}, {L"A", L"noeq", L"z"}, {L"Padded", L"p", L"q"}, {L"padded", L"P", L"r"},
          {L" Padded", nullptr, nullptr}, {L"Padded ", L"p", nullptr}, {L" Padded", L"p", nullptr}, {L"Padded", L" p", nullptr}, {L"Padded", nullptr, nullptr}, {L"", L"k0", L"top"},
          {L"", L"; top comment", nullptr}}},
        {"untouched-file", true, BYTES(MessyStart),
         {{L"B", L"q", L"2"}, {L"Missing", nullptr, nullptr}, {L"A", L"missing", nullptr}, {L"Missing", L"k", nullptr},
          {L"A", L"x", L"1"}, {L"a", L"X", L"  1"}}},
        {"values", true, BYTES("[V]\r\nk=old\r\n"),
         {{L"V", L"empty", L""}, {L"V", L"spaces", L"   "}, {L"V", L"trail", L"x   "}, {L"V", L"quoted", L"\"q\""},
          {L"V", L"k", L"OLD"}, {L"V", L"k", L"old"}, {L"V", L"eq", L"a=b=c"}, {L"V", L"semi", L";not a comment"},
          {L"V", L"tab", L"\tx\t"}, {L"V", L"ctrl", L"\x1a\x0bz"}}},
        {"odd-names", true, BYTES("[N]\r\nk=1\r\n"),
         {{L"N", L"a=b", L"c"}, {L"N", L"[X]", L"1"}, {L"N", L"[Y", L"2"}, {L"N", L"", L"e"}, {L"N", L"", L"f"},
          {L"N", L" ", L"g"}, {L"N]", L"k", L"3"}, {L"[N]", L"k", L"4"}, {L"N", L";c", L"5"}, {L"N", L"trail ", L"6"},
          {L"N", L"trail", L"7"}, {L"S p", L"k y", L"8"}}},
        {"line-breaks-in-values", true, BYTES("[S]\r\nk=v\r\n"),
         {{L"S", L"k", L"a\r\n[X]\r\ny=2"}, {L"X", L"y", L"3"}, {L"S", L"lf", L"one\ntwo=2"}, {L"S", L"two", L"x"},
          {L"S", L"cr", L"a\rb"}}},
        {"empty-section-name", false, std::string(),
         {{L"", L"k", L"v"}, {L"T", L"k", L"v"}, {L"", L"j", L"w"}, {L"", nullptr, nullptr}, {L"", L"again", L"1"},
          {L"T", nullptr, nullptr}, {L"", L"k", nullptr}}},
        {"empty-brackets", true, BYTES("top=1\r\n=e1\r\n=e2\r\n[A]\r\na=1\r\n=e3\r\n=e4\r\n[]\r\nb=2\r\n"),
         {{L"A", L"c", L"3"}, {L"", L"b", L"4"}, {L"A", L"b", L"5"}, {L"", nullptr, nullptr}}, true},
        {"duplicates", true, BYTES("[D]\r\nk=1\r\nk=2\r\n[d]\r\nk=3\r\nm=4\r\n"),
         {{L"D", L"k", L"10"}, {L"D", L"m", L"11"}, {L"D", L"k", nullptr}, {L"D", L"k", nullptr}, {L"D", L"k", nullptr},
          {L"D", L"k", nullptr}, {L"d", nullptr, nullptr}, {L"D", L"m", L"12"}}},
        {"line-ends", true, BYTES("[LF]\nk=lf\n[CR]\rk=cr\r\r[CRLF]\r\nk=crlf"), {{L"CR", L"k", L"x"}}},
        {"latin1", true, BYTES("[Caf\xE9]\r\nna\xEFve=\xFC" "ber\r\nk=\x81\x8D\r\n"),
         {{L"Caf\xE9", L"new", L"\xE9t\xE9 \x20AC 5"}, {L"CAF\xC9", L"na\xEFve", L"x"}, {L"\xC4rger", L"\xE4", L"\xFF\x81"}}},
        {"utf16le", true, Utf16(L"[\x4E2D]\r\n\x6587=1\r\n"),
         {{L"\x4E2D", L"\x6587", L"\x503C"}, {L"New", L"k", L"\xD83D\xDE00"}, {L"\x4E2D", nullptr, nullptr}}},
        {"utf16be", true, Utf16Be(L"[Big]\r\nk=1\r\n"), {{L"Big", L"k", L"\x4E2D"}, {L"Big", L"j", L"2"}}},
        {"utf8", true, BYTES("\xEF\xBB\xBF[S]\r\nk=\xC3\xA4\r\nbad=\xC3\r\n"),
         {{L"S", L"n", L"\xE9\x4E2D"}, {L"S", L"emoji", L"\xD83D\xDE00"}, {L"S", L"lone", L"\xD800x"}, {L"S", L"k", nullptr}}},
        {"empty-file", true, std::string(), {{L"S", L"k", L"v"}}},
        {"bom-only-utf16", true, BYTES("\xFF\xFE"), {{L"S", L"k", L"v"}}},
        {"bom-only-utf8", true, BYTES("\xEF\xBB\xBF"), {{L"S", L"k", L"v"}, {L"S", nullptr, nullptr}}},
        {"remove-everything", true, BYTES("[A]\r\nk=1\r\n"), {{L"A", L"k", nullptr}, {L"A", nullptr, nullptr}, {L"B", L"k", L"1"}}},
        {"nul-bytes", true, BYTES("[N]\r\nab\0cd=1\r\nx=12\0 34\r\n[M\0x]\r\nq=5\r\n\0\0\0\r\nz=6\r\n"),
         {{L"N", L"w", L"1"}, {L"M", L"q", L"6"}, {L"N", L"ab", nullptr}}},
        {"garbage", true, Garbage(31337, 8192), {{L"Added", L"k", L"v"}}, true},
        {"missing-file-removals", false, std::string(),
         {{L"S", L"k", nullptr}, {L"S", nullptr, nullptr}, {L"", nullptr, nullptr}}},
    };
    return cases;
}

// Whether a write case needs the ANSI code page to hold Latin-1 text.
static bool NeedsLatin1(const WriteCase& c)
{
    if (c.start.size() >= 2 && ((unsigned char)c.start[0] == 0xFF || (unsigned char)c.start[0] == 0xFE ||
                                (unsigned char)c.start[0] == 0xEF))
        return false;
    for (const WriteStep& s : c.steps)
        for (const wchar_t* t : {s.section, s.key, s.value})
            for (const wchar_t* p = t; p && *p; ++p)
                if (*p >= 0x80) return true;
    return false;
}

// Everything the platform reads from a file: every section it lists, every key
// it lists in it, and each value (read with a buffer bigger than any value).
static std::vector<std::wstring> PlatformReading(const std::wstring& file)
{
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
    std::vector<std::wstring> out;
    std::vector<wchar_t> value(1 << 16);
    for (const std::wstring& section : PlatformSections(file)) {
        out.push_back(L"[" + section + L"]");
        for (const std::wstring& key : PlatformKeys(file, section)) {
            GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<none>", value.data(), (DWORD)value.size(), file.c_str());
            out.push_back(key + L"=" + value.data());
        }
    }
    return out;
}

// Each write sequence, applied to two copies: after every step the platform
// reads our file exactly as it reads its own, and we save when (and only
// when) something was changed.
TEST_F(ProfileTest, WritesWhatThePlatformReadsAlike)
{
    int index = 0;
    for (const WriteCase& c : WriteCases()) {
        SCOPED_TRACE(c.name);
        if (NeedsLatin1(c) && GetACP() != 1252) continue;
        std::wstring theirs = Path(L"w" + std::to_wstring(index) + L"-platform.ini");
        std::wstring ours = Path(L"w" + std::to_wstring(index) + L"-ours.ini");
        ++index;
        if (c.exists) {
            WriteBytes(theirs, c.start);
            WriteBytes(ours, c.start);
        }
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const WriteStep& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + ": [" + ShowArg(s.section) + "] " + ShowArg(s.key) + " = " + ShowArg(s.value));
            bool theirBefore = FileExists(theirs);
            std::string theirStart = ReadBytes(theirs);
            std::vector<std::wstring> readBefore = theirBefore ? PlatformReading(theirs) : std::vector<std::wstring>();
            BOOL theirOk = PlatformWrite(s.section, s.key, s.value, theirs);
            unsigned long saves = ProfileSaveCount;
            BOOL ourOk = ProfileWriteString(ours.c_str(), s.section, s.key, s.value);
            EXPECT_EQ(!!ourOk, !!theirOk);
            bool theirExists = false, ourExists = false;
            std::string theirBytes = ReadBytes(theirs, &theirExists), ourBytes = ReadBytes(ours, &ourExists);
            EXPECT_EQ(ourExists, theirExists);
            if (!theirExists) continue;
            std::vector<std::wstring> readOurs = PlatformReading(ours), readTheirs = PlatformReading(theirs);
            if (c.platformChangesItsReading) CompareAll(ours, {}, 60);
            else EXPECT_TRUE(readOurs == readTheirs) << "\n  ours:     " << ShowBytes(ourBytes) << "\n  platform: " << ShowBytes(theirBytes);
            // No save where the platform left its file alone; a save where what it reads changed.
            if (theirExists == theirBefore && theirBytes == theirStart) {
                EXPECT_EQ(ProfileSaveCount, saves);
            }
            if (theirExists != theirBefore || readTheirs != readBefore) {
                EXPECT_EQ(ProfileSaveCount, saves + 1);
            }
        }
        // And both read the result alike.
        if (FileExists(ours)) CompareAll(ours, {});
    }
}

// Lines nobody wrote stay byte for byte as they were: only the lines of the
// keys written change, a new key goes after the last line of its section that
// is not blank (before the blank lines that end it), a new section at the end
// of the file, a removed key takes its line and a removed section all its
// lines (up to the next header). The platform reads each result as it reads
// the file it writes itself from the same steps.
TEST_F(ProfileTest, UntouchedLinesStayAsTheyWere)
{
    const std::vector<KeepCase>& cases = KeepCases();
    int index = 0;
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring ours = Path(L"keep" + std::to_wstring(index) + L"-ours.ini");
        std::wstring theirs = Path(L"keep" + std::to_wstring(index) + L"-platform.ini");
        ++index;
        WriteBytes(ours, c.start);
        WriteBytes(theirs, c.start);
        for (const WriteStep& s : c.steps) {
            EXPECT_TRUE(ProfileWriteString(ours.c_str(), s.section, s.key, s.value));
            EXPECT_TRUE(PlatformWrite(s.section, s.key, s.value, theirs));
        }
        std::string bytes = ReadBytes(ours);
        EXPECT_TRUE(bytes == c.expected) << "\n  ours:     " << ShowBytes(bytes) << "\n  expected: " << ShowBytes(c.expected);
        EXPECT_TRUE(PlatformReading(ours) == PlatformReading(theirs)) << "\n  platform: " << ShowBytes(ReadBytes(theirs));
        CompareAll(ours, {});
    }
    // An ANSI file that turns into UTF-16 keeps its other lines' text.
    if (GetACP() == 1252) {
        std::wstring file = Path(L"keep-switch.ini");
        WriteBytes(file, BYTES("; caf\xE9\r\n\r\n[A]\r\n x = 1\r\n"));
        EXPECT_TRUE(ProfileWriteString(file.c_str(), L"A", L"y", L"\x4E2D"));
        EXPECT_TRUE(ReadBytes(file) == Utf16(L"; caf\xE9\r\n\r\n[A]\r\n x = 1\r\ny=\x4E2D\r\n")) << ShowBytes(ReadBytes(file));
    }
}

// Writes that cannot happen fail, and change nothing.
TEST_F(ProfileTest, RefusesWhatThePlatformRefuses)
{
    // A folder that does not exist, a null section, a read-only file, a folder as the file.
    std::wstring noFolder = Path(L"nowhere\\x.ini");
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"k", L"v", noFolder.c_str()));
    EXPECT_FALSE(ProfileWriteString(noFolder.c_str(), L"S", L"k", L"v"));
    EXPECT_EQ(!!ProfileWriteString(noFolder.c_str(), L"S", nullptr, nullptr),
              !!WritePrivateProfileStringW(L"S", nullptr, nullptr, noFolder.c_str()));
    std::wstring file = Path(L"r.ini");
    WriteBytes(file, BYTES("[S]\r\nk=v\r\n"));
    EXPECT_FALSE(ProfileWriteString(file.c_str(), nullptr, L"k", L"v"));
    EXPECT_FALSE(WritePrivateProfileStringW(nullptr, L"k", L"v", file.c_str()));
    // Deliberately like Windows, not like Wine run as root (which ignores the
    // attribute and overwrites): every write to a read-only file fails, even
    // one that would change nothing, and the file stays as it is. Unlike the
    // platform, a change is not lost: it waits in memory, and we answer with
    // it (see the failed-save tests).
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(ProfileWriteString(file.c_str(), L"S", L"k", L"v"));
    for (const WriteStep& s : std::vector<WriteStep>{{L"S", L"k", L"new"}, {L"S", L"k", L"v"}, {L"S", L"k", nullptr}, {L"X", nullptr, nullptr}}) {
        SCOPED_TRACE(ShowArg(s.section) + " " + ShowArg(s.key) + " " + ShowArg(s.value));
        EXPECT_FALSE(ProfileWriteString(file.c_str(), s.section, s.key, s.value));
    }
    EXPECT_TRUE(ReadBytes(file) == BYTES("[S]\r\nk=v\r\n"));
    EXPECT_EQ(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY, (DWORD)FILE_ATTRIBUTE_READONLY);
    wchar_t buf[16];
    ProfileGetString(file.c_str(), L"S", L"k", L"removed", buf, 16);
    EXPECT_STREQ(buf, L"removed");
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::wstring folder = Path(L"folder.ini");
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    EXPECT_EQ(!!ProfileWriteString(folder.c_str(), L"S", L"k", L"v"), !!WritePrivateProfileStringW(L"S", L"k", L"v", folder.c_str()));
    CompareLookup(folder, L"S", L"k");
}

// Deliberately unlike the platform: a value the ANSI code page cannot hold
// turns an ANSI file into UTF-16 LE (with its byte-order mark) instead of being
// saved as '?'. The result is what the platform writes for a UTF-16 file with
// the same contents, and the platform reads it back.
TEST_F(ProfileTest, UnrepresentableTextTurnsAnAnsiFileIntoUtf16)
{
    if (GetACP() == CP_UTF8) GTEST_SKIP() << "the ANSI code page holds everything";
    const std::string start = BYTES("; caf\xE9\r\n[Caf\xE9]\r\nk=\xFC" "ber\r\n[Other]\r\nz=1\r\n");
    const std::wstring startText = L"; caf\xE9\r\n[Caf\xE9]\r\nk=\xFC" "ber\r\n[Other]\r\nz=1\r\n";
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"Caf\xE9", L"k", L"\x4E2D\x6587"},        // a CJK value
        {L"Other", L"z", L"\x0101"},                // a best-fit character ('a' in 1252) is a loss too
        {L"\x041C\x0438\x0440", L"k", L"plain"},    // a Cyrillic section name
        {L"Other", L"\x03A9", L"plain"},            // a Greek key name
        {L"Other", L"emoji", L"\xD83D\xDE00"},      // beyond the BMP
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.section) + " " + Show(c.key) + " " + Show(c.value));
        std::wstring ours = Path(L"u" + std::to_wstring(index) + L"-ours.ini");
        std::wstring theirs = Path(L"u" + std::to_wstring(index) + L"-platform.ini");
        ++index;
        WriteBytes(ours, start);
        WriteBytes(theirs, Utf16(startText));
        EXPECT_TRUE(ProfileWriteString(ours.c_str(), c.section, c.key, c.value));
        EXPECT_TRUE(PlatformWrite(c.section, c.key, c.value, theirs));
        std::string bytes = ReadBytes(ours);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ((unsigned char)bytes[0], 0xFF);
        EXPECT_EQ((unsigned char)bytes[1], 0xFE);
        EXPECT_TRUE(bytes == ReadBytes(theirs)) << "\n  ours:     " << ShowBytes(bytes) << "\n  platform: " << ShowBytes(ReadBytes(theirs));
        wchar_t buf[64];
        ProfileGetString(ours.c_str(), c.section, c.key, L"", buf, 64);
        EXPECT_STREQ(buf, c.value);
        ProfileForget();
        ProfileGetString(ours.c_str(), c.section, c.key, L"", buf, 64);
        EXPECT_STREQ(buf, c.value);
        GetPrivateProfileStringW(c.section, c.key, L"", buf, 64, ours.c_str());
        EXPECT_STREQ(buf, c.value);
        GetPrivateProfileStringW(L"Caf\xE9", L"k", L"", buf, 64, ours.c_str());
        if (wcscmp(c.key, L"k") || wcscmp(c.section, L"Caf\xE9")) {
            EXPECT_STREQ(buf, L"\xFC" L"ber");
        }
        // Later writes keep the file UTF-16.
        EXPECT_TRUE(ProfileWriteString(ours.c_str(), L"Other", L"later", L"x"));
        EXPECT_TRUE(PlatformWrite(L"Other", L"later", L"x", theirs));
        EXPECT_TRUE(ReadBytes(ours) == ReadBytes(theirs));
    }
    // What the platform does instead, for the record: the character becomes '?'.
    std::wstring lossy = Path(L"lossy.ini");
    WriteBytes(lossy, start);
    EXPECT_TRUE(WritePrivateProfileStringW(L"Other", L"z", L"\x4E2D", lossy.c_str()));
    EXPECT_NE(ReadBytes(lossy).find("z=?\r\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Caching, update brackets and safe saving

// Many writes in nested brackets: one save at the outermost end, with the bytes of the same writes made one by one.
TEST_F(ProfileTest, BracketSavesOnceWithThePlatformsBytes)
{
    std::wstring ours = Path(L"bracket-ours.ini"), theirs = Path(L"bracket-platform.ini");
    const std::string start = BYTES("[Keep]\r\na=1\r\n[Gone]\r\nb=2\r\n[Edit]\r\nc=3\r\nd=4\r\n");
    WriteBytes(ours, start);
    WriteBytes(theirs, start);
    std::vector<WriteStep> steps = {{L"Edit", L"c", L"30"}, {L"Gone", nullptr, nullptr}, {L"Edit", L"d", nullptr},
                                    {L"Edit", L"c", L"31"}, {L"Keep", L"a", L"1"}};
    std::vector<std::wstring> names;
    for (int i = 0; i < 60; ++i) names.push_back(std::to_wstring(i));
    for (int i = 0; i < 60; ++i) steps.push_back({i % 2 ? L"New" : L"Edit", names[(size_t)i].c_str(), names[(size_t)(59 - i)].c_str()});
    steps.push_back({L"New", L"7", nullptr});

    unsigned long saves = ProfileSaveCount;
    ULONGLONG time = FileTime(ours);
    ProfileBeginUpdate();
    ProfileBeginUpdate();
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(ProfileWriteString(ours.c_str(), steps[i].section, steps[i].key, steps[i].value));
        if (i == 10) {
            // Nested: the inner end saves nothing.
            EXPECT_TRUE(ProfileEndUpdate());
            EXPECT_EQ(ProfileSaveCount, saves);
            ProfileBeginUpdate();
        }
    }
    // Reads inside the bracket see the writes; the disk does not yet.
    wchar_t buf[32];
    ProfileGetString(ours.c_str(), L"Edit", L"c", L"", buf, 32);
    EXPECT_STREQ(buf, L"31");
    EXPECT_EQ(ProfileGetInt(ours.c_str(), L"New", L"1", -1), 58u);
    ProfileGetString(ours.c_str(), L"Gone", L"b", L"none", buf, 32);
    EXPECT_STREQ(buf, L"none");
    EXPECT_TRUE(ProfileEndUpdate());
    EXPECT_EQ(ProfileSaveCount, saves);
    EXPECT_TRUE(ReadBytes(ours) == start);
    EXPECT_EQ(FileTime(ours), time);
    EXPECT_TRUE(ProfileEndUpdate());
    EXPECT_EQ(ProfileSaveCount, saves + 1);

    for (const WriteStep& s : steps) EXPECT_TRUE(PlatformWrite(s.section, s.key, s.value, theirs));
    EXPECT_TRUE(ReadBytes(ours) == ReadBytes(theirs)) << "\n  ours:     " << ShowBytes(ReadBytes(ours))
                                                     << "\n  platform: " << ShowBytes(ReadBytes(theirs));
    EXPECT_FALSE(FileExists(ours + L".tmp"));
    EXPECT_EQ(ListDir().size(), 2u) << "a temporary file was left behind";

    // A bracket with nothing changed saves nothing; an unbalanced end is harmless.
    ProfileBeginUpdate();
    EXPECT_TRUE(ProfileWriteString(ours.c_str(), L"Edit", L"c", L"31"));
    EXPECT_TRUE(ProfileEndUpdate());
    EXPECT_TRUE(ProfileEndUpdate());
    EXPECT_EQ(ProfileSaveCount, saves + 1);
}

// A flush inside a bracket puts that one file on disk at once, before the
// bracket's end saves the others: what moves from one file into another is
// written to the one taking it first, and a kill between the saves loses it
// from neither.
TEST_F(ProfileTest, AFlushSavesOneFileInsideABracket)
{
    std::wstring keeper = Path(L"keeper.ini"), config = Path(L"config.ini");
    WriteBytes(config, BYTES("[Slot 1.1]\r\nAppName=a.exe\r\n"));
    unsigned long saves = ProfileSaveCount;
    {
        ProfileUpdate update;
        EXPECT_TRUE(ProfileWriteString(keeper.c_str(), L"Removed 1", L"Title", L"a"));
        EXPECT_TRUE(ProfileFlushFile(keeper.c_str()));
        EXPECT_TRUE(ReadBytes(keeper) == BYTES("[Removed 1]\r\nTitle=a\r\n"));
        EXPECT_TRUE(ProfileWriteString(config.c_str(), L"Slot 1.1", nullptr, nullptr));
        EXPECT_TRUE(ReadBytes(config) == BYTES("[Slot 1.1]\r\nAppName=a.exe\r\n")) << "saved before the end";
        // Nothing pending: a flush saves nothing.
        EXPECT_TRUE(ProfileFlushFile(keeper.c_str()));
        EXPECT_EQ(ProfileSaveCount, saves + 1);
    }
    EXPECT_TRUE(ReadBytes(config).empty());
    EXPECT_EQ(ProfileSaveCount, saves + 2);
}

// Without a bracket each write is on disk when the call returns.
TEST_F(ProfileTest, OutsideABracketEveryWriteSaves)
{
    std::wstring file = Path(L"each.ini");
    unsigned long saves = ProfileSaveCount;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(ProfileWriteString(file.c_str(), L"S", L"k", std::to_wstring(i).c_str()));
    EXPECT_EQ(ProfileSaveCount, saves + 5);
    EXPECT_TRUE(ReadBytes(file) == BYTES("[S]\r\nk=4\r\n"));
}

// Writing the value already there, or removing what is not there, leaves the file alone.
TEST_F(ProfileTest, NoSaveWhenNothingChanges)
{
    std::wstring file = Path(L"same.ini");
    const std::string start = BYTES("[S]\r\nk=v\r\nnoeq\r\n");
    WriteBytes(file, start);
    ULONGLONG old = AnHourAgo();
    SetFileTimeTo(file, old);
    unsigned long saves = ProfileSaveCount;
    const WriteStep steps[] = {{L"S", L"k", L"v"}, {L" s ", L" K ", L"  v"}, {L"S", L"missing", nullptr}, {L"Missing", L"k", nullptr},
                               {L"Missing", nullptr, nullptr}, {L" S", nullptr, nullptr}, {L"S ", L"k", nullptr}};
    for (const WriteStep& s : steps) EXPECT_TRUE(ProfileWriteString(file.c_str(), s.section, s.key, s.value));
    EXPECT_EQ(ProfileSaveCount, saves);
    EXPECT_TRUE(ReadBytes(file) == start);
    EXPECT_EQ(FileTime(file), old);
    // Removing from a file that does not exist does not create it.
    std::wstring missing = Path(L"missing.ini");
    EXPECT_TRUE(ProfileWriteString(missing.c_str(), L"S", L"k", nullptr));
    EXPECT_TRUE(ProfileWriteString(missing.c_str(), L"S", nullptr, nullptr));
    EXPECT_FALSE(FileExists(missing));
    EXPECT_EQ(ProfileSaveCount, saves);
    // A key without '=' gets its value: that is a change.
    EXPECT_TRUE(ProfileWriteString(file.c_str(), L"S", L"noeq", L""));
    EXPECT_EQ(ProfileSaveCount, saves + 1);
    EXPECT_TRUE(ReadBytes(file) == BYTES("[S]\r\nk=v\r\nnoeq=\r\n"));
}

// A change on disk (time or size) is read at the next call outside a bracket.
TEST_F(ProfileTest, SeesHandEditsBetweenCalls)
{
    std::wstring file = Path(L"edit.ini");
    EXPECT_TRUE(ProfileWriteString(file.c_str(), L"S", L"k", L"one"));
    wchar_t buf[32];
    ProfileGetString(file.c_str(), L"S", L"k", L"", buf, 32);
    EXPECT_STREQ(buf, L"one");
    // Same size, later time.
    ULONGLONG time = FileTime(file);
    WriteBytes(file, BYTES("[S]\r\nk=two\r\n"));
    SetFileTimeTo(file, time + 20000000);
    ProfileGetString(file.c_str(), L"S", L"k", L"", buf, 32);
    EXPECT_STREQ(buf, L"two");
    // Other size, same time.
    time = FileTime(file);
    WriteBytes(file, BYTES("[S]\r\nk=three\r\n"));
    SetFileTimeTo(file, time);
    ProfileGetString(file.c_str(), L"S", L"k", L"", buf, 32);
    EXPECT_STREQ(buf, L"three");
    // A write after a hand edit keeps the edit.
    WriteBytes(file, BYTES("[S]\r\nk=four\r\nhand=1\r\n"));
    EXPECT_TRUE(ProfileWriteString(file.c_str(), L"S", L"w", L"2"));
    EXPECT_TRUE(ReadBytes(file) == BYTES("[S]\r\nk=four\r\nhand=1\r\nw=2\r\n"));
    // A deleted file reads as empty, and a write creates it again.
    ASSERT_TRUE(DeleteFileW(file.c_str()));
    ProfileGetString(file.c_str(), L"S", L"k", L"gone", buf, 32);
    EXPECT_STREQ(buf, L"gone");
    EXPECT_TRUE(ProfileWriteString(file.c_str(), L"S", L"k", L"back"));
    EXPECT_TRUE(ReadBytes(file) == BYTES("[S]\r\nk=back\r\n"));
}

// Inside a bracket the disk is looked at once, at its start.
TEST_F(ProfileTest, InsideABracketTheFileIsLookedAtOnce)
{
    std::wstring file = Path(L"once.ini");
    WriteBytes(file, BYTES("[S]\r\nk=before\r\n"));
    wchar_t buf[32];
    ProfileGetString(file.c_str(), L"S", L"k", L"", buf, 32);
    EXPECT_STREQ(buf, L"before");
    // An edit made before the bracket starts is seen.
    WriteBytes(file, BYTES("[S]\r\nk=at begin\r\n"));
    ProfileBeginUpdate();
    ProfileGetString(file.c_str(), L"S", L"k", L"", buf, 32);
    EXPECT_STREQ(buf, L"at begin");
    // One made inside it is not, until the bracket ends.
    WriteBytes(file, BYTES("[S]\r\nk=inside, much longer\r\n"));
    ProfileGetString(file.c_str(), L"S", L"k", L"", buf, 32);
    EXPECT_STREQ(buf, L"at begin");
    EXPECT_TRUE(ProfileEndUpdate());
    ProfileGetString(file.c_str(), L"S", L"k", L"", buf, 32);
    EXPECT_STREQ(buf, L"inside, much longer");
}

// What the failure hook was told.
static std::vector<std::pair<std::wstring, DWORD>> Told;
static void RecordFailure(LPCWSTR path, DWORD error)
{
    Told.push_back(std::make_pair(std::wstring(path), error));
}

// A save that really fails (a read-only file; a file held open by someone who
// shares nothing) returns FALSE and leaves the file and its folder as they
// were, but the change is kept: we answer with it, the disk is not read over
// it even when the file changes there, and the next save that works writes
// the whole of it. The hook is told once per run of failures, with the file
// and the reason, and again after a save worked and a new failure came.
TEST_F(ProfileTest, FailedSaveKeepsTheChangeAndTellsOnce)
{
    struct Case {
        const char* name;
        DWORD error;
    };
    const Case cases[] = {{"read-only file", ERROR_ACCESS_DENIED}, {"file held without sharing", ERROR_SHARING_VIOLATION}};
    int index = 0;
    Told.clear();
    ProfileSaveFailed = RecordFailure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring file = Path(L"failing" + std::to_wstring(index++) + L".ini");
        WriteBytes(file, BYTES("; kept\r\n[S]\r\nk=disk\r\n\r\n[T]\r\nt=1\r\n"));
        wchar_t buf[32];
        ProfileGetString(file.c_str(), L"S", L"k", L"", buf, 32);
        EXPECT_STREQ(buf, L"disk");
        HANDLE lock = INVALID_HANDLE_VALUE;
        if (index == 1) ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
        else ASSERT_NE(lock = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
        size_t told = Told.size();
        unsigned long saves = ProfileSaveCount;
        EXPECT_FALSE(ProfileWriteString(file.c_str(), L"S", L"k", L"memory"));
        EXPECT_EQ(GetLastError(), c.error);
        ASSERT_EQ(Told.size(), told + 1);
        EXPECT_TRUE(Told.back().first == file) << Show(Told.back().first);
        EXPECT_EQ(Told.back().second, c.error);
        // More failing saves, alone and in a bracket: told no more.
        EXPECT_FALSE(ProfileWriteString(file.c_str(), L"T", nullptr, nullptr));
        ProfileBeginUpdate();
        EXPECT_TRUE(ProfileWriteString(file.c_str(), L"S", L"j", L"bracket"));
        EXPECT_FALSE(ProfileEndUpdate());
        EXPECT_EQ(Told.size(), told + 1);
        EXPECT_EQ(ProfileSaveCount, saves);
        EXPECT_EQ(ListDir().size(), (size_t)index) << "a temporary file was left behind";
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_TRUE(ReadBytes(file) == BYTES("; kept\r\n[S]\r\nk=disk\r\n\r\n[T]\r\nt=1\r\n"));
        // Someone changes the file meanwhile: the changes kept in memory win.
        WriteBytes(file, BYTES("[S]\r\nk=hand edit, longer\r\n[T]\r\nt=2\r\n"));
        ProfileGetString(file.c_str(), L"S", L"k", L"", buf, 32);
        EXPECT_STREQ(buf, L"memory");
        ProfileGetString(file.c_str(), L"T", L"t", L"gone", buf, 32);
        EXPECT_STREQ(buf, L"gone");
        // The next save writes all of it, in one go.
        EXPECT_TRUE(ProfileWriteString(file.c_str(), L"S", L"last", L"1"));
        EXPECT_EQ(ProfileSaveCount, saves + 1);
        EXPECT_TRUE(ReadBytes(file) == BYTES("; kept\r\n[S]\r\nk=memory\r\nj=bracket\r\nlast=1\r\n\r\n"))
            << ShowBytes(ReadBytes(file));
        // A new failure after a save that worked is told again.
        ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
        EXPECT_FALSE(ProfileWriteString(file.c_str(), L"S", L"k", L"again"));
        EXPECT_EQ(Told.size(), told + 2);
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        // A write that changes nothing still saves what is owed.
        EXPECT_TRUE(ProfileWriteString(file.c_str(), L"S", L"k", L"again"));
        EXPECT_NE(ReadBytes(file).find("k=again\r\n"), std::string::npos);
    }
    ProfileSaveFailed = nullptr;
}

// Where the temporary file cannot be made beside the file (here a folder is in
// its way; a folder that cannot be written does the same), the file is written
// in place, as the platform writes it, and the save works.
TEST_F(ProfileTest, WritesInPlaceWhereNoTemporaryFileCanBeMade)
{
    std::wstring file = Path(L"inplace.ini");
    WriteBytes(file, BYTES("[S]\r\nk=a much longer value than the next one\r\n"));
    wchar_t suffix[32];
    swprintf(suffix, 32, L".%lu.tmp", (unsigned long)GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW((file + suffix).c_str(), nullptr));
    Told.clear();
    ProfileSaveFailed = RecordFailure;
    EXPECT_TRUE(ProfileWriteString(file.c_str(), L"S", L"k", L"short"));
    EXPECT_TRUE(ReadBytes(file) == BYTES("[S]\r\nk=short\r\n"));
    EXPECT_TRUE(ProfileWriteString(file.c_str(), L"S", L"k", L"longer again, much longer than before"));
    EXPECT_TRUE(ReadBytes(file) == BYTES("[S]\r\nk=longer again, much longer than before\r\n"));
    EXPECT_TRUE(Told.empty());
    ProfileSaveFailed = nullptr;
    EXPECT_EQ(ListDir().size(), 2u);
    RemoveDirectoryW((file + suffix).c_str());
}

// A file with more than one name (a hard link) is written in place, so every
// name sees the change; it is never cut off from the others.
TEST_F(ProfileTest, HardLinkStaysLinked)
{
    std::wstring file = Path(L"linked.ini"), other = Path(L"other-name.ini");
    WriteBytes(file, BYTES("[S]\r\nk=1\r\n"));
    ASSERT_TRUE(CreateHardLinkW(other.c_str(), file.c_str(), nullptr));
    EXPECT_TRUE(ProfileWriteString(file.c_str(), L"S", L"k", L"2"));
    EXPECT_TRUE(ReadBytes(other) == BYTES("[S]\r\nk=2\r\n"));
    EXPECT_TRUE(ProfileWriteString(other.c_str(), L"S", L"j", L"3"));
    EXPECT_TRUE(ReadBytes(file) == BYTES("[S]\r\nk=2\r\nj=3\r\n"));
    HANDLE h = CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info;
    ASSERT_TRUE(GetFileInformationByHandle(h, &info));
    CloseHandle(h);
    EXPECT_EQ(info.nNumberOfLinks, 2u);
}

// More files than the cache keeps, in and out of a bracket.
TEST_F(ProfileTest, ManyFilesAtOnce)
{
    // More files than the cache holds, interleaved, in and out of a bracket.
    std::vector<std::wstring> ours, theirs;
    for (int i = 0; i < 12; ++i) {
        ours.push_back(Path(L"many" + std::to_wstring(i) + L"-ours.ini"));
        theirs.push_back(Path(L"many" + std::to_wstring(i) + L"-platform.ini"));
    }
    for (int round = 0; round < 3; ++round) {
        if (round == 1) ProfileBeginUpdate();
        for (size_t i = 0; i < ours.size(); ++i) {
            std::wstring value = std::to_wstring(round * 100 + (int)i);
            std::wstring section = L"R" + std::to_wstring(round % 2);
            EXPECT_TRUE(ProfileWriteString(ours[i].c_str(), section.c_str(), L"k", value.c_str()));
            EXPECT_TRUE(PlatformWrite(section.c_str(), L"k", value.c_str(), theirs[i]));
            EXPECT_EQ(ProfileGetInt(ours[i].c_str(), section.c_str(), L"k", -1), (UINT)(round * 100 + (int)i));
        }
        if (round == 1) {
            EXPECT_TRUE(ProfileEndUpdate());
        }
    }
    for (size_t i = 0; i < ours.size(); ++i) EXPECT_TRUE(ReadBytes(ours[i]) == ReadBytes(theirs[i])) << i;
}

// A name without a folder is in the Windows directory; one with a folder is relative to the current one.
TEST_F(ProfileTest, BareNameMeansTheWindowsDirectory)
{
    wchar_t windows[MAX_PATH];
    ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    std::wstring name = L"tarnwick-profile-test-" + std::to_wstring(GetCurrentProcessId()) + L".ini";
    std::wstring full = std::wstring(windows) + L"\\" + name;
    DeleteFileW(full.c_str());
    EXPECT_TRUE(ProfileWriteString(name.c_str(), L"S", L"k", L"bare"));
    EXPECT_TRUE(FileExists(full));
    wchar_t buf[32];
    ProfileGetString(name.c_str(), L"S", L"k", L"", buf, 32);
    EXPECT_STREQ(buf, L"bare");
    GetPrivateProfileStringW(L"S", L"k", L"", buf, 32, name.c_str());
    EXPECT_STREQ(buf, L"bare");
    ProfileGetString(full.c_str(), L"S", L"k", L"", buf, 32);
    EXPECT_STREQ(buf, L"bare");
    EXPECT_TRUE(ReadBytes(full) == BYTES("[S]\r\nk=bare\r\n"));
    ProfileForget();
    EXPECT_TRUE(DeleteFileW(full.c_str()));
    EXPECT_FALSE(FileExists(std::wstring(windows) + L"\\" + name + L".tmp"));
    // A name with a folder in it is relative to the current folder.
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    ASSERT_TRUE(SetCurrentDirectoryW(TestDir.c_str()));
    ASSERT_TRUE(CreateDirectoryW(Path(L"sub").c_str(), nullptr));
    EXPECT_TRUE(ProfileWriteString(L"sub\\rel.ini", L"S", L"k", L"rel"));
    EXPECT_TRUE(ProfileWriteString(L".\\dot.ini", L"S", L"k", L"dot"));
    SetCurrentDirectoryW(current);
    EXPECT_TRUE(ReadBytes(Path(L"sub\\rel.ini")) == BYTES("[S]\r\nk=rel\r\n"));
    EXPECT_TRUE(ReadBytes(Path(L"dot.ini")) == BYTES("[S]\r\nk=dot\r\n"));
}

// A file moved elsewhere takes what the engine holds (unsaved changes and
// untouched lines included) to the new file, which then is the one written;
// the old file stays as it is on disk.
TEST_F(ProfileTest, MovedFileTakesEverythingAlong)
{
    std::wstring file = Path(L"old.ini"), moved = Path(L"new.ini");
    WriteBytes(file, BYTES("; by hand\r\n\r\n[S]\r\n k = 1\r\n"));
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(ProfileWriteString(file.c_str(), L"S", L"j", L"pending"));
    EXPECT_TRUE(ProfileMoveFile(file.c_str(), moved.c_str()));
    EXPECT_TRUE(ReadBytes(moved) == BYTES("; by hand\r\n\r\n[S]\r\n k = 1\r\nj=pending\r\n")) << ShowBytes(ReadBytes(moved));
    EXPECT_TRUE(ProfileWriteString(moved.c_str(), L"S", L"later", L"1"));
    EXPECT_NE(ReadBytes(moved).find("later=1\r\n"), std::string::npos);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(ReadBytes(file) == BYTES("; by hand\r\n\r\n[S]\r\n k = 1\r\n"));
    // Where the new file cannot be made either, nothing moves.
    EXPECT_FALSE(ProfileMoveFile(moved.c_str(), Path(L"nowhere\\x.ini").c_str()));
    EXPECT_TRUE(ProfileWriteString(moved.c_str(), L"S", L"after", L"2"));
    EXPECT_NE(ReadBytes(moved).find("after=2\r\n"), std::string::npos);
}

// A file that did not exist yet, whose first save failed (as in a Windows
// directory that cannot be written): the move takes that first change along.
TEST_F(ProfileTest, MovedMissingFileTakesItsFirstChange)
{
    std::wstring file = Path(L"first.ini"), moved = Path(L"moved.ini");
    // A folder where the save's temporary file would go makes the save fail.
    std::wstring blocker = file + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
    EXPECT_FALSE(ProfileWriteString(file.c_str(), L"Global 1", L"RootDockLeft", L"120"));
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(ProfileMoveFile(file.c_str(), moved.c_str()));
    EXPECT_TRUE(ReadBytes(moved) == BYTES("[Global 1]\r\nRootDockLeft=120\r\n")) << ShowBytes(ReadBytes(moved));
    RemoveDirectoryW(blocker.c_str());
}

// What saves cut short by a kill left: the temporary files of the file's
// name and a process number go (unless that process still runs); every
// other file stays.
TEST_F(ProfileTest, LeftoversOfKilledSavesAreRemoved)
{
    std::wstring file = Path(L"Tarnwk16.ini");
    WriteBytes(file, BYTES("[S]\r\nk=1\r\n"));
    // A process that runs, held suspended while the test looks.
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    wchar_t command[] = L"suspended --gtest_list_tests";
    ASSERT_TRUE(CreateProcessW(self, command, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &si, &pi));
    std::wstring running = L"Tarnwk16.ini." + std::to_wstring(pi.dwProcessId) + L".tmp";
    std::wstring own = L"Tarnwk16.ini." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    const std::vector<std::wstring> gone = {L"Tarnwk16.ini.987654.tmp", L"tarnwk16.INI.99999991.TMP", own};
    const std::vector<std::wstring> kept = {running, L"Tarnwk16.ini.tmp", L"Tarnwk16.ini.12a.tmp", L"Tarnwk16.ini..tmp",
                                            L"Tarnwk16.ini.123.tmp.bak", L"Tarnwk16.ini.12345678901.tmp", L"Other.ini.123.tmp",
                                            L"Tarnwk16.ini.123.probe", L"xTarnwk16.ini.123.tmp"};
    for (const std::wstring& name : gone) WriteBytes(Path(name), "partial");
    for (const std::wstring& name : kept) WriteBytes(Path(name), "not ours");
    ASSERT_TRUE(CreateDirectoryW(Path(L"Tarnwk16.ini.55.tmp").c_str(), nullptr));
    ProfileRemoveLeftovers(file.c_str());
    for (const std::wstring& name : gone) EXPECT_FALSE(FileExists(Path(name))) << ShowArg(name.c_str());
    for (const std::wstring& name : kept) EXPECT_TRUE(FileExists(Path(name))) << ShowArg(name.c_str());
    EXPECT_TRUE(FileExists(Path(L"Tarnwk16.ini.55.tmp")));
    EXPECT_TRUE(ReadBytes(file) == BYTES("[S]\r\nk=1\r\n"));
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // Once that process has ended, its leftover goes too.
    ProfileRemoveLeftovers(file.c_str());
    EXPECT_FALSE(FileExists(Path(running)));
    RemoveDirectoryW(Path(L"Tarnwk16.ini.55.tmp").c_str());
}

// Sections copied, removed and put back, the newest removal first, leave the
// file as it was, byte for byte, whatever its line ends, encoding, comments
// or missing last line end; in the other order every section is back whole.
// Text that is not one section of the name is refused.
TEST_F(ProfileTest, CopiedSectionsGoBackByteForByte)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string crlf = "; top\r\n[A]\r\nx=1\r\n\r\n  [ B ]  \r\n ; mine\r\ny = 2 \r\nodd line\r\n[C]\r\nz=3\r\n[D]\r\nw=4";
    std::string lf = crlf;
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    const Case cases[] = {
        {"CR LF", crlf},
        {"LF", lf},
        {"UTF-16", Utf16(L"; \x20ac" + std::wstring(crlf.begin(), crlf.end()))},
        {"no top text", "[B]\r\ny=2\r\n[C]\r\nz=3\r\n[D]\r\nw=4\r\n"},
    };
    // Each removal's sections, put back in either order.
    const std::vector<std::vector<std::wstring>> removals = {{L"B", L"C"}, {L"D"}, {L"B"}, {L"C", L"D"}};
    for (const Case& c : cases)
        for (bool newestFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (newestFirst ? ", newest first" : ", oldest first"));
            std::wstring file = Path(L"copy.ini");
            WriteBytes(file, c.bytes);
            ProfileForget();
            std::vector<std::vector<ProfileSectionCopy>> kept;
            for (const std::vector<std::wstring>& names : {removals[0], removals[1]}) {
                std::vector<ProfileSectionCopy> copies;
                ProfileCopySections(file.c_str(), names, copies);
                for (const std::wstring& name : names) ProfileWriteString(file.c_str(), name.c_str(), nullptr, nullptr);
                kept.push_back(copies);
            }
            ASSERT_EQ(2u, kept[0].size());
            EXPECT_EQ(L"B", kept[0][0].Name);
            EXPECT_EQ(L"D", kept[0][1].Next);
            EXPECT_EQ(1u, kept[1].size());
            if (newestFirst) std::swap(kept[0], kept[1]);
            for (const std::vector<ProfileSectionCopy>& copies : kept)
                for (const ProfileSectionCopy& copy : copies)
                    EXPECT_TRUE(ProfileInsertSection(file.c_str(), copy.Name.c_str(), copy.Text, copy.Prev.c_str(),
                                                     copy.Next.c_str()));
            if (newestFirst) {
                EXPECT_EQ(ShowBytes(c.bytes), ShowBytes(ReadBytes(file)));
            }
            wchar_t value[16];
            ProfileGetString(file.c_str(), L"B", L"y", L"", value, 16);
            EXPECT_STREQ(L"2", value);
            ProfileGetString(file.c_str(), L"D", L"w", L"", value, 16);
            EXPECT_STREQ(L"4", value);
            // The same after a fresh read.
            ProfileForget();
            ProfileGetString(file.c_str(), L"C", L"z", L"", value, 16);
            EXPECT_STREQ(L"3", value);
        }
    std::wstring file = Path(L"copy.ini");
    WriteBytes(file, crlf);
    ProfileForget();
    for (const std::wstring& text : {std::wstring(L"[E]\r\ne=1\r\n[A]\r\nx=9\r\n"), std::wstring(L"[F]\r\nf=1\r\n"),
                                     std::wstring(L"e=1\r\n[E]\r\n"), std::wstring(L"")}) {
        SCOPED_TRACE(Show(text));
        EXPECT_FALSE(ProfileIsOneSection(L"E", text));
        EXPECT_FALSE(ProfileInsertSection(file.c_str(), L"E", text, L"", L""));
    }
    EXPECT_TRUE(ProfileIsOneSection(L"e", L"[ E ]\n; x\n"));
    EXPECT_EQ(crlf, ReadBytes(file));
}
