// The arguments of a program files are dropped on, natively: quoting, the
// room of the text, and names that end in backslashes or hold quotes.
#include "readers/command_line.h"
#include <gtest/gtest.h>
#include <string>

static std::u16string Build(size_t size, const char16_t* arguments, std::initializer_list<const char16_t*> names, size_t* added)
{
    std::u16string text(size, u'#');
    CommandLineStart(&text[0], size, arguments);
    *added = 0;
    for (const char16_t* name : names) {
        if (!CommandLineAddName(&text[0], size, name)) break;
        ++*added;
    }
    return std::u16string(text.c_str());
}

TEST(CommandLineNative, NamesInQuotesAsManyAsFit)
{
    size_t added = 0;
    EXPECT_EQ(Build(1024, u"-x", {u"C:\\DOCS\\README.", u"C:\\A B\\N.TXT"}, &added), u"-x \"C:\\DOCS\\README.\" \"C:\\A B\\N.TXT\" ");
    EXPECT_EQ(added, 2u);
    // An empty argument text still gives its separating space.
    EXPECT_EQ(Build(1024, u"", {u"C:\\A"}, &added), u" \"C:\\A\" ");
    // The text of 12 holds "-x " and one name of 5 ("C:\A" quoted with its space: 7), not two.
    EXPECT_EQ(Build(12, u"-x", {u"C:\\A", u"C:\\B"}, &added), u"-x \"C:\\A\" ");
    EXPECT_EQ(added, 1u);
    // Arguments that fill the text leave no room for the space, nor a name.
    EXPECT_EQ(Build(4, u"abc", {u"C:\\A"}, &added), u"abc");
    EXPECT_EQ(Build(4, u"abcdef", {}, &added), u"abc");
    EXPECT_EQ(added, 0u);
}

TEST(CommandLineNative, BackslashesBeforeAQuoteAreDoubled)
{
    size_t added = 0;
    // A drive's root reaches the program as C:\, not as C:" and the rest.
    EXPECT_EQ(Build(1024, u"", {u"C:\\", u"x\\\\"}, &added), u" \"C:\\\\\" \"x\\\\\\\\\" ");
    EXPECT_EQ(Build(1024, u"", {u"a\"b", u"a\\\"b"}, &added), u" \"a\\\"b\" \"a\\\\\\\"b\" ");
    // Backslashes elsewhere stay single.
    EXPECT_EQ(Build(1024, u"", {u"C:\\A\\B"}, &added), u" \"C:\\A\\B\" ");
}
