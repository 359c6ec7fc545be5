#include "launch/file_title.h"
#include "model/text.h"
#include <windows.h>
#include <string>
#include <vector>
#include <wchar.h>

// Version resources past this are not read: no sound program has one so large.
enum { MAX_VERSION_INFO = 1 << 20 };

// The FileDescription of the file's version resource, in the first language
// it lists (or US English in Unicode); false when there is none.
static bool FileDescription(const wchar_t* file, wchar_t* title, size_t size)
{
    DWORD ignored = 0;
    DWORD bytes = GetFileVersionInfoSizeW(file, &ignored);
    if (bytes == 0 || bytes > MAX_VERSION_INFO) return false;
    std::vector<BYTE> data(bytes);
    if (!GetFileVersionInfoW(file, 0, bytes, data.data())) return false;
    struct Translation {
        WORD Language;
        WORD CodePage;
    };
    Translation first = {0x0409, 0x04B0};
    Translation* listed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", (void**)&listed, &length) && listed &&
        length >= sizeof(Translation))
        first = listed[0];
    wchar_t query[64];
    TextFormat(query, L"\\StringFileInfo\\%04x%04x\\FileDescription", first.Language, first.CodePage);
    wchar_t* text = nullptr;
    length = 0;
    if (!VerQueryValueW(data.data(), query, (void**)&text, &length) || !text || length == 0) return false;
    // The value's length counts characters, its terminator perhaps included;
    // a description of spaces alone is none.
    std::wstring description(text, wcsnlen(text, length));
    size_t begin = description.find_first_not_of(L" \t");
    if (begin == std::wstring::npos) return false;
    description = description.substr(begin, description.find_last_not_of(L" \t") - begin + 1);
    TextCopy(title, size, description.c_str());
    return true;
}

void ReadableTitle(const wchar_t* file, wchar_t* title, size_t size)
{
    if (!title || size == 0) return;
    title[0] = 0;
    if (!file || !file[0]) return;
    DWORD attributes = GetFileAttributesW(file);
    bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!folder && FileDescription(file, title, size)) return;
    std::wstring name(file);
    while (name.size() > 1 && name.back() == L'\\' && name[name.size() - 2] != L':') name.pop_back();
    size_t slash = name.find_last_of(L"\\/");
    std::wstring last = slash == std::wstring::npos ? name : name.substr(slash + 1);
    // A drive's root has no name of its own.
    if (last.empty()) last = name;
    size_t dot = last.rfind(L'.');
    if (!folder && dot != std::wstring::npos && dot > 0) last.erase(dot);
    TextCopy(title, size, last.c_str());
}
