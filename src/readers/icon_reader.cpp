#include "readers/icon_reader.h"
#include <algorithm>
#include <string.h>

// More sections than this is no sound program.
static const uint16_t MAX_SECTIONS = 96;

enum { GROUP_ICON_TYPE = 14, ICON_TYPE = 3 };

// ---------------------------------------------------------------------------
// Reading

// Reads size bytes at offset of the file into out; false when they are not all there.
static bool ReadAt(const IconBytes& r, uint64_t offset, uint32_t size, std::vector<uint8_t>& out)
{
    if (offset > r.Size || size > r.Size - offset || size > ICON_MAX_READ) return false;
    out.assign(size, 0);
    if (size == 0) return true;
    if (!r.Read(r.Context, offset, size, out.data())) {
        out.clear();
        return false;
    }
    return true;
}

// Little-endian values inside a buffer; false when they lie past its end.
static bool Get16(const std::vector<uint8_t>& b, size_t at, uint16_t* v)
{
    if (at > b.size() || b.size() - at < 2) return false;
    *v = (uint16_t)(b[at] | (b[at + 1] << 8));
    return true;
}

static bool Get32(const std::vector<uint8_t>& b, size_t at, uint32_t* v)
{
    if (at > b.size() || b.size() - at < 4) return false;
    *v = (uint32_t)b[at] | ((uint32_t)b[at + 1] << 8) | ((uint32_t)b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
    return true;
}

// 1 when [offset, offset + size) lies inside a buffer of the given length.
static bool Inside(uint64_t length, uint64_t offset, uint64_t size)
{
    return offset <= length && size <= length - offset;
}

// The icon data of a file: its bytes and where the icons are.
struct IconData {
    const IconBytes& File;
    IconDirectory* Dir;
};

// Copies size bytes at offset of the icon data; false when they lie past its
// end or cannot be read.
static bool Read(const IconData& d, uint64_t offset, uint32_t size, uint8_t* out)
{
    if (!Inside(d.Dir->Length, offset, size)) return false;
    return size == 0 || d.File.Read(d.File.Context, d.Dir->Base + offset, size, out);
}

static bool Get16(const IconData& d, uint64_t at, uint16_t* v)
{
    uint8_t b[2];
    *v = 0;
    if (!Read(d, at, 2, b)) return false;
    *v = (uint16_t)(b[0] | (b[1] << 8));
    return true;
}

static bool Get32(const IconData& d, uint64_t at, uint32_t* v)
{
    uint8_t b[4];
    *v = 0;
    if (!Read(d, at, 4, b)) return false;
    *v = (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
    return true;
}

// ---------------------------------------------------------------------------
// 32- and 64-bit programs and libraries: the resource section

// The number of entries of the resource directory at offset dir (from the
// tree's root); false when the directory and its entries do not fit.
static bool DirectoryEntries(const IconData& d, uint32_t dir, uint32_t* count)
{
    uint16_t named = 0, numbered = 0;
    if (!Get16(d, (uint64_t)dir + 12, &named) || !Get16(d, (uint64_t)dir + 14, &numbered)) return false;
    *count = (uint32_t)named + numbered;
    return Inside(d.Dir->Length, (uint64_t)dir + 16, (uint64_t)*count * 8);
}

// Entry i of the directory at dir: its name word and its target.
static void Entry(const IconData& d, uint32_t dir, uint32_t i, uint32_t* name, uint32_t* target)
{
    uint64_t at = (uint64_t)dir + 16 + (uint64_t)i * 8;
    Get32(d, at, name);
    Get32(d, at + 4, target);
}

// The subdirectory an entry leads to, or false when it leads to data or
// outside the tree. The depth of the tree is fixed (type, name, language),
// so a directory that leads back to itself is read at most three times over.
static bool SubDirectory(const IconData& d, uint32_t target, uint32_t* dir)
{
    if (!(target & 0x80000000u)) return false;
    *dir = target & 0x7FFFFFFFu;
    uint32_t count = 0;
    return DirectoryEntries(d, *dir, &count);
}

// The data of the first language of a name entry's language directory;
// Size 0 when anything on the way cannot be trusted.
static IconSpan LanguageData(const IconData& d, uint32_t target, uint32_t rootRVA)
{
    IconSpan none = {0, 0};
    uint32_t langs = 0, count = 0;
    if (!SubDirectory(d, target, &langs) || !DirectoryEntries(d, langs, &count) || count == 0) return none;
    uint32_t name = 0, data = 0;
    Entry(d, langs, 0, &name, &data);
    if (data & 0x80000000u) return none;  // a fourth level: no sound resource tree has one
    uint32_t rva = 0, size = 0;
    if (!Get32(d, data, &rva) || !Get32(d, (uint64_t)data + 4, &size)) return none;
    if (rva < rootRVA || !Inside(d.Dir->Length, (uint64_t)rva - rootRVA, size)) return none;
    IconSpan span = {rva - rootRVA, size};
    return span;
}

// Finds the icon groups and images of the resource tree whose root lies at
// offset 0 of the icon data, at rootRVA in memory.
static void ReadResourceTree(const IconData& d, uint32_t rootRVA)
{
    uint32_t types = 0;
    if (!DirectoryEntries(d, 0, &types)) return;
    uint32_t groups = 0, icons = 0;
    bool haveGroups = false, haveIcons = false;
    for (uint32_t i = 0; i < types; ++i) {
        uint32_t name = 0, target = 0;
        Entry(d, 0, i, &name, &target);
        if (name == GROUP_ICON_TYPE && !haveGroups) haveGroups = SubDirectory(d, target, &groups);
        if (name == ICON_TYPE && !haveIcons) haveIcons = SubDirectory(d, target, &icons);
    }
    if (!haveGroups) return;
    uint32_t count = 0;
    DirectoryEntries(d, groups, &count);
    d.Dir->Groups.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t name = 0, target = 0;
        Entry(d, groups, i, &name, &target);
        d.Dir->Groups.push_back(LanguageData(d, target, rootRVA));
    }
    if (!haveIcons) return;
    DirectoryEntries(d, icons, &count);
    d.Dir->Images.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t name = 0, target = 0;
        Entry(d, icons, i, &name, &target);
        if (name & 0x80000000u || name > 0xFFFF) continue;  // images are found by number only
        d.Dir->Images.push_back({(uint16_t)name, LanguageData(d, target, rootRVA)});
    }
}

// A program or library with the PE header at peOffset: reads its resource section.
static void ReadPortableExecutable(const IconBytes& r, uint32_t peOffset, IconDirectory* dir)
{
    std::vector<uint8_t> head;
    if (!ReadAt(r, peOffset, 24 + 2, head)) return;
    uint32_t signature = 0;
    uint16_t sections = 0, optionalSize = 0, magic = 0;
    Get32(head, 0, &signature);
    Get16(head, 6, &sections);
    Get16(head, 20, &optionalSize);
    Get16(head, 24, &magic);
    if (signature != 0x00004550 || sections == 0 || sections > MAX_SECTIONS) return;
    uint32_t directories;  // where the data directories start in the optional header
    if (magic == 0x10B)
        directories = 96;
    else if (magic == 0x20B)
        directories = 112;
    else
        return;
    if (optionalSize < directories + 3 * 8) return;
    std::vector<uint8_t> optional;
    if (!ReadAt(r, (uint64_t)peOffset + 24, optionalSize, optional)) return;
    uint32_t rvaCount = 0, resourceRVA = 0, resourceSize = 0;
    Get32(optional, directories - 4, &rvaCount);
    Get32(optional, directories + 2 * 8, &resourceRVA);
    Get32(optional, directories + 2 * 8 + 4, &resourceSize);
    if (rvaCount < 3 || resourceRVA == 0 || resourceSize == 0) return;
    std::vector<uint8_t> table;
    if (!ReadAt(r, (uint64_t)peOffset + 24 + optionalSize, (uint32_t)sections * 40, table)) return;
    for (uint16_t s = 0; s < sections; ++s) {
        uint32_t virtualSize = 0, rva = 0, rawSize = 0, rawOffset = 0;
        size_t at = (size_t)s * 40;
        Get32(table, at + 8, &virtualSize);
        Get32(table, at + 12, &rva);
        Get32(table, at + 16, &rawSize);
        Get32(table, at + 20, &rawOffset);
        uint64_t extent = std::max(virtualSize, rawSize);
        if (resourceRVA < rva || resourceRVA - rva >= extent) continue;
        // Only the bytes the file holds are read; what lies past them is untrusted.
        if (rawOffset >= r.Size) return;
        uint64_t have = std::min<uint64_t>(rawSize, r.Size - rawOffset);
        if (have > ICON_MAX_READ || resourceRVA - rva >= have) return;
        // Offsets inside the tree count from its root.
        dir->Base = (uint64_t)rawOffset + (resourceRVA - rva);
        dir->Length = (uint32_t)(have - (resourceRVA - rva));
        ReadResourceTree(IconData{r, dir}, resourceRVA);
        return;
    }
}

// ---------------------------------------------------------------------------
// 16-bit programs and libraries (the NE resource table)

// The resource table of an NE file with its header at neOffset; spans count
// from the start of the file.
static void ReadNewExecutable(const IconBytes& r, uint32_t neOffset, IconDirectory* dir)
{
    if (r.Size > ICON_MAX_READ) return;
    dir->Base = 0;
    dir->Length = (uint32_t)r.Size;
    IconData d{r, dir};
    uint16_t tableOffset = 0, shift = 0;
    if (!Get16(d, (uint64_t)neOffset + 0x24, &tableOffset)) return;
    uint64_t at = (uint64_t)neOffset + tableOffset;
    if (!Get16(d, at, &shift) || shift > 16) return;
    at += 2;
    bool seenGroups = false, seenIcons = false;
    // Each type takes at least 8 bytes, so the walk ends at the end of the file.
    for (;;) {
        uint16_t type = 0, count = 0;
        if (!Get16(d, at, &type) || type == 0) return;
        if (!Get16(d, at + 2, &count) || !Inside(dir->Length, at + 8, (uint64_t)count * 12)) return;
        bool groups = type == (0x8000 | GROUP_ICON_TYPE) && !seenGroups;
        bool icons = type == (0x8000 | ICON_TYPE) && !seenIcons;
        seenGroups = seenGroups || groups;
        seenIcons = seenIcons || icons;
        for (uint16_t i = 0; i < count && (groups || icons); ++i) {
            uint64_t entry = at + 8 + (uint64_t)i * 12;
            uint16_t offset = 0, length = 0, id = 0;
            Get16(d, entry, &offset);
            Get16(d, entry + 2, &length);
            Get16(d, entry + 6, &id);
            uint64_t start = (uint64_t)offset << shift, size = (uint64_t)length << shift;
            IconSpan span = {0, 0};
            if (Inside(dir->Length, start, size)) span = {(uint32_t)start, (uint32_t)size};
            if (groups) dir->Groups.push_back(span);
            if (icons && (id & 0x8000)) dir->Images.push_back({(uint16_t)(id & 0x7FFF), span});
        }
        at += 8 + (uint64_t)count * 12;
    }
}

// ---------------------------------------------------------------------------

void FindIcons(const IconBytes& r, IconDirectory* dir)
{
    *dir = IconDirectory();
    std::vector<uint8_t> head;
    if (ReadAt(r, 0, (uint32_t)std::min<uint64_t>(r.Size, 64), head) && head.size() >= 6) {
        uint16_t magic = 0, type = 0, count = 0;
        Get16(head, 0, &magic);
        Get16(head, 2, &type);
        Get16(head, 4, &count);
        uint32_t newOffset = 0;
        uint16_t newMagic = 0;
        std::vector<uint8_t> sign;
        if (magic == 0x5A4D && Get32(head, 0x3C, &newOffset) && ReadAt(r, newOffset, 2, sign)) Get16(sign, 0, &newMagic);
        if (magic == 0x5A4D && newMagic == 0x4550) {
            ReadPortableExecutable(r, newOffset, dir);
        } else if (magic == 0x5A4D && newMagic == 0x454E) {
            ReadNewExecutable(r, newOffset, dir);
        } else if (magic == 0 && type == 1 && count > 0 && r.Size <= ICON_MAX_READ) {
            dir->IsIconFile = true;
            dir->Length = (uint32_t)r.Size;
            dir->Groups.push_back({0, (uint32_t)r.Size});
        }
    }
    if (dir->Groups.empty()) {
        *dir = IconDirectory();
        return;
    }
    // The first image of a number wins, as a lookup in the directory would find it.
    std::stable_sort(dir->Images.begin(), dir->Images.end(),
                     [](const std::pair<uint16_t, IconSpan>& a, const std::pair<uint16_t, IconSpan>& c) {
                         return a.first < c.first;
                     });
}

std::vector<IconCandidate> IconGroupImages(const IconBytes& file, const IconDirectory& dir, uint32_t index)
{
    std::vector<IconCandidate> out;
    if (index >= dir.Groups.size()) return out;
    IconData d{file, const_cast<IconDirectory*>(&dir)};
    IconSpan group = dir.Groups[index];
    uint16_t reserved = 1, type = 0, count = 0;
    if (group.Size < 6 || !Inside(dir.Length, group.Offset, group.Size)) return out;
    Get16(d, group.Offset, &reserved);
    Get16(d, (uint64_t)group.Offset + 2, &type);
    Get16(d, (uint64_t)group.Offset + 4, &count);
    // An icon file's entries take 16 bytes (size and offset), a library's 14 (size and number).
    uint32_t entrySize = dir.IsIconFile ? 16 : 14;
    if (reserved != 0 || type != 1 || count == 0 || 6 + (uint64_t)count * entrySize > group.Size) return out;
    std::vector<uint8_t> entries((size_t)count * entrySize);
    if (!Read(d, group.Offset + 6, (uint32_t)entries.size(), entries.data())) return out;
    for (uint16_t i = 0; i < count; ++i) {
        size_t at = (size_t)i * entrySize;
        IconCandidate c;
        memcpy(c.Entry, &entries[at], 12);
        c.Image = {0, 0};
        if (dir.IsIconFile) {
            uint32_t size = 0, offset = 0;
            Get32(entries, at + 8, &size);
            Get32(entries, at + 12, &offset);
            if (Inside(group.Size, offset, size)) c.Image = {group.Offset + offset, size};
        } else {
            uint16_t id = 0;
            Get16(entries, at + 12, &id);
            auto found = std::lower_bound(dir.Images.begin(), dir.Images.end(), id,
                                          [](const std::pair<uint16_t, IconSpan>& e, uint16_t v) { return e.first < v; });
            if (found != dir.Images.end() && found->first == id) c.Image = found->second;
        }
        if (c.Image.Size >= 40) out.push_back(c);
    }
    return out;
}

bool IconImageIsSound(const uint8_t* p, uint32_t size, IconImageShape* shape)
{
    if (size < 40) return false;
    std::vector<uint8_t> h(p, p + 40);
    uint32_t headerSize = 0, width = 0, height = 0, compression = 0, used = 0;
    uint16_t planes = 0, bits = 0;
    Get32(h, 0, &headerSize);
    Get32(h, 4, &width);
    Get32(h, 8, &height);
    Get16(h, 12, &planes);
    Get16(h, 14, &bits);
    Get32(h, 16, &compression);
    Get32(h, 32, &used);
    const uint32_t BI_RGB_COMPRESSION = 0;
    if (headerSize != 40 || planes != 1 || compression != BI_RGB_COMPRESSION) return false;
    if ((int32_t)width < 1 || (int32_t)width > 256 || (int32_t)height < 2 || (int32_t)height > 512) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (used > 256 || (bits <= 8 && used > (1u << bits))) return false;
    uint64_t colours = used ? used : (bits <= 8 ? (1u << bits) : 0);
    uint64_t rows = height / 2;
    uint64_t colourBits = (((uint64_t)width * bits + 31) / 32) * 4 * rows;
    uint64_t maskBits = (((uint64_t)width + 31) / 32) * 4 * rows;
    uint64_t bytes = 40 + colours * 4 + colourBits + maskBits;
    if (bytes > size) return false;
    if (shape) *shape = {(int32_t)width, (int32_t)(height / 2), bits, (uint32_t)colours, bytes};
    return true;
}
