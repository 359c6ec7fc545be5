// Uses the test display, one test program at a time.
// Sub-docks loaded at start-up make their pictures only when one is first
// wanted. Every way a picture of such a dock can reach the user is checked
// pixel by pixel against the picture the slot renders to: its pop-out, a swap
// with the root dock, the drag image and the Application Options preview.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "harness/dialog_driver.h"
#include "config/global_settings.h"
#include "dialogs/app_options_dialog.h"
#include "dialogs/subdock_options_dialog.h"
#include "window/drag.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "dock/swap.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

static const COLORREF LIGHT_GREY = RGB(192, 192, 192);

// The pixels of a 38 x 38 square of a DC.
static std::vector<COLORREF> Square(HDC dc, int x0, int y0)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < CELL_SIZE; ++y)
        for (int x = 0; x < CELL_SIZE; ++x) pixels.push_back(GetPixel(dc, x0 + x, y0 + y));
    return pixels;
}

struct ImageCacheTest : DialogFixture {
    std::wstring icons3, icons75;
    DockRecord* rootDock = nullptr;

    void SetUp() override
    {
        DialogFixture::SetUp();
        icons3 = FixturePath(L"icons3.dll");
        icons75 = FixturePath(L"icons75.dll");
        std::string i3(icons3.begin(), icons3.end()), i75(icons75.begin(), icons75.end());
        auto app = [](const std::string& id, const std::string& file, int pos) {
            return "[Slot " + id + "]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nIconFile=" + file +
                   "\r\nIconPos=" + std::to_string(pos) + "\r\n";
        };
        // Root: title, the sub-dock 1.1, a program. 1.1: two programs, a
        // nested sub-dock 1.1.3 with one program, and an empty slot.
        std::string file = "[Global 1]\r\nMaxDockSize=6\r\nSlotScale=38\r\nRootDockLeft=100\r\nRootDockTop=100\r\n"
                           "[Slot 1.1]\r\nSlotType=SubDock\r\nIconFile=" +
                           i3 + "\r\nIconPos=1\r\n" + app("1.2", i75, 20) + app("1.1.1", i75, 5) +
                           app("1.1.2", i3, 2) + "[Slot 1.1.3]\r\nSlotType=SubDock\r\nIconFile=" + i3 + "\r\nIconPos=2\r\n" + app("1.1.3.1", i75, 9);
        UseConfigFile(dir, file);
        ReadGlobalSettings();
        // As the program starts its tree.
        root = StartDocks(DEFER_PICTURES);
        ASSERT_TRUE(root);
        rootDock = FindDock(root);
        ShowWindow(root, SW_SHOWNOACTIVATE);
        PlaceRootDockOnce(rootDock);
        UpdateWindow(root);
        PumpMessages();
    }
    DockRecord* Dock(const wchar_t* id)
    {
        for (short i = 0; i < DockRegistryCount; ++i)
            if (wcscmp(DockRegistry[i].Dock->DockID, id) == 0) return DockRegistry[i].Dock;
        return nullptr;
    }
    // The picture the slot's content renders to, read from the root's spare cell.
    std::vector<COLORREF> Expected(const SlotRecord* slot)
    {
        SlotRecord copy = *slot;
        copy.CacheX = SPARE_CELL_X;
        RenderSlotImage(rootDock, &copy);
        return Square(rootDock->CacheDC, copy.CacheX, 0);
    }
    // What a shown dock has on the screen at a slot (at SlotScale 38).
    static std::vector<COLORREF> OnScreen(DockRecord* dock, int index)
    {
        UpdateWindow(dock->DockWnd);
        HDC dc = GetDC(dock->DockWnd);
        bool vertical = IsDockVertical(dock->DockWnd) != 0;
        std::vector<COLORREF> pixels = Square(dc, vertical ? 0 : index * CELL_SIZE, vertical ? index * CELL_SIZE : 0);
        ReleaseDC(dock->DockWnd, dc);
        return pixels;
    }
};

TEST_F(ImageCacheTest, APopOutShowsEverySlotsPicture)
{
    DockRecord* sub = Dock(L"1.1");
    ASSERT_TRUE(sub);
    EXPECT_FALSE(sub->CacheDC);
    EXPECT_FALSE(Dock(L"1.1.3")->CacheDC);

    std::vector<std::vector<COLORREF>> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(Expected(&sub->Slots[i]));
    PopOutDock(sub, 1);
    ASSERT_TRUE(IsWindowVisible(sub->DockWnd));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(expected[i], OnScreen(sub, i)) << i;
    EXPECT_EQ(FixtureColour(6), OnScreen(sub, 0)[19 * CELL_SIZE + 19]);
    EXPECT_EQ(FixtureColour(3), OnScreen(sub, 1)[19 * CELL_SIZE + 19]);
    EXPECT_EQ(std::vector<COLORREF>(CELL_SIZE * CELL_SIZE, LIGHT_GREY), OnScreen(sub, 3));
    // The icon counts came with the pictures.
    EXPECT_EQ(75, sub->Slots[0].IconCount);
    EXPECT_EQ(3, sub->Slots[1].IconCount);
    // The nested sub-dock waits for its own pop-out.
    DockRecord* nested = Dock(L"1.1.3");
    EXPECT_FALSE(nested->CacheDC);
    std::vector<COLORREF> nestedExpected = Expected(&nested->Slots[0]);
    PopOutDock(nested, 1);
    EXPECT_EQ(nestedExpected, OnScreen(nested, 0));
    EXPECT_EQ(FixtureColour(10), OnScreen(nested, 0)[19 * CELL_SIZE + 19]);
}

TEST_F(ImageCacheTest, ASwapWithTheRootShowsBothPicturesWhereTheyWent)
{
    DockRecord* sub = Dock(L"1.1");
    SlotRecord* rootSlot = &rootDock->Slots[2];
    SlotRecord* subSlot = &sub->Slots[0];
    ASSERT_EQ(SLOT_APP, rootSlot->SlotType);
    std::vector<COLORREF> rootPicture = Expected(rootSlot), subPicture = Expected(subSlot);
    ASSERT_NE(rootPicture, subPicture);
    ASSERT_FALSE(sub->CacheDC);

    SwapSlots(rootSlot, subSlot);
    InvalidateSlot(rootDock, rootSlot, 0);
    EXPECT_EQ(subPicture, OnScreen(rootDock, 2));
    EXPECT_EQ(FixtureColour(6), OnScreen(rootDock, 2)[19 * CELL_SIZE + 19]);
    PopOutDock(sub, 1);
    EXPECT_EQ(rootPicture, OnScreen(sub, 0));
    EXPECT_EQ(FixtureColour(21), OnScreen(sub, 0)[19 * CELL_SIZE + 19]);
}

TEST_F(ImageCacheTest, TheDragImageOfASlotOfANeverShownDockIsItsPicture)
{
    DockRecord* sub = Dock(L"1.1");
    ASSERT_FALSE(sub->CacheDC);
    std::vector<COLORREF> picture = Expected(&sub->Slots[1]);
    // A press on the slot and moves far enough to drag it, as the capture
    // brings them to the dock's window.
    SendMessageW(sub->DockWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(19, CELL_SIZE + 19));
    for (int k = 1; k <= 4; ++k)
        SendMessageW(sub->DockWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(19 + 60 * k, CELL_SIZE + 19 + 40 * k));
    EXPECT_EQ(picture, Square(DragImageDC, 0, 0));
    EXPECT_EQ(FixtureColour(3), GetPixel(DragImageDC, 19, 19));
    CancelDrag(Gesture());
    ReleaseCapture();
    EXPECT_EQ(SLOT_APP, sub->Slots[1].SlotType);
}

TEST_F(ImageCacheTest, TheOptionsDialogsShowTheIconAndCountOfASlotOfANeverShownDock)
{
    DockRecord* sub = Dock(L"1.1");
    DockRecord* nested = Dock(L"1.1.3");
    ASSERT_FALSE(sub->CacheDC);
    ASSERT_FALSE(nested->CacheDC);
    // What a dialog's preview button shows and the icon count it gives.
    auto Preview = [&](std::function<INT_PTR()> open, int preview, int iconCount) {
        std::pair<COLORREF, std::wstring> seen;
        Drive(open, {[&](HWND dlg) {
                  seen = {ButtonColour(dlg, preview), ItemText(dlg, iconCount)};
                  Press(dlg, IDC_CANCEL);
              }});
        return seen;
    };
    auto app = Preview([&] { return OpenAppOptionsDialog(root, &nested->Slots[0]); }, IDC_APPOPT_PREVIEW,
                       IDC_APPOPT_ICONCOUNT);
    EXPECT_EQ(FixtureColour(10), app.first);
    EXPECT_EQ(L"75", app.second);
    // The dock's own cells were made with the preview's.
    ASSERT_TRUE(nested->CacheDC);
    EXPECT_EQ(FixtureColour(10), GetPixel(nested->CacheDC, nested->Slots[0].CacheX + 19, 19));

    // The Sub-Dock Options of the nested sub-dock's slot, which lives in 1.1.
    auto subDock = Preview([&] { return OpenSubDockOptionsDialog(root, &sub->Slots[2]); }, IDC_SUBOPT_PREVIEW,
                           IDC_SUBOPT_ICONCOUNT);
    EXPECT_EQ(FixtureColour(3), subDock.first);
    EXPECT_EQ(L"3", subDock.second);
    EXPECT_EQ(3, sub->Slots[2].IconCount);
}

// A root dock longer than the screen: the cells of the slots the screen can
// show are drawn as it loads, the others when first wanted, each as its
// content says: painted, dragged onto a shown slot, or made longer to show.
struct LongDockTest : DockFixture {
    DockRecord* dock = nullptr;
    std::wstring icons3;
    void SetUp() override
    {
        DockFixture::SetUp();
        icons3 = FixturePath(L"icons3.dll");
        std::string i3(icons3.begin(), icons3.end()), file = "[Global 1]\r\nMaxDockSize=200\r\n";
        for (int n = 1; n < 200; ++n)
            file += "[Slot 1." + std::to_string(n) + "]\r\nAppName=c:\\windows\\notepad.exe\r\nIconFile=" + i3 +
                    "\r\nIconPos=" + std::to_string(n % 3) + "\r\n";
        StartFrom(file);
        ASSERT_TRUE(root);
        dock = FindDock(root);
    }
    int CacheBitmapWidth()
    {
        BITMAP info = {};
        GetObjectW(dock->CacheBitmap, sizeof info, &info);
        return info.bmWidth;
    }
    // The slot's cell as the cache holds it now.
    std::vector<COLORREF> CellOf(const SlotRecord* slot) { return Square(dock->CacheDC, slot->CacheX, 0); }
    // What the slot's content renders to, in the spare cell.
    std::vector<COLORREF> Expected(const SlotRecord* slot)
    {
        SlotRecord copy = *slot;
        copy.CacheX = SPARE_CELL_X;
        RenderSlotImage(dock, &copy);
        return Square(dock->CacheDC, copy.CacheX, 0);
    }
};

TEST_F(LongDockTest, CellsPastTheScreenAreDrawnWhenFirstWanted)
{
    // 1024 pixels hold 26 slots of 38 (and two more are counted).
    const std::vector<COLORREF> grey(CELL_SIZE * CELL_SIZE, LIGHT_GREY);
    ASSERT_EQ(200, dock->SlotCount);
    EXPECT_EQ(28, dock->CellsMade);
    EXPECT_NE(grey, CellOf(&dock->Slots[27]));
    EXPECT_EQ(Expected(&dock->Slots[27]), CellOf(&dock->Slots[27]));
    // The cache holds the spare cell and the cells made, no more.
    EXPECT_FALSE(IsCellMade(dock, &dock->Slots[28]));
    EXPECT_FALSE(IsCellMade(dock, &dock->Slots[150]));
    EXPECT_EQ(SlotCellX(28), CacheBitmapWidth());
    // Painted (the dock's client area past the screen): the slot and those before it.
    SlotRecord* distant = &dock->Slots[40];
    std::vector<COLORREF> farPicture = Expected(distant);
    ASSERT_NE(grey, farPicture);
    RECT update = {40 * SlotWidth, 0, 41 * SlotWidth, SlotHeight};
    HDC dc = GetDC(root);
    PaintDock(dc, dock, &update);
    ReleaseDC(root, dc);
    EXPECT_EQ(farPicture, CellOf(distant));
    // (and the neighbour the update touches), no more.
    EXPECT_GE(dock->CellsMade, 41);
    EXPECT_LE(dock->CellsMade, 42);
    EXPECT_EQ(Expected(&dock->Slots[35]), CellOf(&dock->Slots[35]));
    // Swapped with a shown slot while not drawn: each shows its new content.
    SlotRecord *shown = &dock->Slots[3], *later = &dock->Slots[151];
    std::vector<COLORREF> shownPicture = CellOf(shown), laterPicture = Expected(later);
    ASSERT_NE(shownPicture, laterPicture);
    SwapSlots(shown, later);
    EXPECT_EQ(laterPicture, CellOf(shown));
    EnsureSlotCell(dock, later);
    EXPECT_EQ(shownPicture, CellOf(later));
    EXPECT_EQ(152, dock->CellsMade);
    EXPECT_EQ(SlotCellX(152), CacheBitmapWidth());
}
