// Uses the test display, one test program at a time.
// Slot pictures at the shown slot size, read back pixel by pixel.
#include "harness/damaged_icons.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "dock/geometry.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "dock/swap.h"
#include "model/density.h"
#include "model/registry.h"
#include "model/settings.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

// The colour of image `size` of icon `group` of the size fixtures
// (tools/make-resources.py).
static COLORREF SizeColour(int group, int size)
{
    return FixtureColour(100 + 10 * group + size / 16);
}

// The icon's side at a slot size: 32 of 38.
static int IconSide(int slot)
{
    return (slot * 32 + 19) / 38;
}

static void UseSlotSize(short size)
{
    SlotScale = SlotWidth = SlotHeight = size;
    RefreshDockPicturesForSize();
}

// The pixels of a size x size memory bitmap after draw drew on it.
static std::vector<COLORREF> DrawnPixels(int size, const std::function<void(HDC)>& draw)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    draw(dc);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// What a slot shows at the current (square) slot size, as painting copies it.
static std::vector<COLORREF> Shown(DockRecord* dock, SlotRecord* slot)
{
    return DrawnPixels(SlotWidth, [&](HDC dc) { BlitSlotImage(dc, dock, slot, 0, 0, 1); });
}

// The slot's 38 x 38 cell stretched to size x size, as the pictures were shown
// before they were drawn at the size.
static std::vector<COLORREF> Stretched(DockRecord* dock, SlotRecord* slot, int size)
{
    return DrawnPixels(size, [&](HDC dc) {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, size, size, dock->CacheDC, slot->CacheX, 0, CELL_SIZE, CELL_SIZE, SRCCOPY);
    });
}

static int Count(const std::vector<COLORREF>& pixels, COLORREF colour)
{
    int n = 0;
    for (COLORREF p : pixels) n += p == colour;
    return n;
}

// Black pixels strictly inside the button's outer edge (one pixel of the
// bitmap's 38, or more at a larger size).
static int InnerBlack(const std::vector<COLORREF>& pixels, int side)
{
    int edge = (side + 37) / 38, n = 0;
    for (int y = edge; y < side - edge; ++y)
        for (int x = edge; x < side - edge; ++x) n += pixels[(size_t)(y * side + x)] == RGB(0, 0, 0);
    return n;
}

struct ShownPictureTest : DockFixture {
    DockRecord* dock = nullptr;
    std::wstring sizesIco, sizesDll;
    void SetUp() override
    {
        DockFixture::SetUp();
        StartFrom("[Global 1]\r\nMaxDockSize=12\r\n[Dock Options 1]\r\nSlotCount=8\r\n");
        ASSERT_TRUE(root);
        dock = FindDock(root);
        sizesIco = BuildDir() + L"\\resources\\fixture-icons\\sizes1.ico";
        sizesDll = FixturePath(L"iconsizes.dll");
    }
};

// At each size the icon is its file's image nearest the icon's size, filling
// the icon's square; at 38 the picture is the 38 x 38 cell itself.
TEST_F(ShownPictureTest, EachSizeShowsTheNearestImage)
{
    const struct {
        short size;
        int image;
    } cases[] = {{8, 16}, {16, 16}, {19, 16}, {30, 32}, {38, 32}, {45, 32}, {52, 48}, {57, 48}, {76, 48}};
    SlotRecord* ico = AppSlot(dock, 1, sizesIco, 0);
    SlotRecord* dll = AppSlot(dock, 2, sizesDll, 1);
    EXPECT_EQ(1, ico->IconCount);
    EXPECT_EQ(2, dll->IconCount);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        UseSlotSize(c.size);
        std::vector<COLORREF> one = Shown(dock, ico), two = Shown(dock, dll);
        ASSERT_EQ((size_t)(c.size * c.size), one.size());
        int side = IconSide(c.size);
        EXPECT_EQ(side * side, Count(one, SizeColour(1, c.image)));
        EXPECT_EQ(side * side, Count(two, SizeColour(2, c.image)));
        for (int other : {16, 32, 48})
            if (other != c.image) {
                EXPECT_EQ(0, Count(one, SizeColour(1, other))) << other;
            }
        if (c.size == CELL_SIZE) {
            // Today's picture: the cell of the cache, with no second one made.
            EXPECT_EQ(Cell(dock->CacheDC, ico->CacheX), one);
            EXPECT_EQ(nullptr, dock->ShownDC);
        } else {
            EXPECT_EQ(c.size, dock->ShownWidth);
        }
    }
}

// Backgrounds and icons at the shown size; a sub-dock's corner mark stays
// visible down to 8 pixels, over the icon too.
TEST_F(ShownPictureTest, SubDocksKeepTheirMarkAtEverySize)
{
    SlotRecord* app = AppSlot(dock, 1, L"", 0);
    SlotRecord* sub = &dock->Slots[2];
    sub->SlotType = SLOT_SUBDOCK;
    RenderSlotImage(dock, sub);
    SlotRecord* subIcon = &dock->Slots[3];
    subIcon->SlotType = SLOT_SUBDOCK;
    wcscpy(subIcon->IconFile, sizesIco.c_str());
    RenderSlotImage(dock, subIcon);
    for (short size : {8, 12, 16, 19, 23, 30, 45, 57, 76}) {
        SCOPED_TRACE(size);
        UseSlotSize(size);
        std::vector<COLORREF> plain = Shown(dock, app), marked = Shown(dock, sub);
        EXPECT_NE(plain, marked);
        // A raised button: light top left, dark bottom right.
        EXPECT_GT(GetRValue(plain.front()), 0xD0);
        EXPECT_LT(GetRValue(plain.back()), 0x80);
        EXPECT_EQ(0, InnerBlack(plain, size));
        EXPECT_GE(InnerBlack(marked, size), 6);
        if (size < 24) {
            EXPECT_GE(InnerBlack(Shown(dock, subIcon), size), 6);
        }
    }
}

// A file the reader finds damaged gives no icon at any size: the background
// alone; its sound icons are drawn.
TEST_F(ShownPictureTest, DamagedFilesGiveTheBackgroundAlone)
{
    std::wstring garbage = dir + L"\\garbage.ico";
    WriteBytes(garbage, std::string("\0\0\1\0\3\0", 6) + std::string(200, '\xff'));
    SlotRecord* plain = AppSlot(dock, 1, FixturePath(L"noicons.dll"), 0);
    for (short size : {16, 57}) {
        SCOPED_TRACE(size);
        UseSlotSize(size);
        std::vector<COLORREF> background = Shown(dock, plain);
        EXPECT_EQ(background, Shown(dock, AppSlot(dock, 2, garbage, 0)));
        EXPECT_EQ(background, Shown(dock, AppSlot(dock, 2, L"c:\\no\\such\\file.ico", 0)));
        for (const DamagedIconCase& c : DamagedIconCases()) {
            SCOPED_TRACE(std::string(c.Name.begin(), c.Name.end()));
            for (size_t i = 0; i < c.Colours.size(); ++i) {
                std::vector<COLORREF> got = Shown(dock, AppSlot(dock, 2, c.Path, (short)i));
                if (c.Colours[i] == 0) {
                    EXPECT_EQ(background, got) << i;
                } else {
                    EXPECT_EQ(IconSide(size) * IconSide(size), Count(got, FixtureIconColour(c.Colours[i]))) << i;
                }
            }
        }
    }
}

// A size change makes the pictures afresh at the new size; a slot rendered,
// cleared or shown past the cells made follows at the size in use, and the
// cells are as many as the dock shows.
TEST_F(ShownPictureTest, PicturesFollowTheSizeAndTheSlots)
{
    SlotRecord* slot = AppSlot(dock, 1, sizesDll, 0);
    UseSlotSize(57);
    EXPECT_EQ(nullptr, dock->ShownDC);
    RootVertical = 0;
    RECT all = {0, 0, 8 * 57, 57};
    HDC screen = GetDC(root);
    PaintDock(screen, dock, &all);
    ReleaseDC(root, screen);
    ASSERT_NE(nullptr, dock->ShownDC);
    EXPECT_EQ(8, dock->ShownCells);
    EXPECT_EQ(IconSide(57) * IconSide(57), Count(Shown(dock, slot), SizeColour(1, 48)));

    // Rendered afresh: another icon of the file.
    slot->IconPos = 1;
    RenderSlotImage(dock, slot);
    EXPECT_EQ(IconSide(57) * IconSide(57), Count(Shown(dock, slot), SizeColour(2, 48)));
    // Cleared: light grey.
    ClearSlot(slot);
    HDC cells = dock->ShownDC;
    EXPECT_EQ(RGB(192, 192, 192), GetPixel(cells, 57 + 28, 28));
    AppSlot(dock, 1, sizesDll, 0);

    // A new size: dropped, and made again at the next paint.
    UseSlotSize(16);
    EXPECT_EQ(nullptr, dock->ShownDC);
    EXPECT_EQ(IconSide(16) * IconSide(16), Count(Shown(dock, slot), SizeColour(1, 16)));
    EXPECT_EQ(16, dock->ShownWidth);
    // Set without the call, the size is followed all the same.
    SlotScale = SlotWidth = SlotHeight = 76;
    EXPECT_EQ(IconSide(76) * IconSide(76), Count(Shown(dock, slot), SizeColour(1, 48)));

    // More slots shown: the cells grow, those made before kept.
    SlotRecord* last = AppSlot(dock, 9, sizesIco, 0);
    dock->SlotCount = 10;
    EXPECT_EQ(IconSide(76) * IconSide(76), Count(Shown(dock, last), SizeColour(1, 48)));
    EXPECT_EQ(10, dock->ShownCells);
    EXPECT_EQ(IconSide(76) * IconSide(76), Count(Shown(dock, slot), SizeColour(1, 48)));

    // Back at 38: no second cache, the cells of the first.
    UseSlotSize(38);
    EXPECT_EQ(nullptr, dock->ShownDC);
    EXPECT_EQ(Cell(dock->CacheDC, slot->CacheX), Shown(dock, slot));
}

// A swap moves both pictures, 38 x 38 and at the shown size, from the files'
// images nearest the size, whether the icon files can still be read or not.
TEST_F(ShownPictureTest, ASwapMovesBothPicturesWithoutTheFiles)
{
    std::wstring copy = MakeTestDir() + L"\\sizes.dll";
    ASSERT_TRUE(CopyFileW(sizesDll.c_str(), copy.c_str(), FALSE));
    SlotRecord* a = AppSlot(dock, 1, sizesDll, 0);
    SlotRecord* b = AppSlot(dock, 2, copy, 1);
    UseSlotSize(57);
    RECT all = {0, 0, 8 * 57, 57};
    HDC screen = GetDC(root);
    PaintDock(screen, dock, &all);
    ReleaseDC(root, screen);
    ASSERT_NE(nullptr, dock->ShownDC);
    std::vector<COLORREF> shownA = Shown(dock, a), shownB = Shown(dock, b);
    std::vector<COLORREF> cellA = DrawnPixels(38, [&](HDC dc) { BitBlt(dc, 0, 0, 38, 38, dock->CacheDC, a->CacheX, 0, SRCCOPY); });
    std::vector<COLORREF> cellB = DrawnPixels(38, [&](HDC dc) { BitBlt(dc, 0, 0, 38, 38, dock->CacheDC, b->CacheX, 0, SRCCOPY); });
    ASSERT_NE(shownA, shownB);
    ASSERT_NE(cellA, cellB);
    ASSERT_TRUE(DeleteFileW(copy.c_str()));

    SwapSlots(a, b);
    EXPECT_EQ(shownB, Shown(dock, a));
    EXPECT_EQ(shownA, Shown(dock, b));
    EXPECT_EQ(cellB, DrawnPixels(38, [&](HDC dc) { BitBlt(dc, 0, 0, 38, 38, dock->CacheDC, a->CacheX, 0, SRCCOPY); }));
    EXPECT_EQ(cellA, DrawnPixels(38, [&](HDC dc) { BitBlt(dc, 0, 0, 38, 38, dock->CacheDC, b->CacheX, 0, SRCCOPY); }));
    // The moved pictures are what the contents draw afresh where the file is there.
    EXPECT_EQ(copy, std::wstring(a->IconFile));
    RenderSlotImage(dock, b);
    EXPECT_EQ(shownA, Shown(dock, b));
    UseSlotSize(38);
}

// A hidden sub-dock makes no pictures, of either size, until it pops out; then
// it shows its shown-size ones.
TEST(ShownSubDockTest, HiddenSubDocksWaitForTheirFirstPopOut)
{
    ClearBoxes();
    std::wstring dir = MakeTestDir();
    std::wstring dll = FixturePath(L"iconsizes.dll");
    std::string file = "[Global 1]\r\nMaxDockSize=6\r\nSlotScale=57\r\nRootDockLeft=100\r\nRootDockTop=100\r\n"
                       "[Slot 1.1]\r\nSlotType=SubDock\r\n[Slot 1.1.1]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\n"
                       "IconFile=" + Narrow(dll) + "\r\nIconPos=1\r\n";
    UseConfigFile(dir, file);
    ReadGlobalSettings();
    HWND root = StartDocks(DEFER_PICTURES);
    ASSERT_TRUE(root);
    DockRecord* rootDock = FindDock(root);
    ShowWindow(root, SW_SHOWNOACTIVATE);
    PlaceRootDockOnce(rootDock);
    UpdateWindow(root);
    PumpMessages();
    // SlotScale is pixels at 96 dpi: the slots are 57 of them at the screen's density.
    EXPECT_EQ(MulDiv(57, (int)SlotDensity, 96), rootDock->ShownWidth);
    DockRecord* sub = FindDock(rootDock->Slots[1].SubDockWnd);
    ASSERT_TRUE(sub);
    EXPECT_EQ(nullptr, sub->CacheDC);
    EXPECT_EQ(nullptr, sub->ShownDC);
    // A size change meanwhile leaves it so.
    UseSlotSize(76);
    EXPECT_EQ(nullptr, sub->CacheDC);
    PopOutDock(sub, 1);
    UpdateWindow(sub->DockWnd);
    PumpMessages();
    ASSERT_NE(nullptr, sub->ShownDC);
    EXPECT_EQ(76, sub->ShownWidth);
    EXPECT_EQ(IconSide(76) * IconSide(76), Count(Shown(sub, &sub->Slots[0]), SizeColour(2, 48)));
    EndDocks();
    UseDefaultSettings();
    RemoveTestDir(dir);
}

// Built-in slots draw their own icons at the size (from their 16-pixel images
// when small), not their 38 x 38 cells stretched; each keeps a picture of its own.
TEST_F(ShownPictureTest, BuiltInSlotsDrawTheirIconsAtTheSize)
{
    SlotRecord* slot = &dock->Slots[1];
    for (short size : {16, 19}) {
        SCOPED_TRACE(size);
        std::vector<std::vector<COLORREF>> seen;
        for (short type : {SLOT_TITLE, SLOT_WINEXIT, SLOT_CLOCK, SLOT_MAIL}) {
            slot->SlotType = type;
            UseSlotSize(CELL_SIZE);
            RenderSlotImage(dock, slot);
            std::vector<COLORREF> stretched = Stretched(dock, slot, size);
            UseSlotSize(size);
            std::vector<COLORREF> shown = Shown(dock, slot);
            EXPECT_NE(stretched, shown) << type;
            for (const auto& other : seen) EXPECT_NE(other, shown) << type;
            seen.push_back(shown);
        }
    }
}

// The pixels of the image of the built-in icon made for size x size
// (tools/make-resources.py writes each as red, green, blue and alpha bytes,
// row by row), over a background: the background where the image is clear.
static std::vector<COLORREF> ReferenceOver(const std::wstring& icon, int size, const std::vector<COLORREF>& background,
                                           int side, POINT corner)
{
    std::string bytes =
        ReadBytes(BuildDir() + L"\\resources\\references\\" + icon + L"-" + std::to_wstring(size) + L".rgba");
    if (bytes.size() != (size_t)size * size * 4) return {};
    std::vector<COLORREF> out = background;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const unsigned char* p = (const unsigned char*)bytes.data() + ((size_t)y * size + x) * 4;
            if (p[3]) out[(size_t)(corner.y + y) * side + corner.x + x] = RGB(p[0], p[1], p[2]);
        }
    return out;
}

// At the slot sizes of the screen's density (38 and 76 pixels at 96 dpi, so
// 76 and 152 device pixels at 192), each built-in slot shows exactly the
// image of its icon made for the icon's size (32 and 64, or 64 and 128), no
// other one scaled: pixel for pixel the reference drawn at that size, over
// the slot's background. Exact: the images are opaque or clear, so drawing
// one copies its colours unblended.
TEST_F(ShownPictureTest, BuiltInPicturesAreTheImagesMadeForTheirSize)
{
    SlotRecord* slot = &dock->Slots[1];
    const struct {
        short type, mail;
        const wchar_t* icon;
    } cases[] = {{SLOT_TITLE, 0, L"tarnwick16"}, {SLOT_WINEXIT, 0, L"exiticon"}, {SLOT_CLOCK, 0, L"clockicon"},
                 {SLOT_MAIL, 1, L"mailicon"},    {SLOT_MAIL, 0, L"nomailicon"}};
    short kept = NewMailFlag;
    for (short scale : {38, 76}) {
        short size = (short)AtDensity(scale, ScreenDensity());
        int side = IconSide(size);
        SCOPED_TRACE(testing::Message() << "slot " << size << ", icon " << side);
        // The icon's square lies in the middle of the slot's button.
        POINT corner = {(size - side) / 2, (size - side) / 2};
        // Each slot's pictures made again for what it now is.
        auto showAs = [&](short type) {
            slot->SlotType = type;
            RenderSlotImage(dock, slot);
            UseSlotSize(size);
            return Shown(dock, slot);
        };
        // The button alone: a program's slot without an icon file (an empty
        // slot shows no button at all).
        slot->IconFile[0] = 0;
        std::vector<COLORREF> background = showAs(SLOT_APP);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.icon);
            NewMailFlag = c.mail;
            std::vector<COLORREF> reference = ReferenceOver(c.icon, side, background, size, corner);
            ASSERT_FALSE(reference.empty());
            std::vector<COLORREF> shown = showAs(c.type);
            ASSERT_EQ(reference.size(), shown.size());
            int differing = 0;
            for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != reference[i];
            EXPECT_EQ(0, differing);
        }
    }
    NewMailFlag = kept;
}
