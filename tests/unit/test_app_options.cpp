// Uses the test display, one test program at a time.
// The Application Options dialog through its real template and procedure, on
// the slots of a real root dock made from a configuration file of the test's
// own: what it shows, what OK, Cancel, Remove Slot and Make Sub-Dock do to the
// slot and to the file, the icon arrows and the preview, the browse buttons
// with the real common dialog.
#include "harness/dialog_driver.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "builtin/removal_notice.h"
#include "dock/slot_records.h"
#include "dock/removals.h"
#include <gtest/gtest.h>
#include "config/global_settings.h"
#include "config/profile.h"
#include "dialogs/app_options_dialog.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include "resource.h"
#include <shellapi.h>

struct AppOptionsTest : DialogFixture {
    std::wstring fixtures, iconApp, icons3, icons75, noIcons;
    DockRecord* dock = nullptr;

    void SetUp() override
    {
        DialogFixture::SetUp();
        fixtures = BuildDir() + L"\\fixtures";
        iconApp = FixturePath(L"iconapp.exe");
        icons3 = FixturePath(L"icons3.dll");
        icons75 = FixturePath(L"icons75.dll");
        noIcons = FixturePath(L"noicons.dll");
        ASSERT_TRUE(FileExists(iconApp));
    }
    // The file of most tests: a dock of 6 slots near the top left corner; slot
    // 1.1 starts iconapp.exe with the 3-icon file's second icon, Minimised
    // and on top; 1.2 is empty; 1.5, the last slot, starts notepad.
    std::string Fixture(int maxDockSize = 6)
    {
        return "[Global 1]\r\nRootDockLeft=40\r\nRootDockTop=40\r\nMaxDockSize=" + std::to_string(maxDockSize) +
               "\r\n" + IconsSection(1) +
               "[Slot 1.5]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\n"
               "IconFile=c:\\windows\\notepad.exe\r\n";
    }
    std::string IconsSection(int iconPos, const char* startState = "0")
    {
        return "[Slot 1.1]\r\nSlotType=Normal\r\nAppName=" + Narrow(iconApp) + "\r\nCmdLine=-x\r\nRunTimeDir=" +
               Narrow(fixtures) + "\r\nTitle=Icons\r\nStartState=" + startState +
               "\r\nStartOnTop=Yes\r\nStartSeparate=Yes\r\nWinX=5\r\nWinY=6\r\nWinWidth=300\r\nWinHeight=150\r\n"
               "IconFile=" +
               Narrow(icons3) + "\r\nIconPos=" + std::to_string(iconPos) + "\r\n";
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
    SlotRecord* Slot(int index) { return SlotAt(dock, index); }
    INT_PTR Open(int index, std::vector<DialogStep> steps)
    {
        return Drive([&] { return OpenAppOptionsDialog(root, Slot(index)); }, steps);
    }
    std::string Section(const char* name) { return SectionOf(ReadBytes(file), name); }
};

static std::vector<ControlRow> AppOptionsControls(const wchar_t* appName, const wchar_t* cmdLine,
                                                  const wchar_t* runTimeDir, const wchar_t* iconFile,
                                                  const wchar_t* iconNumber, const wchar_t* iconCount,
                                                  const wchar_t* slotID, const wchar_t* title)
{
    return {
        {IDC_OK, KIND_DEFPUSH, L"OK", 278, 146, 40, 29, 0, false},
        {IDC_APPOPT_ICONARROWS, KIND_HSCROLL, nullptr, 6, 123, 25, 11, 0, false},
        {IDC_APPOPT_PREVIEW, KIND_OWNERDRAW, nullptr, 9, 101, 20, 21, 0, false},
        {IDC_APPOPT_APPNAME, KIND_EDIT, appName, 160, 25, 116, 12, ES_AUTOHSCROLL, false},
        {IDC_APPOPT_BROWSEAPP, KIND_PUSH, L"Browse", 279, 23, 36, 14, 0, false},
        {IDC_APPOPT_CMDLINE, KIND_EDIT, cmdLine, 160, 50, 144, 12, ES_AUTOHSCROLL, false},
        {IDC_APPOPT_RUNTIMEDIR, KIND_EDIT, runTimeDir, 160, 74, 144, 12, ES_AUTOHSCROLL, false},
        {IDC_APPOPT_ICONFILE, KIND_EDIT, iconFile, 160, 98, 116, 12, ES_AUTOHSCROLL, false},
        {IDC_APPOPT_BROWSEICON, KIND_PUSH, L"Browse", 279, 96, 36, 14, 0, false},
        {IDC_APPOPT_REMOVE, KIND_PUSH, L"Remove Slot", 162, 161, 46, 14, 0, false},
        {IDC_CANCEL, KIND_PUSH, L"Cancel", 234, 161, 40, 14, 0, false},
        {-1, KIND_LTEXT, L"Application:", 160, 16, 47, 8, 0, false},
        {-1, KIND_LTEXT, L"Icon File:", 160, 90, 33, 8, 0, false},
        {-1, KIND_LTEXT, L"Default Directory:", 160, 66, 62, 8, 0, false},
        {-1, KIND_LTEXT, L"Parameters:", 160, 41, 41, 8, 0, false},
        {-1, KIND_LTEXT, L"Icon", 7, 136, 15, 8, 0, false},
        {IDC_APPOPT_ICONNUMBER, KIND_LTEXT, iconNumber, 27, 136, 14, 8, 0, false},
        {-1, KIND_CTEXT, L"of", 41, 136, 9, 8, 0, false},
        {IDC_APPOPT_ICONCOUNT, KIND_LTEXT, iconCount, 52, 136, 14, 8, 0, false},
        {0, KIND_GROUP, L"Startup Options", 4, 1, 74, 85, 0, false},
        {IDC_APPOPT_NORMAL, KIND_AUTORADIO, L"Normal", 8, 13, 35, 10, 0, false},
        {IDC_APPOPT_MINIMISED, KIND_AUTORADIO, L"Minimised", 8, 25, 48, 10, 0, false},
        {IDC_APPOPT_MAXIMISED, KIND_AUTORADIO, L"Maximised", 8, 37, 50, 10, 0, false},
        {IDC_APPOPT_STORED, KIND_AUTORADIO, L"Stored", 8, 49, 31, 10, 0, false},
        {-1, KIND_GROUP, L"Application Options", 155, 1, 164, 133, 0, false},
        {-1, KIND_GROUP, L"Icon Options", 4, 90, 73, 59, 0, false},
        {IDC_APPOPT_ONTOP, KIND_AUTOCHECK, L"Always On Top", 8, 61, 60, 10, 0, false},
        {-1, KIND_LTEXT, L"Click Icon for More Choices", 35, 101, 37, 27, 0, false},
        {IDC_APPOPT_GRABBER, KIND_BLACKFRAME, L"", 97, 12, 29, 29, 0, false},
        {-1, KIND_GROUP, L"Window Grabber", 82, 1, 68, 148, 0, false},
        {-1, KIND_LTEXT, L"Drag the grabber onto a window to grab it.", 86, 48, 62, 26, 0, false},
        {IDC_APPOPT_PREVIEWER, KIND_PUSH, L"Preview", 90, 77, 50, 14, 0, false},
        {-1, KIND_LTEXT, L"Use Preview to view or change current stored size or position", 87, 94, 62, 34, 0, false},
        {IDC_APPOPT_SEPARATE, KIND_AUTOCHECK, L"Separate Memory", 8, 73, 69, 10, 0, true},
        {IDC_APPOPT_HIDEDIALOG, KIND_AUTOCHECK, L"Hide Dialog", 88, 129, 50, 10, 0, false},
        {-1, KIND_LTEXT, L"When Grabbing", 86, 139, 53, 8, 0, false},
        {IDC_APPOPT_MAKESUBDOCK, KIND_PUSH, L"Make Sub-Dock", 156, 135, 74, 14, 0, false},
        {-1, KIND_GROUP, L"Slot Information", 4, 151, 146, 24, 0, false},
        {-1, KIND_LTEXT, L"Slot ID : ", 10, 162, 31, 10, 0, false},
        {IDC_APPOPT_SLOTID, KIND_EDIT, slotID, 43, 162, 101, 12, ES_AUTOHSCROLL | ES_READONLY, false},
        {IDC_APPOPT_TITLE, KIND_EDIT, title, 160, 120, 144, 12, ES_AUTOHSCROLL, false},
        {-1, KIND_LTEXT, L"Slot Title", 160, 112, 62, 8, 0, false},
    };
}

// The start-state radio button that is checked; 0 when none is, -1 when several are.
static int CheckedStartButton(HWND dlg)
{
    int found = 0;
    for (int id = IDC_APPOPT_NORMAL; id <= IDC_APPOPT_STORED; ++id)
        if (Checked(dlg, id)) found = found ? -1 : id;
    return found;
}

TEST_F(AppOptionsTest, OpensAsTheTemplateSaysWithTheSlotShown)
{
    Start(Fixture());
    const std::string before = ReadBytes(file);
    const SlotRecord saved = *Slot(1);
    std::vector<COLORREF> cells = SlotCells(dock);
    INT_PTR result = Open(1, {[&](HWND dlg) {
        DialogLayout layout = {L"Application Options", 0, 0, 323, 180,
                               AppOptionsControls(iconApp.c_str(), L"-x", fixtures.c_str(), icons3.c_str(), L"2", L"3",
                                                  L"1.1", L"Icons")};
        CheckLayout(dlg, root, layout);
        EXPECT_EQ(IDC_APPOPT_MINIMISED, CheckedStartButton(dlg));
        EXPECT_TRUE(Checked(dlg, IDC_APPOPT_ONTOP));
        EXPECT_FALSE(Checked(dlg, IDC_APPOPT_SEPARATE));
        EXPECT_FALSE(Checked(dlg, IDC_APPOPT_HIDEDIALOG));
        const int limits[][2] = {{IDC_APPOPT_APPNAME, 128}, {IDC_APPOPT_CMDLINE, 1024}, {IDC_APPOPT_RUNTIMEDIR, 128},
                                 {IDC_APPOPT_ICONFILE, 128}, {IDC_APPOPT_TITLE, 128}};
        for (auto& limit : limits)
            EXPECT_EQ(limit[1], (int)SendDlgItemMessageW(dlg, limit[0], EM_GETLIMITTEXT, 0, 0)) << limit[0];
        // The preview shows the working copy: the slot's second icon.
        EXPECT_EQ(FixtureColour(2), ButtonColour(dlg, IDC_APPOPT_PREVIEW));
        Press(dlg, IDC_CANCEL);
    }});
    EXPECT_EQ(0, result);
    EXPECT_EQ(before, ReadBytes(file));
    EXPECT_EQ(0, memcmp(&saved, Slot(1), sizeof saved));
    EXPECT_EQ(cells, SlotCells(dock));
    EXPECT_TRUE(AskedBoxes.empty());
}

// Each stored start state checks one button; OK stores the checked one's,
// Normal for any state it does not know.
TEST_F(AppOptionsTest, TheStartStateShowsAsOneButtonAndOKStoresIt)
{
    struct Case {
        const char* stored;
        int button;
        int after;
    };
    const Case cases[] = {{"0", IDC_APPOPT_MINIMISED, 0},
                          {"1", IDC_APPOPT_MAXIMISED, 1},
                          {"2", IDC_APPOPT_NORMAL, 2},
                          {"3", IDC_APPOPT_STORED, 3},
                          {"7", IDC_APPOPT_NORMAL, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Start("[Global 1]\r\nMaxDockSize=6\r\n" + IconsSection(1, c.stored));
        INT_PTR result = Open(1, {[&](HWND dlg) {
            EXPECT_EQ(c.button, CheckedStartButton(dlg));
            Press(dlg, IDC_OK);
        }});
        EXPECT_EQ(1, result);
        EXPECT_EQ(c.after, Slot(1)->StartState);
        EXPECT_EQ(IconsSection(1, std::to_string(c.after).c_str()), Section("Slot 1.1"));
        EndDocks();
    }
}

// What is typed is cut at the field's limit, and OK keeps one character less
// (the record's terminator takes the last place).
TEST_F(AppOptionsTest, TypedTextIsLimitedAndStoredOneCharacterShorter)
{
    // Copies of the 3-icon program and file whose names are exactly 127 characters long.
    std::wstring longDir = dir + L"\\";
    std::wstring base = longDir;
    while (base.size() + 1 + 12 < 127) base += L'd';
    CreateDirectoryW(base.c_str(), nullptr);
    std::wstring program = base + L"\\iconapp.exe";
    std::wstring icons = base + L"\\icons3.dll";
    while (program.size() < 127) program.insert(base.size() + 1, L"p");
    while (icons.size() < 127) icons.insert(base.size() + 1, L"i");
    ASSERT_EQ(127u, program.size());
    ASSERT_EQ(127u, icons.size());
    ASSERT_TRUE(CopyFileW(iconApp.c_str(), program.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(icons3.c_str(), icons.c_str(), FALSE));

    const std::wstring dir130(130, L'r'), title130(130, L't'), params1030(1030, L'c');
    Start(Fixture());
    INT_PTR result = Open(1, {[&](HWND dlg) {
        Type(dlg, IDC_APPOPT_APPNAME, program + L"XYZ");
        Type(dlg, IDC_APPOPT_CMDLINE, params1030);
        Type(dlg, IDC_APPOPT_RUNTIMEDIR, dir130);
        Type(dlg, IDC_APPOPT_ICONFILE, icons + L"XYZ");
        Type(dlg, IDC_APPOPT_TITLE, title130);
        EXPECT_EQ(program + L"X", ItemText(dlg, IDC_APPOPT_APPNAME));
        EXPECT_EQ(1024, GetWindowTextLengthW(GetDlgItem(dlg, IDC_APPOPT_CMDLINE)));
        EXPECT_EQ(128, GetWindowTextLengthW(GetDlgItem(dlg, IDC_APPOPT_RUNTIMEDIR)));
        EXPECT_EQ(icons + L"X", ItemText(dlg, IDC_APPOPT_ICONFILE));
        EXPECT_EQ(128, GetWindowTextLengthW(GetDlgItem(dlg, IDC_APPOPT_TITLE)));
        // The first OK takes the typed icon file: 127 characters, the copy.
        Press(dlg, IDC_OK);
        EXPECT_TRUE(IsWindowVisible(dlg));
        EXPECT_EQ(L"3", ItemText(dlg, IDC_APPOPT_ICONCOUNT));
        Press(dlg, IDC_OK);
    }});
    EXPECT_EQ(1, result);
    EXPECT_TRUE(AskedBoxes.empty()) << (AskedBoxes.empty() ? L"" : AskedBoxes[0].Text);
    const SlotRecord* slot = Slot(1);
    EXPECT_EQ(program, slot->AppName);
    EXPECT_EQ(std::wstring(1023, L'c'), slot->CmdLine);
    EXPECT_EQ(std::wstring(127, L'r'), slot->RunTimeDir);
    EXPECT_EQ(icons, slot->IconFile);
    EXPECT_EQ(0, slot->IconPos);
    EXPECT_EQ(std::wstring(127, L't'), slot->Title);
    std::string section = Section("Slot 1.1");
    EXPECT_NE(std::string::npos, section.find("AppName=" + Narrow(program) + "\r\n"));
    EXPECT_NE(std::string::npos, section.find("CmdLine=" + std::string(1023, 'c') + "\r\n"));
    EXPECT_NE(std::string::npos, section.find("RunTimeDir=" + std::string(127, 'r') + "\r\n"));
    EXPECT_NE(std::string::npos, section.find("IconFile=" + Narrow(icons) + "\r\n"));
    EXPECT_NE(std::string::npos, section.find("Title=" + std::string(127, 't') + "\r\n"));
}

// An empty slot shows icon 1 of 0; its preview opens nothing and the arrows
// leave the number alone.
TEST_F(AppOptionsTest, AnEmptySlotShowsNoIconsAndItsPreviewDoesNothing)
{
    Start(Fixture());
    std::vector<COLORREF> cells = SlotCells(dock);
    INT_PTR result = Open(2, {[&](HWND dlg) {
        DialogLayout layout = {L"Application Options", 0, 0, 323, 180,
                               AppOptionsControls(L"", L"", L"", L"", L"1", L"0", L"1.2", L"")};
        CheckLayout(dlg, root, layout);
        EXPECT_EQ(IDC_APPOPT_NORMAL, CheckedStartButton(dlg));
        EXPECT_FALSE(Checked(dlg, IDC_APPOPT_ONTOP));
        // No dialog opens (one would find no step and fail).
        Press(dlg, IDC_APPOPT_PREVIEW);
        for (WPARAM code : {SB_LINERIGHT, SB_LINERIGHT, SB_LINELEFT, SB_ENDSCROLL}) {
            SendMessageW(dlg, WM_HSCROLL, code, (LPARAM)GetDlgItem(dlg, IDC_APPOPT_ICONARROWS));
            EXPECT_EQ(L"1", ItemText(dlg, IDC_APPOPT_ICONNUMBER));
        }
        Later(dlg, [](HWND same) { Press(same, IDC_CANCEL); });
    }});
    EXPECT_EQ(0, result);
    EXPECT_EQ(SLOT_EMPTY, Slot(2)->SlotType);
    EXPECT_EQ(cells, SlotCells(dock));
}

// The arrows step the icon between 1 and the count; the preview follows, and
// no slot's own picture changes, the last one's included.
TEST_F(AppOptionsTest, TheIconArrowsStopAtOneAndAtTheCount)
{
    Start(Fixture());
    std::vector<COLORREF> cells = SlotCells(dock);
    struct Step {
        WPARAM code;
        const wchar_t* shown;
    };
    const Step steps[] = {{SB_LINERIGHT, L"3"}, {SB_LINERIGHT, L"3"}, {SB_ENDSCROLL, L"3"}, {SB_LINELEFT, L"2"},
                          {SB_LINELEFT, L"1"},  {SB_LINELEFT, L"1"},  {SB_LINERIGHT, L"2"}};
    INT_PTR result = Open(1, {[&](HWND dlg) {
        for (const Step& step : steps) {
            SendMessageW(dlg, WM_HSCROLL, step.code, (LPARAM)GetDlgItem(dlg, IDC_APPOPT_ICONARROWS));
            EXPECT_EQ(step.shown, ItemText(dlg, IDC_APPOPT_ICONNUMBER));
            EXPECT_EQ(L"3", ItemText(dlg, IDC_APPOPT_ICONCOUNT));
            EXPECT_EQ(FixtureColour(_wtoi(step.shown)), ButtonColour(dlg, IDC_APPOPT_PREVIEW));
            EXPECT_EQ(cells, SlotCells(dock));
        }
        Press(dlg, IDC_OK);
    }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(1, Slot(1)->IconPos);
    EXPECT_EQ(FixtureColour(2), GetPixel(dock->CacheDC, Slot(1)->CacheX + 19, 19));
}

// OK needs a program the shell can find; the dialog stays open with
// everything as typed.
TEST_F(AppOptionsTest, OKWithoutAProgramItCanFindKeepsTheDialogOpen)
{
    const wchar_t* typed[] = {L"", L"c:\\nowhere\\nothing.exe", L"  "};
    for (const wchar_t* text : typed) {
        SCOPED_TRACE(text);
        ClearBoxes();
        Start(Fixture());
        const std::string before = ReadBytes(file);
        INT_PTR result = Open(2, {[&](HWND dlg) {
            Type(dlg, IDC_APPOPT_APPNAME, text);
            Type(dlg, IDC_APPOPT_TITLE, L"Kept");
            Press(dlg, IDC_OK);
            EXPECT_TRUE(IsWindowVisible(dlg));
            EXPECT_EQ(text, ItemText(dlg, IDC_APPOPT_APPNAME));
            EXPECT_EQ(L"Kept", ItemText(dlg, IDC_APPOPT_TITLE));
            Press(dlg, IDC_CANCEL);
        }});
        EXPECT_EQ(0, result);
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(L"Error, File or Path Not Found", AskedBoxes[0].Text);
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
        EXPECT_EQ((UINT)(MB_OK | MB_ICONHAND), AskedBoxes[0].Type);
        EXPECT_EQ(SLOT_EMPTY, Slot(2)->SlotType);
        EXPECT_EQ(before, ReadBytes(file));
        EndDocks();
    }
}

// A slot empty at opening is saved with the place 0, 0, 400 by 200, whatever
// the previewer set; its start state is the checked button's.
TEST_F(AppOptionsTest, AnEmptySlotIsSavedWithTheDefaultPlace)
{
    Start(Fixture());
    INT_PTR result =
        Open(2, {[&](HWND dlg) {
                     Type(dlg, IDC_APPOPT_APPNAME, iconApp);
                     Type(dlg, IDC_APPOPT_CMDLINE, L"--go");
                     Type(dlg, IDC_APPOPT_TITLE, L"Fresh");
                     Press(dlg, IDC_APPOPT_ONTOP);
                     Press(dlg, IDC_APPOPT_PREVIEWER);
                 },
                 [&](HWND previewer) {
                     HWND owner = GetWindow(previewer, GW_OWNER);
                     SetWindowPos(previewer, 0, 50, 60, 500, 300, SWP_NOZORDER);
                     Press(previewer, IDC_OK);
                     Later(owner, [](HWND dlg) {
                         EXPECT_EQ(IDC_APPOPT_STORED, CheckedStartButton(dlg));
                         Press(dlg, IDC_OK);
                     });
                 }});
    EXPECT_EQ(1, result);
    EXPECT_TRUE(AskedBoxes.empty());
    const SlotRecord* slot = Slot(2);
    EXPECT_EQ(SLOT_APP, slot->SlotType);
    EXPECT_EQ(iconApp, slot->AppName);
    EXPECT_EQ(START_STORED, slot->StartState);
    // The directory and the icon file left empty are the program's own.
    std::string iconAppDir = Narrow(iconApp).substr(0, Narrow(iconApp).rfind('\\'));
    EXPECT_EQ("[Slot 1.2]\r\nSlotType=Normal\r\nAppName=" + Narrow(iconApp) + "\r\nCmdLine=--go\r\nRunTimeDir=" +
                  iconAppDir + "\r\nTitle=Fresh\r\nStartState=3\r\nStartOnTop=Yes\r\n"
                  "StartSeparate=No\r\nWinX=0\r\nWinY=0\r\nWinWidth=400\r\nWinHeight=200\r\nIconFile=" +
                  Narrow(iconApp) + "\r\nIconPos=0\r\n",
              Section("Slot 1.2"));
    // The slot's place on the dock is marked for repainting.
    RECT update;
    EXPECT_TRUE(GetUpdateRect(root, &update, FALSE));
}

// A newly typed icon file is only shown by the first OK; a second OK saves.
// A file without icons is refused and the slot's own is put back.
TEST_F(AppOptionsTest, ATypedIconFileIsShownFirstAndSavedByASecondOK)
{
    Start(Fixture());
    const std::string before = ReadBytes(file);
    INT_PTR result = Open(1, {[&](HWND dlg) {
        Type(dlg, IDC_APPOPT_ICONFILE, noIcons);
        Press(dlg, IDC_OK);
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(L"This file contains no icons", AskedBoxes[0].Text);
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
        EXPECT_EQ(icons3, ItemText(dlg, IDC_APPOPT_ICONFILE));
        EXPECT_EQ(L"2", ItemText(dlg, IDC_APPOPT_ICONNUMBER));
        EXPECT_EQ(L"3", ItemText(dlg, IDC_APPOPT_ICONCOUNT));
        EXPECT_EQ(FixtureColour(2), ButtonColour(dlg, IDC_APPOPT_PREVIEW));

        Type(dlg, IDC_APPOPT_ICONFILE, icons75);
        Press(dlg, IDC_OK);
        EXPECT_TRUE(IsWindowVisible(dlg));
        EXPECT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(L"1", ItemText(dlg, IDC_APPOPT_ICONNUMBER));
        EXPECT_EQ(L"75", ItemText(dlg, IDC_APPOPT_ICONCOUNT));
        EXPECT_EQ(FixtureColour(1), ButtonColour(dlg, IDC_APPOPT_PREVIEW));
        EXPECT_EQ(before, ReadBytes(file));
        EXPECT_EQ(icons3, Slot(1)->IconFile);
        SendMessageW(dlg, WM_HSCROLL, SB_LINERIGHT, 0);
        Press(dlg, IDC_OK);
    }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(icons75, Slot(1)->IconFile);
    EXPECT_EQ(1, Slot(1)->IconPos);
    std::string section = Section("Slot 1.1");
    EXPECT_NE(std::string::npos, section.find("IconFile=" + Narrow(icons75) + "\r\nIconPos=1\r\n"));
    EXPECT_EQ(FixtureColour(2), GetPixel(dock->CacheDC, Slot(1)->CacheX + 19, 19));
}

// "Separate Memory" is shown unchecked and disabled, and a slot that has it
// set keeps it through OK.
TEST_F(AppOptionsTest, SeparateMemoryIsNeverCheckedAndTheSlotKeepsIt)
{
    Start(Fixture());
    ASSERT_EQ(1, Slot(1)->StartSeparate);
    INT_PTR result = Open(1, {[&](HWND dlg) {
        HWND box = GetDlgItem(dlg, IDC_APPOPT_SEPARATE);
        EXPECT_FALSE(IsWindowEnabled(box));
        EXPECT_FALSE(Checked(dlg, IDC_APPOPT_SEPARATE));
        // A click that reaches it all the same is undone.
        CheckDlgButton(dlg, IDC_APPOPT_SEPARATE, BST_CHECKED);
        Command(dlg, IDC_APPOPT_SEPARATE);
        EXPECT_FALSE(Checked(dlg, IDC_APPOPT_SEPARATE));
        Press(dlg, IDC_OK);
    }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(1, Slot(1)->StartSeparate);
    EXPECT_EQ(IconsSection(1), Section("Slot 1.1"));
}

// Remove Slot deletes the slot's section and empties the slot; nothing else changes.
TEST_F(AppOptionsTest, RemoveSlotDeletesTheSectionAndEmptiesTheSlot)
{
    Start(Fixture());
    const std::string original = ReadBytes(file);
    std::string before = original;
    INT_PTR result = Open(1, {[&](HWND dlg) { Press(dlg, IDC_APPOPT_REMOVE); }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(SLOT_EMPTY, Slot(1)->SlotType);
    EXPECT_EQ(0, Slot(1)->AppName[0]);
    std::string section = IconsSection(1);
    before.erase(before.find(section), section.size());
    EXPECT_EQ(before, ReadBytes(file));
    // The cell is blank: light grey all over.
    std::vector<COLORREF> blank(CELL_SIZE * CELL_SIZE, RGB(192, 192, 192));
    EXPECT_EQ(blank, Cell(dock->CacheDC, Slot(1)->CacheX));
    RECT update;
    EXPECT_TRUE(GetUpdateRect(root, &update, FALSE));
    // Kept, told beside the dock, and taken back as it was.
    EXPECT_TRUE(NoticeShown);
    EXPECT_EQ(NoticeSerial, KeptRemovals().at(0).Serial);
    EXPECT_EQ(RESTORE_DONE, RestoreRemoval(0, nullptr));
    EXPECT_EQ(original, ReadBytes(file));
    EXPECT_EQ(SLOT_APP, Slot(1)->SlotType);
}

// Cancel, and Esc (which the dialog does not take), leave the slot and the file alone.
TEST_F(AppOptionsTest, CancelChangesNothingAndEscapeIsNotTaken)
{
    Start(Fixture());
    const std::string before = ReadBytes(file);
    const SlotRecord saved = *Slot(1);
    INT_PTR result = Open(1, {[&](HWND dlg) {
        Type(dlg, IDC_APPOPT_APPNAME, L"c:\\windows\\notepad.exe");
        Type(dlg, IDC_APPOPT_TITLE, L"Changed");
        Press(dlg, IDC_APPOPT_MAXIMISED);
        SendMessageW(dlg, WM_HSCROLL, SB_LINERIGHT, 0);
        PostMessageW(GetDlgItem(dlg, IDC_APPOPT_TITLE), WM_KEYDOWN, VK_ESCAPE, 0);
        Later(dlg, [](HWND same) {
            EXPECT_TRUE(IsWindowVisible(same));
            Press(same, IDC_CANCEL);
        });
    }});
    EXPECT_EQ(0, result);
    EXPECT_EQ(0, memcmp(&saved, Slot(1), sizeof saved));
    EXPECT_EQ(before, ReadBytes(file));
}

// The icon preview opens the icon chooser on the working copy; its choice
// shows at once and OK saves it.
TEST_F(AppOptionsTest, TheIconPreviewOpensTheChooser)
{
    Start(Fixture());
    HWND options = 0;
    INT_PTR result = Open(1, {[&](HWND dlg) {
                                  options = dlg;
                                  Press(dlg, IDC_APPOPT_PREVIEW);
                              },
                              [&](HWND chooser) {
                                  EXPECT_EQ(options, GetWindow(chooser, GW_OWNER));
                                  EXPECT_EQ(L"Choose an Icon", WindowText(chooser));
                                  // Icon 3 of the grid, then OK.
                                  Command(chooser, 602);
                                  Command(chooser, IDC_OK);
                                  Later(options, [](HWND dlg) {
                                      EXPECT_EQ(L"3", ItemText(dlg, IDC_APPOPT_ICONNUMBER));
                                      EXPECT_EQ(FixtureColour(3), ButtonColour(dlg, IDC_APPOPT_PREVIEW));
                                      Press(dlg, IDC_OK);
                                  });
                              }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(2, Slot(1)->IconPos);
    EXPECT_EQ(IconsSection(2), Section("Slot 1.1"));
}

// The procedure tells the dialog manager which messages it took.
TEST_F(AppOptionsTest, TheProcedureSaysWhichMessagesItTook)
{
    Start(Fixture());
    // The empty slot: its icon preview opens nothing.
    Open(2, {[&](HWND dlg) {
        struct Case {
            const char* name;
            UINT msg;
            WPARAM wParam;
            INT_PTR taken;
        };
        const Case cases[] = {
            {"arrow", WM_HSCROLL, SB_LINELEFT, TRUE},
            {"end of scroll", WM_HSCROLL, SB_ENDSCROLL, TRUE},
            {"Separate Memory", WM_COMMAND, IDC_APPOPT_SEPARATE, TRUE},
            {"Hide Dialog", WM_COMMAND, IDC_APPOPT_HIDEDIALOG, TRUE},
            {"icon preview", WM_COMMAND, IDC_APPOPT_PREVIEW, TRUE},
            {"unknown command", WM_COMMAND, 999, FALSE},
            {"Esc", WM_COMMAND, IDCANCEL, FALSE},
            {"paint", WM_PAINT, 0, FALSE},
            {"move", WM_MOVE, 0, TRUE},
            {"mouse move without a grab", WM_MOUSEMOVE, 0, FALSE},
            {"release without a grab", WM_LBUTTONUP, 0, TRUE},
            {"press outside the grabber", WM_LBUTTONDOWN, MK_LBUTTON, TRUE},
            {"other", WM_USER + 7, 0, FALSE},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(c.taken, APPOPTIONSDLGPROC(dlg, c.msg, c.wParam, 0)) << c.name;
            if (c.msg == WM_PAINT) ValidateRect(dlg, nullptr);
        }
        EXPECT_TRUE(IsWindowVisible(dlg));
        Press(dlg, IDC_CANCEL);
    }});
}

// --- Browsing ------------------------------------------------------------------

// The file name field of the common open-file dialog and its OK button.
static void ChooseInOpenDialog(HWND box, const std::wstring& name)
{
    HWND field = GetDlgItem(box, 0x47c);    // cmb13, the file name box
    if (!field) field = GetDlgItem(box, 0x480);    // edt1
    ASSERT_TRUE(field);
    SetWindowTextW(field, name.c_str());
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
}

// Browse for the program fills the working copy from the chosen file; the
// title and the start options keep what they showed, and OK saves the title.
TEST_F(AppOptionsTest, BrowsingForTheProgramKeepsTheTitle)
{
    Start(Fixture());
    HWND options = 0;
    INT_PTR result = Open(1, {[&](HWND dlg) {
                                  options = dlg;
                                  Press(dlg, IDC_APPOPT_BROWSEAPP);
                              },
                              [&](HWND box) {
                                  EXPECT_EQ(L"Select a File", WindowText(box));
                                  ChooseInOpenDialog(box, L"c:\\windows\\notepad.exe");
                                  Later(options, [&](HWND dlg) {
                                      std::wstring app = ItemText(dlg, IDC_APPOPT_APPNAME);
                                      EXPECT_EQ(0, _wcsicmp(L"c:\\windows\\notepad.exe", app.c_str())) << app;
                                      EXPECT_EQ(L"-x", ItemText(dlg, IDC_APPOPT_CMDLINE));
                                      std::wstring runTimeDir = ItemText(dlg, IDC_APPOPT_RUNTIMEDIR);
                                      EXPECT_EQ(0, _wcsicmp(L"c:\\windows", runTimeDir.c_str()));
                                      EXPECT_EQ(app, ItemText(dlg, IDC_APPOPT_ICONFILE));
                                      EXPECT_EQ(L"1", ItemText(dlg, IDC_APPOPT_ICONNUMBER));
                                      EXPECT_EQ(L"Icons", ItemText(dlg, IDC_APPOPT_TITLE));
                                      EXPECT_EQ(IDC_APPOPT_MINIMISED, CheckedStartButton(dlg));
                                      Press(dlg, IDC_OK);
                                  });
                              }});
    EXPECT_EQ(1, result);
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_EQ(0, _wcsicmp(L"c:\\windows\\notepad.exe", Slot(1)->AppName));
    EXPECT_STREQ(L"Icons", Slot(1)->Title);
    EXPECT_EQ(START_MINIMISED, Slot(1)->StartState);
    EXPECT_NE(std::string::npos, Section("Slot 1.1").find("Title=Icons\r\n"));
}

// Browse for an icon file applies the chosen file at once.
TEST_F(AppOptionsTest, BrowsingForTheIconFileAppliesIt)
{
    Start(Fixture());
    HWND options = 0;
    INT_PTR result = Open(1, {[&](HWND dlg) {
                                  options = dlg;
                                  Press(dlg, IDC_APPOPT_BROWSEICON);
                              },
                              [&](HWND box) {
                                  EXPECT_EQ(L"Select an Icon File", WindowText(box));
                                  ChooseInOpenDialog(box, icons75);
                                  Later(options, [&](HWND dlg) {
                                      std::wstring iconFile = ItemText(dlg, IDC_APPOPT_ICONFILE);
                                      EXPECT_EQ(0, _wcsicmp(icons75.c_str(), iconFile.c_str()));
                                      EXPECT_EQ(L"1", ItemText(dlg, IDC_APPOPT_ICONNUMBER));
                                      EXPECT_EQ(L"75", ItemText(dlg, IDC_APPOPT_ICONCOUNT));
                                      EXPECT_EQ(FixtureColour(1), ButtonColour(dlg, IDC_APPOPT_PREVIEW));
                                      Press(dlg, IDC_OK);
                                  });
                              }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(0, _wcsicmp(icons75.c_str(), Slot(1)->IconFile));
    EXPECT_EQ(0, Slot(1)->IconPos);
}

// --- Make Sub-Dock ---------------------------------------------------------------

// The path of Program Manager as the shell finds it: the sub-dock's icon file.
static std::wstring ProgramManager()
{
    wchar_t path[MAX_PATH] = L"";
    FindExecutableW(L"progman.exe", nullptr, path);
    return path;
}

// The icon a new sub-dock gets: Program Manager's first where it has one;
// else (Wine's has none) the program's own sub-dock picture, named by the
// program's file and the picture's place among its icons.
static void ExpectNewSubDockIcon(const SlotRecord* slot)
{
    std::wstring progman = ProgramManager();
    if (ExtractIconW(GetModuleHandleW(nullptr), progman.c_str(), (UINT)-1)) {
        EXPECT_EQ(progman, slot->IconFile);
        EXPECT_EQ(0, slot->IconPos);
        return;
    }
    wchar_t own[MAX_PATH];
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    EXPECT_STREQ(own, slot->IconFile);
    EXPECT_GT(slot->IconCount, slot->IconPos);
    HICON shown = ExtractIconW(GetModuleHandleW(nullptr), own, slot->IconPos);
    HICON picture = (HICON)LoadImageW(GetModuleHandleW(nullptr), TARNWICK_ICON_SUBDOCK, IMAGE_ICON, 32, 32, 0);
    ASSERT_TRUE(shown && picture);
    EXPECT_EQ(IconPixels(picture), IconPixels(shown));
    DestroyIcon(shown);
    DestroyIcon(picture);
}

// Make Sub-Dock gives the slot a hidden sub-dock of 10 slots holding the
// former application in its first slot; both are saved at once and found
// again after a restart.
TEST_F(AppOptionsTest, MakeSubDockMovesTheApplicationIntoANewSubDock)
{
    Start(Fixture(12));
    INT_PTR result = Open(1, {[&](HWND dlg) {
        // Edits in the fields are not taken.
        Type(dlg, IDC_APPOPT_TITLE, L"Not taken");
        Press(dlg, IDC_APPOPT_MAKESUBDOCK);
    }});
    EXPECT_EQ(1, result);
    EXPECT_TRUE(AskedBoxes.empty());
    SlotRecord* slot = Slot(1);
    ASSERT_EQ(SLOT_SUBDOCK, slot->SlotType);
    EXPECT_STREQ(L"Icons", slot->Title);
    ExpectNewSubDockIcon(slot);
    DockRecord* sub = FindDock(slot->SubDockWnd);
    ASSERT_TRUE(sub);
    EXPECT_EQ(1, sub->IsSubDock);
    EXPECT_EQ(slot, sub->ParentSlot);
    EXPECT_EQ(root, FindParentWnd(slot->SubDockWnd));
    EXPECT_STREQ(L"1.1", sub->DockID);
    EXPECT_EQ(10, sub->SlotCount);
    EXPECT_FALSE(IsWindowVisible(slot->SubDockWnd));
    EXPECT_FALSE(IsDockPoppedOut(slot->SubDockWnd));
    const SlotRecord& first = sub->Slots[0];
    EXPECT_EQ(SLOT_APP, first.SlotType);
    EXPECT_EQ(iconApp, first.AppName);
    EXPECT_STREQ(L"Icons", first.Title);
    EXPECT_EQ(1, first.IconPos);
    EXPECT_EQ(FixtureColour(2), GetPixel(sub->CacheDC, first.CacheX + 19, 19));
    // The slot shows the sub-dock background with the icon of its icon file.
    SlotRecord expected = *slot;
    expected.CacheX = SPARE_CELL_X;
    RenderSlotImage(dock, &expected);
    EXPECT_EQ(Cell(dock->CacheDC, expected.CacheX), Cell(dock->CacheDC, slot->CacheX));

    std::string bytes = ReadBytes(file);
    EXPECT_EQ("[Slot 1.1]\r\nSlotType=SubDock\r\nIconFile=" + Narrow(slot->IconFile) +
                  "\r\nIconPos=" + std::to_string(slot->IconPos) + "\r\nTitle=Icons\r\n",
              SectionOf(bytes, "Slot 1.1"));
    std::string inside = IconsSection(1);
    inside.replace(0, std::string("[Slot 1.1]").size(), "[Slot 1.1.1]");
    EXPECT_EQ(inside, SectionOf(bytes, "Slot 1.1.1"));
    EXPECT_EQ("[Dock Options 1.1]\r\nSlotCount=10\r\n", SectionOf(bytes, "Dock Options 1.1"));

    // After a restart both are there again.
    EndDocks();
    Start(ReadBytes(file));
    ASSERT_EQ(SLOT_SUBDOCK, Slot(1)->SlotType);
    sub = FindDock(Slot(1)->SubDockWnd);
    ASSERT_TRUE(sub);
    EXPECT_EQ(10, sub->SlotCount);
    EXPECT_EQ(SLOT_APP, sub->Slots[0].SlotType);
    EXPECT_EQ(iconApp, sub->Slots[0].AppName);
    EXPECT_STREQ(L"Icons", sub->Slots[0].Title);
    for (short i = 1; i < sub->SlotCount; ++i) EXPECT_EQ(SLOT_EMPTY, sub->Slots[i].SlotType) << i;
}

// A dock shorter than 10 slots gives the new sub-dock all the slots it has.
TEST_F(AppOptionsTest, MakeSubDockOnAShortDockKeepsToItsLength)
{
    Start(Fixture(6));
    INT_PTR result = Open(2, {[&](HWND dlg) { Press(dlg, IDC_APPOPT_MAKESUBDOCK); }});
    EXPECT_EQ(1, result);
    ASSERT_EQ(SLOT_SUBDOCK, Slot(2)->SlotType);
    DockRecord* sub = FindDock(Slot(2)->SubDockWnd);
    ASSERT_TRUE(sub);
    EXPECT_EQ(6, sub->SlotCount);
    EXPECT_EQ(SLOT_EMPTY, sub->Slots[0].SlotType);
    EXPECT_EQ("[Dock Options 1.2]\r\nSlotCount=6\r\n", Section("Dock Options 1.2"));
    // Shown at that length, it paints within its slots.
    PopOutDock(sub, 1);
    UpdateWindow(sub->DockWnd);
    RECT r;
    GetClientRect(sub->DockWnd, &r);
    EXPECT_EQ(6 * SlotHeight, r.bottom);
}

// A dock of the new sub-dock's identifier exists already (a sub-dock not yet
// renamed after a move): no second one is made, the program goes on and the
// dialog stays open with nothing changed.
TEST_F(AppOptionsTest, MakeSubDockRefusesAnIdentifierInUse)
{
    Start(Fixture() + "[Slot 1.4]\r\nSlotType=SubDock\r\nTitle=Moved\r\n");
    HWND moved = Slot(4)->SubDockWnd;
    DockRecord* sub = FindDock(moved);
    ASSERT_TRUE(sub);
    TextCopy(sub->DockID, L"1.1");
    UpdateDockIDCopy(moved, sub->DockID);
    const std::string before = ReadBytes(file);
    short docks = DockRegistryCount;
    INT_PTR result = Open(1, {[&](HWND dlg) {
        Press(dlg, IDC_APPOPT_MAKESUBDOCK);
        EXPECT_TRUE(IsWindowVisible(dlg));
        Press(dlg, IDC_CANCEL);
    }});
    EXPECT_EQ(0, result);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Error, a Sub-Dock with the ID 1.1 exists already; no Sub-Dock is made.", AskedBoxes[0].Text);
    EXPECT_EQ(docks, DockRegistryCount);
    EXPECT_EQ(SLOT_APP, Slot(1)->SlotType);
    EXPECT_EQ(before, ReadBytes(file));
}
