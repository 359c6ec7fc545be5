// A readable title for a file put in a slot: never its full path.
#pragma once
#include <stddef.h>

// A program's own description from its version resource (FileDescription);
// for anything else, or a program without one, the file's name without its
// folder and extension (a folder: its name; a drive's root: the root).
void ReadableTitle(const wchar_t* file, wchar_t* title, size_t size);
