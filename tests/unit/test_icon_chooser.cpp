// Uses the test display, one test program at a time.
// The icon chooser on the fixture icon files, through its real template and
// procedure: what the grid draws (read back pixel by pixel), the pages, the
// selection, what OK and Cancel leave in the working copy, and the icons
// released. Then the two browse wrappers with the real common open-file
// dialog, driven from the test.
#include "harness/damaged_icons.h"
#include "harness/dialog_driver.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "dialogs/browse.h"
#include "dialogs/icon_chooser_dialog.h"
#include "dock/icon_source.h"
#include "model/settings.h"
#include "model/text.h"
#include "resource.h"
#include <gtest/gtest.h>
#include <shellapi.h>
#include <cderr.h>
#include <dlgs.h>
#include <string.h>
#include <string>
#include <vector>

// What a grid button leaves alone when it draws nothing.
static const COLORREF UNTOUCHED = RGB(1, 2, 3);

// The pixels the button draws into a fresh bitmap of UNTOUCHED (the real
// button procedure asks its dialog to draw it): its centre and two corners.
struct Drawn {
    COLORREF topLeft, centre, bottomRight;
};
static Drawn DrawButton(HWND button)
{
    RECT r;
    GetClientRect(button, &r);
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, r.right, r.bottom);
    ReleaseDC(0, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    HBRUSH brush = CreateSolidBrush(UNTOUCHED);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    SendMessageW(button, WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT);
    Drawn d = {GetPixel(dc, 0, 0), GetPixel(dc, r.right / 2, r.bottom / 2), GetPixel(dc, r.right - 1, r.bottom - 1)};
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    return d;
}

// Checks that every grid button of the page shows icon first + k, or nothing
// past the last of count icons.
static void ExpectGrid(HWND dlg, int first, int count)
{
    for (int k = 0; k < CHOOSER_PAGE_SIZE; ++k) {
        SCOPED_TRACE(testing::Message() << "grid button " << 600 + k);
        Drawn d = DrawButton(GetDlgItem(dlg, 600 + k));
        COLORREF want = first + k < count ? FixtureColour(first + k + 1) : UNTOUCHED;
        EXPECT_EQ(want, d.topLeft);
        EXPECT_EQ(want, d.centre);
        EXPECT_EQ(want, d.bottomRight);
    }
}

// The four numbers below the grid: selected icon, count, page, pages.
static void ExpectNumbers(HWND dlg, int selected, int count, int page, int pages)
{
    EXPECT_EQ(std::to_wstring(selected), ItemText(dlg, 212));
    EXPECT_EQ(std::to_wstring(count), ItemText(dlg, 213));
    EXPECT_EQ(std::to_wstring(page), ItemText(dlg, 214));
    EXPECT_EQ(std::to_wstring(pages), ItemText(dlg, 215));
}

// The icon static shows the chooser's own handle of icon n (from 0).
static void ExpectShownIcon(HWND dlg, int n)
{
    short count = 0;
    const HICON* icons = ChooserIconsOf(dlg, &count);
    ASSERT_TRUE(icons);
    ASSERT_LT(n, count);
    HICON shown = (HICON)SendDlgItemMessageW(dlg, 211, STM_GETICON, 0, 0);
    EXPECT_EQ(icons[n], shown);
}

static void PageArrow(HWND dlg, int code)
{
    SendMessageW(dlg, WM_HSCROLL, (WPARAM)code, (LPARAM)GetDlgItem(dlg, 300));
}

static bool SameRecord(const SlotRecord& a, const SlotRecord& b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

struct ChooserTest : DialogFixture {
    HWND owner = 0;
    SlotRecord slot;
    void SetUp() override
    {
        DialogFixture::SetUp();
        owner = CreateWindowExW(0, L"Static", L"owner", WS_POPUP | WS_VISIBLE, 20, 30, 300, 200, 0, 0, 0, 0);
        ASSERT_TRUE(owner);
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        DialogFixture::TearDown();
    }
    // A working copy of an application slot, with what the slot code keeps for its icon file.
    SlotRecord& Slot(const std::wstring& iconFile, short iconPos, short iconCount = -1)
    {
        memset(&slot, 0, sizeof slot);
        slot.SlotType = SLOT_APP;
        slot.SlotNumber = 4;
        slot.SlotIndex = 3;
        slot.CacheX = 3 * CELL_SIZE;
        TextCopy(slot.AppName, L"c:\\apps\\edit.exe");
        TextCopy(slot.Title, L"Edit");
        TextCopy(slot.IconFile, iconFile.c_str());
        slot.IconPos = iconPos;
        slot.IconCount = iconCount >= 0 ? iconCount : (short)(UINT_PTR)ExtractIconW(AppInstance, iconFile.c_str(), (UINT)-1);
        return slot;
    }
    INT_PTR Open(std::vector<DialogStep> steps)
    {
        return Drive([&] { return OpenIconChooser(owner, &slot); }, steps);
    }
};

// The template: the grid by its formula, then the other controls.
static DialogLayout ChooserLayout()
{
    DialogLayout layout = {L"Choose an Icon", 26, 31, 235, 128, {}, L"System", 10, FRAME_PLAIN};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 10; ++c)
            layout.controls.push_back(
                {600 + 10 * r + c, KIND_OWNERDRAW, L"", 9 + 17 * c, 11 + 17 * r, 16, 16, 0, false});
    std::vector<ControlRow> rest = {
        {300, KIND_HSCROLL, nullptr, 149, 113, 25, 9, 0, false},
        {IDC_CANCEL, KIND_PUSH, L"Cancel", 192, 66, 39, 17, 0, false},
        {IDC_OK, KIND_DEFPUSH, L"OK", 192, 90, 39, 31, 0, false},
        {211, KIND_ICON, nullptr, 8, 101, 18, 20, 0, false},
        {-1, KIND_LTEXT, L"Current Selection :", 29, 99, 61, 8, 0, false},
        {-1, KIND_LTEXT, L"Icon", 42, 110, 17, 8, 0, false},
        {212, KIND_LTEXT, L"2", 61, 110, 14, 8, 0, false},
        {-1, KIND_CTEXT, L"of", 77, 110, 9, 8, 0, false},
        {213, KIND_LTEXT, L"3", 88, 110, 14, 8, 0, false},
        {-1, KIND_LTEXT, L"Page", 114, 99, 17, 8, 0, false},
        {214, KIND_LTEXT, L"1", 133, 99, 14, 8, 0, false},
        {-1, KIND_CTEXT, L"of", 149, 99, 9, 8, 0, false},
        {215, KIND_LTEXT, L"1", 159, 99, 14, 8, 0, false},
        {-1, KIND_GROUP, L"Select an Icon", 6, 0, 175, 97, 0, false},
    };
    layout.controls.insert(layout.controls.end(), rest.begin(), rest.end());
    return layout;
}

TEST_F(ChooserTest, OpensAsTheTemplateSaysOnTheSlotsIcon)
{
    Slot(FixturePath(L"icons3.dll"), 1);
    ASSERT_EQ(3, slot.IconCount);
    SlotRecord before = slot;
    INT_PTR result = Open({[&](HWND dlg) {
        CheckLayout(dlg, owner, ChooserLayout());
        ExpectShownIcon(dlg, 1);
        // Each grid button is one icon big.
        RECT r;
        GetClientRect(GetDlgItem(dlg, 600), &r);
        EXPECT_EQ(DialogPixels(dlg, 0, 0, 16, 16).right, r.right);
        Press(dlg, IDC_CANCEL);
    }});
    EXPECT_EQ(0, result);
    EXPECT_TRUE(SameRecord(before, slot));
}

// The pages of a file, and the page it opens on: the one of the slot's icon.
TEST_F(ChooserTest, OpensOnThePageOfTheSlotsIcon)
{
    struct Case {
        const wchar_t* file;
        short iconPos;
        int count, page, pages;
    };
    const Case cases[] = {
        {L"icons3.dll", 0, 3, 1, 1},   {L"icons3.dll", 2, 3, 1, 1},   {L"icons75.dll", 49, 75, 1, 2},
        {L"icons75.dll", 50, 75, 2, 2}, {L"icons75.dll", 74, 75, 2, 2}, {L"icons50.dll", 49, 50, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iconPos);
        Slot(FixturePath(c.file), c.iconPos);
        ASSERT_EQ(c.count, slot.IconCount);
        Open({[&](HWND dlg) {
            ExpectNumbers(dlg, c.iconPos + 1, c.count, c.page, c.pages);
            ExpectShownIcon(dlg, c.iconPos);
            ExpectGrid(dlg, (c.page - 1) * 50, c.count);
            Press(dlg, IDC_CANCEL);
        }});
    }
}

// The arrows turn the pages and redraw the grid; at the first and the last
// page they change nothing but the page number is shown again.
TEST_F(ChooserTest, ArrowsTurnThePagesWithinTheFile)
{
    struct Case {
        const wchar_t* file;
        int count;
        std::vector<int> codes;
        int page;
    };
    const Case cases[] = {
        {L"icons75.dll", 75, {SB_LINERIGHT}, 2},
        {L"icons75.dll", 75, {SB_LINERIGHT, SB_LINERIGHT}, 2},
        {L"icons75.dll", 75, {SB_LINERIGHT, SB_LINELEFT}, 1},
        {L"icons75.dll", 75, {SB_LINELEFT}, 1},
        {L"icons75.dll", 75, {SB_LINERIGHT, SB_ENDSCROLL}, 2},
        {L"icons3.dll", 3, {SB_LINERIGHT}, 1},
        {L"icons3.dll", 3, {SB_LINELEFT}, 1},
        {L"icons50.dll", 50, {SB_LINERIGHT}, 2},
        {L"icons50.dll", 50, {SB_LINERIGHT, SB_LINERIGHT}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " icons, " << c.codes.size() << " arrow(s)");
        Slot(FixturePath(c.file), 0);
        Open({[&](HWND dlg) {
            for (int code : c.codes) {
                // A page number put there by hand is shown afresh by every arrow.
                SetDlgItemTextW(dlg, 214, L"x");
                PageArrow(dlg, code);
                EXPECT_NE(L"x", ItemText(dlg, 214));
            }
            ExpectNumbers(dlg, 1, c.count, c.page, c.count / 50 + 1);
            ExpectGrid(dlg, (c.page - 1) * 50, c.count);
            // The selection did not move with the page.
            ExpectShownIcon(dlg, 0);
            Press(dlg, IDC_CANCEL);
        }});
    }
}

// A page change invalidates every grid button, with erasing.
TEST_F(ChooserTest, APageChangeRedrawsEveryGridButton)
{
    Slot(FixturePath(L"icons75.dll"), 0);
    Open({[&](HWND dlg) {
        UpdateWindow(dlg);
        PumpMessages();
        PageArrow(dlg, SB_LINERIGHT);
        for (int id = 600; id <= 649; ++id) {
            RECT update, client;
            HWND button = GetDlgItem(dlg, id);
            EXPECT_TRUE(GetUpdateRect(button, &update, FALSE)) << id;
            GetClientRect(button, &client);
            EXPECT_TRUE(EqualRect(&update, &client)) << id;
        }
        // And what the screen shows afterwards is the new page's icons.
        UpdateWindow(dlg);
        for (int k : {0, 24, 25, 49}) {
            HWND button = GetDlgItem(dlg, 600 + k);
            HDC dc = GetDC(button);
            COLORREF seen = GetPixel(dc, 5, 5);
            ReleaseDC(button, dc);
            if (k < 25) {
                EXPECT_EQ(FixtureColour(50 + k + 1), seen) << k;
            } else {
                for (int i = 1; i <= 75; ++i) EXPECT_NE(FixtureColour(i), seen) << k;
            }
        }
        Press(dlg, IDC_CANCEL);
    }});
}

// Damaged icon files: the chooser counts and draws what the slot's picture
// shows, a sound icon or nothing, on every button, and the selection's
// static takes whatever there is.
TEST_F(ChooserTest, DamagedFilesShowTheirSoundIconsOrNothing)
{
    for (const DamagedIconCase& c : DamagedIconCases()) {
        if (c.Count == 0) continue;  // the chooser is never opened for a file without icons
        SCOPED_TRACE(testing::Message() << std::string(c.Name.begin(), c.Name.end()));
        Slot(c.Path, 0, (short)CountFileIcons(c.Path.c_str()));
        EXPECT_EQ(c.Count, slot.IconCount);
        INT_PTR result = Open({[&](HWND dlg) {
            ExpectNumbers(dlg, 1, c.Count, 1, 1);
            for (int k = 0; k < c.Count + 1; ++k) {
                SCOPED_TRACE(testing::Message() << "grid button " << 600 + k);
                Drawn d = DrawButton(GetDlgItem(dlg, 600 + k));
                int colour = k < (int)c.Colours.size() ? c.Colours[k] : 0;
                EXPECT_EQ(colour ? FixtureIconColour(colour) : UNTOUCHED, d.centre);
            }
            Press(dlg, 600 + c.Count - 1);
            Press(dlg, IDC_OK);
        }});
        EXPECT_EQ(1, result);
        EXPECT_EQ(c.Count - 1, slot.IconPos);
    }
}

// A grid button selects its icon of the page; a blank one the last icon.
TEST_F(ChooserTest, GridButtonsSelectAndBlankOnesSelectTheLastIcon)
{
    struct Case {
        const wchar_t* file;
        int rightArrows;
        int button;
        int selected;    // from 1
    };
    const Case cases[] = {
        {L"icons3.dll", 0, 600, 1},   {L"icons3.dll", 0, 602, 3},   {L"icons3.dll", 0, 607, 3},
        {L"icons3.dll", 0, 649, 3},   {L"icons75.dll", 0, 649, 50}, {L"icons75.dll", 1, 600, 51},
        {L"icons75.dll", 1, 624, 75}, {L"icons75.dll", 1, 625, 75}, {L"icons75.dll", 1, 649, 75},
        {L"icons50.dll", 0, 649, 50}, {L"icons50.dll", 1, 600, 50}, {L"icons50.dll", 1, 649, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " after " << c.rightArrows << " arrow(s)");
        Slot(FixturePath(c.file), 0);
        const SlotRecord before = slot;
        INT_PTR result = Open({[&](HWND dlg) {
            for (int i = 0; i < c.rightArrows; ++i) PageArrow(dlg, SB_LINERIGHT);
            Press(dlg, c.button);
            EXPECT_TRUE(IsWindowVisible(dlg));
            EXPECT_EQ(std::to_wstring(c.selected), ItemText(dlg, 212));
            ExpectShownIcon(dlg, c.selected - 1);
            Press(dlg, IDC_OK);
        }});
        EXPECT_EQ(1, result);
        // OK writes IconPos and nothing else.
        SlotRecord expected = before;
        expected.IconPos = (short)(c.selected - 1);
        EXPECT_TRUE(SameRecord(expected, slot));
    }
}

// Cancel leaves the record as it was, however many buttons were pressed.
TEST_F(ChooserTest, CancelLeavesTheRecordUntouched)
{
    Slot(FixturePath(L"icons75.dll"), 12);
    const SlotRecord before = slot;
    INT_PTR result = Open({[&](HWND dlg) {
        Press(dlg, 603);
        PageArrow(dlg, SB_LINERIGHT);
        Press(dlg, 610);
        Press(dlg, 640);
        EXPECT_EQ(L"75", ItemText(dlg, 212));
        Press(dlg, IDC_CANCEL);
    }});
    EXPECT_EQ(0, result);
    EXPECT_TRUE(SameRecord(before, slot));
}

// Every icon handle the chooser took is destroyed when it closes, by OK or by Cancel.
TEST_F(ChooserTest, TheIconsAreReleasedWhenTheChooserCloses)
{
    for (int close : {IDC_OK, IDC_CANCEL}) {
        SCOPED_TRACE(close);
        Slot(FixturePath(L"icons75.dll"), 3);
        std::vector<HICON> held;
        Open({[&](HWND dlg) {
            short count = 0;
            const HICON* icons = ChooserIconsOf(dlg, &count);
            ASSERT_EQ(75, count);
            held.assign(icons, icons + count);
            for (HICON icon : held) {
                ICONINFO info = {};
                EXPECT_TRUE(GetIconInfo(icon, &info));
                DeleteObject(info.hbmColor);
                DeleteObject(info.hbmMask);
            }
            Press(dlg, close);
            short left = -1;
            EXPECT_FALSE(ChooserIconsOf(dlg, &left));
            EXPECT_EQ(0, left);
        }});
        ASSERT_EQ(75u, held.size());
        for (HICON icon : held) {
            ICONINFO info = {};
            EXPECT_FALSE(GetIconInfo(icon, &info));
        }
    }
}

// Esc is not handled, Enter presses OK.
TEST_F(ChooserTest, EscapeLeavesItOpenAndEnterPressesOK)
{
    Slot(FixturePath(L"icons3.dll"), 0);
    INT_PTR result = Open({[&](HWND dlg) {
        Press(dlg, 602);
        PressEscape(dlg);
        PostMessageW(dlg, WM_CLOSE, 0, 0);
        Later(dlg, [&](HWND same) {
            EXPECT_TRUE(IsWindowVisible(same));
            PostMessageW(GetDlgItem(same, 601), WM_KEYDOWN, VK_RETURN, 0);
        });
    }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(2, slot.IconPos);
}

// The icon file goes while the chooser is open: the icons it took stay
// shown and selectable.
TEST_F(ChooserTest, TheIconFileMayGoWhileTheChooserIsOpen)
{
    std::wstring copy = dir + L"\\going.dll";
    ASSERT_TRUE(CopyFileW(FixturePath(L"icons75.dll").c_str(), copy.c_str(), FALSE));
    Slot(copy, 70);
    ASSERT_EQ(75, slot.IconCount);
    INT_PTR result = Open({[&](HWND dlg) {
        EXPECT_TRUE(DeleteFileW(copy.c_str()));
        EXPECT_FALSE(FileExists(copy));
        ExpectGrid(dlg, 50, 75);
        PageArrow(dlg, SB_LINELEFT);
        ExpectGrid(dlg, 0, 75);
        Press(dlg, 611);
        ExpectShownIcon(dlg, 11);
        Press(dlg, IDC_OK);
    }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(11, slot.IconPos);
}

// Records that do not match their icon file: the chooser keeps within the
// icons it has and every page it shows.
TEST_F(ChooserTest, RecordsThatDoNotMatchTheFileStayWithinBounds)
{
    struct Case {
        const wchar_t* file;
        short iconPos, iconCount;
        int shownSelected, page, pages;
        int rightArrows, button;
        short chosen;
    };
    const Case cases[] = {
        // An IconPos past the icons selects the last one, a negative one the first.
        {L"icons3.dll", 10, 3, 3, 1, 1, 0, -1, 2},
        {L"icons3.dll", -4, 3, 1, 1, 1, 0, -1, 0},
        // Thousands of icons by the record's count, of which the file has 75.
        {L"icons75.dll", 0, 3000, 1, 1, 61, 70, 649, 2999},
        {L"icons75.dll", 2998, 3000, 2999, 60, 61, 0, 600, 2950},
        // A stored count for a file without icons.
        {L"noicons.dll", 1, 3, 2, 1, 1, 0, 649, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.iconPos << " of " << c.iconCount);
        Slot(FixturePath(c.file), c.iconPos, c.iconCount);
        INT_PTR result = Open({[&](HWND dlg) {
            ExpectNumbers(dlg, c.shownSelected, c.iconCount, c.page, c.pages);
            for (int i = 0; i < c.rightArrows; ++i) PageArrow(dlg, SB_LINERIGHT);
            int page = c.page + c.rightArrows > c.pages ? c.pages : c.page + c.rightArrows;
            EXPECT_EQ(std::to_wstring(page), ItemText(dlg, 214));
            // Icons past the file's own draw nothing.
            Drawn d = DrawButton(GetDlgItem(dlg, 649));
            EXPECT_EQ(UNTOUCHED, d.centre);
            if (c.button > 0) Press(dlg, c.button);
            EXPECT_EQ(std::to_wstring(c.chosen + 1), ItemText(dlg, 212));
            Press(dlg, IDC_OK);
        }});
        EXPECT_EQ(1, result);
        EXPECT_EQ(c.chosen, slot.IconPos);
    }
}

// A record with no icons at all: nothing to select, OK keeps its IconPos.
TEST_F(ChooserTest, ARecordWithoutIconsKeepsItsIconPos)
{
    Slot(FixturePath(L"noicons.dll"), 5, 0);
    INT_PTR result = Open({[&](HWND dlg) {
        EXPECT_EQ(L"0", ItemText(dlg, 213));
        EXPECT_EQ(L"1", ItemText(dlg, 215));
        Press(dlg, 600);
        PageArrow(dlg, SB_LINERIGHT);
        EXPECT_EQ(L"1", ItemText(dlg, 214));
        Press(dlg, IDC_OK);
    }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(5, slot.IconPos);
}

// ---------------------------------------------------------------------------
// Browsing
// ---------------------------------------------------------------------------

// The request each wrapper gives the common dialog.
TEST(BrowseRequestTest, EachWrapperFillsTheRequestAsItShould)
{
    struct Case {
        BrowseKind kind;
        const wchar_t* title;
        std::vector<std::wstring> filter;
    };
    const Case cases[] = {
        {BROWSE_ICON_FILE, L"Select an Icon File",
         {L"Executables (*.EXE)", L"*.EXE", L"Icon Files (*.ICO)", L"*.ICO", L"DLL's (*.DLL)", L"*.DLL"}},
        {BROWSE_APP_FILE, L"Select a File",
         {L"Executables (*.EXE)", L"*.EXE", L"Batch Files (*.BAT)", L"*.BAT", L"PIF Files (*.PIF)", L"*.PIF",
          L"DOS .COM Files (*.COM)", L"*.COM"}},
    };
    HWND owner = (HWND)(UINT_PTR)0x1234;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        BrowseRequest request;
        memset(&request, 0x5a, sizeof request);
        FillBrowseRequest(&request, c.kind, owner, L"C:\\APPS\\EDIT.EXE");
        const OPENFILENAMEW& ofn = request.Request;
        EXPECT_EQ(sizeof(OPENFILENAMEW), (size_t)ofn.lStructSize);
        EXPECT_EQ(owner, ofn.hwndOwner);
        EXPECT_EQ(1u, ofn.nFilterIndex);
        EXPECT_EQ(request.File, ofn.lpstrFile);
        EXPECT_EQ(128u, ofn.nMaxFile);
        EXPECT_EQ(request.FileTitle, ofn.lpstrFileTitle);
        EXPECT_EQ(256u, ofn.nMaxFileTitle);
        EXPECT_EQ(request.InitialDir, ofn.lpstrInitialDir);
        EXPECT_STREQ(c.title, ofn.lpstrTitle);
        EXPECT_EQ(0x1804u, ofn.Flags);
        EXPECT_EQ((DWORD)(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST), ofn.Flags);
        // Every other field is zero.
        EXPECT_FALSE(ofn.hInstance);
        EXPECT_FALSE(ofn.lpstrCustomFilter);
        EXPECT_EQ(0u, ofn.nMaxCustFilter);
        EXPECT_EQ(0, ofn.nFileOffset);
        EXPECT_EQ(0, ofn.nFileExtension);
        EXPECT_FALSE(ofn.lpstrDefExt);
        EXPECT_EQ(0, ofn.lCustData);
        EXPECT_FALSE(ofn.lpfnHook);
        EXPECT_FALSE(ofn.lpTemplateName);
        EXPECT_FALSE(ofn.pvReserved);
        EXPECT_EQ(0u, ofn.dwReserved);
        EXPECT_EQ(0u, ofn.FlagsEx);
        EXPECT_STREQ(L"", request.FileTitle);
        // The filter pairs, each text ending with a zero and the list with a second one.
        const wchar_t* p = ofn.lpstrFilter;
        EXPECT_EQ(request.Filter, p);
        for (const std::wstring& text : c.filter) {
            EXPECT_EQ(text, p);
            p += wcslen(p) + 1;
        }
        EXPECT_EQ(L'\0', *p);
    }
}

// The name is the file, and cut at its last backslash the initial directory.
TEST(BrowseRequestTest, TheInitialDirectoryIsTheNameCutAtItsLastBackslash)
{
    std::wstring longName = L"C:\\" + std::wstring(100, L'd') + L"\\" + std::wstring(40, L'f') + L".EXE";
    struct Case {
        std::wstring name, file, initialDir;
    };
    const Case cases[] = {
        {L"C:\\APPS\\EDIT.EXE", L"C:\\APPS\\EDIT.EXE", L"C:\\APPS"},
        {L"C:\\EDIT.EXE", L"C:\\EDIT.EXE", L"C:"},
        {L"EDIT.EXE", L"EDIT.EXE", L"EDIT.EXE"},
        {L"", L"", L""},
        {L"c:\\a b\\c.d\\", L"c:\\a b\\c.d\\", L"c:\\a b\\c.d"},
        {L"\\\\server\\share\\x.exe", L"\\\\server\\share\\x.exe", L"\\\\server\\share"},
        // A name longer than the file buffer is cut to fit it; the directory buffer holds more.
        {longName, longName.substr(0, 127), longName.substr(0, 103)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrowseRequest request;
        FillBrowseRequest(&request, BROWSE_APP_FILE, 0, c.name.c_str());
        EXPECT_EQ(c.file, request.File);
        EXPECT_EQ(c.initialDir, request.InitialDir);
    }
}

// The wrappers with the real common dialog.
struct BrowseTest : ChooserTest {
    wchar_t savedDir[MAX_PATH] = {};
    std::wstring files;
    void SetUp() override
    {
        ChooserTest::SetUp();
        // The dialog changes the current directory to the chosen file's.
        GetCurrentDirectoryW(MAX_PATH, savedDir);
        // Copies of the fixtures on drive C, where the dialog browses quietly.
        files = dir + L"\\files";
        ASSERT_TRUE(CreateDirectoryW(files.c_str(), nullptr));
        for (const wchar_t* f : {L"icons3.dll", L"icons50.dll", L"icons75.dll", L"noicons.dll", L"iconapp.exe"})
            ASSERT_TRUE(CopyFileW(FixturePath(f).c_str(), (files + L"\\" + f).c_str(), FALSE));
        SetCurrentDirectoryW(files.c_str());
    }
    void TearDown() override
    {
        SetCurrentDirectoryW(savedDir);
        ChooserTest::TearDown();
    }
    // Runs a wrapper on the name with one step for its dialog; the wrapper's result.
    short Browse(BrowseKind kind, wchar_t* name, DialogStep step)
    {
        return (short)Drive(
            [&] { return (INT_PTR)(kind == BROWSE_ICON_FILE ? BrowseIconFile(owner, name) : BrowseAppFile(owner, name)); },
            {step});
    }
};

static BOOL CALLBACK FindFileNameEdit(HWND wnd, LPARAM found)
{
    wchar_t cls[16] = {};
    GetClassNameW(wnd, cls, 16);
    if (wcscmp(cls, L"Edit") != 0 || GetDlgCtrlID(wnd) != cmb13) return TRUE;
    *(HWND*)found = wnd;
    return FALSE;
}

// The file name field of the common dialog (the edit of its "File name" box).
static HWND FileNameField(HWND dlg)
{
    HWND found = 0;
    EnumChildWindows(dlg, FindFileNameEdit, (LPARAM)&found);
    if (!found) found = GetDlgItem(dlg, edt1);
    return found;
}

// Types a name into the common dialog and presses its Open button.
static void Choose(HWND dlg, const std::wstring& typed)
{
    HWND field = FileNameField(dlg);
    ASSERT_TRUE(field);
    SetWindowTextW(field, typed.c_str());
    Press(dlg, IDOK);
}

static std::wstring FolderOf(HWND dlg)
{
    wchar_t folder[MAX_PATH] = {};
    SendMessageW(dlg, CDM_GETFOLDERPATH, MAX_PATH, (LPARAM)folder);
    return folder;
}

// The texts of the dialog's "Files of type" box.
static std::vector<std::wstring> FilterTexts(HWND dlg)
{
    std::vector<std::wstring> texts;
    HWND combo = GetDlgItem(dlg, cmb1);
    int n = (int)SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        wchar_t text[128] = {};
        if (SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) < 128) SendMessageW(combo, CB_GETLBTEXT, i, (LPARAM)text);
        texts.push_back(text);
    }
    return texts;
}

// The dialog each wrapper opens, from the name the slot has: its title,
// owner, folder, name and filters; Cancel returns 0 and changes nothing.
TEST_F(BrowseTest, TheDialogOpensOnTheNameAndCancelChangesNothing)
{
    std::wstring sub = dir + L"\\apps";
    ASSERT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
    struct Case {
        BrowseKind kind;
        const wchar_t* title;
        std::vector<std::wstring> filters;
    };
    const Case cases[] = {
        {BROWSE_ICON_FILE, L"Select an Icon File", {L"Executables (*.EXE)", L"Icon Files (*.ICO)", L"DLL's (*.DLL)"}},
        {BROWSE_APP_FILE, L"Select a File",
         {L"Executables (*.EXE)", L"Batch Files (*.BAT)", L"PIF Files (*.PIF)", L"DOS .COM Files (*.COM)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        wchar_t name[BROWSE_FILE_SIZE];
        TextCopy(name, (sub + L"\\EDIT.EXE").c_str());
        const std::wstring before = name;
        short result = Browse(c.kind, name, [&](HWND dlg) {
            EXPECT_EQ(c.title, WindowText(dlg));
            EXPECT_EQ(owner, GetWindow(dlg, GW_OWNER));
            EXPECT_EQ(sub, FolderOf(dlg));
            EXPECT_EQ(L"EDIT.EXE", WindowText(FileNameField(dlg)));
            EXPECT_EQ(c.filters, FilterTexts(dlg));
            EXPECT_EQ(0, (int)SendDlgItemMessageW(dlg, cmb1, CB_GETCURSEL, 0, 0));
            // No read-only box.
            HWND readOnly = GetDlgItem(dlg, chx1);
            EXPECT_TRUE(!readOnly || !IsWindowVisible(readOnly));
            Press(dlg, IDCANCEL);
        });
        EXPECT_EQ(0, result);
        EXPECT_EQ(before, name);
    }
}

// From an empty name the dialog opens with an empty file name; Cancel returns 0.
TEST_F(BrowseTest, AnEmptyNameCancelledStaysEmpty)
{
    for (BrowseKind kind : {BROWSE_ICON_FILE, BROWSE_APP_FILE}) {
        wchar_t name[BROWSE_FILE_SIZE] = L"";
        short result = Browse(kind, name, [&](HWND dlg) {
            EXPECT_EQ(L"", WindowText(FileNameField(dlg)));
            Press(dlg, IDCANCEL);
        });
        EXPECT_EQ(0, result);
        EXPECT_STREQ(L"", name);
    }
}

// A file other than the name's, typed in full or relative to the folder
// shown, comes back as its full path with a nonzero result.
TEST_F(BrowseTest, ANewFileComesBackAsItsFullPath)
{
    const std::wstring& fixtures = files;
    struct Case {
        BrowseKind kind;
        std::wstring start, typed, chosen;
    };
    const Case cases[] = {
        {BROWSE_ICON_FILE, fixtures + L"\\icons75.dll", fixtures + L"\\icons3.dll", fixtures + L"\\icons3.dll"},
        {BROWSE_ICON_FILE, fixtures + L"\\icons75.dll", L"icons50.dll", fixtures + L"\\icons50.dll"},
        {BROWSE_APP_FILE, L"", fixtures + L"\\iconapp.exe", fixtures + L"\\iconapp.exe"},
        {BROWSE_APP_FILE, fixtures + L"\\iconapp.exe", L"noicons.dll", fixtures + L"\\noicons.dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wchar_t name[BROWSE_FILE_SIZE];
        TextCopy(name, c.start.c_str());
        short result = Browse(c.kind, name, [&](HWND dlg) { Choose(dlg, c.typed); });
        EXPECT_NE(0, result);
        EXPECT_EQ(c.chosen, name);
    }
}

// Choosing the file the name already holds, in any case, returns 0 and
// leaves the name exactly as it was.
TEST_F(BrowseTest, TheSameFileAgainReturnsZero)
{
    const std::wstring& fixtures = files;
    std::wstring upper = fixtures + L"\\ICONS3.DLL";
    for (BrowseKind kind : {BROWSE_ICON_FILE, BROWSE_APP_FILE}) {
        for (const std::wstring& typed : {fixtures + L"\\icons3.dll", std::wstring(L"IcOnS3.DlL"), upper}) {
            SCOPED_TRACE(typed);
            wchar_t name[BROWSE_FILE_SIZE];
            TextCopy(name, upper.c_str());
            short result = Browse(kind, name, [&](HWND dlg) { Choose(dlg, typed); });
            EXPECT_EQ(0, result);
            EXPECT_EQ(upper, name);
        }
    }
}

// A chosen path longer than the name buffer fails the dialog: 0, the name unchanged.
TEST_F(BrowseTest, APathLongerThanTheNameLeavesItAlone)
{
    std::wstring deep = dir + L"\\" + std::wstring(120, L'd');
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    std::wstring target = deep + L"\\icons3.dll";
    ASSERT_GT(target.size(), (size_t)BROWSE_FILE_SIZE);
    ASSERT_TRUE(CopyFileW(FixturePath(L"icons3.dll").c_str(), target.c_str(), FALSE));
    wchar_t name[BROWSE_FILE_SIZE + 8];
    wmemset(name, L'#', BROWSE_FILE_SIZE + 8);
    TextCopy(name, BROWSE_FILE_SIZE, (files + L"\\icons75.dll").c_str());
    const std::wstring before = name;
    short result = Browse(BROWSE_ICON_FILE, name, [&](HWND dlg) { Choose(dlg, target); });
    EXPECT_EQ((DWORD)FNERR_BUFFERTOOSMALL, CommDlgExtendedError());
    EXPECT_EQ(0, result);
    EXPECT_EQ(before, name);
    // Nothing was written past the buffer.
    for (int i = BROWSE_FILE_SIZE; i < BROWSE_FILE_SIZE + 8; ++i) EXPECT_EQ(L'#', name[i]);
}
