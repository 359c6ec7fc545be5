// The icon reader: damaged files give their sound icons or none, never a
// fault, on every way a slot's picture is drawn; sound files give exactly the
// pictures and counts of the platform's ExtractIcon.
#include "harness/damaged_icons.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/dock_create.h"
#include "dock/icon_source.h"
#include "dock/paint.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <gtest/gtest.h>
#include <shellapi.h>

// Checks the cell at x of dc: the fixture colour over the icon's place, or,
// for colour 0, exactly the background cell.
static void ExpectCell(HDC dc, int x, int colour, const std::vector<COLORREF>& background)
{
    if (colour) {
        EXPECT_EQ(FixtureIconColour(colour), GetPixel(dc, x + 3, 3));
        EXPECT_EQ(FixtureIconColour(colour), GetPixel(dc, x + 18, 18));
        EXPECT_EQ(FixtureIconColour(colour), GetPixel(dc, x + 34, 34));
    } else {
        EXPECT_TRUE(background == Cell(dc, x)) << "more than the background";
    }
}

// The colour the case wants for icon number i (none past the last).
static int Want(const DamagedIconCase& c, int i)
{
    return i < (int)c.Colours.size() ? c.Colours[i] : 0;
}

struct IconReaderTest : DockFixture {
    DockRecord* dock = nullptr;
    std::vector<DamagedIconCase> cases = DamagedIconCases();
    void SetUp() override
    {
        DockFixture::SetUp();
        ASSERT_GT(cases.size(), 30u);
    }
    void Start(const std::string& config)
    {
        if (root) EndDocks();
        StartFrom(config);
        ASSERT_TRUE(root);
        dock = FindDock(root);
    }
};

// As after a drag or a dialog: one slot's picture drawn outside any batch.
TEST_F(IconReaderTest, DamagedFilesOutsideABatch)
{
    Start("[Global 1]\r\nMaxDockSize=4\r\n");
    std::vector<COLORREF> background = Cell(dock->CacheDC, AppSlot(dock, 1, L"", 0)->CacheX);
    for (const DamagedIconCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.Name.begin(), c.Name.end()));
        for (int i = 0; i <= c.Count; ++i) {
            SCOPED_TRACE(testing::Message() << "icon " << i);
            SlotRecord* slot = AppSlot(dock, 2, c.Path, (short)i);
            EXPECT_EQ(c.Count, slot->IconCount);
            ExpectCell(dock->CacheDC, slot->CacheX, Want(c, i), background);
        }
    }
}

// As at start-up: every icon of each file in slots of a dock loaded from the file.
TEST_F(IconReaderTest, DamagedFilesInTheLoadBatch)
{
    for (const DamagedIconCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.Name.begin(), c.Name.end()));
        std::string path(c.Path.begin(), c.Path.end());
        std::string config = "[Global 1]\r\nMaxDockSize=" + std::to_string(c.Count + 4) + "\r\n";
        // Slot 1 has no icon file: its cell is the background alone.
        config += "[Slot 1.1]\r\nAppName=x.exe\r\n";
        for (int i = 0; i <= c.Count; ++i)
            config += "[Slot 1." + std::to_string(i + 2) + "]\r\nAppName=x.exe\r\nIconFile=" + path +
                      "\r\nIconPos=" + std::to_string(i) + "\r\n";
        Start(config);
        EXPECT_EQ(0, ProfileUpdateDepth());
        EXPECT_EQ(0, IconBatchDepth());
        std::vector<COLORREF> background = Cell(dock->CacheDC, dock->Slots[1].CacheX);
        for (int i = 0; i <= c.Count; ++i) {
            SCOPED_TRACE(testing::Message() << "icon " << i);
            SlotRecord* slot = &dock->Slots[i + 2];
            ASSERT_EQ(SLOT_APP, slot->SlotType);
            EXPECT_EQ(c.Count, slot->IconCount);
            ExpectCell(dock->CacheDC, slot->CacheX, Want(c, i), background);
        }
    }
}

// The pixels of an icon drawn on a plain square of an odd colour.
static std::vector<COLORREF> Drawn(HICON icon)
{
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(0, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 40, 40};
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    if (icon) DrawIcon(dc, 4, 4, icon);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// Sound files: the same count and, icon by icon, the same picture as the
// platform's ExtractIcon, one at a time, in a batch and all at once.
TEST_F(IconReaderTest, SoundFilesGiveExactlyExtractIconsPictures)
{
    std::wstring build = BuildDir();
    const std::wstring files[] = {build + L"\\fixtures\\icons3.dll", build + L"\\fixtures\\icons50.dll",
                                  build + L"\\fixtures\\icons75.dll", build + L"\\fixtures\\iconapp.exe",
                                  build + L"\\fixtures\\noicons.dll", build + L"\\resources\\tarnwick16.ico",
                                  build + L"\\resources\\clockicon.ico", build + L"\\fixtures\\damaged\\sound.ico",
                                  build + L"\\fixtures\\damaged\\sound64.dll",
                                  build + L"\\fixtures\\damaged\\sound32.dll",
                                  build + L"\\fixtures\\damaged\\sound16.dll",
                                  build + L"\\fixtures\\damaged\\png-and-bitmap.dll",
                                  L"c:\\windows\\notepad.exe", L"notepad.exe",
                                  L"c:\\windows\\system32\\shell32.dll", L"c:\\windows\\system32\\user32.dll",
                                  L"c:\\windows\\system32\\comctl32.dll", L"c:\\windows\\win.ini",
                                  L"c:\\windows\\no such file.dll"};
    for (const std::wstring& file : files) {
        SCOPED_TRACE(testing::Message() << std::string(file.begin(), file.end()));
        UINT count = (UINT)(UINT_PTR)ExtractIconW(GetModuleHandleW(nullptr), file.c_str(), (UINT)-1);
        EXPECT_EQ(count, CountFileIcons(file.c_str()));
        std::vector<HICON> all(count + 1);
        TakeFileIcons(file.c_str(), all.data(), count + 1);
        EXPECT_EQ((HICON)0, all[count]);
        std::vector<std::vector<COLORREF>> want;
        for (UINT i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << "icon " << i);
            HICON theirs = ExtractIconW(GetModuleHandleW(nullptr), file.c_str(), i);
            ASSERT_TRUE((UINT_PTR)theirs > 1);
            want.push_back(Drawn(theirs));
            DestroyIcon(theirs);
            HICON alone = TakeFileIcon(file.c_str(), i);
            EXPECT_TRUE(want[i] == Drawn(alone));
            ReleaseFileIcon(alone);
            EXPECT_TRUE(want[i] == Drawn(all[i]));
        }
        BeginIconBatch();
        EXPECT_EQ(count, CountFileIcons(file.c_str()));
        for (UINT i = 0; i < count; ++i) EXPECT_TRUE(want[i] == Drawn(TakeFileIcon(file.c_str(), i))) << "icon " << i;
        EndIconBatch();
        for (HICON icon : all)
            if (icon) DestroyIcon(icon);
    }
}

// A dock's creation that ends early (a fault the system swallows inside its
// WM_CREATE) leaves no update bracket or icon batch open behind it.
static HHOOK CutShortHook;
static LRESULT CALLBACK OpenBracketsOnCreate(int code, WPARAM wParam, LPARAM lParam)
{
    wchar_t name[64] = L"";
    if (code == HCBT_CREATEWND && GetClassNameW((HWND)wParam, name, 64) && wcscmp(name, DockClassName) == 0) {
        ProfileBeginUpdate();
        BeginIconBatch();
    }
    return CallNextHookEx(CutShortHook, code, wParam, lParam);
}

TEST_F(IconReaderTest, ADocksCreationClosesTheBracketsItOpened)
{
    std::wstring file = UseConfigFile(dir, "[Global 1]\r\nMaxDockSize=4\r\n");
    ReadGlobalSettings();
    CutShortHook = SetWindowsHookExW(WH_CBT, OpenBracketsOnCreate, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(CutShortHook);
    root = StartDocks();
    UnhookWindowsHookEx(CutShortHook);
    ASSERT_TRUE(root);
    EXPECT_EQ(0, ProfileUpdateDepth());
    EXPECT_EQ(0, IconBatchDepth());
    // Writes are saved at once again.
    ProfileWriteString(file.c_str(), L"Slot 1.1", L"AppName", L"after.exe");
    EXPECT_NE(std::string::npos, ReadBytes(file).find("AppName=after.exe"));
}
