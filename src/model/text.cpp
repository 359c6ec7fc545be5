/*
 * Copies, appends and formats wide text within a given buffer size, reporting by the return value
 * whether all of it fitted. Appending finds the end of the text and hands the remaining room to
 * TextCopy.
 */
#include "model/text.h"
#include <stdio.h>
#include <wchar.h>

bool TextCopy(wchar_t* dst, size_t size, const wchar_t* src)
{
    if (!dst || size == 0) return false;
    if (!src) src = L"";
    size_t i = 0;
    for (; i + 1 < size && src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
    // The loop leaves room for the terminator: "abcd" into a size of 4 stops at i = 3, leaving
    // "abc" and returning false.
    return src[i] == 0;
}

bool TextAppend(wchar_t* dst, size_t size, const wchar_t* src)
{
    if (!dst || size == 0) return false;
    size_t used = 0;
    while (used < size && dst[used]) ++used;
    // No terminator was found within the size, so the last character is given up for one and
    // nothing is appended.
    if (used == size) { dst[size - 1] = 0; return false; }
    return TextCopy(dst + used, size - used, src);
}

bool TextFormatV(wchar_t* dst, size_t size, const wchar_t* format, va_list args)
{
    if (!dst || size == 0) return false;
    int n = vswprintf(dst, size, format, args);
    dst[size - 1] = 0;
    if (n < 0) {
        // Cut: vswprintf leaves the buffer's contents unspecified, so keep what fits.
        return false;
    }
    return (size_t)n < size;
}

bool TextFormat(wchar_t* dst, size_t size, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int fitted = TextFormatV(dst, size, format, args);
    va_end(args);
    return fitted;
}

wchar_t AsciiUpper(wchar_t c)
{
    return (c >= L'a' && c <= L'z') ? (wchar_t)(c - L'a' + L'A') : c;
}
