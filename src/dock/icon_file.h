// Icons read from a file's own bytes: programs and libraries (32 and 64 bit,
// and old 16-bit ones), and icon files, through the portable reader of
// readers/icon_reader.h. The file is read in pages as it is looked at, while
// it stays open; images are checked on the very bytes handed to the platform.
#pragma once
#include "model/scoped.h"
#include "readers/icon_reader.h"
#include <windows.h>
#include <unordered_map>
#include <vector>

// What is known of one file. Only the parts needed are read, in pages, while
// the file stays open; CloseIconFile closes it.
struct IconFileData {
    ScopedHandle File;                                    // none once closed
    ULONGLONG Size;                                       // of the file, when it was opened
    std::unordered_map<ULONGLONG, std::vector<BYTE>> Pages;  // read so far, by page number
    IconDirectory Dir;                                    // where its icons are (no groups: none)
};

// Opens the file and finds its icons; a file that is missing, too large, not a
// program, library or icon file, or damaged gets none (no groups).
void ReadIconFile(const wchar_t* path, IconFileData* file);
// Closes the file (its record's end closes it too) and lets its pages go.
void CloseIconFile(IconFileData* file);

// Makes icon index of the file at cx x cy pixels, choosing the image the
// platform would; 0 when there is no such icon or no sound image for it.
HICON MakeIconFromFile(IconFileData* file, UINT index, int cx, int cy);

// The same choice of image for cx x cy, the icon made at the image's own size:
// drawn scaled by the caller, so that a shrunk image keeps its colours.
HICON MakeIconNearSize(IconFileData* file, UINT index, int cx, int cy);
