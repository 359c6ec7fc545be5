// The icon reader natively, on the damaged (and sound) files of the tests:
// each is counted to hold the icons it must, and an icon that must show has
// a sound image while one that must not has none.
#include "readers/icon_reader.h"
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string.h>

static bool ReadMemory(void* context, uint64_t offset, uint32_t size, uint8_t* out)
{
    const std::string* bytes = (const std::string*)context;
    if (offset > bytes->size() || size > bytes->size() - offset) return false;
    memcpy(out, bytes->data() + offset, size);
    return true;
}

TEST(IconNative, DamagedFilesGiveTheirIcons)
{
    std::string dir = TARNWICK_DAMAGED_ICONS;
    std::ifstream list(dir + "/cases.txt");
    ASSERT_TRUE(list.good());
    std::string line;
    int cases = 0;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string name, word;
        int count = 0;
        if (!(words >> name >> count)) continue;
        SCOPED_TRACE(name);
        ++cases;
        std::ifstream in(dir + "/" + name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        IconBytes file = {&bytes, ReadMemory, bytes.size()};
        IconDirectory found;
        FindIcons(file, &found);
        EXPECT_EQ((size_t)count, found.Groups.size());
        for (uint32_t i = 0; words >> word; ++i) {
            SCOPED_TRACE(i);
            int sound = 0;
            for (const IconCandidate& c : IconGroupImages(file, found, i))
                sound += IconImageIsSound((const uint8_t*)bytes.data() + found.Base + c.Image.Offset, c.Image.Size);
            if (word == "-") EXPECT_EQ(0, sound);
            else EXPECT_GT(sound, 0);
        }
    }
    EXPECT_GT(cases, 30);
}
