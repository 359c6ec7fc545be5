// Icons read from a file's own bytes: programs and libraries (32 and 64 bit,
// and old 16-bit ones), and icon files. Every count, offset and size is checked
// against what was read before it is used, so that a damaged file gives
// "no icon" instead of a fault. Icons are counted in the order the shell counts
// them (the resource directory's order: named groups first, then numbered).
#pragma once
#include <windows.h>
#include <unordered_map>
#include <utility>
#include <vector>

// A run of bytes of the file's icon data; Size 0 when it could not be trusted.
struct IconSpan {
    DWORD Offset;
    DWORD Size;
};

// What is known of one file. Only the parts needed are read, in pages, while
// the file stays open; CloseIconFile closes it.
struct IconFileData {
    HANDLE File;                                          // 0 once closed
    ULONGLONG Base;                                       // where offset 0 of the spans lies in the file
    DWORD Length;                                         // how many bytes from Base may be read
    std::unordered_map<DWORD, std::vector<BYTE>> Pages;   // read so far, by page number
    std::vector<IconSpan> Groups;                         // one icon directory per icon, in order
    std::vector<std::pair<WORD, IconSpan>> Images;        // the images of a library, by their numbers
    bool IsIconFile;                                      // the one directory is an .ico file's own
};

// Opens the file and finds its icons; a file that is missing, too large, not a
// program, library or icon file, or damaged gets none (no groups).
void ReadIconFile(const wchar_t* path, IconFileData* file);
void CloseIconFile(IconFileData* file);

// Makes icon index of the file at cx x cy pixels, choosing the image the
// platform would; 0 when there is no such icon or no sound image for it.
HICON MakeIconFromFile(IconFileData* file, UINT index, int cx, int cy);

// The same choice of image for cx x cy, the icon made at the image's own size:
// drawn scaled by the caller, so that a shrunk image keeps its colours.
HICON MakeIconNearSize(IconFileData* file, UINT index, int cx, int cy);
