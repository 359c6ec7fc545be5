// The arguments a program is started with when files are dropped on its slot:
// the slot's own arguments, a space, then each name in double quotes and a
// space, as many as fit the text. A name is quoted so that the program's own
// reading of its command line (the C runtime's rules) gives it back whole:
// backslashes before a quote, its closing one included, are doubled, so that
// "C:\" reaches the program as C:\ and not as C:". Plain C++ over char16_t.
#pragma once
#include <cstddef>

// Starts the text with the arguments and a space (the arguments alone when
// the space does not fit; as much of them as fits when they do not). size >= 1.
void CommandLineStart(char16_t* text, size_t size, const char16_t* arguments);
// Adds a name in quotes and a space to the text; false, the text as it was,
// when that does not fit.
bool CommandLineAddName(char16_t* text, size_t size, const char16_t* name);
