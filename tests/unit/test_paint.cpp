// Uses the test display, one test program at a time.
// The image cache and painting, read back pixel by pixel.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "config/global_settings.h"
#include "dock/geometry.h"
#include "dock/icon_source.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <gtest/gtest.h>

static const COLORREF LIGHT_GREY = RGB(192, 192, 192);

struct PaintTest : DockFixture {
    const char* config = "[Global 1]\r\nMaxDockSize=6\r\n";
    DockRecord* dock = nullptr;
    void SetUp() override
    {
        DockFixture::SetUp();
        StartFrom(config);
        ASSERT_TRUE(root);
        dock = FindDock(root);
    }
};

TEST_F(PaintTest, IconsComeFromTheSlotsFileAtTheThreePixelMargin)
{
    SlotRecord* slot = AppSlot(dock, 1, FixturePath(L"icons3.dll"), 1);
    EXPECT_EQ(3, slot->IconCount);
    HDC dc = dock->CacheDC;
    int x = slot->CacheX;
    // The icon covers (3,3) to (34,34) of the cell.
    EXPECT_EQ(FixtureColour(2), GetPixel(dc, x + 3, 3));
    EXPECT_EQ(FixtureColour(2), GetPixel(dc, x + 34, 34));
    EXPECT_EQ(FixtureColour(2), GetPixel(dc, x + 18, 18));
    EXPECT_NE(FixtureColour(2), GetPixel(dc, x + 2, 18));
    EXPECT_NE(FixtureColour(2), GetPixel(dc, x + 35, 18));

    // The last icon of 75, and an index past the last: background only.
    SlotRecord* many = AppSlot(dock, 2, FixturePath(L"icons75.dll"), 74);
    EXPECT_EQ(75, many->IconCount);
    EXPECT_EQ(FixtureColour(75), GetPixel(dc, many->CacheX + 18, 18));
    SlotRecord* past = AppSlot(dock, 3, FixturePath(L"icons3.dll"), 3);
    EXPECT_EQ(3, past->IconCount);
    SlotRecord* none = AppSlot(dock, 4, FixturePath(L"noicons.dll"), 0);
    EXPECT_EQ(0, none->IconCount);
    SlotRecord* missing = AppSlot(dock, 5, L"c:\\no\\such\\file.exe", 0);
    EXPECT_EQ(0, missing->IconCount);
    // Each of them shows the plain slot button.
    std::vector<COLORREF> plain = Cell(dc, past->CacheX);
    EXPECT_EQ(plain, Cell(dc, none->CacheX));
    EXPECT_EQ(plain, Cell(dc, missing->CacheX));
    EXPECT_NE(plain, Cell(dc, slot->CacheX));
    // A raised button: its top-left edge is lighter than its bottom-right one.
    EXPECT_NE(plain[0], plain[CELL_SIZE * CELL_SIZE - 1]);
}

TEST_F(PaintTest, SubDockSlotsHaveTheirOwnBackground)
{
    SlotRecord* app = AppSlot(dock, 1, L"", 0);
    SlotRecord* sub = &dock->Slots[2];
    sub->SlotType = SLOT_SUBDOCK;
    RenderSlotImage(dock, sub);
    EXPECT_NE(Cell(dock->CacheDC, app->CacheX), Cell(dock->CacheDC, sub->CacheX));
}

TEST_F(PaintTest, RenderingOrClearingOneCellLeavesTheOthers)
{
    for (int i = 1; i < 6; ++i) AppSlot(dock, i, FixturePath(L"icons75.dll"), (short)(i * 7));
    std::vector<std::vector<COLORREF>> before;
    for (int i = 0; i < dock->CellsMade; ++i) before.push_back(Cell(dock->CacheDC, SlotCellX(i)));
    for (short scale : {8, 19, 38, 76}) {
        SlotScale = SlotWidth = SlotHeight = scale;
        // The spare cell takes a dialog's working copy.
        SlotRecord copy = dock->Slots[3];
        copy.CacheX = SPARE_CELL_X;
        copy.IconPos = 60;
        RenderSlotImage(dock, &copy);
        EXPECT_EQ(FixtureColour(61), GetPixel(dock->CacheDC, copy.CacheX + 18, 18));
        for (int i = 0; i < dock->CellsMade; ++i) EXPECT_EQ(before[i], Cell(dock->CacheDC, SlotCellX(i))) << i;
    }
    ClearSlot(&dock->Slots[3]);
    EXPECT_EQ(SLOT_EMPTY, dock->Slots[3].SlotType);
    EXPECT_EQ(std::vector<COLORREF>(CELL_SIZE * CELL_SIZE, LIGHT_GREY), Cell(dock->CacheDC, SlotCellX(3)));
    EXPECT_EQ(before[2], Cell(dock->CacheDC, SlotCellX(2)));
    EXPECT_EQ(before[4], Cell(dock->CacheDC, SlotCellX(4)));
}

TEST_F(PaintTest, TheMailSlotShowsWhetherMailCame)
{
    SlotRecord* mail = &dock->Slots[1];
    mail->SlotType = SLOT_MAIL;
    NewMailFlag = 0;
    RenderSlotImage(dock, mail);
    std::vector<COLORREF> noMail = Cell(dock->CacheDC, mail->CacheX);
    NewMailFlag = 1;
    RenderSlotImage(dock, mail);
    std::vector<COLORREF> newMail = Cell(dock->CacheDC, mail->CacheX);
    NewMailFlag = 0;
    EXPECT_NE(noMail, newMail);
    EXPECT_EQ(0, mail->IconCount);
    // Every built-in slot has a picture of its own.
    std::vector<std::vector<COLORREF>> seen = {noMail, newMail};
    for (short type : {SLOT_TITLE, SLOT_WINEXIT, SLOT_CLOCK}) {
        mail->SlotType = type;
        RenderSlotImage(dock, mail);
        std::vector<COLORREF> cell = Cell(dock->CacheDC, mail->CacheX);
        for (const auto& other : seen) EXPECT_NE(other, cell) << type;
        seen.push_back(cell);
    }
}

// A dock as long as a dock may be.
struct WidePaintTest : PaintTest {
    WidePaintTest() { config = "[Global 1]\r\nMaxDockSize=999\r\n"; }
};

TEST_F(WidePaintTest, SlotsPastTheSixteenBitCellOffsetKeepTheirPictures)
{
    // At 999 slots the cache is 38000 pixels wide: cells from index 863 on
    // and the spare cell lie past 32767.
    ASSERT_EQ(999, MaxDockSize);
    ASSERT_EQ(999, dock->SlotCount);
    const struct {
        int index;
        short iconPos;
    } cases[] = {{862, 0}, {863, 1}, {900, 2}, {998, 1}};
    for (const auto& c : cases) AppSlot(dock, c.index, FixturePath(L"icons3.dll"), c.iconPos);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SlotCellX(c.index), dock->Slots[c.index].CacheX);
        // Past what the screens show, a cell is drawn when it is first wanted.
        EnsureSlotCell(dock, &dock->Slots[c.index]);
        EXPECT_EQ(FixtureColour(c.iconPos + 1), GetPixel(dock->CacheDC, SlotCellX(c.index) + 18, 18));
        // Painted at its place in the dock's client area, seen through a
        // canvas whose origin is moved to the slot.
        Canvas canvas(CELL_SIZE, CELL_SIZE);
        SetViewportOrgEx(canvas.dc, -c.index * SlotWidth, 0, nullptr);
        RECT update = {c.index * SlotWidth, 0, (c.index + 1) * SlotWidth, SlotHeight};
        PaintDock(canvas.dc, dock, &update);
        SetViewportOrgEx(canvas.dc, 0, 0, nullptr);
        EXPECT_EQ(FixtureColour(c.iconPos + 1), GetPixel(canvas.dc, 18, 18));
    }
    // The dialogs' spare cell after the last slot.
    SlotRecord copy = dock->Slots[900];
    copy.CacheX = SPARE_CELL_X;
    copy.IconPos = 0;
    RenderSlotImage(dock, &copy);
    EXPECT_EQ(FixtureColour(1), GetPixel(dock->CacheDC, copy.CacheX + 18, 18));
    EXPECT_EQ(FixtureColour(3), GetPixel(dock->CacheDC, SlotCellX(900) + 18, 18));
    EXPECT_EQ(FixtureColour(2), GetPixel(dock->CacheDC, SlotCellX(998) + 18, 18));
}

TEST_F(PaintTest, BlittingScalesTheCell)
{
    SlotRecord* slot = AppSlot(dock, 1, FixturePath(L"icons3.dll"), 0);
    std::vector<COLORREF> cell = Cell(dock->CacheDC, slot->CacheX);
    for (short scale : {38, 76, 19}) {
        SCOPED_TRACE(scale);
        SlotScale = SlotWidth = SlotHeight = scale;
        Canvas canvas(100, 100);
        BlitSlotImage(canvas.dc, dock, slot, 10, 10, 1);
        // Each pixel comes from the cell pixel it covers (within rounding).
        for (int y = 0; y < scale; ++y)
            for (int x = 0; x < scale; ++x) {
                COLORREF got = GetPixel(canvas.dc, 10 + x, 10 + y);
                bool found = false;
                for (int sy = y * CELL_SIZE / scale; sy <= ((y + 1) * CELL_SIZE - 1) / scale; ++sy)
                    for (int sx = x * CELL_SIZE / scale; sx <= ((x + 1) * CELL_SIZE - 1) / scale; ++sx)
                        found = found || cell[sy * CELL_SIZE + sx] == got;
                ASSERT_TRUE(found) << x << "," << y;
            }
        if (scale == 76) {
            for (int i = 0; i < CELL_SIZE; ++i) {
                ASSERT_EQ(cell[i * CELL_SIZE + i], GetPixel(canvas.dc, 10 + 2 * i + 1, 10 + 2 * i));
                ASSERT_EQ(cell[i * CELL_SIZE + i], GetPixel(canvas.dc, 10 + 2 * i, 10 + 2 * i + 1));
            }
        }
        EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 10 + scale, 10));
        // Unscaled, always 38 x 38.
        Canvas plain(100, 100);
        BlitSlotImage(plain.dc, dock, slot, 0, 0, 0);
        EXPECT_EQ(cell, Cell(plain.dc, 0));
    }
}

TEST_F(PaintTest, PaintingDrawsShownNonEmptySlotsOnly)
{
    for (int i = 1; i < 6; ++i) AppSlot(dock, i, FixturePath(L"icons75.dll"), (short)i);
    ClearSlot(&dock->Slots[2]);
    dock->SlotCount = 5;
    RootVertical = 0;
    Canvas canvas(6 * 38 + 10, 40);
    RECT all = {0, 0, 6 * 38 + 10, 40};
    PaintDock(canvas.dc, dock, &all);
    EXPECT_EQ(Cell(dock->CacheDC, SlotCellX(1)), Cell(canvas.dc, 1 * CELL_SIZE));
    EXPECT_EQ(Cell(dock->CacheDC, SlotCellX(4)), Cell(canvas.dc, 4 * CELL_SIZE));
    EXPECT_EQ(Cell(dock->CacheDC, SlotCellX(0)), Cell(canvas.dc, 0));
    // The empty slot and the slot past the count are left as they were.
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 2 * CELL_SIZE + 18, 18));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 5 * CELL_SIZE + 18, 18));

    // An update ending exactly on a boundary also paints the next slot, and
    // nothing runs past the count.
    Canvas part(6 * 38 + 10, 40);
    RECT upTo = {38, 0, 76, 38};
    PaintDock(part.dc, dock, &upTo);
    EXPECT_EQ(Cell(dock->CacheDC, SlotCellX(1)), Cell(part.dc, 1 * CELL_SIZE));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(part.dc, 3 * CELL_SIZE + 18, 18));

    // Vertical: slots run down.
    RootVertical = 1;
    Canvas column(40, 6 * 38);
    RECT tall = {0, 0, 40, 6 * 38};
    PaintDock(column.dc, dock, &tall);
    for (int y = 0; y < CELL_SIZE; ++y)
        EXPECT_EQ(GetPixel(dock->CacheDC, SlotCellX(3) + 18, y), GetPixel(column.dc, 18, 3 * CELL_SIZE + y));
}

TEST_F(PaintTest, EraseSlotCellFillsItsPlace)
{
    AppSlot(dock, 1, FixturePath(L"icons3.dll"), 0);
    Canvas canvas(6 * 38, 40);
    EraseSlotCell(canvas.dc, dock, &dock->Slots[1]);
    EXPECT_EQ(LIGHT_GREY, GetPixel(canvas.dc, 38, 0));
    EXPECT_EQ(LIGHT_GREY, GetPixel(canvas.dc, 75, 37));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 76, 10));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 37, 10));
}

TEST_F(PaintTest, TheRootDockIsPlacedByItsFirstPaintOnly)
{
    RootDockLeft = 300;
    RootDockTop = 200;
    EXPECT_EQ(0, RootPlaced);
    ShowWindow(root, SW_SHOW);
    PlaceRootDockOnce(dock);
    UpdateWindow(root);
    PumpMessages();
    EXPECT_EQ(1, RootPlaced);
    RECT r;
    GetWindowRect(root, &r);
    EXPECT_EQ(300, r.left);
    EXPECT_EQ(200, r.top);
    EXPECT_EQ(6 * 38 + 2, r.right - r.left);
    // Later paints never move it.
    SetWindowPos(root, 0, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(root, nullptr, TRUE);
    UpdateWindow(root);
    GetWindowRect(root, &r);
    EXPECT_EQ(10, r.left);
    // What is on screen is what the cache holds.
    HDC dc = GetDC(root);
    EXPECT_EQ(GetPixel(dock->CacheDC, SlotCellX(0) + 18, 18), GetPixel(dc, 18, 18));
    ReleaseDC(root, dc);
}

// While a tree loads, icons come from files opened once; the pictures must be
// exactly those ExtractIcon gives.
TEST_F(PaintTest, BatchedIconsEqualExtractedOnes)
{
    struct Case {
        std::wstring file;
        short pos;
    };
    const Case cases[] = {{FixturePath(L"icons3.dll"), 0},  {FixturePath(L"icons3.dll"), 2}, {FixturePath(L"icons75.dll"), 41},
                          {L"c:\\windows\\system32\\shell32.dll", 3}, {L"c:\\windows\\notepad.exe", 0},
                          {L"notepad.exe", 0}, {FixturePath(L"noicons.dll"), 0}, {FixturePath(L"icons3.dll"), 3},
                          {FixturePath(L"icons3.dll"), -1}, {FixturePath(L"icons3.dll"), 30000}, {dir, 0},
                          {L"c:\\windows\\win.ini", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.file.begin(), c.file.end()) << " " << c.pos);
        SlotRecord* plain = AppSlot(dock, 1, c.file, c.pos);
        BeginIconBatch();
        SlotRecord* batched = AppSlot(dock, 2, c.file, c.pos);
        SlotRecord* again = AppSlot(dock, 3, c.file, c.pos);
        EndIconBatch();
        EXPECT_EQ(plain->IconCount, batched->IconCount);
        EXPECT_EQ(Cell(dock->CacheDC, plain->CacheX), Cell(dock->CacheDC, batched->CacheX));
        EXPECT_EQ(Cell(dock->CacheDC, plain->CacheX), Cell(dock->CacheDC, again->CacheX));
    }
}
