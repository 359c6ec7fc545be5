// Uses the test display, one test program at a time.
// Screen density: the slot size of the file is in pixels at 96 dpi, the docks
// are that size in device pixels at the density of the root dock's monitor,
// the dialogs grow with it and keep every control inside, and the file keeps
// the scale it had. Runs in the check's session at 192 dpi (TARNWICK_DPI) and,
// from a plain ctest, at the session's 96; the expectations follow the
// density the session gives.
#include "harness/dialog_driver.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "builtin/titles.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dialogs/app_options_dialog.h"
#include "dialogs/main_options_dialog.h"
#include "dialogs/subdock_options_dialog.h"
#include "dock/image_cache.h"
#include "dock/geometry.h"
#include "dock/icon_source.h"
#include "model/density.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"
#include <gtest/gtest.h>
#include <stdlib.h>
#include <functional>
#include <string>

// The density the session was made with: TARNWICK_DPI, or 96.
static UINT SessionDensity()
{
    const char* dpi = getenv("TARNWICK_DPI");
    return dpi && atoi(dpi) > 0 ? (UINT)atoi(dpi) : (UINT)BASE_DENSITY;
}

// Root dock of 5 slots at (100, 200); slot 1.2 (index 2) holds a sub-dock of 3
// slots, slot 1.4 an application.
static std::string TreeFile(int scale)
{
    return "[Global 1]\r\nPosition=Horizontal\r\nRootDockLeft=100\r\nRootDockTop=200\r\nSlotScale=" +
           std::to_string(scale) +
           "\r\nMaxDockSize=8\r\n[Dock Options 1]\r\nSlotCount=5\r\n"
           "[Slot 1.2]\r\nSlotType=SubDock\r\nTitle=Tools\r\n[Dock Options 1.2]\r\nSlotCount=3\r\n"
           "[Slot 1.4]\r\nSlotType=App\r\nTitle=Notes\r\nAppName=c:\\windows\\notepad.exe\r\n";
}

static RECT WindowRect(HWND wnd)
{
    RECT r;
    GetWindowRect(wnd, &r);
    return r;
}
// A value of "Global 1" as the file holds it.
static int FileInt(const std::wstring& file, const wchar_t* key)
{
    return (int)GetPrivateProfileIntW(L"Global 1", key, -1, file.c_str());
}

static int Width(const RECT& r) { return r.right - r.left; }
static int Height(const RECT& r) { return r.bottom - r.top; }

struct DensityTest : DialogFixture {
    DockRecord* dock = nullptr;
    DockRecord* sub = nullptr;
    void Start(int scale)
    {
        StartAsProgram(TreeFile(scale));
        ASSERT_TRUE(root);
        dock = FindDock(root);
        // The program's first paint places the root dock.
        PlaceRootDock(dock, (short)(ORIENT_HORIZONTAL + RootVertical));
        PumpMessages();
        sub = FindDock(dock->Slots[2].SubDockWnd);
        ASSERT_TRUE(sub);
    }
    // Every control of the dialog lies wholly inside its client area.
    static void ExpectControlsInside(HWND dlg)
    {
        RECT client;
        GetClientRect(dlg, &client);
        int seen = 0;
        for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT), ++seen) {
            RECT r = WindowRect(c);
            MapWindowPoints(nullptr, dlg, (POINT*)&r, 2);
            SCOPED_TRACE(GetDlgCtrlID(c));
            EXPECT_GE(r.left, client.left);
            EXPECT_GE(r.top, client.top);
            EXPECT_LE(r.right, client.right);
            EXPECT_LE(r.bottom, client.bottom);
        }
        EXPECT_GT(seen, 3);
    }
};

TEST_F(DensityTest, TheSessionHasTheDensityItWasMadeWith)
{
    Start(38);
    EXPECT_EQ(SessionDensity(), WindowDensity(root));
    EXPECT_EQ(SessionDensity(), ScreenDensity());
    EXPECT_EQ(SessionDensity(), SlotDensity);
}

// The side of an icon's colour image.
static int IconSide(HICON icon)
{
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap = {};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// A cache cell's icon is 32 pixels at every density (the system's icon size
// would outgrow the 38-pixel cell); the icon chooser's are the system's size,
// as large as its buttons are at the density.
TEST_F(DensityTest, CellIconsStayAt32AndChooserIconsTakeTheSystemSize)
{
    std::wstring file = FixturePath(L"iconsizes.dll");
    HICON cell = TakeFileIcon(file.c_str(), 0);
    EXPECT_EQ(32, IconSide(cell));
    ReleaseFileIcon(cell);
    HICON chooser[2] = {};
    ASSERT_EQ(2u, TakeFileIcons(file.c_str(), chooser, 2));
    for (HICON icon : chooser) {
        EXPECT_EQ(GetSystemMetrics(SM_CXICON), IconSide(icon));
        EXPECT_EQ(MulDiv(32, (int)SessionDensity(), 96), IconSide(icon));
        DestroyIcon(icon);
    }
}

// SlotScale is in pixels at 96 dpi: the docks are that size in device pixels
// at the density (38 is 76 at 192 dpi), every dock of the tree alike, and the
// file gets back the scale it gave.
TEST_F(DensityTest, SlotsAreTheScaleAtTheDensityAndTheFileKeepsTheScale)
{
    const UINT density = SessionDensity();
    struct Case {
        int scale;
    };
    for (Case c : {Case{38}, Case{8}, Case{76}, Case{21}}) {
        SCOPED_TRACE(c.scale);
        if (root) EndDocks();
        Start(c.scale);
        int slot = MulDiv(c.scale, (int)density, 96);
        EXPECT_EQ(c.scale, SlotScale);
        EXPECT_EQ(slot, SlotWidth);
        EXPECT_EQ(slot, SlotHeight);
        RECT r = WindowRect(root);
        EXPECT_EQ(100, r.left);
        EXPECT_EQ(200, r.top);
        EXPECT_EQ(5 * slot + 2, Width(r));
        EXPECT_EQ(slot + 2, Height(r));

        PopOutDock(sub, 1);
        RECT s = WindowRect(sub->DockWnd);
        EXPECT_EQ(100 + 2 * slot, s.left);
        EXPECT_EQ(200 + slot, s.top);
        EXPECT_EQ(slot + 2, Width(s));
        EXPECT_EQ(3 * slot + 2, Height(s));

        WriteGlobalSettings();
        EXPECT_EQ(c.scale, FileInt(file, L"SlotScale"));
        EXPECT_EQ(100, FileInt(file, L"RootDockLeft"));
        EXPECT_EQ(200, FileInt(file, L"RootDockTop"));
    }
}

// The dock moved to a monitor of another density: the whole tree takes it,
// the root dock keeps its corner, a shown sub-dock opens beside its slot at
// the new size, and the file's scale stays. WM_DPICHANGED to a sub-dock
// changes nothing: the tree follows the root dock.
TEST_F(DensityTest, ADensityChangeResizesTheTreeAtItsCorner)
{
    Start(38);
    PopOutDock(sub, 1);
    struct Case {
        UINT density;
        int slot;
    };
    for (Case c : {Case{144, 57}, Case{288, 114}, Case{120, 48}, Case{SessionDensity(), MulDiv(38, (int)SessionDensity(), 96)}}) {
        SCOPED_TRACE(c.density);
        SendMessageW(root, WM_DPICHANGED, MAKEWPARAM(c.density, c.density), (LPARAM)nullptr);
        EXPECT_EQ(c.density, SlotDensity);
        EXPECT_EQ(c.slot, SlotWidth);
        EXPECT_EQ(38, SlotScale);
        RECT r = WindowRect(root);
        EXPECT_EQ(100, r.left);
        EXPECT_EQ(200, r.top);
        EXPECT_EQ(5 * c.slot + 2, Width(r));
        EXPECT_EQ(c.slot + 2, Height(r));
        EXPECT_TRUE(IsWindowVisible(sub->DockWnd));
        RECT s = WindowRect(sub->DockWnd);
        EXPECT_EQ(100 + 2 * c.slot, s.left);
        EXPECT_EQ(200 + c.slot, s.top);
        EXPECT_EQ(3 * c.slot + 2, Height(s));

        SendMessageW(sub->DockWnd, WM_DPICHANGED, MAKEWPARAM(96, 96), (LPARAM)nullptr);
        EXPECT_EQ(c.slot, SlotWidth);
    }
    WriteGlobalSettings();
    EXPECT_EQ(38, FileInt(file, L"SlotScale"));
}

// The Main Options arrows step the scale in pixels at 96 dpi; the dock
// follows at the density, and OK writes the scale, not the device size.
TEST_F(DensityTest, TheScaleArrowsStepThe96DpiScale)
{
    Start(38);
    const UINT density = SessionDensity();
    INT_PTR result = Drive([&] { return OpenMainOptionsDialog(root, dock); },
                           {[&](HWND dlg) {
                               ExpectControlsInside(dlg);
                               EXPECT_EQ(L"100", ItemText(dlg, 415));
                               SendMessageW(dlg, WM_HSCROLL, SB_LINERIGHT, (LPARAM)GetDlgItem(dlg, 414));
                               EXPECT_EQ(39, SlotScale);
                               EXPECT_EQ(MulDiv(39, (int)density, 96), SlotWidth);
                               EXPECT_EQ(5 * SlotWidth + 2, Width(WindowRect(root)));
                               Press(dlg, IDC_OK);
                           }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(39, FileInt(file, L"SlotScale"));
}

// The dialogs are in dialog units of their font: at the density they grow
// with it (a dialog unit is at least the density's share of its 96 dpi
// size) and keep every control inside them.
TEST_F(DensityTest, DialogsGrowWithTheDensityAndKeepTheirControlsInside)
{
    Start(38);
    const UINT density = SessionDensity();
    struct Case {
        const char* name;
        std::function<INT_PTR()> open;
    };
    const Case cases[] = {
        {"main options", [&] { return OpenMainOptionsDialog(root, dock); }},
        {"application options", [&] { return OpenAppOptionsDialog(root, &dock->Slots[4]); }},
        {"sub-dock options", [&] { return OpenSubDockOptionsDialog(root, &dock->Slots[2]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drive(c.open, {[&](HWND dlg) {
                  ExpectControlsInside(dlg);
                  // Under Wine the System font gives 8 x 15 pixels a base unit at 96 dpi.
                  RECT unit = DialogPixels(dlg, 0, 0, 40, 80);
                  EXPECT_GE(unit.right, AtDensity(80, density) * 9 / 10);
                  EXPECT_GE(unit.bottom, AtDensity(150, density) * 9 / 10);
                  RECT ok = WindowRect(GetDlgItem(dlg, IDC_OK));
                  RECT cancel = WindowRect(GetDlgItem(dlg, IDC_CANCEL));
                  EXPECT_GT(Width(ok), 0);
                  EXPECT_GT(Width(cancel), 0);
                  Press(dlg, IDC_CANCEL);
              }});
    }
    // The previewer of a slot that never had a place (400 x 200) holds its text and buttons.
    Drive([&] { return OpenAppOptionsDialog(root, &dock->Slots[4]); },
          {[&](HWND dlg) { Press(dlg, IDC_APPOPT_PREVIEWER); },
           [&](HWND previewer) {
               ExpectControlsInside(previewer);
               RECT r = WindowRect(previewer);
               EXPECT_EQ(0, r.left);
               EXPECT_EQ(0, r.top);
               EXPECT_GE(Width(r), 400);
               Press(previewer, IDC_CANCEL);
               Later(GetWindow(previewer, GW_OWNER), [](HWND dlg) { Press(dlg, IDC_CANCEL); });
           }});
}

// The title pop-up: its margins and its offset from the cursor are pixels at
// 96 dpi, its font the system font at the docks' density. On a monitor of
// another density than the screen's, the font follows the docks.
TEST_F(DensityTest, TheTitleFollowsTheDockDensity)
{
    Start(38);
    CreateTitleWindow(root);
    ASSERT_EQ(1, TitleWindowExists);
    struct Shown {
        RECT window, client;
    };
    auto show = [&] {
        ShowSlotTitle(300, 400, L"Notepad");
        EXPECT_EQ(1, TitleShown);
        Shown s;
        s.window = WindowRect(TitleWnd);
        GetClientRect(TitleWnd, &s.client);
        HideSlotTitle();
        return s;
    };
    const UINT density = SessionDensity();
    Shown here = show();
    EXPECT_EQ(300 + AtDensity(10, density), here.window.left);
    EXPECT_EQ(400 + AtDensity(10, density), here.window.top);
    // Wine's System font is 16 pixels high at 96 dpi.
    EXPECT_GE(here.client.bottom, AtDensity(16, density) - 2);

    SendMessageW(root, WM_DPICHANGED, MAKEWPARAM(2 * density, 2 * density), (LPARAM)nullptr);
    Shown twice = show();
    EXPECT_EQ(300 + AtDensity(10, 2 * density), twice.window.left);
    int textHere = Height(here.window) - AtDensity(2, density);
    int textTwice = Height(twice.window) - AtDensity(2, 2 * density);
    EXPECT_GE(textTwice, 2 * textHere - 2);
    EXPECT_LE(textTwice, 2 * textHere + 2);
    EXPECT_GT(Width(twice.window), Width(here.window) * 3 / 2);
}

// The pixel at (x, y) of a dialog control as it shows.
static COLORREF ControlPixel(HWND dlg, int id, int x, int y)
{
    HWND control = GetDlgItem(dlg, id);
    UpdateWindow(control);
    HDC dc = GetDC(control);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(control, dc);
    return colour;
}

// The pictures the dialogs draw in pixels are pixels at 96 dpi: the slot
// preview (a 38-pixel picture) and the grabber (58 pixels) cover as many
// device pixels at the density, each pixel of the picture a square of them.
TEST_F(DensityTest, ThePreviewAndTheGrabberScaleWithTheDensity)
{
    Start(38);
    const UINT density = SessionDensity();
    HDC cache = dock->CacheDC;
    ASSERT_TRUE(cache);
    Drive([&] { return OpenAppOptionsDialog(root, &dock->Slots[4]); },
          {[&](HWND dlg) {
              // The working copy is drawn into the spare cell after the slots.
              int cell = SPARE_CELL_X;
              // The button is 21 dialog units high: the whole picture shows,
              // under its edge at every density.
              for (POINT p : {POINT{0, 0}, POINT{37, 0}, POINT{37, 33}, POINT{1, 30}, POINT{20, 20}}) {
                  SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
                  COLORREF want = GetPixel(cache, cell + p.x, p.y);
                  int x = AtDensity(p.x, density), y = AtDensity(p.y, density);
                  int last = AtDensity(p.x + 1, density) - 1, lastY = AtDensity(p.y + 1, density) - 1;
                  EXPECT_EQ(want, ControlPixel(dlg, IDC_APPOPT_PREVIEW, x, y));
                  EXPECT_EQ(want, ControlPixel(dlg, IDC_APPOPT_PREVIEW, last, lastY));
              }
              // The grabber as its bitmap holds it, read where the frame shows it.
              HBITMAP grabber = LoadBitmapW(AppInstance, TARNWICK_BITMAP_GRABBER);
              HDC memory = CreateCompatibleDC(cache);
              HGDIOBJ old = SelectObject(memory, grabber);
              RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
              for (POINT p : {POINT{10, 10}, POINT{25, 30}, POINT{40, 20}, POINT{48, 45}}) {
                  SCOPED_TRACE(testing::Message() << "grabber " << p.x << "," << p.y);
                  COLORREF want = GetPixel(memory, p.x, p.y);
                  EXPECT_EQ(want, ControlPixel(dlg, IDC_APPOPT_GRABBER, AtDensity(p.x, density), AtDensity(p.y, density)));
                  EXPECT_EQ(want, ControlPixel(dlg, IDC_APPOPT_GRABBER, AtDensity(p.x + 1, density) - 1,
                                               AtDensity(p.y + 1, density) - 1));
              }
              SelectObject(memory, old);
              DeleteDC(memory);
              DeleteObject(grabber);
              Press(dlg, IDC_CANCEL);
          }});
}

// At another density the preview is drawn at its size as the docks draw their
// slots: its icon comes from the file's image nearest that size (the 48-pixel
// image at 192 dpi, where the icon is 64 pixels), not the 32 one blown up.
TEST_F(DensityTest, ThePreviewIconIsTheFilesImageNearestItsSize)
{
    Start(38);
    const UINT density = SessionDensity();
    SlotRecord* slot = AppSlot(dock, 4, FixturePath(L"iconsizes.dll"), 0);
    int icon = AtDensity(32, density), nearest = icon >= 44 ? 48 : icon >= 24 ? 32 : 16;
    // The colours of the size fixtures' images (tools/make-resources.py).
    COLORREF want = FixtureColour(100 + 10 + nearest / 16);
    Drive([&] { return OpenAppOptionsDialog(root, slot); },
          {[&](HWND dlg) {
              // The icon's middle, 3 + 16 pixels in at 96 dpi.
              int middle = AtDensity(19, density);
              EXPECT_EQ(want, ControlPixel(dlg, IDC_APPOPT_PREVIEW, middle, middle));
              Press(dlg, IDC_CANCEL);
          }});
}

