// Uses the test display, one test program at a time.
// The Sub-Dock Options dialog through its real template and procedure, on a
// real tree of docks made from a configuration file of the test's own: the
// slot count live on the shown sub-dock, OK, Cancel putting the length back,
// Remove Sub-Dock on a nested tree, the icon arrows and the preview.
#include "harness/dialog_driver.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "builtin/removal_notice.h"
#include "dock/removals.h"
#include <gtest/gtest.h>
#include "config/global_settings.h"
#include "config/profile.h"
#include "dialogs/subdock_options_dialog.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"

// What the sub-dock window went through: its outer size along its length
// and whether it was shown, at every change of place, size or visibility.
struct Layout {
    int length;
    bool shown;
    bool operator==(const Layout& o) const { return length == o.length && shown == o.shown; }
};
static std::vector<Layout> SubDockLayouts;
static WNDPROC SubDockProc;
static LRESULT CALLBACK RecordSubDock(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_WINDOWPOSCHANGED) {
        const WINDOWPOS* pos = (const WINDOWPOS*)lParam;
        if (!(pos->flags & SWP_NOSIZE) || (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
            SubDockLayouts.push_back({pos->cy, IsWindowVisible(wnd) != 0});
    }
    return CallWindowProcW(SubDockProc, wnd, msg, wParam, lParam);
}

static std::ostream& operator<<(std::ostream& out, const Layout& l)
{
    return out << "{" << l.length << (l.shown ? " shown}" : " hidden}");
}

struct SubDockOptionsTest : DialogFixture {
    std::wstring fixtures, icons3, icons75, noIcons;
    DockRecord* dock = nullptr;

    void SetUp() override
    {
        DialogFixture::SetUp();
        fixtures = BuildDir() + L"\\fixtures";
        icons3 = FixturePath(L"icons3.dll");
        icons75 = FixturePath(L"icons75.dll");
        noIcons = FixturePath(L"noicons.dll");
        ASSERT_TRUE(FileExists(icons3));
        SubDockLayouts.clear();
    }
    // A root dock of 16 slots near the top left corner. Slot 1.1 is the
    // sub-dock "Tools" of 4 slots, its icon the 3-icon file's second; inside
    // it, notepad and the sub-dock 1.1.2 of 2 slots with an application of
    // its own. Slot 1.15, the last, starts notepad.
    std::string Fixture(const std::string& iconFile, int count = 4)
    {
        return "[Global 1]\r\nRootDockLeft=40\r\nRootDockTop=40\r\nMaxDockSize=16\r\n" +
               ToolsSection(iconFile, 1, "Tools") +
               "[Dock Options 1.1]\r\nSlotCount=" + std::to_string(count) +
               "\r\n"
               "[Slot 1.1.1]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\n"
               "[Slot 1.1.2]\r\nSlotType=SubDock\r\nIconFile=\r\nIconPos=0\r\nTitle=Inner\r\n"
               "[Dock Options 1.1.2]\r\nSlotCount=2\r\n"
               "[Slot 1.1.2.1]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\n"
               "[Slot 1.15]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nIconFile=" +
               Narrow(icons3) + "\r\nIconPos=2\r\n";
    }
    static std::string ToolsSection(const std::string& iconFile, int iconPos, const char* title)
    {
        return "[Slot 1.1]\r\nSlotType=SubDock\r\nIconFile=" + iconFile + "\r\nIconPos=" + std::to_string(iconPos) +
               "\r\nTitle=" + title + "\r\n";
    }
    void Start(const std::string& bytes)
    {
        StartAsProgram(bytes);
        ASSERT_TRUE(root);
        dock = FindDock(root);
        ShowWindow(root, SW_SHOWNA);
        PlaceRootDockOnce(dock);
        UpdateWindow(root);
        PumpMessages();
    }
    SlotRecord* Tools() { return &dock->Slots[1]; }
    DockRecord* ToolsDock() { return FindDock(Tools()->SubDockWnd); }
    // Opens the dialog on slot 1.1 as a right click does: its branch of
    // sub-docks hidden first.
    INT_PTR Open(std::vector<DialogStep> steps)
    {
        PopDownDock(Tools()->SubDockWnd);
        return Drive([&] { return OpenSubDockOptionsDialog(root, Tools()); }, steps);
    }
    // The sub-dock's length on the screen, in slots, when it is shown beside its slot.
    int ShownLength()
    {
        HWND wnd = Tools()->SubDockWnd;
        if (!IsWindowVisible(wnd)) return 0;
        RECT r, slot;
        GetClientRect(wnd, &r);
        GetWindowRect(wnd, &slot);
        RECT parent;
        GetWindowRect(root, &parent);
        // Beside its slot: below the horizontal root dock, at the slot's place.
        EXPECT_EQ(parent.left + Tools()->SlotIndex * SlotWidth, slot.left);
        EXPECT_EQ(parent.top + SlotHeight, slot.top);
        return r.bottom / SlotHeight;
    }
    std::string Section(const char* name) { return SectionOf(ReadBytes(file), name); }
};

static const DialogLayout SubDockLayout(const wchar_t* iconFile, const wchar_t* iconNumber, const wchar_t* iconCount,
                                        const wchar_t* slotCount, const wchar_t* dockID, const wchar_t* title)
{
    return {L"Sub-Dock Options",
            0,
            0,
            325,
            110,
            {
                {IDC_OK, KIND_DEFPUSH, L"OK", 283, 74, 40, 29, 0, false},
                {IDC_SUBOPT_ICONARROWS, KIND_HSCROLL, nullptr, 5, 36, 25, 11, 0, false},
                {IDC_SUBOPT_PREVIEW, KIND_OWNERDRAW, nullptr, 8, 14, 20, 21, 0, false},
                {IDC_SUBOPT_ICONFILE, KIND_EDIT, iconFile, 161, 24, 116, 12, ES_AUTOHSCROLL, false},
                {IDC_SUBOPT_BROWSEICON, KIND_PUSH, L"Browse", 280, 23, 36, 14, 0, false},
                {IDC_SUBOPT_REMOVE, KIND_PUSH, L"Remove Sub-Dock", 159, 89, 68, 14, 0, false},
                {IDC_CANCEL, KIND_PUSH, L"Cancel", 239, 89, 40, 14, 0, false},
                {-1, KIND_LTEXT, L"Icon File:", 161, 16, 33, 8, 0, false},
                {-1, KIND_LTEXT, L"Icon", 6, 49, 15, 8, 0, false},
                {IDC_SUBOPT_ICONNUMBER, KIND_LTEXT, iconNumber, 26, 49, 14, 8, 0, false},
                {-1, KIND_CTEXT, L"of", 40, 49, 9, 8, 0, false},
                {IDC_SUBOPT_ICONCOUNT, KIND_LTEXT, iconCount, 51, 49, 14, 8, 0, false},
                {-1, KIND_GROUP, L"File Options", 157, 3, 164, 39, 0, false},
                {-1, KIND_GROUP, L"Icon Options", 3, 2, 73, 59, 0, false},
                {-1, KIND_LTEXT, L"Click Icon for More Choices", 34, 14, 37, 27, 0, false},
                {IDC_SUBOPT_COUNTARROWS, KIND_VSCROLL, nullptr, 132, 15, 9, 18, 0, false},
                {IDC_SUBOPT_SLOTCOUNT, KIND_LTEXT, slotCount, 108, 19, 14, 8, 0, false},
                {-1, KIND_GROUP, L"Slots in Sub-Dock", 81, 2, 66, 34, 0, false},
                {-1, KIND_GROUP, L"Sub-Dock Information", 3, 62, 146, 45, 0, false},
                {-1, KIND_LTEXT, L"Sub-Dock ID : ", 10, 73, 46, 10, 0, false},
                {IDC_SUBOPT_DOCKID, KIND_EDIT, dockID, 58, 73, 85, 12, ES_READONLY, false},
                {IDC_SUBOPT_TITLE, KIND_EDIT, title, 10, 93, 134, 12, ES_AUTOHSCROLL, false},
                {-1, KIND_LTEXT, L"Sub-Dock Title :", 10, 83, 62, 8, 0, false},
            }};
}

// The dialog opens with the slot and the sub-dock shown beside it at its
// length, without the docks below it; Cancel puts it back in.
TEST_F(SubDockOptionsTest, OpensAsTheTemplateSaysWithTheSubDockShown)
{
    Start(Fixture(Narrow(icons3)));
    const std::string before = ReadBytes(file);
    HWND inner = ToolsDock()->Slots[1].SubDockWnd;
    ASSERT_TRUE(IsDockWindow(inner));
    PopOutDock(ToolsDock(), 1);
    PopOutDock(FindDock(inner), 1);
    INT_PTR result = Open({[&](HWND dlg) {
        // Placed beside the sub-dock rather than at the template's place (below).
        CheckLayout(dlg, root, SubDockLayout(icons3.c_str(), L"2", L"3", L"4", L"1.1", L"Tools"), false);
        RECT client, size = DialogPixels(dlg, 0, 0, 325, 110);
        GetClientRect(dlg, &client);
        EXPECT_EQ(size.right, client.right);
        EXPECT_EQ(size.bottom, client.bottom);
        EXPECT_EQ(128, (int)SendDlgItemMessageW(dlg, IDC_SUBOPT_ICONFILE, EM_GETLIMITTEXT, 0, 0));
        EXPECT_EQ(128, (int)SendDlgItemMessageW(dlg, IDC_SUBOPT_TITLE, EM_GETLIMITTEXT, 0, 0));
        EXPECT_FALSE(SendDlgItemMessageW(dlg, IDC_SUBOPT_ICONFILE, EM_GETMODIFY, 0, 0));
        EXPECT_EQ(4, ShownLength());
        EXPECT_TRUE(IsDockPoppedOut(Tools()->SubDockWnd));
        EXPECT_FALSE(IsWindowVisible(inner));
        EXPECT_EQ(FixtureColour(2), ButtonColour(dlg, IDC_SUBOPT_PREVIEW));
        Press(dlg, IDC_CANCEL);
    }});
    EXPECT_EQ(0, result);
    EXPECT_FALSE(IsWindowVisible(Tools()->SubDockWnd));
    EXPECT_FALSE(IsDockPoppedOut(Tools()->SubDockWnd));
    EXPECT_EQ(before, ReadBytes(file));
    EXPECT_TRUE(AskedBoxes.empty());
}

// The dialog opens beside the sub-dock it lengthens, wherever the root dock
// sits and whichever way it runs: neither the sub-dock, at any length the
// arrows give it, nor the parent dock is covered, and the dialog is on the
// screen. Where the screen has no room beside it, the sub-dock as it is
// stays uncovered.
TEST_F(SubDockOptionsTest, TheDialogLeavesTheSubDockAndItsParentInView)
{
    const struct {
        const char* name;
        int left, top;
        bool vertical;
    } cases[] = {
        {"horizontal, top left", 40, 40, false},
        {"horizontal, bottom left", 0, 720, false},
        {"vertical, left edge", 0, 40, true},
        {"vertical, right edge", 980, 60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = Fixture(Narrow(icons3), 2);
        std::string place = "RootDockLeft=" + std::to_string(c.left) + "\r\nRootDockTop=" + std::to_string(c.top) +
                            "\r\n" + (c.vertical ? "Position=Vertical\r\n" : "");
        bytes.replace(bytes.find("RootDockLeft=40\r\nRootDockTop=40\r\n"), 34, place);
        Start(bytes);
        ASSERT_EQ(c.vertical ? 1 : 0, IsDockVertical(root));
        Open({[&](HWND dlg) {
            RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            for (int n = 2; n <= 16; ++n) {
                SCOPED_TRACE(n);
                if (n > 2)
                    SendMessageW(dlg, WM_VSCROLL, SB_LINEUP, (LPARAM)GetDlgItem(dlg, IDC_SUBOPT_COUNTARROWS));
                ASSERT_EQ(n, ToolsDock()->SlotCount);
                ASSERT_TRUE(IsWindowVisible(Tools()->SubDockWnd));
                RECT box, sub, parent, both;
                GetWindowRect(dlg, &box);
                GetWindowRect(Tools()->SubDockWnd, &sub);
                GetWindowRect(root, &parent);
                EXPECT_FALSE(IntersectRect(&both, &box, &sub)) << box.left << "," << box.top << "," << box.right << "," << box.bottom << " sub " << sub.left << "," << sub.top << "," << sub.right << "," << sub.bottom;
                EXPECT_FALSE(IntersectRect(&both, &box, &parent));
                EXPECT_TRUE(IntersectRect(&both, &box, &screen) && EqualRect(&both, &box));
            }
            Press(dlg, IDC_CANCEL);
        }});
        EndDocks();
    }
    // A sub-dock in the middle of the screen leaves no room for the dialog on
    // either side: it goes beyond the sub-dock's end and covers none of it.
    std::string bytes = Fixture(Narrow(icons3), 2);
    bytes.replace(bytes.find("RootDockLeft=40\r\nRootDockTop=40\r\n"), 34, "RootDockLeft=400\r\nRootDockTop=720\r\n");
    Start(bytes);
    Open({[&](HWND dlg) {
        RECT box, sub, both;
        GetWindowRect(dlg, &box);
        GetWindowRect(Tools()->SubDockWnd, &sub);
        EXPECT_FALSE(IntersectRect(&both, &box, &sub));
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        Press(dlg, IDC_CANCEL);
    }});
}

// The count arrows change the sub-dock's length live, between 1 and
// MaxDockSize; at a bound the count stays but the dock is laid out again.
TEST_F(SubDockOptionsTest, TheCountIsLiveOnTheShownSubDockAtBothBounds)
{
    Start(Fixture(Narrow(icons3), 2));
    struct Step {
        WPARAM code;
        int count;
    };
    std::vector<Step> steps = {{SB_LINEDOWN, 1}, {SB_LINEDOWN, 1}, {SB_ENDSCROLL, 1}};
    for (int n = 2; n <= 16; ++n) steps.push_back({SB_LINEUP, n});
    steps.push_back({SB_LINEUP, 16});
    steps.push_back({SB_LINEUP, 16});
    INT_PTR result = Open({[&](HWND dlg) {
        EXPECT_EQ(2, ShownLength());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.count);
            // Moved away, the sub-dock comes back beside its slot at every arrow.
            SetWindowPos(Tools()->SubDockWnd, 0, 600, 500, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE);
            SendMessageW(dlg, WM_VSCROLL, step.code, (LPARAM)GetDlgItem(dlg, IDC_SUBOPT_COUNTARROWS));
            EXPECT_EQ(step.count, ToolsDock()->SlotCount);
            EXPECT_EQ(std::to_wstring(step.count), ItemText(dlg, IDC_SUBOPT_SLOTCOUNT));
            EXPECT_EQ(step.count, ShownLength());
        }
        Press(dlg, IDC_OK);
    }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(16, ToolsDock()->SlotCount);
    EXPECT_EQ("[Dock Options 1.1]\r\nSlotCount=16\r\n", Section("Dock Options 1.1"));
}

// Raised to 14 and cancelled, the sub-dock is shown back at its old length,
// then hidden; the file keeps the old count.
TEST_F(SubDockOptionsTest, CancelPutsTheOldLengthBack)
{
    Start(Fixture(Narrow(icons3)));
    const std::string before = ReadBytes(file);
    HWND wnd = Tools()->SubDockWnd;
    SubDockProc = (WNDPROC)SetWindowLongPtrW(wnd, GWLP_WNDPROC, (LONG_PTR)RecordSubDock);
    INT_PTR result = Open({[&](HWND dlg) {
        for (int i = 0; i < 10; ++i) SendMessageW(dlg, WM_VSCROLL, SB_LINEUP, 0);
        EXPECT_EQ(L"14", ItemText(dlg, IDC_SUBOPT_SLOTCOUNT));
        EXPECT_EQ(14, ShownLength());
        SubDockLayouts.clear();
        Press(dlg, IDC_CANCEL);
    }});
    SetWindowLongPtrW(wnd, GWLP_WNDPROC, (LONG_PTR)SubDockProc);
    EXPECT_EQ(0, result);
    const int outer4 = 4 * SlotHeight + 2;
    EXPECT_EQ((std::vector<Layout>{{outer4, true}, {outer4, false}}), SubDockLayouts);
    EXPECT_EQ(4, ToolsDock()->SlotCount);
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_EQ(before, ReadBytes(file));
}

// OK takes the title and the count, hides the sub-dock and saves the slot
// with everything inside it.
TEST_F(SubDockOptionsTest, OKSavesTheTitleTheCountAndTheSlotsInside)
{
    Start(Fixture(Narrow(icons3)));
    std::string before = ReadBytes(file);
    INT_PTR result = Open({[&](HWND dlg) {
        SetDlgItemTextW(dlg, IDC_SUBOPT_TITLE, L"Box");
        SendMessageW(dlg, WM_VSCROLL, SB_LINEUP, 0);
        SendMessageW(dlg, WM_VSCROLL, SB_LINEUP, 0);
        SendMessageW(dlg, WM_HSCROLL, SB_LINERIGHT, 0);
        Press(dlg, IDC_OK);
    }});
    EXPECT_EQ(1, result);
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_STREQ(L"Box", Tools()->Title);
    EXPECT_EQ(2, Tools()->IconPos);
    EXPECT_EQ(6, ToolsDock()->SlotCount);
    EXPECT_FALSE(IsWindowVisible(Tools()->SubDockWnd));
    EXPECT_FALSE(IsDockPoppedOut(Tools()->SubDockWnd));
    EXPECT_EQ(FixtureColour(3), GetPixel(dock->CacheDC, Tools()->CacheX + 19, 19));
    std::string bytes = ReadBytes(file);
    EXPECT_EQ(ToolsSection(Narrow(icons3), 2, "Box"), SectionOf(bytes, "Slot 1.1"));
    EXPECT_EQ("[Dock Options 1.1]\r\nSlotCount=6\r\n", SectionOf(bytes, "Dock Options 1.1"));
    EXPECT_EQ("[Dock Options 1.1.2]\r\nSlotCount=2\r\n", SectionOf(bytes, "Dock Options 1.1.2"));
    // The slots inside are written in full.
    EXPECT_NE(std::string::npos, SectionOf(bytes, "Slot 1.1.1").find("AppName=c:\\windows\\notepad.exe\r\n"));
    EXPECT_NE(std::string::npos, SectionOf(bytes, "Slot 1.1.1").find("StartState=2\r\n"));
    EXPECT_NE(std::string::npos, SectionOf(bytes, "Slot 1.1.2").find("Title=Inner\r\n"));
    EXPECT_NE(std::string::npos, SectionOf(bytes, "Slot 1.1.2.1").find("AppName=c:\\windows\\notepad.exe\r\n"));
    // And after a restart the sub-dock is there as saved.
    EndDocks();
    Start(bytes);
    EXPECT_STREQ(L"Box", Tools()->Title);
    EXPECT_EQ(6, ToolsDock()->SlotCount);
}

// A newly typed icon file is only shown by the first OK; a second OK saves.
TEST_F(SubDockOptionsTest, ATypedIconFileIsShownFirstAndSavedByASecondOK)
{
    Start(Fixture(Narrow(icons3)));
    const std::string before = ReadBytes(file);
    INT_PTR result = Open({[&](HWND dlg) {
        Type(dlg, IDC_SUBOPT_ICONFILE, noIcons);
        Press(dlg, IDC_OK);
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(L"This file contains no icons", AskedBoxes[0].Text);
        EXPECT_EQ(icons3, ItemText(dlg, IDC_SUBOPT_ICONFILE));
        EXPECT_EQ(L"2", ItemText(dlg, IDC_SUBOPT_ICONNUMBER));
        EXPECT_EQ(L"3", ItemText(dlg, IDC_SUBOPT_ICONCOUNT));

        Type(dlg, IDC_SUBOPT_ICONFILE, icons75);
        Press(dlg, IDC_OK);
        EXPECT_TRUE(IsWindowVisible(dlg));
        EXPECT_EQ(L"1", ItemText(dlg, IDC_SUBOPT_ICONNUMBER));
        EXPECT_EQ(L"75", ItemText(dlg, IDC_SUBOPT_ICONCOUNT));
        EXPECT_EQ(FixtureColour(1), ButtonColour(dlg, IDC_SUBOPT_PREVIEW));
        EXPECT_EQ(before, ReadBytes(file));
        Press(dlg, IDC_OK);
    }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(icons75, Tools()->IconFile);
    EXPECT_EQ(ToolsSection(Narrow(icons75), 0, "Tools"), Section("Slot 1.1"));
}

// A sub-dock slot whose icon file has no icons shows 0 of them; its preview
// opens nothing and the arrows leave the number at 1.
TEST_F(SubDockOptionsTest, ASlotWithoutIconsShowsNoneAndItsPreviewDoesNothing)
{
    Start(Fixture(Narrow(noIcons)));
    INT_PTR result = Open({[&](HWND dlg) {
        EXPECT_EQ(L"0", ItemText(dlg, IDC_SUBOPT_ICONCOUNT));
        EXPECT_EQ(L"2", ItemText(dlg, IDC_SUBOPT_ICONNUMBER));
        // No dialog opens (one would find no step and fail).
        Press(dlg, IDC_SUBOPT_PREVIEW);
        SendMessageW(dlg, WM_HSCROLL, SB_LINERIGHT, 0);
        EXPECT_EQ(L"2", ItemText(dlg, IDC_SUBOPT_ICONNUMBER));
        Later(dlg, [](HWND same) { Press(same, IDC_CANCEL); });
    }});
    EXPECT_EQ(0, result);
}

// Remove Sub-Dock on a sub-dock holding another takes every dock of the
// branch and all their sections; the slot is empty, nothing else changes.
TEST_F(SubDockOptionsTest, RemoveSubDockTakesTheWholeBranch)
{
    Start(Fixture(Narrow(icons3)));
    HWND outer = Tools()->SubDockWnd, inner = ToolsDock()->Slots[1].SubDockWnd;
    ASSERT_TRUE(IsDockWindow(inner));
    short docks = DockRegistryCount;
    const std::string original = ReadBytes(file);
    std::string expected = original;
    for (const char* name : {"Slot 1.1", "Dock Options 1.1", "Slot 1.1.1", "Slot 1.1.2", "Dock Options 1.1.2",
                             "Slot 1.1.2.1"}) {
        std::string section = SectionOf(expected, name);
        ASSERT_FALSE(section.empty()) << name;
        expected.erase(expected.find(section), section.size());
    }
    INT_PTR result = Open({[&](HWND dlg) { Press(dlg, IDC_SUBOPT_REMOVE); }});
    EXPECT_EQ(1, result);
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_FALSE(IsWindow(outer));
    EXPECT_FALSE(IsWindow(inner));
    EXPECT_FALSE(IsDockWindow(outer));
    EXPECT_FALSE(IsDockWindow(inner));
    EXPECT_EQ(docks - 2, DockRegistryCount);
    EXPECT_EQ(SLOT_EMPTY, Tools()->SlotType);
    EXPECT_EQ(nullptr, Tools()->SubDockWnd);
    EXPECT_EQ(expected, ReadBytes(file));
    std::vector<COLORREF> blank(CELL_SIZE * CELL_SIZE, RGB(192, 192, 192));
    EXPECT_EQ(blank, Cell(dock->CacheDC, Tools()->CacheX));
    // Kept, told beside the dock, and taken back whole.
    EXPECT_TRUE(NoticeShown);
    EXPECT_STREQ(L"Removed the Sub-Dock \"Tools\". Click here to undo.", NoticeText);
    EXPECT_EQ(RESTORE_DONE, RestoreRemoval(0, nullptr));
    EXPECT_EQ(original, ReadBytes(file));
    EXPECT_EQ(docks, DockRegistryCount);
    EXPECT_EQ(SLOT_SUBDOCK, Tools()->SlotType);
    EXPECT_TRUE(IsDockWindow(ToolsDock()->Slots[1].SubDockWnd));
}

// The preview is drawn in the spare cell: no slot's picture changes, the
// last slot's included, whatever the arrows and a new icon file do.
TEST_F(SubDockOptionsTest, ThePreviewNeverTouchesAnotherCell)
{
    Start(Fixture(Narrow(icons3)));
    std::vector<COLORREF> cells = SlotCells(dock);
    ASSERT_EQ(FixtureColour(3), GetPixel(dock->CacheDC, SlotCellX(15) + 19, 19));
    INT_PTR result = Open({[&](HWND dlg) {
        for (WPARAM code : {SB_LINERIGHT, SB_LINERIGHT, SB_LINELEFT, SB_LINELEFT, SB_LINELEFT}) {
            SendMessageW(dlg, WM_HSCROLL, code, 0);
            ButtonColour(dlg, IDC_SUBOPT_PREVIEW);
            EXPECT_EQ(cells, SlotCells(dock));
        }
        EXPECT_EQ(FixtureColour(1), ButtonColour(dlg, IDC_SUBOPT_PREVIEW));
        Type(dlg, IDC_SUBOPT_ICONFILE, icons75);
        Press(dlg, IDC_OK);
        EXPECT_EQ(L"75", ItemText(dlg, IDC_SUBOPT_ICONCOUNT));
        EXPECT_EQ(cells, SlotCells(dock));
        Press(dlg, IDC_CANCEL);
    }});
    EXPECT_EQ(0, result);
    EXPECT_EQ(cells, SlotCells(dock));
    EXPECT_EQ(icons3, Tools()->IconFile);
}

// The icon preview opens the icon chooser on the working copy.
TEST_F(SubDockOptionsTest, TheIconPreviewOpensTheChooser)
{
    Start(Fixture(Narrow(icons3)));
    HWND options = 0;
    INT_PTR result = Open({[&](HWND dlg) {
                               options = dlg;
                               Press(dlg, IDC_SUBOPT_PREVIEW);
                           },
                           [&](HWND chooser) {
                               EXPECT_EQ(options, GetWindow(chooser, GW_OWNER));
                               Command(chooser, 600);
                               Command(chooser, IDC_OK);
                               Later(options, [](HWND dlg) {
                                   EXPECT_EQ(L"1", ItemText(dlg, IDC_SUBOPT_ICONNUMBER));
                                   EXPECT_EQ(FixtureColour(1), ButtonColour(dlg, IDC_SUBOPT_PREVIEW));
                                   Press(dlg, IDC_OK);
                               });
                           }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(ToolsSection(Narrow(icons3), 0, "Tools"), Section("Slot 1.1"));
}

// The procedure tells the dialog manager which messages it took: Cancel is
// not counted as taken.
TEST_F(SubDockOptionsTest, TheProcedureSaysWhichMessagesItTook)
{
    Start(Fixture(Narrow(noIcons)));
    INT_PTR result = Open({[&](HWND dlg) {
        EXPECT_EQ(TRUE, SUBDOCKOPTIONSDLGPROC(dlg, WM_HSCROLL, SB_LINELEFT, 0));
        EXPECT_EQ(TRUE, SUBDOCKOPTIONSDLGPROC(dlg, WM_VSCROLL, SB_ENDSCROLL, 0));
        EXPECT_EQ(TRUE, SUBDOCKOPTIONSDLGPROC(dlg, WM_COMMAND, IDC_SUBOPT_PREVIEW, 0));
        EXPECT_EQ(FALSE, SUBDOCKOPTIONSDLGPROC(dlg, WM_COMMAND, 999, 0));
        EXPECT_EQ(FALSE, SUBDOCKOPTIONSDLGPROC(dlg, WM_COMMAND, IDCANCEL, 0));
        EXPECT_EQ(FALSE, SUBDOCKOPTIONSDLGPROC(dlg, WM_MOUSEMOVE, 0, 0));
        EXPECT_TRUE(IsWindowVisible(dlg));
        EXPECT_EQ(FALSE, SUBDOCKOPTIONSDLGPROC(dlg, WM_COMMAND, IDC_CANCEL, 0));
    }});
    EXPECT_EQ(0, result);
}
