// The HotKey text natively: the texts of the keyboard tests.
#include "readers/hot_key_text.h"
#include <gtest/gtest.h>

TEST(HotKeyNative, Texts)
{
    const struct {
        const char16_t* text;
        uint32_t modifiers, key;
    } cases[] = {
        {u"Ctrl+Alt+D", HOT_KEY_CONTROL | HOT_KEY_ALT, 'D'}, {u" shift + ctrl + f12 ", HOT_KEY_SHIFT | HOT_KEY_CONTROL, 0x7B},
        {u"Win+Alt+7", HOT_KEY_WIN | HOT_KEY_ALT, '7'},      {u"Control+PageUp", HOT_KEY_CONTROL, 0x21},
        {u"F9", 0, 0x78},                                    {u"Alt+F24", HOT_KEY_ALT, 0x87},
        {u"", 0, 0},      {u"D", 0, 0},            {u"Ctrl+Alt", 0, 0}, {u"Ctrl+Alt+D+E", 0, 0}, {u"Ctrl+Ctrl+D", 0, 0},
        {u"Ctrl++D", 0, 0}, {u"Ctrl+F25", 0, 0},   {u"Ctrl+F05", 0, 0}, {u"Hyper+D", 0, 0},      {u"Ctrl+Alt+Dee", 0, 0},
        {u"Ctrl+", 0, 0}, {u"+", 0, 0},            {u"Ctrl+\u0130", 0, 0},
    };
    for (const auto& c : cases) {
        uint32_t mods = 99, key = 99;
        bool ok = ParseHotKeyText(c.text, &mods, &key);
        EXPECT_EQ(ok, c.key != 0);
        EXPECT_EQ(mods, c.modifiers);
        EXPECT_EQ(key, c.key);
    }
}
