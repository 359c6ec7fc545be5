// The icon and executable reader fuzzed: any bytes as a file a slot names.
// Checked every time: every read the reader asks for lies inside the file;
// every group and image it finds lies inside the file; every image it
// accepts has the sizes its header claims (its colour table, colour bits and
// mask all read, each row of them, from a buffer of exactly the image's size,
// so that a byte past it is a fault the address sanitizer reports).
#include "fuzz_check.h"
#include "readers/icon_reader.h"
#include <cstring>
#include <vector>


struct Memory {
    const uint8_t* Data;
    size_t Size;
};

static bool ReadMemory(void* context, uint64_t offset, uint32_t size, uint8_t* out)
{
    const Memory* m = (const Memory*)context;
    FUZZ_CHECK(offset <= m->Size && size <= m->Size - offset, "a read past the end of the file");
    memcpy(out, m->Data + offset, size);
    return true;
}

static bool Inside(uint64_t length, uint64_t offset, uint64_t size)
{
    return offset <= length && size <= length - offset;
}

// Reads every row of an accepted image as the platform would draw it.
static unsigned TouchImage(const uint8_t* image, uint32_t size, const IconImageShape& shape)
{
    FUZZ_CHECK(shape.Width >= 1 && shape.Width <= 256 && shape.Height >= 1 && shape.Height <= 256, "an image of a size no icon has");
    FUZZ_CHECK(shape.Bytes <= size, "an accepted image is larger than its bytes");
    unsigned sum = 0;
    const uint8_t* p = image + 40;
    for (uint32_t i = 0; i < shape.Colours * 4; ++i) sum += p[i];
    p += shape.Colours * 4;
    size_t colourRow = (((size_t)shape.Width * shape.Bits + 31) / 32) * 4;
    size_t maskRow = (((size_t)shape.Width + 31) / 32) * 4;
    for (int32_t y = 0; y < shape.Height; ++y) {
        sum += p[0] + p[colourRow - 1];
        p += colourRow;
    }
    for (int32_t y = 0; y < shape.Height; ++y) {
        sum += p[0] + p[maskRow - 1];
        p += maskRow;
    }
    FUZZ_CHECK((size_t)(p - image) == shape.Bytes, "an image's parts do not add up to its size");
    return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Memory m = {data, size};
    IconBytes file = {&m, ReadMemory, size};
    IconDirectory dir;
    FindIcons(file, &dir);
    FUZZ_CHECK(Inside(size, dir.Base, dir.Length) || dir.Groups.empty(), "the icon data lies outside the file");
    for (const IconSpan& g : dir.Groups) FUZZ_CHECK(g.Size == 0 || Inside(dir.Length, g.Offset, g.Size), "a group outside the file");
    for (const auto& i : dir.Images)
        FUZZ_CHECK(i.second.Size == 0 || Inside(dir.Length, i.second.Offset, i.second.Size), "an image outside the file");
    volatile unsigned sum = 0;
    for (uint32_t g = 0; g < dir.Groups.size() && g < 64; ++g) {
        for (const IconCandidate& c : IconGroupImages(file, dir, g)) {
            FUZZ_CHECK(c.Image.Size >= 40 && Inside(dir.Length, c.Image.Offset, c.Image.Size), "a candidate image outside the file");
            // The image in a buffer of its own size, as the platform is handed it.
            std::vector<uint8_t> bytes(data + dir.Base + c.Image.Offset, data + dir.Base + c.Image.Offset + c.Image.Size);
            IconImageShape shape;
            if (IconImageIsSound(bytes.data(), (uint32_t)bytes.size(), &shape)) sum += TouchImage(bytes.data(), c.Image.Size, shape);
        }
    }
    (void)sum;
    return 0;
}
