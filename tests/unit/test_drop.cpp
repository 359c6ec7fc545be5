// Uses the test display, one test program at a time.
// Files dropped on docks as real drop handles, and slots made from files:
// the records, the pictures, the sections written and the programs started.
#include "harness/damaged_icons.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "harness/probe.h"
#include "config/global_settings.h"
#include "dock/dock_create.h"
#include "dock/slot_records.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "launch/running.h"
#include "launch/dropped_files.h"
#include "launch/file_title.h"
#include "launch/launch.h"
#include "make_shortcut.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <gtest/gtest.h>
#include <shlobj.h>
#include <algorithm>

static const wchar_t NOT_ASSOCIATED[] = L"\nis not an executable or an associated file";
static const wchar_t TOO_MANY[] = L"Too many files dropped to fit on application command line, ignoring extras.";

static std::wstring Build(const wchar_t* name)
{
    return BuildDir() + L"\\" + name;
}

static std::wstring SystemFile(const wchar_t* name)
{
    wchar_t dir[MAX_PATH];
    GetSystemDirectoryW(dir, MAX_PATH);
    return std::wstring(dir) + L"\\" + name;
}

static UINT IconCount(const std::wstring& file)
{
    return (UINT)(UINT_PTR)ExtractIconW(GetModuleHandleW(nullptr), file.c_str(), (UINT)-1);
}

// The icon a program without icons of its own gets: icon 1 of Program
// Manager's file where it has one, else the standard application icon of
// user32.dll (Wine's progman.exe holds no icon at all).
static std::pair<std::wstring, short> DefaultIcon()
{
    std::wstring progman = SystemFile(L"progman.exe");
    if (IconCount(progman) > 1) return {progman, 1};
    return {SystemFile(L"user32.dll"), 0};
}

// Whether DragFinish has freed the drop handle.
static bool Released(HDROP drop)
{
    return GlobalSize((HGLOBAL)drop) == 0;
}

// The file's text: UTF-16 LE after its byte-order mark, else its bytes one a character.
static std::wstring FileText(const std::string& bytes)
{
    std::wstring text;
    if (bytes.size() >= 2 && (unsigned char)bytes[0] == 0xFF && (unsigned char)bytes[1] == 0xFE) {
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += (wchar_t)((unsigned char)bytes[i] | ((unsigned char)bytes[i + 1] << 8));
        return text;
    }
    for (char c : bytes) text += (wchar_t)(unsigned char)c;
    return text;
}

// One section of a file's text, its header and every line with its line end;
// empty when the section is not there.
static std::wstring SectionText(const std::wstring& text, const std::wstring& name)
{
    std::wstring header = L"[" + name + L"]\r\n";
    size_t at = text.find(header);
    if (at == std::wstring::npos) return L"";
    size_t end = text.find(L"\r\n[", at);
    return text.substr(at, end == std::wstring::npos ? std::wstring::npos : end + 2 - at);
}

// A dropped file's title where it has no description of its own: its name
// without folder and extension.
static std::wstring BareName(const std::wstring& file)
{
    std::wstring name = file.substr(file.find_last_of(L'\\') + 1);
    return name.substr(0, name.rfind(L'.'));
}

// What a section of an application slot made from a dropped file holds.
static std::wstring AppSection(const std::wstring& name, const std::wstring& app, const std::wstring& cmdLine,
                               const std::wstring& dir, const std::wstring& iconFile, short iconPos,
                               const std::wstring& title)
{
    return L"[" + name + L"]\r\nSlotType=Normal\r\nAppName=" + app + L"\r\nCmdLine=" + cmdLine +
           L"\r\nRunTimeDir=" + dir + L"\r\nTitle=" + title +
           L"\r\nStartState=2\r\nStartOnTop=No\r\nStartSeparate=No\r\nWinX=0\r\nWinY=0\r\n"
           L"WinWidth=400\r\nWinHeight=200\r\nIconFile=" +
           iconFile + L"\r\nIconPos=" + std::to_wstring(iconPos) + L"\r\n";
}

// The section of a program file dropped into a slot.
static std::wstring ProgramSection(const std::wstring& section, const std::wstring& file, const std::wstring& dir)
{
    auto icon = DefaultIcon();
    return AppSection(section, file, L"", dir, icon.first, icon.second, BareName(file));
}

static void MakeFile(const std::wstring& path)
{
    WriteBytes(path, "x");
}

// Waits (a bounded while) for the probe to record one start, closes its
// window and gives its command line; empty when it never started.
static std::wstring ProbeCommandLine(const std::wstring& log)
{
    std::string bytes;
    for (int i = 0; i < 600; ++i) {
        bytes = ReadBytes(log);
        if (bytes.find("end\r\n") != std::string::npos) break;
        PumpMessages();
        Sleep(50);
    }
    std::wstring text = Wide(bytes.c_str());
    size_t cmd = text.find(L"cmdline=");
    size_t hwnd = text.find(L"hwnd=");
    if (cmd == std::wstring::npos || hwnd == std::wstring::npos) return L"";
    HWND wnd = (HWND)(UINT_PTR)wcstoull(text.c_str() + hwnd + 5, nullptr, 16);
    PostMessageW(wnd, WM_CLOSE, 0, 0);
    size_t end = text.find(L"\r\n", cmd);
    return text.substr(cmd + 8, end - cmd - 8);
}

// A file type registered for the test and removed after. Wine 8 does not
// merge the current user's Software\Classes into HKEY_CLASSES_ROOT, so the
// type goes straight into the test prefix's classes.
struct Association {
    std::wstring extension, progId;
    Association(const std::wstring& ext, const std::wstring& command) : extension(ext), progId(L"TarnwickTest" + ext.substr(1))
    {
        SetValue(extension, progId);
        SetValue(progId + L"\\shell\\open\\command", command);
    }
    ~Association()
    {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, extension.c_str());
        RegDeleteTreeW(HKEY_CLASSES_ROOT, progId.c_str());
    }
    static void SetValue(const std::wstring& key, const std::wstring& value)
    {
        HKEY h;
        if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr)) return;
        RegSetValueExW(h, nullptr, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(h);
    }
};

struct DropTest : DockFixture {
    std::wstring probeLog;
    DockRecord* dock = nullptr;
    void SetUp() override
    {
        DockFixture::SetUp();
        probeLog = UseProbeLog();
    }
    // A root dock of 6 slots with 5 shown: the title slot and four more.
    void Start(const std::wstring& extra = L"", const std::wstring& globals = L"")
    {
        EndDocks();
        std::wstring text = L"[Global 1]\r\nMaxDockSize=6\r\n" + globals + L"[Dock Options 1]\r\nSlotCount=5\r\n" + extra;
        std::string bytes;
        for (wchar_t c : text) bytes += (char)c;
        file = UseConfigFile(dir, bytes);
        ResetSettings();
        ReadGlobalSettings();
        root = StartDocks();
        ASSERT_TRUE(root);
        dock = FindDock(root);
        ClearBoxes();
    }
    std::wstring Text() { return FileText(ReadBytes(file)); }
    // The middle of a slot, in its dock's client area.
    static POINT Middle(DockRecord* d, int index)
    {
        RECT rect;
        SlotClientRect(d, SlotAt(d, index), &rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    HDROP DropOn(DockRecord* d, int index, const std::vector<std::wstring>& names)
    {
        HDROP drop = MakeDrop(names, Middle(d, index));
        ProcessDroppedFiles(d, drop);
        return drop;
    }
    // A slot section of the probe program, as a loaded application slot.
    std::wstring ProbeSlot(int number, const std::wstring& cmdLine)
    {
        return L"[Slot 1." + std::to_wstring(number) + L"]\r\nSlotType=Normal\r\nAppName=" + Build(L"probe.exe") +
               L"\r\nCmdLine=" + cmdLine + L"\r\nRunTimeDir=" + BuildDir() + L"\r\n";
    }
    // The command line the probe saw, less its program part.
    std::wstring ProbeArguments()
    {
        std::wstring line = ProbeCommandLine(probeLog);
        DeleteFileW(probeLog.c_str());
        std::wstring program = L"\"" + Build(L"probe.exe") + L"\" ";
        if (line.compare(0, program.size(), program) != 0) return L"<" + line + L">";
        return line.substr(program.size());
    }
};

TEST(EnsureDotInName, AddsAFullStopOnlyToANameWithoutExtension)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* result;
    };
    const Case cases[] = {
        {L"C:\\DOCS\\README", L"C:\\DOCS\\README."},
        {L"C:\\DOCS\\NOTES.TXT", L"C:\\DOCS\\NOTES.TXT"},
        {L"C:\\V1.2\\README", L"C:\\V1.2\\README."},
        {L"C:\\A.B\\C.D", L"C:\\A.B\\C.D"},
        {L"README", L"README."},
        {L"RUN.", L"RUN."},
        {L"", L"."},
    };
    for (const Case& c : cases) {
        wchar_t name[64];
        TextCopy(name, c.name);
        EnsureDotInName(name);
        EXPECT_STREQ(c.result, name) << c.name;
    }
    // A full buffer keeps its name whole.
    wchar_t full[5] = L"ABCD";
    EnsureDotInName(full);
    EXPECT_STREQ(L"ABCD", full);
}

TEST_F(DropTest, ProgramFilesBecomeApplicationSlotsWithTheirDirectoryAndIcon)
{
    Start();
    auto icon = DefaultIcon();
    std::wstring iconApp = Build(L"fixtures\\iconapp.exe");
    struct Case {
        std::wstring name, dir, iconFile;
        short iconPos, iconCount;
    };
    const Case cases[] = {
        {L"C:\\TOOLS\\EDIT.COM", L"C:\\TOOLS", icon.first, icon.second, (short)IconCount(icon.first)},
        {L"c:\\tools\\setup.pif", L"c:\\tools", icon.first, icon.second, (short)IconCount(icon.first)},
        {L"C:\\TOOLS\\RUN.Bat", L"C:\\TOOLS", icon.first, icon.second, (short)IconCount(icon.first)},
        {L"C:\\GAME.EXE", L"C:\\", icon.first, icon.second, (short)IconCount(icon.first)},
        {L"C:\\WINDOWS\\CALC.EXE", L"C:\\WINDOWS", icon.first, icon.second, (short)IconCount(icon.first)},
        {Build(L"probe.exe"), BuildDir(), icon.first, icon.second, (short)IconCount(icon.first)},
        {iconApp, BuildDir() + L"\\fixtures", iconApp, 0, 3},
        {L"GAME.COM", L"", icon.first, icon.second, (short)IconCount(icon.first)},
        {L"\\GAME.COM", L"\\", icon.first, icon.second, (short)IconCount(icon.first)},
    };
    ASSERT_EQ(0u, IconCount(Build(L"probe.exe")));
    for (const Case& c : cases) {
        SlotRecord* slot = &dock->Slots[1];
        ClearSlot(slot);
        TextCopy(slot->Title, L"Kept title");
        TextCopy(slot->CmdLine, L"-kept");
        slot->StartState = START_STORED;
        slot->StartOnTop = 1;
        slot->StartSeparate = 1;
        slot->WinX = slot->WinY = 7;
        slot->WinWidth = slot->WinHeight = 9;
        FillSlotFromFile(dock, slot, c.name.c_str());
        EXPECT_EQ(SLOT_APP, slot->SlotType) << c.name;
        EXPECT_EQ(c.name, slot->AppName);
        EXPECT_EQ(c.dir, slot->RunTimeDir) << c.name;
        EXPECT_EQ(c.iconFile, slot->IconFile) << c.name;
        EXPECT_EQ(c.iconPos, slot->IconPos) << c.name;
        EXPECT_EQ(c.iconCount, slot->IconCount) << c.name;
        EXPECT_STREQ(L"-kept", slot->CmdLine);
        EXPECT_STREQ(L"Kept title", slot->Title);
        EXPECT_EQ(START_NORMAL, slot->StartState);
        EXPECT_EQ(1, slot->StartOnTop);
        EXPECT_EQ(1, slot->StartSeparate);
        EXPECT_EQ(0, slot->WinX);
        EXPECT_EQ(0, slot->WinY);
        EXPECT_EQ(400, slot->WinWidth);
        EXPECT_EQ(200, slot->WinHeight);
        // The picture is the one its icon file and index give.
        SlotRecord reference = *slot;
        reference.CacheX = SPARE_CELL_X;
        RenderSlotImage(dock, &reference);
        EXPECT_EQ(Cell(dock->CacheDC, reference.CacheX), Cell(dock->CacheDC, slot->CacheX)) << c.name;
    }
    EXPECT_TRUE(AskedBoxes.empty());
    // A program with icons shows its first; one without shows the default, not a bare button.
    FillSlotFromFile(dock, &dock->Slots[1], iconApp.c_str());
    EXPECT_EQ(FixtureColour(1), GetPixel(dock->CacheDC, dock->Slots[1].CacheX + 18, 18));
    FillSlotFromFile(dock, &dock->Slots[2], L"C:\\TOOLS\\EDIT.COM");
    SlotRecord bare = dock->Slots[2];
    bare.CacheX = SPARE_CELL_X;
    bare.IconFile[0] = 0;
    RenderSlotImage(dock, &bare);
    EXPECT_NE(Cell(dock->CacheDC, bare.CacheX), Cell(dock->CacheDC, dock->Slots[2].CacheX));
}

// Damaged programs dropped on a dock: each is counted and drawn through the
// icon reader, its sound first icon or the background alone; a program with
// no icon it can trust gets the default icon.
TEST_F(DropTest, DamagedProgramsGiveTheirSoundIconOrNone)
{
    Start();
    auto icon = DefaultIcon();
    for (const DamagedIconCase& c : DamagedIconCases()) {
        SCOPED_TRACE(testing::Message() << std::string(c.Name.begin(), c.Name.end()));
        std::wstring program = dir + L"\\" + c.Name + L".exe";
        ASSERT_TRUE(CopyFileW(c.Path.c_str(), program.c_str(), FALSE));
        ClearSlot(&dock->Slots[1]);
        HDROP drop = DropOn(dock, 1, {program});
        EXPECT_TRUE(Released(drop));
        SlotRecord* slot = &dock->Slots[1];
        ASSERT_EQ(SLOT_APP, slot->SlotType);
        EXPECT_EQ(program, slot->AppName);
        if (c.Count == 0) {
            EXPECT_EQ(icon.first, slot->IconFile);
            EXPECT_EQ(icon.second, slot->IconPos);
            continue;
        }
        EXPECT_EQ(program, slot->IconFile);
        EXPECT_EQ(0, slot->IconPos);
        EXPECT_EQ(c.Count, slot->IconCount);
        SlotRecord bare = *slot;
        bare.CacheX = SPARE_CELL_X;
        bare.IconFile[0] = 0;
        RenderSlotImage(dock, &bare);
        if (c.Colours[0])
            EXPECT_EQ(FixtureIconColour(c.Colours[0]), GetPixel(dock->CacheDC, slot->CacheX + 18, 18));
        else
            EXPECT_EQ(Cell(dock->CacheDC, bare.CacheX), Cell(dock->CacheDC, slot->CacheX));
    }
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(DropTest, DocumentsStartTheirAssociatedProgram)
{
    Start();
    std::wstring notepad = SystemFile(L"notepad.exe");
    std::wstring iconApp = Build(L"fixtures\\iconapp.exe");
    Association own(L".tnwdoc", L"\"" + iconApp + L"\" \"%1\"");
    // An association may name its program without a directory.
    Association bareName(L".tnwnote", L"notepad \"%1\"");
    std::wstring plain = dir + L"\\notes.txt", spaced = dir + L"\\my notes.txt", ownDoc = dir + L"\\plan.tnwdoc",
                 note = dir + L"\\memo.tnwnote";
    for (const std::wstring& f : {plain, spaced, ownDoc, note}) MakeFile(f);
    struct Case {
        std::wstring name, app, cmdLine;
        short iconCount;
    };
    const Case cases[] = {
        {plain, notepad, plain, (short)IconCount(notepad)},
        {spaced, notepad, L"\"" + spaced + L"\"", (short)IconCount(notepad)},
        {ownDoc, iconApp, ownDoc, 3},
        {note, notepad, note, (short)IconCount(notepad)},
    };
    for (const Case& c : cases) {
        SlotRecord* slot = &dock->Slots[1];
        ClearSlot(slot);
        TextCopy(slot->Title, L"Kept title");
        FillSlotFromFile(dock, slot, c.name.c_str());
        EXPECT_EQ(SLOT_APP, slot->SlotType) << c.name;
        EXPECT_EQ(c.app, slot->AppName) << c.name;
        EXPECT_EQ(c.cmdLine, slot->CmdLine);
        EXPECT_EQ(dir, slot->RunTimeDir);
        EXPECT_EQ(c.app, slot->IconFile);
        EXPECT_EQ(0, slot->IconPos);
        EXPECT_EQ(c.iconCount, slot->IconCount) << c.name;
        EXPECT_STREQ(L"Kept title", slot->Title);
    }
    FillSlotFromFile(dock, &dock->Slots[1], ownDoc.c_str());
    EXPECT_EQ(FixtureColour(1), GetPixel(dock->CacheDC, dock->Slots[1].CacheX + 18, 18));
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(DropTest, DocumentsWithoutAUsableAssociationAreRefused)
{
    Start();
    // An association whose program has no extension is no program to start.
    std::wstring runner = dir + L"\\runner";
    MakeFile(runner);
    Association bare(L".tnwbare", L"\"" + runner + L"\" \"%1\"");
    std::wstring unknown = dir + L"\\data.zzq", missing = dir + L"\\gone.txt", spaced = dir + L"\\my data.zzq",
                 bareDoc = dir + L"\\x.tnwbare";
    for (const std::wstring& f : {unknown, spaced, bareDoc}) MakeFile(f);
    for (const std::wstring& name : {unknown, missing, spaced, bareDoc}) {
        ClearBoxes();
        SlotRecord* slot = &dock->Slots[1];
        ClearSlot(slot);
        RenderSlotImage(dock, slot);
        std::vector<COLORREF> before = Cell(dock->CacheDC, slot->CacheX);
        FillSlotFromFile(dock, slot, name.c_str());
        EXPECT_EQ(SLOT_EMPTY, slot->SlotType) << name;
        std::wstring cmdLine = name.find(L' ') == std::wstring::npos ? name : L"\"" + name + L"\"";
        EXPECT_EQ(cmdLine, slot->CmdLine);
        ASSERT_EQ(1u, AskedBoxes.size()) << name;
        EXPECT_EQ(cmdLine + NOT_ASSOCIATED, AskedBoxes[0].Text);
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
        EXPECT_EQ((UINT)(MB_OK | MB_ICONHAND), AskedBoxes[0].Type);
        // Not rendered.
        EXPECT_EQ(before, Cell(dock->CacheDC, slot->CacheX));
    }
}

TEST_F(DropTest, FilesDroppedOnAnEmptySlotFillTheNextEmptyShownSlotsWrappingAndSkipping)
{
    // Slot index 2 is filled; index 5 is beyond SlotCount and hidden.
    Start(ProbeSlot(2, L"-y"));
    std::wstring before = Text();
    HDROP drop = DropOn(dock, 4, {L"C:\\T\\A.COM", L"C:\\T\\B.COM", L"C:\\T\\C.COM", L"C:\\T\\D.COM"});
    EXPECT_TRUE(Released(drop));
    EXPECT_STREQ(L"C:\\T\\A.COM", dock->Slots[4].AppName);
    EXPECT_STREQ(L"C:\\T\\B.COM", dock->Slots[1].AppName);
    EXPECT_EQ(Build(L"probe.exe"), dock->Slots[2].AppName);
    EXPECT_STREQ(L"C:\\T\\C.COM", dock->Slots[3].AppName);
    EXPECT_EQ(SLOT_EMPTY, dock->Slots[5].SlotType);
    EXPECT_EQ(SLOT_TITLE, dock->Slots[0].SlotType);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(SLOT_APP, dock->Slots[i].SlotType) << i;
    // No room for the fourth file, and no message about it.
    EXPECT_TRUE(AskedBoxes.empty());
    std::wstring text = Text();
    EXPECT_EQ(ProgramSection(L"Slot 1.4", L"C:\\T\\A.COM", L"C:\\T"), SectionText(text, L"Slot 1.4"));
    EXPECT_EQ(ProgramSection(L"Slot 1.1", L"C:\\T\\B.COM", L"C:\\T"), SectionText(text, L"Slot 1.1"));
    EXPECT_EQ(ProgramSection(L"Slot 1.3", L"C:\\T\\C.COM", L"C:\\T"), SectionText(text, L"Slot 1.3"));
    EXPECT_EQ(SectionText(before, L"Slot 1.2"), SectionText(text, L"Slot 1.2"));
    EXPECT_EQ(L"", SectionText(text, L"Slot 1.5"));
    EXPECT_EQ(std::wstring::npos, text.find(L"D.COM"));
}

TEST_F(DropTest, TheCycleStopsAtItsStartAndAtTheEndOfTheShownSlots)
{
    struct Case {
        int dropIndex;
        int files;
        std::vector<int> filled;  // slot indices, in the order the files reach them
    };
    const Case cases[] = {
        {1, 2, {1, 2}},
        {4, 2, {4, 1}},        // the last shown slot wraps to index 1
        {2, 9, {2, 3, 4, 1}},  // more files than empty slots: the rest are ignored
        {3, 1, {3}},
    };
    for (const Case& c : cases) {
        Start();
        std::vector<std::wstring> names;
        for (int i = 0; i < c.files; ++i) names.push_back(L"C:\\T\\F" + std::to_wstring(i) + L".BAT");
        DropOn(dock, c.dropIndex, names);
        for (int i = 1; i < 6; ++i) {
            auto at = std::find(c.filled.begin(), c.filled.end(), i);
            if (at == c.filled.end()) {
                EXPECT_EQ(SLOT_EMPTY, dock->Slots[i].SlotType) << c.dropIndex << " " << i;
                continue;
            }
            EXPECT_EQ(names[at - c.filled.begin()], dock->Slots[i].AppName) << c.dropIndex << " " << i;
        }
        EXPECT_TRUE(AskedBoxes.empty());
    }
}

TEST_F(DropTest, InSubDocksSlotZeroIsFilledOnlyWhenDroppedOn)
{
    Start(L"[Slot 1.1]\r\nSlotType=SubDock\r\n[Dock Options 1.1]\r\nSlotCount=3\r\n" +
          std::wstring(L"[Slot 1.1.2]\r\nAppName=C:\\X\\B.EXE\r\nRunTimeDir=C:\\X\r\n") +
          L"[Slot 1.1.3]\r\nAppName=C:\\X\\C.EXE\r\nRunTimeDir=C:\\X\r\n" +
          L"[Slot 1.2]\r\nSlotType=SubDock\r\n[Dock Options 1.2]\r\nSlotCount=3\r\n");
    DockRecord* sub = FindDock(dock->Slots[1].SubDockWnd);
    ASSERT_TRUE(sub);
    ASSERT_EQ(3, sub->SlotCount);
    std::wstring before = Text();
    DropOn(sub, 0, {L"C:\\T\\ONE.COM", L"C:\\T\\TWO.COM"});
    EXPECT_STREQ(L"C:\\T\\ONE.COM", sub->Slots[0].AppName);
    EXPECT_STREQ(L"C:\\X\\B.EXE", sub->Slots[1].AppName);
    EXPECT_STREQ(L"C:\\X\\C.EXE", sub->Slots[2].AppName);
    // No record past the shown ones: nothing went there.
    EXPECT_EQ(3, sub->SlotsHeld);
    EXPECT_TRUE(AskedBoxes.empty());
    std::wstring text = Text();
    EXPECT_EQ(ProgramSection(L"Slot 1.1.1", L"C:\\T\\ONE.COM", L"C:\\T"), SectionText(text, L"Slot 1.1.1"));
    EXPECT_EQ(std::wstring::npos, text.find(L"TWO.COM"));
    EXPECT_EQ(SectionText(before, L"Slot 1.1.2"), SectionText(text, L"Slot 1.1.2"));

    // Index 0 is never a candidate: from slot 1 the cycle runs 2, 1 and stops.
    DockRecord* empty = FindDock(dock->Slots[2].SubDockWnd);
    ASSERT_TRUE(empty);
    DropOn(empty, 1, {L"C:\\T\\A.COM", L"C:\\T\\B.COM", L"C:\\T\\C.COM"});
    EXPECT_EQ(SLOT_EMPTY, empty->Slots[0].SlotType);
    EXPECT_STREQ(L"C:\\T\\A.COM", empty->Slots[1].AppName);
    EXPECT_STREQ(L"C:\\T\\B.COM", empty->Slots[2].AppName);
    EXPECT_EQ(3, empty->SlotsHeld);
    EXPECT_EQ(std::wstring::npos, Text().find(L"C.COM"));
}

// Dropped on the title slot or a built-in slot, files are refused with a
// message saying where they can go; outside the client area, with the
// platform's message. Nothing changes either way.
TEST_F(DropTest, DropsOnTheTitleOrABuiltInSlotOrOutsideTheClientAreaAreRefused)
{
    ExitWindowsCalls.clear();
    Start(L"", L"WinExitActive=Yes\r\nMailActive=Yes\r\nClockActive=Yes\r\n");
    ASSERT_EQ(SLOT_WINEXIT, dock->Slots[1].SlotType);
    ASSERT_EQ(SLOT_MAIL, dock->Slots[2].SlotType);
    ASSERT_EQ(SLOT_CLOCK, dock->Slots[3].SlotType);
    std::string bytes = ReadBytes(file);
    const wchar_t* names[] = {L"the title slot", L"the Exit Windows slot", L"the Mail slot", L"the Clock slot"};
    for (int index : {0, 1, 2, 3}) {
        SCOPED_TRACE(index);
        ClearBoxes();
        HDROP drop = DropOn(dock, index, {L"C:\\T\\A.COM", L"C:\\T\\B.EXE"});
        EXPECT_TRUE(Released(drop));
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(std::wstring(L"Files cannot be dropped on ") + names[index] +
                      L".\nDrop them on an empty slot, a program's slot or a sub-dock's slot.",
                  AskedBoxes[0].Text);
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
    }
    EXPECT_TRUE(ExitWindowsCalls.empty());
    ClearBoxes();
    HDROP outside = MakeDrop({L"C:\\T\\A.COM"}, Middle(dock, 4), TRUE);
    ProcessDroppedFiles(dock, outside);
    EXPECT_TRUE(Released(outside));
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Error Occurred : ProcessDroppedFiles()\n(WM_DROPFILES, Drop point not in client area).",
              AskedBoxes[0].Text);
    EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
    EXPECT_EQ(SLOT_EMPTY, dock->Slots[4].SlotType);
    EXPECT_EQ(bytes, ReadBytes(file));
}

// What files dragged over a dock are told (the drop target's feedback): a
// program's slot takes any files; an empty slot, and a sub-dock's slot while
// its sub-dock has an empty slot, take them when any could fill a slot (a
// folder, a program, a shortcut, a document with a program); the title and
// built-in slots, and off the slots, take none. Nothing is asked or changed.
TEST_F(DropTest, FilesDraggedOverASlotAreToldWhetherItTakesThem)
{
    Start(L"[Slot 1.1]\r\nSlotType=Normal\r\nAppName=C:\\T\\X.COM\r\nRunTimeDir=C:\\T\r\n"
          L"[Slot 1.2]\r\nSlotType=SubDock\r\n[Dock Options 1.2]\r\nSlotCount=1\r\n",
          L"WinExitActive=Yes\r\n");
    ASSERT_EQ(SLOT_WINEXIT, dock->Slots[1].SlotType);
    ASSERT_EQ(SLOT_APP, dock->Slots[2].SlotType);
    ASSERT_EQ(SLOT_SUBDOCK, dock->Slots[3].SlotType);
    ASSERT_EQ(SLOT_EMPTY, dock->Slots[4].SlotType);
    std::wstring unknown = dir + L"\\data.zzq", text = dir + L"\\notes.txt";
    MakeFile(unknown);
    MakeFile(text);
    std::string bytes = ReadBytes(file);
    struct Case {
        std::vector<std::wstring> names;
        bool fills;
    } cases[] = {
        {{Build(L"probe.exe")}, true},
        {{dir}, true},
        {{L"C:\\T\\GONE.LNK"}, true},
        {{text}, true},
        {{unknown}, false},
        {{dir + L"\\gone.txt"}, false},
        {{unknown, Build(L"probe.exe")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.back());
        HDROP drop = MakeDrop(c.names, POINT{0, 0});
        bool fills = DropFillsSlots(drop);
        DragFinish(drop);
        EXPECT_EQ(c.fills, fills);
        EXPECT_FALSE(DockTakesFilesAt(dock, Middle(dock, 0), fills));
        EXPECT_FALSE(DockTakesFilesAt(dock, Middle(dock, 1), fills));
        EXPECT_TRUE(DockTakesFilesAt(dock, Middle(dock, 2), fills));
        EXPECT_EQ(fills, DockTakesFilesAt(dock, Middle(dock, 3), fills));
        EXPECT_EQ(fills, DockTakesFilesAt(dock, Middle(dock, 4), fills));
    }
    RECT client;
    GetClientRect(root, &client);
    EXPECT_FALSE(DockTakesFilesAt(dock, POINT{client.right + 5, 5}, true));
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_EQ(bytes, ReadBytes(file));
    // Its sub-dock full, the sub-dock's slot takes no more.
    DropOn(dock, 3, {L"C:\\T\\A.COM"});
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_FALSE(DockTakesFilesAt(dock, Middle(dock, 3), true));
}

// Dropped on a sub-dock's slot, files fill the sub-dock's first empty shown
// slot and the next ones, its pictures and sections with them, the sub-dock
// never shown before; a full sub-dock says so and changes nothing.
TEST_F(DropTest, DropsOnASubDocksSlotFillItsFirstEmptySlots)
{
    Start(L"[Slot 1.2]\r\nSlotType=SubDock\r\nTitle=Tools\r\n[Dock Options 1.2]\r\nSlotCount=3\r\n"
          L"[Slot 1.2.1]\r\nSlotType=Normal\r\nAppName=C:\\T\\X.COM\r\nRunTimeDir=C:\\T\r\n");
    ASSERT_EQ(SLOT_SUBDOCK, dock->Slots[2].SlotType);
    DockRecord* sub = FindDock(dock->Slots[2].SubDockWnd);
    ASSERT_TRUE(sub);
    ASSERT_EQ(SLOT_APP, sub->Slots[0].SlotType);
    DropOn(dock, 2, {L"C:\\T\\A.COM", L"C:\\T\\B.COM", L"C:\\T\\C.COM"});
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_STREQ(L"C:\\T\\X.COM", sub->Slots[0].AppName);
    EXPECT_STREQ(L"C:\\T\\A.COM", sub->Slots[1].AppName);
    EXPECT_STREQ(L"C:\\T\\B.COM", sub->Slots[2].AppName);
    EXPECT_EQ(SLOT_EMPTY, dock->Slots[1].SlotType);
    std::wstring text = Text();
    EXPECT_EQ(ProgramSection(L"Slot 1.2.2", L"C:\\T\\A.COM", L"C:\\T"), SectionText(text, L"Slot 1.2.2"));
    EXPECT_EQ(ProgramSection(L"Slot 1.2.3", L"C:\\T\\B.COM", L"C:\\T"), SectionText(text, L"Slot 1.2.3"));
    // Its picture is drawn in the sub-dock's own cache.
    ASSERT_TRUE(sub->CacheDC);
    SlotRecord reference = sub->Slots[1];
    reference.CacheX = SPARE_CELL_X;
    RenderSlotImage(sub, &reference);
    EXPECT_EQ(Cell(sub->CacheDC, reference.CacheX), Cell(sub->CacheDC, sub->Slots[1].CacheX));
    std::string bytes = ReadBytes(file);
    DropOn(dock, 2, {L"C:\\T\\D.COM"});
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"The sub-dock Tools has no empty slot for the dropped files.", AskedBoxes[0].Text);
    EXPECT_EQ(bytes, ReadBytes(file));
}

TEST_F(DropTest, ARefusedFileLeavesItsSlotEmptyWithoutASectionAndTheNextFileGoesOn)
{
    // A stale section of an empty slot (no AppName) is removed by the refusal.
    Start(L"[Slot 1.2]\r\nSlotType=Normal\r\nTitle=stale\r\n");
    std::wstring doc = dir + L"\\data.zzq";
    MakeFile(doc);
    DropOn(dock, 1, {L"C:\\T\\A.COM", doc, L"C:\\T\\C.COM"});
    EXPECT_STREQ(L"C:\\T\\A.COM", dock->Slots[1].AppName);
    EXPECT_EQ(SLOT_EMPTY, dock->Slots[2].SlotType);
    EXPECT_STREQ(L"C:\\T\\C.COM", dock->Slots[3].AppName);
    EXPECT_EQ(SLOT_EMPTY, dock->Slots[4].SlotType);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(doc + NOT_ASSOCIATED, AskedBoxes[0].Text);
    std::wstring text = Text();
    EXPECT_EQ(L"", SectionText(text, L"Slot 1.2"));
    EXPECT_EQ(std::wstring::npos, text.find(L"stale"));
    EXPECT_EQ(ProgramSection(L"Slot 1.3", L"C:\\T\\C.COM", L"C:\\T"), SectionText(text, L"Slot 1.3"));
}

// A refused drop leaves its slot holding nothing: a document with no
// association, one whose association names no program, and a name too long
// for a slot, then a program dropped on the same slot, which starts without
// the refused file as its parameters; nothing of the refused file is saved.
TEST_F(DropTest, NothingOfARefusedFileStaysInItsSlotForTheNextDrop)
{
    std::wstring runner = dir + L"\\runner";
    MakeFile(runner);
    Association bare(L".tnwbare", L"\"" + runner + L"\" \"%1\"");
    std::wstring doc = dir + L"\\data.zzq", bareDoc = dir + L"\\x.tnwbare",
                 longName = L"C:\\" + std::wstring(293, L'N') + L".COM";
    MakeFile(doc);
    MakeFile(bareDoc);
    for (const std::wstring& refused : {doc, bareDoc, longName}) {
        SCOPED_TRACE(Narrow(refused));
        Start(L"[Slot 1.2]\r\nSlotType=Normal\r\nTitle=stale\r\nCmdLine=-old\r\n");
        DropOn(dock, 2, {refused});
        SlotRecord* slot = &dock->Slots[2];
        EXPECT_EQ(SLOT_EMPTY, slot->SlotType);
        for (const wchar_t* field : {slot->AppName, slot->CmdLine, slot->RunTimeDir, slot->IconFile, slot->Title})
            EXPECT_STREQ(L"", field);
        EXPECT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(L"", SectionText(Text(), L"Slot 1.2"));
        DropOn(dock, 2, {Build(L"probe.exe")});
        EXPECT_EQ(SLOT_APP, slot->SlotType);
        EXPECT_STREQ(L"", slot->CmdLine);
        std::wstring text = Text();
        EXPECT_EQ(std::wstring::npos, text.find(refused)) << Narrow(text);
        EXPECT_EQ(std::wstring::npos, text.find(L"stale"));
        EXPECT_NE(std::wstring::npos, SectionText(text, L"Slot 1.2").find(L"\r\nCmdLine=\r\n"));
        LaunchSlot(slot, slot->CmdLine);
        // The program alone, no parameters.
        EXPECT_EQ(L"\"" + Build(L"probe.exe") + L"\"", ProbeCommandLine(probeLog));
        DeleteFileW(probeLog.c_str());
        CloseProbeWindows();
    }
}

TEST_F(DropTest, NamesInOtherScriptsAreKeptExactlyAndTheFileTurnsUnicode)
{
    Start();
    std::wstring cyrillic = dir + Wide("\\Блокнот.COM");
    std::wstring chinese = dir + Wide("\\记事本.BAT");
    std::wstring document = dir + Wide("\\Отчёт 记录.txt");
    for (const std::wstring& f : {cyrillic, chinese, document}) MakeFile(f);
    DropOn(dock, 1, {cyrillic, chinese, document});
    EXPECT_EQ(cyrillic, dock->Slots[1].AppName);
    EXPECT_EQ(chinese, dock->Slots[2].AppName);
    EXPECT_EQ(dir, dock->Slots[1].RunTimeDir);
    EXPECT_EQ(L"\"" + document + L"\"", dock->Slots[3].CmdLine);
    std::wstring notepad = SystemFile(L"notepad.exe");
    EXPECT_EQ(notepad, dock->Slots[3].AppName);
    EXPECT_TRUE(AskedBoxes.empty());
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
    std::wstring text = FileText(bytes);
    EXPECT_EQ(ProgramSection(L"Slot 1.1", cyrillic, dir), SectionText(text, L"Slot 1.1"));
    EXPECT_EQ(ProgramSection(L"Slot 1.2", chinese, dir), SectionText(text, L"Slot 1.2"));
    // The file holds the quoted name in one more pair of quotes, which reading takes off.
    EXPECT_EQ(AppSection(L"Slot 1.3", notepad, L"\"\"" + document + L"\"\"", dir, notepad, 0, BareName(document)),
              SectionText(text, L"Slot 1.3"));
    // The whole file, byte for byte: the global sections first, then the slots in the order they were filled.
    std::wstring whole = L"[Global 1]\r\nMaxDockSize=6\r\n[Dock Options 1]\r\nSlotCount=5\r\n" +
                         SectionText(text, L"Slot 1.1") + SectionText(text, L"Slot 1.2") + SectionText(text, L"Slot 1.3");
    std::string expected = "\xFF\xFE";
    for (wchar_t c : whole) expected += std::string{(char)(c & 0xFF), (char)(c >> 8)};
    EXPECT_EQ(expected, bytes);
}

TEST_F(DropTest, NamesTooLongForASlotAreRefusedAndPassedWholeToPrograms)
{
    Start(ProbeSlot(3, L""));
    std::wstring longName = L"C:\\" + std::wstring(293, L'N') + L".COM";
    ASSERT_EQ(300u, longName.size());
    DropOn(dock, 1, {longName, L"C:\\T\\SHORT.COM"});
    EXPECT_EQ(SLOT_EMPTY, dock->Slots[1].SlotType);
    EXPECT_STREQ(L"C:\\T\\SHORT.COM", dock->Slots[2].AppName);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(longName + L"\nis too long a file name for a slot (at most 127 characters).", AskedBoxes[0].Text);
    EXPECT_EQ(L"", SectionText(Text(), L"Slot 1.1"));
    // 127 characters still fit.
    std::wstring longest = L"C:\\" + std::wstring(120, L'L') + L".COM";
    ClearBoxes();
    DropOn(dock, 1, {longest});
    EXPECT_EQ(longest, dock->Slots[1].AppName);
    EXPECT_TRUE(AskedBoxes.empty());

    DropOn(dock, 3, {longName});
    // An empty command line still gives its separating space.
    EXPECT_EQ(L" \"" + longName + L"\" ", ProbeArguments());
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(DropTest, FilesDroppedOnAnApplicationSlotAreQuotedArgumentsOfItsProgram)
{
    Start(ProbeSlot(1, L"-x"));
    std::string bytes = ReadBytes(file);
    HDROP drop = DropOn(dock, 1, {L"C:\\DOCS\\README", L"C:\\DOCS\\NOTES.TXT"});
    EXPECT_TRUE(Released(drop));
    EXPECT_EQ(L"-x \"C:\\DOCS\\README.\" \"C:\\DOCS\\NOTES.TXT\" ", ProbeArguments());
    EXPECT_STREQ(L"-x", dock->Slots[1].CmdLine);
    EXPECT_EQ(bytes, ReadBytes(file));
    EXPECT_TRUE(AskedBoxes.empty());
    // Names in other scripts and with spaces reach the program as they are.
    std::wstring other = Wide("C:\\Документы\\план 计划.txt");
    DropOn(dock, 1, {other});
    EXPECT_EQ(L"-x \"" + other + L"\" ", ProbeArguments());
}

TEST_F(DropTest, TheArgumentTextHoldsAtMost1023Characters)
{
    // "-x " and nine names of 99 characters in quotes with a space: 921; the
    // tenth takes the text to 1023 exactly, or one past it.
    auto name = [](int i, size_t length, const wchar_t* ending) {
        std::wstring n = L"C:\\" + std::to_wstring(i) + L"\\";
        return n + std::wstring(length - n.size() - wcslen(ending), L'a') + ending;
    };
    std::vector<std::wstring> nine;
    for (int i = 0; i < 9; ++i) nine.push_back(name(i, 99, L".TXT"));
    struct Case {
        std::wstring tenth;
        bool fits;
    };
    const Case cases[] = {
        {name(9, 99, L".TXT"), true},
        {name(9, 98, L""), true},  // its added full stop counts
        {name(9, 100, L".TXT"), false},
        {name(9, 99, L""), false},
    };
    Start(ProbeSlot(1, L"-x"));
    for (const Case& c : cases) {
        ClearBoxes();
        std::vector<std::wstring> names = nine;
        names.push_back(c.tenth);
        names.push_back(L"C:\\Z.TXT");
        DropOn(dock, 1, names);
        std::wstring expected = L"-x ";
        for (int i = 0; i < (c.fits ? 10 : 9); ++i)
            expected += L"\"" + names[i] + (names[i].back() == L'a' ? L"." : L"") + L"\" ";
        EXPECT_EQ(c.fits ? 1023u : 921u, expected.size());
        EXPECT_EQ(expected, ProbeArguments()) << c.tenth;
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(TOO_MANY, AskedBoxes[0].Text);
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
    }
}

TEST_F(DropTest, ACommandLineThatFillsTheTextLeavesNoRoomForNames)
{
    struct Case {
        size_t length;
        bool separated;
    };
    for (const Case& c : {Case{1022, true}, Case{1023, false}}) {
        std::wstring cmdLine(c.length, L'c');
        Start(ProbeSlot(1, cmdLine));
        ASSERT_EQ(cmdLine, dock->Slots[1].CmdLine);
        DropOn(dock, 1, {L"C:\\A.TXT"});
        EXPECT_EQ(c.separated ? cmdLine + L" " : cmdLine, ProbeArguments());
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(TOO_MANY, AskedBoxes[0].Text);
    }
}

TEST_F(DropTest, ADropMessageToTheDockWindowFillsPaintsAndSavesTheSlot)
{
    Start();
    ShowWindow(root, SW_SHOW);
    PlaceRootDockOnce(dock);
    UpdateWindow(root);
    PumpMessages();
    ValidateRect(root, nullptr);
    std::wstring iconApp = Build(L"fixtures\\iconapp.exe");
    HDROP drop = MakeDrop({iconApp}, Middle(dock, 2));
    EXPECT_EQ(0, SendMessageW(root, WM_DROPFILES, (WPARAM)drop, 0));
    EXPECT_TRUE(Released(drop));
    EXPECT_EQ(iconApp, dock->Slots[2].AppName);
    EXPECT_EQ(3, dock->Slots[2].IconCount);
    // Only the slot is to be repainted, without erasing.
    RECT update, slotRect;
    ASSERT_TRUE(GetUpdateRect(root, &update, FALSE));
    SlotClientRect(dock, &dock->Slots[2], &slotRect);
    EXPECT_TRUE(EqualRect(&slotRect, &update));
    UpdateWindow(root);
    HDC dc = GetDC(root);
    POINT mid = Middle(dock, 2);
    EXPECT_EQ(FixtureColour(1), GetPixel(dc, mid.x, mid.y));
    ReleaseDC(root, dc);
    EXPECT_EQ(AppSection(L"Slot 1.2", iconApp, L"", BuildDir() + L"\\fixtures", iconApp, 0, L"iconapp"), SectionText(Text(), L"Slot 1.2"));
    EXPECT_TRUE(AskedBoxes.empty());
}

// A drop posted to a dock that goes before taking it (the drop target posts
// the files it is given) leaves no file list behind and fills nothing.
TEST_F(DropTest, ADropPostedToADockThatGoesIsGivenBack)
{
    Start();
    std::wstring iconApp = Build(L"fixtures\\iconapp.exe");
    HDROP drop = MakeDrop({iconApp}, Middle(dock, 2));
    ASSERT_TRUE(PostMessageW(root, WM_DROPFILES, (WPARAM)drop, 0));
    DestroyDockTree();
    EXPECT_TRUE(Released(drop));
    PumpMessages();
    EXPECT_EQ(std::wstring::npos, Text().find(L"iconapp"));
    EXPECT_TRUE(AskedBoxes.empty());
}

// A program dropped on an empty slot while it runs is marked at once: the
// drop looks at the processes once the slots are filled.
TEST_F(DropTest, AProgramDroppedWhileItRunsIsMarked)
{
    Start();
    std::wstring probe = Build(L"probe.exe");
    HANDLE process = StartProbeOutside(probe, L"", dir);
    ASSERT_TRUE(process);
    ASSERT_EQ(1u, WaitForRuns(probeLog, 1).Runs.size());
    EXPECT_EQ(0, RunningCount);
    DropOn(dock, 2, {probe});
    ASSERT_EQ(SLOT_APP, dock->Slots[2].SlotType);
    EXPECT_EQ(1, RunningCount);
    EXPECT_TRUE(IsSlotRunning(&dock->Slots[2]));
    EXPECT_FALSE(IsSlotRunning(&dock->Slots[3]));
    for (const ProbeRun& run : ReadProbeLog(probeLog).Runs) CloseProbe(run);
    CloseHandle(process);
}

// Shortcuts dropped on a dock: each slot is filled from its target with the
// shortcut's parameters, working directory, start state (from its show
// command) and icon, and titled by the shortcut's name.
TEST_F(DropTest, ShortcutsFillTheSlotFromTheirTarget)
{
    Start();
    std::wstring probe = Build(L"probe.exe"), iconApp = Build(L"fixtures\\iconapp.exe");
    std::wstring work = dir + L"\\work";
    ASSERT_TRUE(CreateDirectoryW(work.c_str(), nullptr));
    auto icon = DefaultIcon();
    struct Case {
        const wchar_t* name;
        int show;
        std::wstring iconFile;
        int iconIndex;
        short startState;
        std::wstring slotIconFile;
        short slotIconPos;
    };
    const Case cases[] = {
        {L"Probe normal", SW_SHOWNORMAL, iconApp, 2, START_NORMAL, iconApp, 2},
        {L"Probe maximised", SW_SHOWMAXIMIZED, L"", 0, START_MAXIMISED, icon.first, icon.second},
        {L"Probe minimised", SW_SHOWMINNOACTIVE, L"", 0, START_MINIMISED, icon.first, icon.second},
        // An icon the file does not hold leaves the target's.
        {L"Probe bad icon", SW_SHOWNORMAL, iconApp, 7, START_NORMAL, icon.first, icon.second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        std::wstring link = dir + L"\\" + c.name + L".lnk";
        ASSERT_TRUE(MakeShortcut(link.c_str(), probe.c_str(), L"-a \"b c\"", work.c_str(), c.show, c.iconFile.c_str(),
                                 c.iconIndex));
        ClearSlot(&dock->Slots[1]);
        DeleteFileW(probeLog.c_str());
        DropOn(dock, 1, {link});
        SlotRecord* slot = &dock->Slots[1];
        ASSERT_EQ(SLOT_APP, slot->SlotType);
        EXPECT_EQ(probe, slot->AppName);
        EXPECT_STREQ(L"-a \"b c\"", slot->CmdLine);
        EXPECT_EQ(work, slot->RunTimeDir);
        EXPECT_EQ(c.startState, slot->StartState);
        EXPECT_EQ(c.slotIconFile, slot->IconFile);
        EXPECT_EQ(c.slotIconPos, slot->IconPos);
        EXPECT_STREQ(c.name, slot->Title);
        std::wstring section = SectionText(Text(), L"Slot 1.1");
        EXPECT_NE(std::wstring::npos, section.find(L"\r\nAppName=" + probe + L"\r\n")) << section;
        EXPECT_NE(std::wstring::npos, section.find(L"\r\nTitle=" + std::wstring(c.name) + L"\r\n")) << section;
        EXPECT_NE(std::wstring::npos, section.find(L"\r\nStartState=" + std::to_wstring(c.startState) + L"\r\n"));
    }
    EXPECT_TRUE(AskedBoxes.empty());
    // The slot's picture is the shortcut's icon.
    ClearSlot(&dock->Slots[2]);
    DropOn(dock, 2, {dir + L"\\Probe normal.lnk"});
    EXPECT_EQ(FixtureColour(3), GetPixel(dock->CacheDC, dock->Slots[2].CacheX + 18, 18));
    // Started, the program gets the shortcut's parameters in its folder.
    ClearBoxes();
    DeleteFileW(probeLog.c_str());
    LaunchSlot(&dock->Slots[2], dock->Slots[2].CmdLine);
    // The launch made the folder current: it goes back, so that the test's folder can go.
    SetCurrentDirectoryW(BuildDir().c_str());
    ProbeRun run = WaitForRuns(probeLog, 1).Runs.at(0);
    EXPECT_EQ(L"\"" + probe + L"\" -a \"b c\"", run.CmdLine);
    EXPECT_EQ(work, run.Cwd);
    CloseProbe(run);
}

// A shortcut to a document takes the document's program, as the document
// does; one to a folder makes the folder's slot.
TEST_F(DropTest, ShortcutsToDocumentsAndFoldersActAsTheirTargets)
{
    Start();
    std::wstring notes = dir + L"\\notes.txt", folder = dir + L"\\Letters";
    MakeFile(notes);
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    std::wstring toNotes = dir + L"\\My notes.lnk", toFolder = dir + L"\\Post.lnk";
    ASSERT_TRUE(MakeShortcut(toNotes.c_str(), notes.c_str(), L"", L"", SW_SHOWNORMAL, L"", 0));
    ASSERT_TRUE(MakeShortcut(toFolder.c_str(), folder.c_str(), L"", L"", SW_SHOWNORMAL, L"", 0));
    DropOn(dock, 1, {toNotes, toFolder});
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_EQ(SystemFile(L"notepad.exe"), dock->Slots[1].AppName);
    EXPECT_EQ(notes, dock->Slots[1].CmdLine);
    EXPECT_EQ(dir, dock->Slots[1].RunTimeDir);
    EXPECT_STREQ(L"My notes", dock->Slots[1].Title);
    EXPECT_EQ(folder, dock->Slots[2].AppName);
    EXPECT_EQ(folder, dock->Slots[2].RunTimeDir);
    EXPECT_STREQ(L"", dock->Slots[2].CmdLine);
    EXPECT_STREQ(L"Post", dock->Slots[2].Title);
}

// A shortcut whose target is gone, or a file that is no shortcut, is refused
// with a message naming it; the slot stays empty and has no section.
TEST_F(DropTest, BrokenShortcutsAreRefusedNamingThem)
{
    Start();
    std::wstring gone = dir + L"\\gone.exe", toGone = dir + L"\\Gone.lnk", junk = dir + L"\\Junk.lnk",
                 empty = dir + L"\\Empty.LNK";
    WriteBytes(gone, "MZ");
    ASSERT_TRUE(MakeShortcut(toGone.c_str(), gone.c_str(), L"", L"", SW_SHOWNORMAL, L"", 0));
    ASSERT_TRUE(DeleteFileW(gone.c_str()));
    WriteBytes(junk, std::string(300, 'L'));
    WriteBytes(empty, "");
    for (const std::wstring& link : {toGone, junk, empty}) {
        SCOPED_TRACE(testing::Message() << link);
        ClearBoxes();
        DropOn(dock, 1, {link});
        EXPECT_EQ(SLOT_EMPTY, dock->Slots[1].SlotType);
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(link + L"\nis a broken shortcut: what it points to cannot be found.", AskedBoxes[0].Text);
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
        EXPECT_EQ(L"", SectionText(Text(), L"Slot 1.1"));
    }
}

// A dropped folder makes a slot that opens it, showing the folder's icon as
// the shell gives it, titled by the folder's name.
TEST_F(DropTest, FoldersMakeSlotsThatOpenThemWithTheFoldersIcon)
{
    Start();
    std::wstring folder = dir + L"\\Reports 2026";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    DropOn(dock, 1, {folder});
    EXPECT_TRUE(AskedBoxes.empty());
    SlotRecord* slot = &dock->Slots[1];
    ASSERT_EQ(SLOT_APP, slot->SlotType);
    EXPECT_EQ(folder, slot->AppName);
    EXPECT_EQ(folder, slot->RunTimeDir);
    EXPECT_STREQ(L"Reports 2026", slot->Title);
    SHFILEINFOW info = {};
    ASSERT_TRUE(SHGetFileInfoW(folder.c_str(), 0, &info, sizeof info, SHGFI_ICONLOCATION));
    EXPECT_EQ(0, lstrcmpiW(info.szDisplayName, slot->IconFile)) << slot->IconFile;
    // The shell's icon (a negative index is the icon's resource number), drawn
    // as the one the slot names.
    HICON shell = ExtractIconW(GetModuleHandleW(nullptr), info.szDisplayName, info.iIcon);
    HICON ours = ExtractIconW(GetModuleHandleW(nullptr), slot->IconFile, slot->IconPos);
    ASSERT_TRUE(shell && ours);
    EXPECT_EQ(IconPixels(shell), IconPixels(ours));
    DestroyIcon(shell);
    DestroyIcon(ours);
    std::wstring section = SectionText(Text(), L"Slot 1.1");
    EXPECT_NE(std::wstring::npos, section.find(L"\r\nAppName=" + folder + L"\r\nCmdLine=\r\nRunTimeDir=" + folder +
                                               L"\r\nTitle=Reports 2026\r\n"))
        << section;
}

// Titles of dropped files: a program's own description, else the name
// without folder and extension; never the full path. Damaged programs give
// their name, without a fault.
TEST_F(DropTest, DroppedFilesGetReadableTitles)
{
    Start();
    std::wstring described = dir + L"\\dock.exe";
    ASSERT_TRUE(CopyFileW(Build(L"tarnwick.exe").c_str(), described.c_str(), FALSE));
    DropOn(dock, 1, {described, Build(L"probe.exe")});
    EXPECT_STREQ(L"Tarnwick desktop dock", dock->Slots[1].Title);
    EXPECT_STREQ(L"probe", dock->Slots[2].Title);
    EXPECT_NE(std::wstring::npos, SectionText(Text(), L"Slot 1.1").find(L"\r\nTitle=Tarnwick desktop dock\r\n"));
    for (const DamagedIconCase& c : DamagedIconCases()) {
        wchar_t title[TITLE_SIZE];
        ReadableTitle(c.Path.c_str(), title, TITLE_SIZE);
        std::wstring name = c.Path.substr(c.Path.find_last_of(L'\\') + 1);
        EXPECT_EQ(name.substr(0, name.rfind(L'.')), title);
    }
}
