// Uses the test display, one test program at a time.
// The Main Options dialog through its real template and procedure, on a real
// root dock: the switches, the arrows that resize the dock while the dialog
// is open, Cancel putting the dock back, OK writing the file and setting the
// Z order, and the way a right click on the title slot opens it.
#include "dialogs/dock_dialog.h"
#include "harness/dialog_driver.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/keys.h"
#include "harness/pictures.h"
#include "harness/probe.h"
#include "builtin/titles.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dialogs/main_options_dialog.h"
#include "dock/geometry.h"
#include "launch/running.h"
#include "dock/registration.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "dock/slot_records.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include "resource.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// The configuration file
// ---------------------------------------------------------------------------

// "Global 1" with every key WriteGlobalSettings writes, in its order, so that
// a write changes values only.
static Keys FixtureKeys()
{
    return GlobalKeys({{"RootDockLeft", "10"}, {"RootDockTop", "20"}, {"MaxView", "Yes"}, {"ClockActive", "Yes"},
                       {"TitlesActive", "Yes"}, {"PopInOnExec", "No"}, {"MailActive", "Yes"},
                       {"MailPath", "d:\\post\\in.box"}, {"MailSound", "No"}, {"MailFreq", "7"},
                       {"WinExitConfirm", "No"}, {"DockLocked", "Yes"}, {"ShutdownAction", "Reboot"},
                       {"RunningMarks", "No"}, {"BringToFront", "Yes"}, {"RemoveByDrag", "Yes"},
                       {"AutoHide", "No"}, {"ReserveEdge", "No"}});
}

// The whole file: the global sections (MaxDockSize, which is never written,
// last), the root dock's slot count and a section of no one's.
static std::string FileOf(const Keys& keys, int maxDockSize = 8, int slotCount = 5, const std::string& more = "")
{
    std::string bytes = "[Global All]\r\nFixedTitle=0\r\n[Global 1]\r\n" + Lines(keys);
    bytes += "MaxDockSize=" + std::to_string(maxDockSize) + "\r\n";
    bytes += "[Dock Options 1]\r\nSlotCount=" + std::to_string(slotCount) + "\r\n";
    return bytes + more + "[Other]\r\nKept=yes\r\n";
}

// ---------------------------------------------------------------------------
// The template
// ---------------------------------------------------------------------------

static const DialogLayout MAIN_LAYOUT = {
    L"Tarnwick Main Options", 13, 35, 211, 216,
    {
        {IDC_OK, KIND_DEFPUSH, L"OK", 165, 190, 42, 22, 0, false},
        {IDC_CANCEL, KIND_PUSH, L"Cancel", 110, 198, 42, 14, 0, false},
        {412, KIND_VSCROLL, nullptr, 188, 21, 9, 18, 0, false},
        {416, KIND_LTEXT, L"5", 164, 25, 14, 8, 0, false},
        {-1, KIND_GROUP, L"Slots in Dock", 151, 9, 50, 34, 0, false},
        {-1, KIND_GROUP, L"Slot Start Options", 81, 65, 65, 36, 0, false},
        {413, KIND_AUTOCHECK, L"Single Click", 85, 80, 50, 12, 0, false},
        {-1, KIND_GROUP, L"Dock Visibility", 4, 65, 71, 36, 0, false},
        {404, KIND_AUTOCHECK, L"Always on Top", 9, 75, 60, 12, 0, false},
        {405, KIND_AUTOCHECK, L"Max View", 9, 89, 54, 10, 0, true},
        {-1, KIND_GROUP, L"Active Built In Slots", 4, 9, 71, 51, 0, false},
        {401, KIND_AUTOCHECK, L"Mail Checker", 9, 21, 56, 9, 0, false},
        {402, KIND_AUTOCHECK, L"Exit Windows", 9, 34, 60, 9, 0, false},
        {403, KIND_AUTOCHECK, L"Clock", 9, 47, 56, 10, 0, true},
        {-1, KIND_GROUP, L"Dock Orientation", 81, 9, 65, 51, 0, false},
        {409, KIND_AUTORADIO, L"Horizontal", 85, 20, 48, 13, 0, false},
        {410, KIND_AUTORADIO, L"Vertical", 85, 34, 41, 13, 0, false},
        {408, KIND_PUSH, L"About Tarnwick", 4, 196, 65, 16, 0, false},
        {-1, KIND_GROUP, L"Dock Scale", 151, 46, 59, 26, 0, false},
        {415, KIND_LTEXT, L"100", 157, 58, 14, 8, 0, false},
        {414, KIND_HSCROLL, nullptr, 188, 58, 16, 9, 0, false},
        {-1, KIND_GROUP, L"Dock Options", 4, 103, 120, 61, 0, false},
        {210, KIND_AUTOCHECK, L"Lock Slots In Dock", 10, 114, 76, 12, 0, false},
        {-1, KIND_GROUP, L"Dock Information", 130, 103, 79, 26, 0, false},
        {-1, KIND_LTEXT, L"Dock ID : ", 137, 116, 31, 10, 0, false},
        {900, KIND_EDIT, L"1", 178, 116, 21, 12, ES_READONLY | ES_AUTOHSCROLL, false},
        {433, KIND_AUTOCHECK, L"Close Sub-Docks On Execute", 10, 126, 109, 12, 0, false},
        {-1, KIND_LTEXT, L"%", 177, 58, 8, 10, 0, false},
        {435, KIND_AUTOCHECK, L"Slot Titles (Experimental)", 10, 138, 109, 12, 0, false},
        {-1, KIND_GROUP, L"Running Programs", 130, 131, 79, 33, 0, false},
        {436, KIND_AUTOCHECK, L"Running Marks", 136, 142, 70, 10, 0, false},
        {437, KIND_AUTOCHECK, L"Bring to Front", 136, 153, 70, 10, 0, false},
        {438, KIND_AUTOCHECK, L"Remove by Drag", 10, 150, 109, 12, 0, false},
        {417, KIND_PUSH, L"Undo...", 72, 198, 35, 14, 0, false},
        {-1, KIND_GROUP, L"Screen Edge", 4, 166, 205, 22, 0, false},
        {439, KIND_AUTOCHECK, L"Auto Hide at the Screen Edge", 10, 176, 110, 10, 0, false},
        {440, KIND_AUTOCHECK, L"Reserve the Edge", 133, 176, 74, 10, 0, false},
    }};

// The check boxes and their keys, in the order OK reads them.
struct SwitchKey {
    int id;
    const char* key;
    bool enabled;
};
static const SwitchKey SWITCHES[] = {
    {401, "MailActive", true},  {402, "WinExitActive", true},    {403, "ClockActive", false},
    {404, "AlwaysOnTop", true}, {405, "MaxView", false},         {413, "SingleClickStart", true},
    {210, "DockLocked", true},  {433, "PopInOnExec", true},      {435, "TitlesActive", true},
    {436, "RunningMarks", true}, {437, "BringToFront", true}, {438, "RemoveByDrag", true},
    {439, "AutoHide", true},    {440, "ReserveEdge", true},
};

// ---------------------------------------------------------------------------
// The tests
// ---------------------------------------------------------------------------

struct MainOptionsTest : DialogFixture {
    DockRecord* dock = nullptr;
    // The settings of the file and a real root dock (with its tree) made from it.
    void Start(const std::string& bytes)
    {
        if (root) EndDocks();
        StartAsProgram(bytes);
        ASSERT_TRUE(root);
        dock = FindDock(root);
        // Shown where the file says, as the program's first paint puts it.
        PlaceRootDock(dock, (short)(ORIENT_HORIZONTAL + RootVertical));
        PumpMessages();
    }
    INT_PTR Open(std::vector<DialogStep> steps)
    {
        return Drive([&] { return OpenMainOptionsDialog(root, dock); }, steps);
    }
};

// Sends the dialog what a press on an arrow of its scroll bar sends.
static void Arrow(HWND dlg, UINT msg, int code)
{
    int bar = msg == WM_HSCROLL ? 414 : 412;
    SendMessageW(dlg, msg, (WPARAM)code, (LPARAM)GetDlgItem(dlg, bar));
}

static RECT WindowRect(HWND wnd)
{
    RECT r;
    GetWindowRect(wnd, &r);
    return r;
}

// Where PlaceRootDock puts the root dock for the current settings.
static RECT PlacedRect(short count)
{
    int w = RootVertical ? SlotWidth + 2 : count * SlotWidth + 2;
    int h = RootVertical ? count * SlotHeight + 2 : SlotHeight + 2;
    RECT r = {(LONG)RootDockLeft, (LONG)RootDockTop, (LONG)RootDockLeft + w, (LONG)RootDockTop + h};
    return r;
}

static bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != 0;
}

// Moves the dock away and takes its update region, so that a re-placing and a
// repaint can both be seen.
static void Disturb(HWND wnd)
{
    SetWindowPos(wnd, 0, 500, 400, 60, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    ValidateRect(wnd, nullptr);
}

// Whether the dock's whole client area waits for a repaint.
static bool WholeClientInvalid(HWND wnd)
{
    RECT update, client;
    if (!GetUpdateRect(wnd, &update, FALSE)) return false;
    GetClientRect(wnd, &client);
    return EqualRect(&update, &client) != 0;
}

TEST_F(MainOptionsTest, OpensAsTheTemplateSaysWithTheSettingsAndTheDock)
{
    Start(FileOf(FixtureKeys()));
    const std::string before = ReadBytes(file);
    INT_PTR result = Open({[&](HWND dlg) {
        CheckLayout(dlg, root, MAIN_LAYOUT);
        for (const SwitchKey& s : SWITCHES) {
            EXPECT_EQ(Value(FixtureKeys(), s.key) == "Yes", Checked(dlg, s.id)) << s.key;
        }
        EXPECT_TRUE(Checked(dlg, 409));
        EXPECT_FALSE(Checked(dlg, 410));
        Press(dlg, IDC_CANCEL);
    }});
    EXPECT_EQ(0, result);
    EXPECT_EQ(before, ReadBytes(file));
}

// The opposite switches, a vertical dock and a sub-dock's identifier.
TEST_F(MainOptionsTest, ShowsTheOtherSwitchesAndOrientation)
{
    Keys keys = FixtureKeys();
    for (const SwitchKey& s : SWITCHES) keys = With(keys, s.key, Value(keys, s.key) == "Yes" ? "No" : "Yes");
    Start(FileOf(With(keys, "Position", "Vertical")));
    // The field shows the record's identifier, whatever it holds.
    TextCopy(dock->DockID, L"1.23");
    Open({[&](HWND dlg) {
        for (const SwitchKey& s : SWITCHES) {
            EXPECT_EQ(Value(keys, s.key) == "Yes", Checked(dlg, s.id)) << s.key;
        }
        EXPECT_FALSE(Checked(dlg, 409));
        EXPECT_TRUE(Checked(dlg, 410));
        EXPECT_EQ(L"1.23", ItemText(dlg, 900));
        Press(dlg, IDC_CANCEL);
    }});
    TextCopy(dock->DockID, L"1");
}

// The percentage is the scale of 38 pixels, truncated.
TEST_F(MainOptionsTest, ShowsTheScaleAsAPercentage)
{
    struct Case {
        const char* scale;
        const wchar_t* shown;
    };
    const Case cases[] = {{"38", L"100"}, {"8", L"21"}, {"76", L"200"}, {"50", L"131"}, {"9", L"23"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Start(FileOf(With(FixtureKeys(), "SlotScale", c.scale)));
        Open({[&](HWND dlg) {
            EXPECT_EQ(c.shown, ItemText(dlg, 415));
            Press(dlg, IDC_CANCEL);
        }});
    }
}

// Each arrow steps the scale by one pixel within 8 to 76 and shows it; every
// code, at a bound too, re-places the dock for the scale and repaints it whole.
TEST_F(MainOptionsTest, ScaleArrowsStepWithinTheBoundsAndAlwaysReplaceTheDock)
{
    struct Case {
        const char* scale;
        short vertical;
        int code;
        short after;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"38", 0, SB_LINERIGHT, 39, L"102"}, {"38", 1, SB_LINELEFT, 37, L"97"},
        {"76", 0, SB_LINERIGHT, 76, L"200"}, {"8", 1, SB_LINELEFT, 8, L"21"},
        {"75", 1, SB_LINERIGHT, 76, L"200"}, {"9", 0, SB_LINELEFT, 8, L"21"},
        {"40", 0, SB_ENDSCROLL, 40, L"105"}, {"40", 1, SB_THUMBTRACK, 40, L"105"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " code " << c.code);
        Start(FileOf(With(With(FixtureKeys(), "SlotScale", c.scale), "Position", c.vertical ? "Vertical" : "H")));
        Open({[&](HWND dlg) {
            Disturb(root);
            Arrow(dlg, WM_HSCROLL, c.code);
            EXPECT_EQ(c.after, SlotScale);
            EXPECT_EQ(c.after, SlotWidth);
            EXPECT_EQ(c.after, SlotHeight);
            EXPECT_EQ(c.shown, ItemText(dlg, 415));
            EXPECT_EQ(c.vertical, RootVertical);
            EXPECT_TRUE(SameRect(PlacedRect(5), WindowRect(root)));
            EXPECT_TRUE(WholeClientInvalid(root));
            Press(dlg, IDC_CANCEL);
        }});
    }
}

// Each arrow steps the slot count by one within 1 to MaxDockSize and shows
// it; every code re-places the dock. MaxDockSize 1 and 200 come from the file.
TEST_F(MainOptionsTest, CountArrowsStepWithinTheBoundsAndAlwaysReplaceTheDock)
{
    struct Case {
        int maxDockSize, count;
        short vertical;
        int code;
        short after;
    };
    const Case cases[] = {
        {8, 5, 0, SB_LINEUP, 6},   {8, 5, 1, SB_LINEDOWN, 4},   {8, 8, 0, SB_LINEUP, 8},
        {8, 1, 1, SB_LINEDOWN, 1}, {8, 7, 1, SB_LINEUP, 8},     {8, 2, 0, SB_LINEDOWN, 1},
        {1, 1, 0, SB_LINEUP, 1},   {1, 1, 1, SB_LINEDOWN, 1},   {200, 200, 1, SB_LINEUP, 200},
        {200, 200, 0, SB_LINEDOWN, 199}, {200, 199, 0, SB_LINEUP, 200}, {8, 5, 0, SB_ENDSCROLL, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxDockSize << "/" << c.count << " code " << c.code);
        Start(FileOf(With(FixtureKeys(), "Position", c.vertical ? "Vertical" : "Horizontal"), c.maxDockSize,
                     c.count));
        ASSERT_EQ(c.count, dock->SlotCount);
        Open({[&](HWND dlg) {
            EXPECT_EQ(std::to_wstring(c.count), ItemText(dlg, 416));
            Disturb(root);
            Arrow(dlg, WM_VSCROLL, c.code);
            EXPECT_EQ(c.after, dock->SlotCount);
            EXPECT_EQ(std::to_wstring(c.after), ItemText(dlg, 416));
            EXPECT_EQ(c.vertical, RootVertical);
            EXPECT_TRUE(SameRect(PlacedRect(c.after), WindowRect(root)));
            Press(dlg, IDC_CANCEL);
        }});
        EXPECT_EQ(c.count, dock->SlotCount);
    }
}

// The count grown by the arrows to MaxDockSize (999) and back: each slot more
// is a record the dock holds from then on, where room for it was set aside, so
// no record moves (a sub-dock's parent slot stays its slot); a program stored
// past the old count keeps its record and paints once shown; OK after the way
// back writes nothing new, byte for byte.
TEST_F(MainOptionsTest, TheCountGrowsToMaxDockSizeAndBackWithEveryRecordInPlace)
{
    std::string more = "[Slot 1.2]\r\nSlotType=SubDock\r\n[Dock Options 1.2]\r\nSlotCount=3\r\n"
                       "[Slot 1.600]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nIconFile=" +
                       Narrow(FixturePath(L"icons3.dll")) + "\r\nIconPos=2\r\n";
    Start(FileOf(FixtureKeys(), 999, 5, more));
    const std::string before = ReadBytes(file);
    SlotRecord* records = dock->Slots;
    short stored = -1, subIndex = -1;
    for (short i = 0; i < dock->SlotsHeld; ++i) {
        if (dock->Slots[i].SlotNumber == 600) stored = i;
        if (dock->Slots[i].SlotNumber == 2) subIndex = i;
    }
    ASSERT_GE(stored, 5);
    ASSERT_GE(subIndex, 0);
    // Held as far as the program past the count, no further.
    EXPECT_EQ(stored + 1, dock->SlotsHeld);
    EXPECT_STREQ(L"c:\\windows\\notepad.exe", dock->Slots[stored].AppName);
    DockRecord* sub = FindDock(dock->Slots[subIndex].SubDockWnd);
    ASSERT_TRUE(sub);
    EXPECT_EQ(&dock->Slots[subIndex], sub->ParentSlot);
    // A hidden sub-dock whose slots hold nothing has no record made yet.
    EXPECT_EQ(0, sub->SlotsHeld);
    Open({[&](HWND dlg) {
        for (int i = 5; i < 999; ++i) Arrow(dlg, WM_VSCROLL, SB_LINEUP);
        EXPECT_EQ(999, dock->SlotCount);
        EXPECT_EQ(L"999", ItemText(dlg, 416));
        // Memory for every shown record; none made past the stored program
        // until it is reached.
        EXPECT_EQ(999, dock->SlotsCommitted);
        EXPECT_EQ(stored + 1, dock->SlotsHeld);
        // One step past the bound changes nothing.
        Arrow(dlg, WM_VSCROLL, SB_LINEUP);
        EXPECT_EQ(999, dock->SlotCount);
        EXPECT_EQ(records, dock->Slots);
        EXPECT_EQ(&dock->Slots[subIndex], sub->ParentSlot);
        EXPECT_EQ(SLOT_SUBDOCK, sub->ParentSlot->SlotType);
        // Every record reached is made in its place, numbered on from the
        // one before it.
        ASSERT_EQ(&dock->Slots[998], SlotAt(dock, 998));
        EXPECT_EQ(999, dock->SlotsHeld);
        for (short i = 1; i < 999; ++i) {
            const SlotRecord& r = dock->Slots[i];
            ASSERT_EQ(dock, r.OwnerDock) << i;
            ASSERT_EQ(i, r.SlotIndex) << i;
            ASSERT_EQ(SlotCellX(i), r.CacheX) << i;
            if (dock->Slots[i - 1].SlotNumber > 0) ASSERT_EQ(dock->Slots[i - 1].SlotNumber + 1, r.SlotNumber) << i;
            if (i != stored && i != subIndex && dock->Slots[i - 1].SlotNumber > 0)
                ASSERT_EQ(SLOT_EMPTY, r.SlotType) << i;
        }
        // The stored program, shown now, paints its picture at its place.
        Canvas canvas(CELL_SIZE, CELL_SIZE);
        SetViewportOrgEx(canvas.dc, -stored * SlotWidth, 0, nullptr);
        RECT update = {stored * SlotWidth, 0, (stored + 1) * SlotWidth, SlotHeight};
        PaintDock(canvas.dc, dock, &update);
        SetViewportOrgEx(canvas.dc, 0, 0, nullptr);
        EXPECT_EQ(FixtureColour(3), GetPixel(canvas.dc, SlotWidth / 2, SlotHeight / 2));
        for (int i = 999; i > 5; --i) Arrow(dlg, WM_VSCROLL, SB_LINEDOWN);
        EXPECT_EQ(5, dock->SlotCount);
        EXPECT_EQ(L"5", ItemText(dlg, 416));
        Press(dlg, IDC_OK);
    }});
    // The records stay, with what they hold.
    EXPECT_EQ(999, dock->SlotsHeld);
    EXPECT_EQ(999, dock->SlotsCommitted);
    EXPECT_EQ(records, dock->Slots);
    EXPECT_STREQ(L"c:\\windows\\notepad.exe", dock->Slots[stored].AppName);
    EXPECT_EQ(before, ReadBytes(file));
    // (A dock too long for the screen is told so; nothing else.)
    for (const auto& box : AskedBoxes) EXPECT_EQ(std::wstring::npos, box.Text.find(L"memory")) << Narrow(box.Text);
}

// A slot more whose record cannot be given memory is told as a dock without
// memory for its slots is, and the count stays.
TEST_F(MainOptionsTest, ASlotMoreWithoutMemoryForItsRecordIsToldAndTheCountStays)
{
    Start(FileOf(FixtureKeys(), 999, 5));
    ASSERT_EQ(5, dock->SlotsCommitted);
    // A view of a mapping, not memory of our own: committing there fails.
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0,
                                        (DWORD)(999 * sizeof(SlotRecord)), nullptr);
    ASSERT_TRUE(mapping);
    void* gone = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    ASSERT_TRUE(gone);
    Open({[&](HWND dlg) {
        SlotRecord* records = dock->Slots;
        dock->Slots = (SlotRecord*)gone;
        Arrow(dlg, WM_VSCROLL, SB_LINEUP);
        dock->Slots = records;
        EXPECT_EQ(5, dock->SlotCount);
        EXPECT_EQ(5, dock->SlotsCommitted);
        EXPECT_EQ(L"5", ItemText(dlg, 416));
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(L"Cannot allocate memory for dock slots", AskedBoxes[0].Text);
        // With memory, the next step is taken.
        Arrow(dlg, WM_VSCROLL, SB_LINEUP);
        EXPECT_EQ(6, dock->SlotCount);
        EXPECT_EQ(6, dock->SlotsCommitted);
        // The new slot is reached as any other.
        ASSERT_TRUE(SlotAt(dock, 5));
        EXPECT_EQ(6, dock->SlotsHeld);
        Press(dlg, IDC_CANCEL);
    }});
    EXPECT_EQ(5, dock->SlotCount);
    UnmapViewOfFile(gone);
    CloseHandle(mapping);
}

// The arrows of the slot count and the scale take the keyboard: Tab reaches
// them, and with the focus the arrow keys step them as their buttons do.
TEST_F(MainOptionsTest, TheArrowsStepFromTheKeyboard)
{
    Start(FileOf(FixtureKeys(), 8, 5));
    Open({[&](HWND dlg) {
        HWND count = GetDlgItem(dlg, 412), scale = GetDlgItem(dlg, 414);
        bool reached[2] = {false, false};
        HWND at = GetDlgItem(dlg, IDC_OK);
        for (int i = 0; i < 40; ++i) {
            at = GetNextDlgTabItem(dlg, at, FALSE);
            reached[0] = reached[0] || at == count;
            reached[1] = reached[1] || at == scale;
        }
        EXPECT_TRUE(reached[0] && reached[1]);
        SetFocus(count);
        SendMessageW(count, WM_KEYDOWN, VK_UP, 1);
        EXPECT_EQ(L"6", ItemText(dlg, 416));
        SendMessageW(count, WM_KEYDOWN, VK_DOWN, 1);
        SendMessageW(count, WM_KEYDOWN, VK_DOWN, 1);
        EXPECT_EQ(L"4", ItemText(dlg, 416));
        SetFocus(scale);
        std::wstring before = ItemText(dlg, 415);
        SendMessageW(scale, WM_KEYDOWN, VK_RIGHT, 1);
        EXPECT_NE(before, ItemText(dlg, 415));
        SendMessageW(scale, WM_KEYDOWN, VK_LEFT, 1);
        EXPECT_EQ(before, ItemText(dlg, 415));
        Press(dlg, IDC_CANCEL);
    }});
}

// Many presses never take the count past the dock's slot records.
TEST_F(MainOptionsTest, CountNeverPassesTheSlotRecords)
{
    Start(FileOf(FixtureKeys(), 8, 5));
    Open({[&](HWND dlg) {
        for (int i = 0; i < 20; ++i) Arrow(dlg, WM_VSCROLL, SB_LINEUP);
        EXPECT_EQ(8, dock->SlotCount);
        for (int i = 0; i < 20; ++i) Arrow(dlg, WM_VSCROLL, SB_LINEDOWN);
        EXPECT_EQ(1, dock->SlotCount);
        for (int i = 0; i < 100; ++i) Arrow(dlg, WM_HSCROLL, SB_LINERIGHT);
        EXPECT_EQ(76, SlotScale);
        for (int i = 0; i < 100; ++i) Arrow(dlg, WM_HSCROLL, SB_LINELEFT);
        EXPECT_EQ(8, SlotScale);
        Press(dlg, IDC_CANCEL);
    }});
    EXPECT_EQ(5, dock->SlotCount);
    EXPECT_EQ(38, SlotScale);
}

// A scale put outside 8 to 76 before the dialog opened is shown as it is, and
// the first arrow either way brings it to the nearest bound.
TEST_F(MainOptionsTest, AScaleOutsideTheBoundsComesBackAtTheFirstArrow)
{
    struct Case {
        short scale;
        const wchar_t* shown;
        int code;
        short after;
    };
    const Case cases[] = {{100, L"263", SB_LINERIGHT, 76}, {100, L"263", SB_LINELEFT, 76},
                          {3, L"7", SB_LINELEFT, 8},       {3, L"7", SB_LINERIGHT, 8},
                          {-5, L"-13", SB_LINERIGHT, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Start(FileOf(FixtureKeys()));
        SlotScale = SlotWidth = SlotHeight = c.scale;
        Open({[&](HWND dlg) {
            EXPECT_EQ(c.shown, ItemText(dlg, 415));
            Arrow(dlg, WM_HSCROLL, c.code);
            EXPECT_EQ(c.after, SlotScale);
            EXPECT_EQ(c.after, SlotWidth);
            EXPECT_TRUE(SameRect(PlacedRect(5), WindowRect(root)));
            Press(dlg, IDC_CANCEL);
        }});
        // Cancel gives back what the dialog was opened with.
        EXPECT_EQ(c.scale, SlotScale);
    }
}

// The radio buttons turn the root dock at once.
TEST_F(MainOptionsTest, OrientationTurnsTheDockWhileTheDialogIsOpen)
{
    Start(FileOf(FixtureKeys()));
    Open({[&](HWND dlg) {
        Press(dlg, 410);
        EXPECT_EQ(1, RootVertical);
        EXPECT_EQ(1, IsDockVertical(root));
        EXPECT_TRUE(SameRect(PlacedRect(5), WindowRect(root)));
        EXPECT_EQ(5 * 38 + 2, WindowRect(root).bottom - WindowRect(root).top);
        EXPECT_FALSE(Checked(dlg, 409));
        Press(dlg, 409);
        EXPECT_EQ(0, RootVertical);
        EXPECT_EQ(5 * 38 + 2, WindowRect(root).right - WindowRect(root).left);
        Press(dlg, IDC_CANCEL);
    }});
}

// Cancel after changing all three gives back the dock as it was opened, and
// writes nothing. The position the clamp gave the dock stays.
TEST_F(MainOptionsTest, CancelGivesBackCountScaleAndOrientation)
{
    struct Case {
        const char* position;
        int turnTo;
    };
    const Case cases[] = {{"Horizontal", 410}, {"Vertical", 409}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Start(FileOf(With(FixtureKeys(), "Position", c.position)));
        short vertical = RootVertical;
        RECT opened = WindowRect(root);
        ASSERT_TRUE(SameRect(PlacedRect(5), opened));
        const std::string before = ReadBytes(file);
        unsigned long saves = ProfileSaveCount;
        INT_PTR result = Open({[&](HWND dlg) {
            for (int i = 0; i < 3; ++i) Arrow(dlg, WM_HSCROLL, SB_LINERIGHT);
            Arrow(dlg, WM_VSCROLL, SB_LINEUP);
            Arrow(dlg, WM_VSCROLL, SB_LINEUP);
            Press(dlg, c.turnTo);
            Press(dlg, 404);
            Press(dlg, 435);
            EXPECT_EQ(41, SlotScale);
            EXPECT_EQ(7, dock->SlotCount);
            EXPECT_NE(vertical, RootVertical);
            EXPECT_FALSE(SameRect(opened, WindowRect(root)));
            Disturb(root);
            Press(dlg, IDC_CANCEL);
        }});
        EXPECT_EQ(0, result);
        EXPECT_EQ(5, dock->SlotCount);
        EXPECT_EQ(38, SlotScale);
        EXPECT_EQ(38, SlotWidth);
        EXPECT_EQ(38, SlotHeight);
        EXPECT_EQ(vertical, RootVertical);
        EXPECT_EQ(vertical, IsDockVertical(root));
        EXPECT_TRUE(SameRect(opened, WindowRect(root)));
        EXPECT_TRUE(WholeClientInvalid(root));
        // The check boxes were control state only.
        EXPECT_EQ(0, AlwaysOnTop);
        EXPECT_EQ(1, TitlesActive);
        EXPECT_EQ(saves, ProfileSaveCount);
        EXPECT_EQ(before, ReadBytes(file));
    }
}

// A scale that pushed the dock in from the screen's edge leaves it where the clamp put it.
TEST_F(MainOptionsTest, CancelLeavesThePositionTheClampGave)
{
    Start(FileOf(With(With(FixtureKeys(), "RootDockLeft", std::to_string(ScreenWidth - 38)), "Position", "V")));
    Open({[&](HWND dlg) {
        Arrow(dlg, WM_HSCROLL, SB_LINERIGHT);
        EXPECT_EQ(ScreenWidth - 39, RootDockLeft);
        Press(dlg, IDC_CANCEL);
    }});
    EXPECT_EQ(ScreenWidth - 39, RootDockLeft);
    EXPECT_EQ(38, SlotScale);
}

// OK stores every check box in its setting and writes the global section and
// the root's slot count, byte for byte, in one save. The disabled boxes write
// back what they showed.
TEST_F(MainOptionsTest, OKStoresTheSwitchesAndWritesTheFileOnce)
{
    Keys flipped = FixtureKeys();
    for (const SwitchKey& s : SWITCHES)
        if (s.enabled) flipped = With(flipped, s.key, Value(flipped, s.key) == "Yes" ? "No" : "Yes");
    const Keys starts[] = {FixtureKeys(), flipped};
    for (const Keys& start : starts) {
        Start(FileOf(start));
        unsigned long saves = ProfileSaveCount;
        INT_PTR result = Open({[&](HWND dlg) {
            for (const SwitchKey& s : SWITCHES)
                if (s.enabled) Press(dlg, s.id);
            Press(dlg, 410);
            Arrow(dlg, WM_HSCROLL, SB_LINERIGHT);
            Arrow(dlg, WM_HSCROLL, SB_LINERIGHT);
            Arrow(dlg, WM_VSCROLL, SB_LINEUP);
            Arrow(dlg, WM_VSCROLL, SB_LINEUP);
            Press(dlg, IDC_OK);
        }});
        EXPECT_EQ(1, result);
        Keys after = start;
        for (const SwitchKey& s : SWITCHES) {
            if (s.enabled) after = With(after, s.key, Value(start, s.key) == "Yes" ? "No" : "Yes");
        }
        after = With(With(after, "Position", "Vertical"), "SlotScale", "40");
        EXPECT_EQ(FileOf(after, 8, 7), ReadBytes(file));
        EXPECT_EQ(saves + 1, ProfileSaveCount);
        EXPECT_EQ(Value(after, "MailActive") == "Yes", MailActive == 1);
        EXPECT_EQ(Value(after, "WinExitActive") == "Yes", WinExitActive == 1);
        EXPECT_EQ(Value(after, "SingleClickStart") == "Yes", SingleClickStart == 1);
        EXPECT_EQ(Value(after, "DockLocked") == "Yes", DockLocked == 1);
        EXPECT_EQ(Value(after, "PopInOnExec") == "Yes", PopInOnExec == 1);
        EXPECT_EQ(Value(after, "AlwaysOnTop") == "Yes", AlwaysOnTop == 1);
        EXPECT_EQ(Value(after, "RunningMarks") == "Yes", RunningMarks == 1);
        EXPECT_EQ(Value(after, "BringToFront") == "Yes", BringToFront == 1);
        EXPECT_EQ(Value(after, "RemoveByDrag") == "Yes", RemoveByDrag == 1);
        EXPECT_EQ(1, ClockActive);
        EXPECT_EQ(1, MaxView);
        EXPECT_EQ(7, dock->SlotCount);
        EXPECT_TRUE(AskedBoxes.empty());
    }
}

// OK with nothing changed still writes all of it, the position the dock has included.
TEST_F(MainOptionsTest, OKWithNothingChangedWritesTheSameKeys)
{
    Start(FileOf(FixtureKeys(), 8, 5, "[Dock Options 1.3]\r\nSlotCount=2\r\n"));
    RootDockLeft = 33;
    Open({[&](HWND dlg) { Press(dlg, IDC_OK); }});
    EXPECT_EQ(FileOf(With(FixtureKeys(), "RootDockLeft", "33"), 8, 5, "[Dock Options 1.3]\r\nSlotCount=2\r\n"),
              ReadBytes(file));
}

// Whether a is above b in the Z order of top-level windows.
static bool Above(HWND a, HWND b)
{
    for (HWND w = GetWindow(b, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (w == a) return true;
    return false;
}

static bool Topmost(HWND wnd)
{
    return (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// OK sets the docks' place in the Z order every time, both ways and live,
// whether sub-docks are shown or hidden: with "Always on Top" every dock is
// topmost (the style read back) and above the other windows; without it the
// root dock goes to the bottom, behind every other window, and no dock is
// topmost. Sub-docks stay shown or hidden as they were.
TEST_F(MainOptionsTest, OKSetsTheZOrder)
{
    struct Case {
        const char* start;
        bool press;
        bool onTop;
        bool subDocksShown;
    };
    const Case cases[] = {{"No", false, false, false}, {"Yes", true, false, false}, {"No", true, true, false},
                          {"Yes", false, true, false}, {"No", true, true, true},    {"Yes", true, false, true},
                          {"Yes", false, true, true}};
    const std::string subDocks =
        "[Slot 1.1]\r\nSlotType=SubDock\r\n[Slot 1.1.1]\r\nSlotType=SubDock\r\n[Slot 1.2]\r\nSlotType=SubDock\r\n";
    // Another window of the test, shown above the dock.
    HWND other = CreateWindowExW(0, L"Static", L"other", WS_POPUP | WS_VISIBLE, 0, 300, 50, 50, 0, 0, 0, 0);
    ASSERT_TRUE(other);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << (c.press ? " pressed" : "") << (c.subDocksShown ? " shown" : ""));
        Start(FileOf(With(FixtureKeys(), "AlwaysOnTop", c.start), 8, 5, subDocks));
        ASSERT_EQ(4, DockRegistryCount);
        // The root dock owns the title pop-up, as in the program.
        CreateTitleWindow(root);
        std::vector<HWND> subs;
        for (short i = 1; i < DockRegistryCount; ++i) subs.push_back(DockRegistry[i].DockWnd);
        bool wasTopmost = Topmost(root);
        EXPECT_EQ(strcmp(c.start, "Yes") == 0, wasTopmost);
        for (HWND sub : subs) EXPECT_EQ(wasTopmost, Topmost(sub));
        if (c.subDocksShown)
            for (HWND sub : subs) PopOutDock(FindDock(sub), 1);
        SetWindowPos(other, wasTopmost ? HWND_NOTOPMOST : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (!wasTopmost) {
            ASSERT_TRUE(Above(other, root));
        }
        Open({[&](HWND dlg) {
            if (c.press) Press(dlg, 404);
            Press(dlg, IDC_OK);
        }});
        EXPECT_EQ(c.onTop, AlwaysOnTop == 1);
        EXPECT_EQ(c.onTop, Topmost(root));
        for (HWND sub : subs) {
            EXPECT_EQ(c.onTop, Topmost(sub));
            EXPECT_EQ(c.subDocksShown, IsWindowVisible(sub) != 0);
            if (c.onTop && c.subDocksShown) {
                EXPECT_TRUE(Above(sub, other));
            }
        }
        if (c.onTop) {
            EXPECT_TRUE(Above(root, other));
        } else {
            EXPECT_EQ(root, GetWindow(root, GW_HWNDLAST));
            EXPECT_TRUE(Above(other, root));
        }
    }
    DestroyWindow(other);
}

// Esc and the close request are not handled: the dialog stays open.
TEST_F(MainOptionsTest, EscapeAndCloseLeaveTheDialogOpen)
{
    Start(FileOf(FixtureKeys()));
    const std::string before = ReadBytes(file);
    INT_PTR result = Open({[&](HWND dlg) {
        Arrow(dlg, WM_VSCROLL, SB_LINEUP);
        PressEscape(dlg);
        PostMessageW(dlg, WM_CLOSE, 0, 0);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        Later(dlg, [&](HWND same) {
            EXPECT_TRUE(IsWindowVisible(same));
            EXPECT_EQ(6, dock->SlotCount);
            Press(same, IDC_CANCEL);
        });
    }});
    EXPECT_EQ(0, result);
    EXPECT_EQ(5, dock->SlotCount);
    EXPECT_EQ(before, ReadBytes(file));
}

// Enter presses the default button, OK.
TEST_F(MainOptionsTest, EnterPressesOK)
{
    Start(FileOf(FixtureKeys()));
    INT_PTR result = Open({[&](HWND dlg) {
        SetFocus(GetDlgItem(dlg, 413));
        PostMessageW(GetDlgItem(dlg, 413), WM_KEYDOWN, VK_RETURN, 0);
    }});
    EXPECT_EQ(1, result);
}

// "About Tarnwick" opens the About box owned by this dialog, which stays open after it.
TEST_F(MainOptionsTest, AboutOpensTheAboutBoxOverTheDialog)
{
    Start(FileOf(FixtureKeys()));
    HWND main = 0;
    INT_PTR result = Drive([&] { return OpenMainOptionsDialog(root, dock); },
                           {[&](HWND dlg) {
                                main = dlg;
                                Press(dlg, 408);
                                EXPECT_TRUE(IsWindowVisible(dlg));
                                Press(dlg, IDC_CANCEL);
                            },
                            [&](HWND about) {
                                EXPECT_EQ(L"Tarnwick", WindowText(about));
                                EXPECT_EQ(main, GetWindow(about, GW_OWNER));
                                Press(about, IDC_OK);
                            }});
    EXPECT_EQ(0, result);
    EXPECT_TRUE(IsWindow(root));
}

// "Exit Tarnwick" in that About box ends the program: both dialogs go with the root dock.
TEST_F(MainOptionsTest, ExitTarnwickFromTheAboutBoxEndsTheProgram)
{
    Start(FileOf(FixtureKeys()));
    HWND main = 0;
    INT_PTR result = Drive([&] { return OpenMainOptionsDialog(root, dock); },
                           {[&](HWND dlg) {
                                main = dlg;
                                Arrow(dlg, WM_HSCROLL, SB_LINERIGHT);
                                Press(dlg, 408);
                            },
                            [&](HWND about) { Press(about, 407); }});
    EXPECT_NE(1, result);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(root));
    // The About box wrote the settings as they were then.
    EXPECT_EQ(FileOf(With(FixtureKeys(), "SlotScale", "39")), ReadBytes(file));
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    root = 0;
}

// The right click on the title slot: the popped-out sub-docks below the root
// dock are hidden and the title pop-ups suspended before the dialog opens;
// the pop-ups resume after it, as "Slot Titles" says.
TEST_F(MainOptionsTest, FromTheTitleSlotSubDocksCloseAndTitlesPause)
{
    struct Case {
        const char* titles;
        bool press;
        short timerAfter;
    };
    const Case cases[] = {{"Yes", false, 1}, {"Yes", true, 0}, {"No", true, 1}, {"No", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.titles << (c.press ? " pressed" : ""));
        Start(FileOf(With(FixtureKeys(), "TitlesActive", c.titles), 8, 5,
                     "[Slot 1.1]\r\nSlotType=SubDock\r\n[Dock Options 1.1]\r\nSlotCount=2\r\n"
                     "[Slot 1.1.1]\r\nAppName=c:\\windows\\notepad.exe\r\n"));
        CreateTitleWindow(root);
        ASSERT_EQ(1, TitleWindowExists);
        ResumeTitles();
        EXPECT_EQ(strcmp(c.titles, "Yes") == 0, TitleTimerRunning == 1);
        SlotRecord* subSlot = nullptr;
        for (short i = 0; i < dock->SlotCount; ++i)
            if (dock->Slots[i].SlotType == SLOT_SUBDOCK) subSlot = &dock->Slots[i];
        ASSERT_TRUE(subSlot);
        HWND sub = subSlot->SubDockWnd;
        PopOutDock(FindDock(sub), 1);
        ASSERT_TRUE(IsWindowVisible(sub));
        INT_PTR result = Drive([&] { return OpenMainOptionsFromTitleSlot(root, dock); },
                               {[&](HWND dlg) {
                                   EXPECT_EQ(root, DialogDock(dlg));
                                   EXPECT_FALSE(IsWindowVisible(sub));
                                   EXPECT_FALSE(IsDockPoppedOut(sub));
                                   EXPECT_EQ(1, TitlesSuspended);
                                   EXPECT_EQ(0, TitleTimerRunning);
                                   if (c.press) Press(dlg, 435);
                                   Press(dlg, IDC_OK);
                                   // Checked, the timer runs at once; unchecked, it stays off.
                                   EXPECT_EQ(c.timerAfter, TitleTimerRunning);
                               }});
        EXPECT_EQ(1, result);
        EXPECT_EQ(0, TitlesSuspended);
        EXPECT_EQ(c.timerAfter, TitleTimerRunning);
        EXPECT_EQ(c.timerAfter, TitlesActive);
    }
}

// The scale arrows and Cancel give every dock its pictures at the new size
// (pictures drawn at the size where it is not 38), a popped-out sub-dock too.
TEST_F(MainOptionsTest, ArrowsAndCancelRedrawThePicturesAtTheNewSize)
{
    Start(FileOf(With(FixtureKeys(), "SlotScale", "57"), 8, 5,
                 "[Slot 1.1]\r\nSlotType=SubDock\r\n[Slot 1.1.1]\r\nSlotType=Normal\r\nAppName=c:\\x.exe\r\n"));
    ShowWindow(root, SW_SHOWNOACTIVATE);
    DockRecord* sub = nullptr;
    for (short i = 0; i < dock->SlotCount && !sub; ++i)
        if (dock->Slots[i].SlotType == SLOT_SUBDOCK) sub = FindDock(dock->Slots[i].SubDockWnd);
    ASSERT_TRUE(sub);
    PopOutDock(sub, 1);
    UpdateWindow(root);
    UpdateWindow(sub->DockWnd);
    EXPECT_EQ(57, dock->ShownWidth);
    EXPECT_EQ(57, sub->ShownWidth);
    Open({[&](HWND dlg) {
        Arrow(dlg, WM_HSCROLL, SB_LINERIGHT);
        for (DockRecord* d : {dock, sub}) {
            EXPECT_TRUE(d->ShownDC == nullptr || d->ShownWidth == 58);
            UpdateWindow(d->DockWnd);
            EXPECT_EQ(58, d->ShownWidth);
            EXPECT_EQ(58, d->ShownHeight);
        }
        Press(dlg, IDC_CANCEL);
    }});
    for (DockRecord* d : {dock, sub}) {
        UpdateWindow(d->DockWnd);
        EXPECT_EQ(57, d->ShownWidth);
    }
}

// The running-program switches act at OK: switched on, the programs running
// now are found for the slots naming them and the docks repaint; both off,
// the dock lets every process go.
TEST_F(MainOptionsTest, OKStartsAndStopsWatchingRunningPrograms)
{
    std::wstring log = UseProbeLog(), probe = BuildDir() + L"\\probe.exe";
    HANDLE process = StartProbeOutside(probe, L"", dir);
    ASSERT_TRUE(process);
    ProbeLog started = WaitForRuns(log, 1);
    ASSERT_EQ(1u, started.Runs.size());
    Keys keys = With(With(FixtureKeys(), "RunningMarks", "No"), "BringToFront", "No");
    Start(FileOf(keys, 8, 5, "[Slot 1.1]\r\nAppName=" + Narrow(probe) + "\r\n"));
    FindRunningPrograms();
    EXPECT_EQ(0, RunningCount);
    struct Step {
        int press;
        short kept;
    };
    for (const Step& step : {Step{436, 1}, Step{437, 1}, Step{436, 1}, Step{437, 0}}) {
        SCOPED_TRACE(step.press);
        ValidateRect(root, nullptr);
        Open({[&](HWND dlg) {
            Press(dlg, step.press);
            Press(dlg, IDC_OK);
        }});
        EXPECT_EQ(step.kept, RunningCount);
        EXPECT_TRUE(WholeClientInvalid(root));
    }
    CloseProbe(started.Runs[0]);
    CloseHandle(process);
}
