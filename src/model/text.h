// Bounded text: every fixed-size field is filled through these helpers, which
// take the buffer size in characters and always leave the text terminated.
#pragma once
#include <stddef.h>
#include <stdarg.h>

// Copies src into dst, cut to fit; true when the whole text fitted.
bool TextCopy(wchar_t* dst, size_t size, const wchar_t* src);
// Appends src to the text in dst, cut to fit; true when the whole text fitted.
bool TextAppend(wchar_t* dst, size_t size, const wchar_t* src);
// printf-style formatting into dst (use %ls for wide texts); true when the
// whole result fitted, false when it was cut.
bool TextFormat(wchar_t* dst, size_t size, const wchar_t* format, ...);
bool TextFormatV(wchar_t* dst, size_t size, const wchar_t* format, va_list args);

template <size_t N> inline bool TextCopy(wchar_t (&dst)[N], const wchar_t* src) { return TextCopy(dst, N, src); }
template <size_t N> inline bool TextAppend(wchar_t (&dst)[N], const wchar_t* src) { return TextAppend(dst, N, src); }
template <size_t N> inline bool TextFormat(wchar_t (&dst)[N], const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int fitted = TextFormatV(dst, N, format, args);
    va_end(args);
    return fitted;
}

// Upper-cases an ASCII lower-case letter and leaves every other character alone.
wchar_t AsciiUpper(wchar_t c);
