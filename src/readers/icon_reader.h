// The icon and executable reader: finds the icons of a file's own bytes in
// programs and libraries (32 and 64 bit, and old 16-bit ones) and icon files.
// Every count, offset and size is checked against what was read before it is
// used, so that a damaged file gives "no icon" instead of a fault. Icons are
// counted in the order the shell counts them (the resource directory's order:
// named groups first, then numbered). Plain C++ over bytes: the program reads
// the file through it, the native tests and fuzzers a buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Files (or resource sections) larger than this are not read: no icon file or
// resource section of a real program comes near it.
const uint32_t ICON_MAX_READ = 48u * 1024 * 1024;

// The file's bytes: Read copies size bytes at offset (both inside Size) into
// out, false when they cannot be read.
struct IconBytes {
    void* Context;
    bool (*Read)(void* context, uint64_t offset, uint32_t size, uint8_t* out);
    uint64_t Size;
};

// A run of bytes of the file's icon data; Size 0 when it could not be trusted.
struct IconSpan {
    uint32_t Offset;
    uint32_t Size;
};

// Where a file's icons are.
struct IconDirectory {
    uint64_t Base = 0;                                   // where offset 0 of the spans lies in the file
    uint32_t Length = 0;                                 // how many bytes from Base may be read
    std::vector<IconSpan> Groups;                        // one icon directory per icon, in order
    std::vector<std::pair<uint16_t, IconSpan>> Images;   // the images of a library, by their numbers
    bool IsIconFile = false;                             // the one directory is an .ico file's own
};

// Finds the icons of a file; one that is too large, not a program, library or
// icon file, or damaged gets none (no groups).
void FindIcons(const IconBytes& file, IconDirectory* dir);

// One image of a group that lies inside the file: its directory entry and its bytes.
struct IconCandidate {
    uint8_t Entry[12];  // width, height, colours, reserved, planes, bit count, bytes in resource
    IconSpan Image;
};

// The images of group index that lie inside the file, in the group's order
// (only those of at least a header's 40 bytes).
std::vector<IconCandidate> IconGroupImages(const IconBytes& file, const IconDirectory& dir, uint32_t index);

// What an image's header says of it.
struct IconImageShape {
    int32_t Width, Height;   // the picture's (the header's height counts the mask too)
    uint16_t Bits;
    uint32_t Colours;        // colour table entries
    uint64_t Bytes;          // header, colour table, colour bits and mask
};

// True when the bytes are an icon image the platform can make an icon of
// without reading past them: a plain BITMAPINFOHEADER image whose colour
// table, colour bits and mask all fit. Images in other forms (PNG among
// them) are not trusted. The shape, when asked for, is set on success.
bool IconImageIsSound(const uint8_t* bytes, uint32_t size, IconImageShape* shape = nullptr);
