// The arguments of a program files are dropped on, fuzzed: any slot
// arguments and names. Checked every time: the text never runs past its
// buffer and is always terminated; it begins with the slot's arguments; a name
// is refused only when it does not fit, and a refusal leaves the text as it
// was; and the names read back from the text by the C runtime's rules for a
// command line (a model of them) are exactly the names added, in order.
#include "fuzz_check.h"
#include "readers/command_line.h"
#include <string>
#include <vector>

// A command line split into arguments as the C runtime does it.
static std::vector<std::u16string> ReadArguments(const std::u16string& s)
{
    std::vector<std::u16string> args;
    size_t i = 0, n = s.size();
    for (;;) {
        while (i < n && (s[i] == u' ' || s[i] == u'\t')) ++i;
        if (i >= n) break;
        std::u16string a;
        bool quoted = false;
        while (i < n) {
            if (!quoted && (s[i] == u' ' || s[i] == u'\t')) break;
            if (s[i] == u'\\') {
                size_t b = 0;
                while (i < n && s[i] == u'\\') ++b, ++i;
                if (i < n && s[i] == u'"') {
                    a.append(b / 2, u'\\');
                    if (b % 2) a += u'"', ++i;
                } else {
                    a.append(b, u'\\');
                }
                continue;
            }
            if (s[i] == u'"') {
                if (quoted && i + 1 < n && s[i + 1] == u'"') {
                    a += u'"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            a += s[i++];
        }
        args.push_back(a);
    }
    return args;
}

static size_t Length(const char16_t* s)
{
    return std::char_traits<char16_t>::length(s);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 8192) return 0;
    // The first byte chooses the text's size; the rest, as UTF-16 units (or
    // bytes, for an odd count), are the arguments and the names, one a line.
    size_t textSize = data[0] < 128 ? 1 + data[0] : 1024;
    std::u16string units;
    if ((size - 1) % 2 == 0)
        for (size_t i = 1; i + 1 < size; i += 2) units += (char16_t)(data[i] | (data[i + 1] << 8));
    else
        for (size_t i = 1; i < size; ++i) units += (char16_t)data[i];
    std::vector<std::u16string> parts(1);
    for (char16_t c : units)
        if (c == u'\n') parts.emplace_back();
        else if (c) parts.back() += c;

    std::vector<char16_t> buffer(textSize + 1, u'#');
    char16_t* text = buffer.data();
    CommandLineStart(text, textSize, parts[0].c_str());
    FUZZ_CHECK(buffer[textSize] == u'#', "the start wrote past the text");
    size_t start = Length(text);
    FUZZ_CHECK(start < textSize, "the start is not terminated inside the text");
    std::u16string begun(text, start);
    FUZZ_CHECK(begun.compare(0, std::min(parts[0].size(), start), parts[0], 0, std::min(parts[0].size(), start)) == 0,
               "the text does not begin with the slot's arguments");
    std::vector<std::u16string> added;
    for (size_t i = 1; i < parts.size() && i < 40; ++i) {
        std::u16string before(text);
        bool fits = CommandLineAddName(text, textSize, parts[i].c_str());
        FUZZ_CHECK(buffer[textSize] == u'#', "a name was written past the text");
        size_t now = Length(text);
        FUZZ_CHECK(now < textSize, "the text is not terminated inside it");
        // Its length quoted: the quotes and the space, and one backslash more
        // for every quote of the name and every backslash before a quote.
        size_t quoted = parts[i].size() + 3, run = 0;
        for (char16_t c : parts[i]) {
            if (c == u'"') quoted += run + 1;
            run = c == u'\\' ? run + 1 : 0;
        }
        quoted += run;
        bool room = before.size() + quoted <= textSize - 1;
        FUZZ_CHECK(fits == room, fits ? "a name was added past the room" : "a name that fits was refused");
        if (!fits) {
            FUZZ_CHECK(std::u16string(text) == before, "a refused name changed the text");
            continue;
        }
        FUZZ_CHECK(now == before.size() + quoted, "a name took another length than its quoting");
        FUZZ_CHECK(std::u16string(text).compare(0, before.size(), before) == 0, "adding a name changed what was before it");
        added.push_back(parts[i]);
    }
    std::vector<std::u16string> read = ReadArguments(std::u16string(text + start));
    FUZZ_CHECK(read == added, "the names read back from the text are not the names added");
    return 0;
}
