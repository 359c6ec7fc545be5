#include "dock/icon_file.h"
#include <algorithm>
#include <string.h>

// Reads size bytes at offset straight from the file into out; false when they
// cannot all be read.
static bool ReadFromFile(HANDLE file, ULONGLONG offset, DWORD size, BYTE* out)
{
    OVERLAPPED at = {};
    at.Offset = (DWORD)offset;
    at.OffsetHigh = (DWORD)(offset >> 32);
    DWORD got = 0;
    return ReadFile(file, out, size, &got, &at) && got == size;
}

// The file's bytes, read a page at a time as they are looked at: a large
// library's resource section is mostly images that are never shown.
static const DWORD PAGE_SIZE = 16 * 1024;

static bool ReadPaged(void* context, uint64_t offset, uint32_t size, uint8_t* out)
{
    IconFileData* f = (IconFileData*)context;
    if (!f->File || offset > f->Size || size > f->Size - offset) return false;
    while (size > 0) {
        ULONGLONG page = offset / PAGE_SIZE;
        DWORD inPage = (DWORD)(offset % PAGE_SIZE);
        auto found = f->Pages.find(page);
        if (found == f->Pages.end()) {
            ULONGLONG start = page * PAGE_SIZE;
            std::vector<BYTE> bytes((size_t)std::min<ULONGLONG>(PAGE_SIZE, f->Size - start));
            if (!ReadFromFile(f->File.Get(), start, (DWORD)bytes.size(), bytes.data())) return false;
            found = f->Pages.emplace(page, std::move(bytes)).first;
        }
        if (inPage >= found->second.size()) return false;
        uint32_t n = std::min<uint32_t>(size, (uint32_t)found->second.size() - inPage);
        memcpy(out, found->second.data() + inPage, n);
        out += n;
        offset += n;
        size -= n;
    }
    return true;
}

static IconBytes BytesOf(IconFileData* file)
{
    return IconBytes{file, ReadPaged, file->Size};
}

void ReadIconFile(const wchar_t* path, IconFileData* file)
{
    file->File.Reset();
    file->Size = 0;
    file->Pages.clear();
    file->Dir = IconDirectory();
    if (!path || !path[0]) return;
    // A bare name is looked for along the search path, as the shell does.
    wchar_t found[MAX_PATH];
    DWORD n = SearchPathW(nullptr, path, nullptr, MAX_PATH, found, nullptr);
    const wchar_t* name = n > 0 && n < MAX_PATH ? found : path;
    HANDLE h = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    file->File.Reset(h);
    LARGE_INTEGER size;
    file->Size = GetFileSizeEx(h, &size) ? (ULONGLONG)size.QuadPart : 0;
    FindIcons(BytesOf(file), &file->Dir);
    if (file->Dir.Groups.empty()) CloseIconFile(file);
}

void CloseIconFile(IconFileData* file)
{
    file->File.Reset();
    file->Pages.clear();
}

// The image the platform would choose for cx x cy, made at makeCx x makeCy
// (0 x 0: at the image's own size).
static HICON ChooseAndMakeIcon(IconFileData* file, UINT index, int cx, int cy, int makeCx, int makeCy)
{
    if (index >= file->Dir.Groups.size() || !file->File) return 0;
    std::vector<IconCandidate> images = IconGroupImages(BytesOf(file), file->Dir, index);
    // The platform chooses from a directory of these images, numbered from 1,
    // as it would from the file's own; a chosen image that is not sound is
    // left out and the choice made again. Only the chosen image is read.
    while (!images.empty()) {
        std::vector<BYTE> dir(6 + images.size() * 14, 0);
        dir[2] = 1;
        dir[4] = (BYTE)(images.size() & 0xFF);
        dir[5] = (BYTE)(images.size() >> 8);
        for (size_t i = 0; i < images.size(); ++i) {
            memcpy(&dir[6 + i * 14], images[i].Entry, 12);
            dir[6 + i * 14 + 12] = (BYTE)((i + 1) & 0xFF);
            dir[6 + i * 14 + 13] = (BYTE)((i + 1) >> 8);
        }
        int id = LookupIconIdFromDirectoryEx(dir.data(), TRUE, cx, cy, LR_DEFAULTCOLOR);
        if (id < 1 || (size_t)id > images.size()) return 0;
        IconSpan image = images[(size_t)id - 1].Image;
        // The image is read past the page cache (it is read once), and its
        // header is checked on the very bytes handed over.
        std::vector<BYTE> bits(image.Size);
        if (ReadFromFile(file->File.Get(), file->Dir.Base + image.Offset, image.Size, bits.data()) &&
            IconImageIsSound(bits.data(), image.Size))
            return CreateIconFromResourceEx(bits.data(), image.Size, TRUE, 0x00030000, makeCx, makeCy, LR_DEFAULTCOLOR);
        images.erase(images.begin() + (id - 1));
    }
    return 0;
}

HICON MakeIconFromFile(IconFileData* file, UINT index, int cx, int cy)
{
    return ChooseAndMakeIcon(file, index, cx, cy, cx, cy);
}

HICON MakeIconNearSize(IconFileData* file, UINT index, int cx, int cy)
{
    return ChooseAndMakeIcon(file, index, cx, cy, 0, 0);
}
