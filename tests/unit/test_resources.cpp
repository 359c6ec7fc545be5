// The resources the program carries for Windows itself: the manifest that
// declares it aware of each monitor's density, of the Windows versions it
// knows and of its execution level, and the images of its icons, each drawn
// for its size. The test programs carry the same resources as the program.
#include "resource.h"
#include <windows.h>
#include <gtest/gtest.h>
#include <commctrl.h>
#include <string>
#include <vector>

// The bytes of a resource of this program, empty when there is none.
static std::string ResourceBytes(const wchar_t* name, const wchar_t* type)
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, name, type);
    if (!found) return "";
    HGLOBAL loaded = LoadResource(self, found);
    const char* bytes = loaded ? (const char*)LockResource(loaded) : nullptr;
    return bytes ? std::string(bytes, SizeofResource(self, found)) : "";
}

TEST(ResourcesTest, TheManifestDeclaresDensityVersionsAndLevel)
{
    std::string manifest = ResourceBytes(MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_FALSE(manifest.empty());
    const char* wanted[] = {
        "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
        "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>",
        "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",   // Windows 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",   // Windows 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",   // Windows 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",   // Windows 10 and 11
    };
    for (const char* text : wanted) EXPECT_NE(std::string::npos, manifest.find(text)) << text;
    // Common Controls 6: themed controls on the systems that theme them.
    EXPECT_NE(std::string::npos, manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
    // And the program's buttons are version 6's: only those know BCM_GETIDEALSIZE.
    HWND button = CreateWindowExW(0, L"Button", L"OK", WS_POPUP | BS_PUSHBUTTON, 0, 0, 40, 20, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(button);
    SIZE ideal = {};
    EXPECT_TRUE(SendMessageW(button, BCM_GETIDEALSIZE, 0, (LPARAM)&ideal));
    DestroyWindow(button);
}

// The width and height of an icon image as stored: a DIB header, or a PNG's.
static SIZE ImageSize(const std::string& image)
{
    if (image.size() >= 24 && image.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        auto big = [&](size_t at) {
            return (LONG)((unsigned char)image[at] << 24 | (unsigned char)image[at + 1] << 16 |
                          (unsigned char)image[at + 2] << 8 | (unsigned char)image[at + 3]);
        };
        return {big(16), big(20)};
    }
    if (image.size() < sizeof(BITMAPINFOHEADER)) return {0, 0};
    const BITMAPINFOHEADER* header = (const BITMAPINFOHEADER*)image.data();
    // The height of an icon image counts its mask too.
    return {header->biWidth, header->biHeight / 2};
}

// For each size Windows asks for, the image it picks from the icon group is
// one drawn at exactly that size.
TEST(ResourcesTest, IconsHaveAnImageForEachSize)
{
    struct Case {
        const wchar_t* name;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {TARNWICK_ICON_APP, {16, 24, 32, 40, 48, 64, 80, 96, 128, 256}},
        {TARNWICK_ICON_EXIT, {16, 32, 40, 48, 64, 80, 96, 128, 256}},
        {TARNWICK_ICON_CLOCK, {16, 32, 40, 48, 64, 80, 96, 128, 256}},
        {TARNWICK_ICON_MAIL, {16, 32, 40, 48, 64, 80, 96, 128, 256}},
        {TARNWICK_ICON_NOMAIL, {16, 32, 40, 48, 64, 80, 96, 128, 256}},
        {TARNWICK_ICON_SUBDOCK, {16, 24, 32, 40, 48, 64, 80, 96, 128, 256}},
    };
    HMODULE self = GetModuleHandleW(nullptr);
    for (const Case& c : cases) {
        std::string group = ResourceBytes(c.name, RT_GROUP_ICON);
        ASSERT_FALSE(group.empty());
        // GRPICONDIR: reserved, type, count.
        EXPECT_EQ(c.sizes.size(), (size_t)*(const WORD*)(group.data() + 4));
        for (int size : c.sizes) {
            SCOPED_TRACE(testing::Message() << size);
            int id = LookupIconIdFromDirectoryEx((PBYTE)group.data(), TRUE, size, size, LR_DEFAULTCOLOR);
            ASSERT_NE(0, id);
            SIZE stored = ImageSize(ResourceBytes(MAKEINTRESOURCEW(id), RT_ICON));
            EXPECT_EQ(size, stored.cx);
            EXPECT_EQ(size, stored.cy);
            // Windows makes an icon of it at that size.
            HICON icon = (HICON)LoadImageW(self, c.name, IMAGE_ICON, size, size, 0);
            ASSERT_TRUE(icon);
            ICONINFO info;
            ASSERT_TRUE(GetIconInfo(icon, &info));
            BITMAP bitmap;
            GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
            EXPECT_EQ(size, bitmap.bmWidth);
            if (info.hbmColor) DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
    }
}
