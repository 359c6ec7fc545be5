// The keys of one section of a configuration file as a list of name and
// value, in file order, for tests that write a section and read it back.
#pragma once
#include <cstring>
#include <string>
#include <vector>

struct Key {
    const char* name;
    std::string value;
};
typedef std::vector<Key> Keys;

// The keys with the value of one of them changed.
inline Keys With(Keys keys, const char* name, const std::string& value)
{
    for (Key& key : keys)
        if (strcmp(key.name, name) == 0) key.value = value;
    return keys;
}

// The value of one of the keys, or empty when there is none of that name.
inline std::string Value(const Keys& keys, const char* name)
{
    for (const Key& key : keys)
        if (strcmp(key.name, name) == 0) return key.value;
    return "";
}

// "Global 1" as a save writes it into a file that lacks it: every key a save
// writes, in the order of the settings table, each at its default unless
// values gives it (a key written only when kept or changed is there only when
// values gives it).
Keys GlobalKeys(const Keys& values = {});
// The keys as lines of a file ("Name=value\r\n" each).
std::string Lines(const Keys& keys);
