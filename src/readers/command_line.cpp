/*
 * Builds a command line in the caller's buffer: the start call overwrites the text, and each later
 * call appends at its terminator, so the start must come first.
 */
#include "readers/command_line.h"
#include <string>

void CommandLineStart(char16_t* text, size_t size, const char16_t* arguments)
{
    size_t n = std::char_traits<char16_t>::length(arguments);
    if (n > size - 1) n = size - 1;
    std::char_traits<char16_t>::copy(text, arguments, n);
    if (n + 1 <= size - 1) text[n++] = u' ';
    text[n] = 0;
}

bool CommandLineAddName(char16_t* text, size_t size, const char16_t* name)
{
    std::u16string quoted = u"\"";
    size_t backslashes = 0;
    for (const char16_t* p = name;; ++p) {
        if (*p == u'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote (the name's own, or the closing one) are
        // doubled; a quote of the name is one more backslash's.
        bool quote = *p == u'"' || *p == 0;
        // For a\"b the one held backslash becomes two and the quote's own makes three; before
        // other characters the count is unchanged.
        quoted.append(quote ? backslashes * 2 : backslashes, u'\\');
        backslashes = 0;
        if (!*p) break;
        if (*p == u'"') quoted += u'\\';
        quoted += *p;
    }
    quoted += u"\" ";
    size_t at = std::char_traits<char16_t>::length(text);
    // Tested before any copying, so a refused name leaves no partial quote; size - 1 keeps room
    // for the terminator.
    if (at + quoted.size() > size - 1) return false;
    std::char_traits<char16_t>::copy(text + at, quoted.data(), quoted.size());
    text[at + quoted.size()] = 0;
    return true;
}
