// Uses the test display, one test program at a time.
// Launching application slots: the probe program is started for real through
// the shell, and what it got (command line, directory, show command) and where
// its window ended up are read back.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/probe.h"
#include "config/global_settings.h"
#include "dock/slot_records.h"
#include "dock/geometry.h"
#include "launch/launch.h"
#include "boxes/messages.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <gtest/gtest.h>
#include <string.h>

// Root dock of 5 slots; slot 1.2 holds a sub-dock of 3 slots whose first slot
// holds a sub-dock of 2; slot 1.4 holds a sub-dock of 2.
static const char TREE[] =
    "[Global 1]\r\nMaxDockSize=5\r\n"
    "[Slot 1.2]\r\nSlotType=SubDock\r\n[Dock Options 1.2]\r\nSlotCount=3\r\n"
    "[Slot 1.2.1]\r\nSlotType=SubDock\r\n[Dock Options 1.2.1]\r\nSlotCount=2\r\n"
    "[Slot 1.4]\r\nSlotType=SubDock\r\n[Dock Options 1.4]\r\nSlotCount=2\r\n";

// The boxes are compared with this whole string, so the doubled carriage return and the space that
// opens the second line have to match exactly.
static const wchar_t RUNTIME_DIR_TEXT[] =
    L"The Runtime Directory for this application cannot be found.\r\r\n Cannot Start Application";
static const wchar_t START_FAILED_TEXT[] = L"Error starting application.";
static const wchar_t RETRY_TEXT[] = L"Could not locate window for started application. Retry ?";

// The probe's own default window size.
static const int PROBE_WIDTH = 300, PROBE_HEIGHT = 200;

// The rectangle starts zeroed, so a handle that names no window gives 0, 0, 0, 0 and the size
// checks fail plainly instead of reading leftover stack values.
static RECT WindowRect(HWND wnd)
{
    RECT r = {};
    GetWindowRect(wnd, &r);
    return r;
}

static bool IsTopmost(HWND wnd)
{
    return (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

static std::wstring CurrentDir()
{
    wchar_t cwd[MAX_PATH];
    return GetCurrentDirectoryW(MAX_PATH, cwd) ? cwd : L"";
}

// Compares whole identifiers, so L"1.2" does not find dock 1.2.1. Gives null when no registered
// dock matches; the tests assert on that before using the result.
static DockRecord* DockByID(const wchar_t* id)
{
    for (short i = 0; i < DockRegistryCount; ++i)
        if (wcscmp(DockRegistry[i].Dock->DockID, id) == 0) return DockRegistry[i].Dock;
    return nullptr;
}

struct LaunchTest : DockFixture {
    std::wstring log, probe, savedCwd;
    // Both pointers lead into the docks SetUp starts and mean nothing once those docks are ended.
    DockRecord* rootDock = nullptr;
    SlotRecord* slot = nullptr;

    void SetUp() override
    {
        DockFixture::SetUp();
        // Taken before any launch, because a launch changes the current directory of this whole
        // process and TearDown has to put it back.
        savedCwd = CurrentDir();
        log = UseProbeLog();
        StartFrom(TREE);
        ASSERT_TRUE(root);
        rootDock = FindDock(root);
        // The position is set before PlaceRootDock, which places the dock from these two values.
        // Left 100 also keeps the dock away from the x of 61 that a later test gives to a probe
        // window.
        RootDockLeft = 100;
        RootDockTop = 50;
        PlaceRootDock(rootDock, ORIENT_HORIZONTAL);
        probe = BuildDir() + L"\\probe.exe";
        // Stops here if the probe was not built; otherwise each test would report it as a launch
        // that failed.
        ASSERT_TRUE(FileExists(probe));
        slot = &rootDock->Slots[1];
        MakeApp(slot, probe.c_str(), dir.c_str(), START_NORMAL, 0);
    }
    void TearDown() override
    {
        // Windows keeps a process's current directory in use, so the probes are closed and this
        // process moves out before the base class tears down. The log still lists runs that a test
        // has closed itself, so CloseProbe may see a run twice.
        for (const ProbeRun& run : ReadProbeLog(log).Runs) CloseProbe(run);
        SetCurrentDirectoryW(savedCwd.c_str());
        DockFixture::TearDown();
    }
    // Fills only the fields a launch test cares about and leaves the others as the dock made them.
    // The stored rectangle, 411 by 263 at 137, 91, differs from the probe's own 300 by 200, so a
    // window that was placed can be told from one left alone.
    static void MakeApp(SlotRecord* s, const wchar_t* appName, const wchar_t* runTimeDir, short state, short onTop)
    {
        s->SlotType = SLOT_APP;
        TextCopy(s->Title, L"Probe");
        TextCopy(s->AppName, appName);
        TextCopy(s->RunTimeDir, runTimeDir);
        s->StartState = state;
        s->StartOnTop = onTop;
        s->WinX = 137;
        s->WinY = 91;
        s->WinWidth = 411;
        s->WinHeight = 263;
    }
    // Launches the slot and waits for the probe it starts.
    ProbeRun LaunchAndWait(const wchar_t* parameters)
    {
        // Runs pile up in the log during a test, so the new one is recognised by the count: with 2
        // runs before, the wait is for 3 and the last entry is the one returned. If none arrives
        // the expectation fails and an empty ProbeRun comes back, which is why callers assert on
        // the window before relying on it.
        size_t before = ReadProbeLog(log).Runs.size();
        LaunchSlot(slot, parameters);
        ProbeLog after = WaitForRuns(log, before + 1);
        EXPECT_EQ(before + 1, after.Runs.size());
        return after.Runs.size() > before ? after.Runs.back() : ProbeRun();
    }
};

// The command line Wine's shell gives a program it starts with these parameters.
static std::wstring ExpectedCmdLine(const std::wstring& program, const std::wstring& parameters)
{
    // The program is always quoted and the parameters follow one space, otherwise untouched.
    // Parameters that begin with two spaces therefore show three after the closing quote, and
    // empty parameters leave no trailing space.
    std::wstring line = L"\"" + program + L"\"";
    if (!parameters.empty()) line += L" " + parameters;
    return line;
}

TEST_F(LaunchTest, ParametersArriveExactly)
{
    std::wstring longText;
    while (longText.size() < CMDLINE_SIZE - 1) longText += Wide("ж\"q 文");
    // The loop may run past the limit by part of its five-character pattern. Cutting to
    // CMDLINE_SIZE - 1 gives the longest text that still leaves room for a terminator in a buffer
    // of CMDLINE_SIZE.
    longText.resize(CMDLINE_SIZE - 1);
    const std::wstring cases[] = {
        L"",
        L"readme.txt",
        L"\"C:\\Program Files\\a b.txt\" second",
        Wide("\"Документ Привет.txt\" Отчёт"),
        Wide("文件 \"名字 目录\\报告.txt\""),
        L"say \"\"hi\"\" 'x' \\\"y\\\" \"open",
        L"  two  spaces  ",
        longText,
    };
    for (const std::wstring& parameters : cases) {
        SCOPED_TRACE(testing::Message() << "parameters of " << parameters.size() << " characters");
        SlotRecord before;
        // A byte copy of the record, compared after the launch: starting a program must not write
        // anything into its slot, padding included.
        memcpy(&before, slot, sizeof before);
        ProbeRun run = LaunchAndWait(parameters.c_str());
        EXPECT_EQ(ExpectedCmdLine(probe, parameters), run.CmdLine);
        EXPECT_EQ(dir, run.Cwd);
        EXPECT_EQ(0, memcmp(&before, slot, sizeof before));
        CloseProbe(run);
    }
    EXPECT_TRUE(AskedBoxes.empty());
    // Whatever cursor is shown while a program starts, the arrow has to be back when LaunchSlot
    // returns.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), GetCursor());
}

TEST_F(LaunchTest, NullParametersAreEmpty)
{
    // A null pointer must act as an empty string, so the command line ends at the program's
    // closing quote.
    ProbeRun run = LaunchAndWait(nullptr);
    EXPECT_EQ(ExpectedCmdLine(probe, L""), run.CmdLine);
}

TEST_F(LaunchTest, StartStateGivesShowCommandPlaceAndTopmost)
{
    // NORMAL and STORED reach the program with the same show command, SW_SHOWNORMAL. They differ
    // only in what happens afterwards: a STORED window is found and moved to the slot's rectangle,
    // a NORMAL one keeps its own size.
    enum Shape { MINIMISED, MAXIMISED, NORMAL, STORED };
    struct Case {
        short State, OnTop;
        int ShowCommand;
        Shape Expected;
    };
    const Case cases[] = {
        {START_MINIMISED, 0, SW_SHOWMINIMIZED, MINIMISED}, {START_MAXIMISED, 0, SW_SHOWMAXIMIZED, MAXIMISED},
        {START_NORMAL, 0, SW_SHOWNORMAL, NORMAL},          {START_STORED, 0, SW_SHOWNORMAL, STORED},
        {START_MINIMISED, 1, SW_SHOWMINIMIZED, MINIMISED}, {START_MAXIMISED, 1, SW_SHOWMAXIMIZED, MAXIMISED},
        {START_NORMAL, 1, SW_SHOWNORMAL, NORMAL},          {START_STORED, 1, SW_SHOWNORMAL, STORED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "StartState " << c.State << ", StartOnTop " << c.OnTop);
        MakeApp(slot, probe.c_str(), dir.c_str(), c.State, c.OnTop);
        ProbeRun run = LaunchAndWait(L"");
        // An assertion rather than an expectation, since everything below reads this window.
        ASSERT_TRUE(IsWindow(run.Wnd));
        EXPECT_EQ(c.ShowCommand, run.Show);
        EXPECT_TRUE(IsWindowVisible(run.Wnd));
        EXPECT_EQ(c.Expected == MINIMISED, IsIconic(run.Wnd) != 0);
        EXPECT_EQ(c.Expected == MAXIMISED, IsZoomed(run.Wnd) != 0);
        RECT r = WindowRect(run.Wnd);
        if (c.Expected == STORED) {
            EXPECT_EQ(137, r.left);
            EXPECT_EQ(91, r.top);
            EXPECT_EQ(411, r.right - r.left);
            EXPECT_EQ(263, r.bottom - r.top);
        } else if (c.Expected == NORMAL) {
            // Only the size is checked here; where a normal window opens is not the launcher's
            // choice.
            EXPECT_EQ(PROBE_WIDTH, r.right - r.left);
            EXPECT_EQ(PROBE_HEIGHT, r.bottom - r.top);
        }
        EXPECT_EQ(c.OnTop != 0, IsTopmost(run.Wnd));
        CloseProbe(run);
    }
    EXPECT_TRUE(AskedBoxes.empty());
}

// A start state the program does not know starts nothing and says nothing,
// not even about a missing directory.
TEST_F(LaunchTest, AStartStateOutsideZeroToThreeStartsNothing)
{
    // 4 is the first value past the known states, -1 the last before them, and 32767 the largest a
    // short can hold.
    for (short state : {(short)4, (short)9, (short)-1, (short)32767}) {
        SCOPED_TRACE(testing::Message() << "StartState " << state);
        // An empty directory would normally bring up the Runtime Directory box. That no box
        // appears here shows the state is judged before the directory is tried.
        for (const wchar_t* where : {dir.c_str(), L""}) {
            MakeApp(slot, probe.c_str(), where, state, 1);
            LaunchSlot(slot, L"");
            EXPECT_TRUE(AskedBoxes.empty());
        }
    }
    // There is nothing to wait for when no program should start, so a probe started by mistake
    // gets half a second to write its log. One check then covers all eight launches.
    Sleep(500);
    EXPECT_FALSE(FileExists(log));
}

TEST_F(LaunchTest, RunTimeDirBecomesTheProgramsDirectory)
{
    std::wstring named = dir + L"\\" + Wide("Каталог 目录");
    ASSERT_TRUE(CreateDirectoryW(named.c_str(), nullptr));
    // The last case below drops two characters to remove the drive, which only works if dir begins
    // with a letter and a colon.
    ASSERT_EQ(L':', dir[1]);
    struct Case {
        std::wstring StartIn, RunTimeDir, Expected;
    };
    // The last case turns a dir such as C:\x into \x and starts from C:\, so \x is resolved on
    // drive C. It therefore expects dir to be on that drive.
    const Case cases[] = {
        {BuildDir(), dir, dir},
        {BuildDir(), named, named},
        {BuildDir(), L"C:\\", L"C:\\"},
        // No drive letter: the directory of the current drive.
        {L"C:\\", dir.substr(2), dir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "RunTimeDir " << c.RunTimeDir);
        // Set again for each case because the launch before it left its own directory current.
        ASSERT_TRUE(SetCurrentDirectoryW(c.StartIn.c_str()));
        MakeApp(slot, probe.c_str(), c.RunTimeDir.c_str(), START_NORMAL, 0);
        ProbeRun run = LaunchAndWait(L"");
        EXPECT_EQ(c.Expected, run.Cwd);
        // The directory stays current after the launch.
        EXPECT_EQ(c.Expected, CurrentDir());
        CloseProbe(run);
    }
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(LaunchTest, BareAppNameIsFoundInRunTimeDir)
{
    // The current directory is not the one that holds the probe, so the bare name can only be
    // found after the launch has moved to RunTimeDir.
    ASSERT_TRUE(SetCurrentDirectoryW(dir.c_str()));
    MakeApp(slot, L"probe.exe", BuildDir().c_str(), START_STORED, 0);
    ProbeRun run = LaunchAndWait(L"bare");
    EXPECT_EQ(BuildDir(), run.Cwd);
    // Only the name is looked for, as the shell may pass on either the bare name or a full path.
    EXPECT_NE(std::wstring::npos, run.CmdLine.find(L"probe.exe"));
    EXPECT_EQ(137, WindowRect(run.Wnd).left);
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(LaunchTest, ChangeToRunTimeDirChangesDirectoryAndDrive)
{
    std::wstring build = BuildDir();
    std::wstring file = dir + L"\\plain.txt";
    WriteBytes(file, "x");
    struct Case {
        std::wstring StartIn;
        // A raw pointer, so that null can be a case of its own. The others point into literals and
        // strings declared in this test, which have to outlive the table.
        const wchar_t* Directory;
        short Result;
        std::wstring Expected;
    };
    std::wstring buildNoDrive = build.substr(2) + L"\\fixtures";
    std::wstring missing = dir + L"\\missing";
    // A result of 1 goes with a changed directory; a result of 0 must leave StartIn current, as
    // for null, empty, missing and plain-file paths. The table relies on a fixtures folder in the
    // build directory and on Q:\nowhere not existing.
    const Case cases[] = {
        {build, L"C:\\", 1, L"C:\\"},
        {build, L"c:\\windows", 1, L"C:\\windows"},
        {build, dir.c_str(), 1, dir},
        // Without a drive letter only the directory of the current drive changes.
        {build, buildNoDrive.c_str(), 1, build + L"\\fixtures"},
        {build, L"fixtures", 1, build + L"\\fixtures"},
        {build, nullptr, 0, build},
        {build, L"", 0, build},
        {build, missing.c_str(), 0, build},
        {build, file.c_str(), 0, build},
        {L"C:\\", L"Q:\\nowhere", 0, L"C:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "directory " << (c.Directory ? c.Directory : L"(null)"));
        ASSERT_TRUE(SetCurrentDirectoryW(c.StartIn.c_str()));
        EXPECT_EQ(c.Result, ChangeToRunTimeDir(c.Directory));
        // Case is ignored because the system may report a directory as it was typed, c:\windows
        // for instance, rather than as it is stored.
        EXPECT_EQ(0, _wcsicmp(c.Expected.c_str(), CurrentDir().c_str())) << CurrentDir();
    }
}

TEST_F(LaunchTest, UnusableRunTimeDirIsToldAndNothingStarts)
{
    std::wstring file = dir + L"\\plain.txt";
    WriteBytes(file, "x");
    std::wstring missing = dir + L"\\missing";
    // Three ways for a directory to be unusable: not given, not there, and the name of a file.
    for (const std::wstring& runTimeDir : {std::wstring(), missing, file}) {
        SCOPED_TRACE(testing::Message() << "RunTimeDir " << runTimeDir);
        ClearBoxes();
        ASSERT_TRUE(SetCurrentDirectoryW(BuildDir().c_str()));
        // A cursor the launcher would not set itself. Finding it unchanged afterwards shows that
        // the launch gave up before touching the cursor, unlike a failed start, which ends with
        // the arrow.
        HCURSOR cross = LoadCursorW(nullptr, IDC_CROSS);
        SetCursor(cross);
        MakeApp(slot, probe.c_str(), runTimeDir.c_str(), START_STORED, 1);
        LaunchSlot(slot, L"");
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(RUNTIME_DIR_TEXT, AskedBoxes[0].Text);
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
        EXPECT_EQ((UINT)(MB_OK | MB_ICONHAND), AskedBoxes[0].Type);
        EXPECT_EQ(BuildDir(), CurrentDir());
        EXPECT_EQ(cross, GetCursor());
    }
    // The shell was never called: no probe started.
    EXPECT_FALSE(FileExists(log));
}

TEST_F(LaunchTest, ProgramThatCannotStartIsTold)
{
    std::wstring missing = dir + L"\\missing.exe";
    std::wstring noAssociation = dir + L"\\letter.tarnwicknothing";
    WriteBytes(noAssociation, "x");
    // A program that is not there, no program at all, and a document whose extension has no
    // program to open it.
    for (const std::wstring& appName : {missing, std::wstring(), noAssociation}) {
        SCOPED_TRACE(testing::Message() << "AppName " << appName);
        ClearBoxes();
        // This state and topmost flag would normally lead to a search for the window. The single
        // box below shows that no search, and so no Retry box, follows a failed start.
        MakeApp(slot, appName.c_str(), dir.c_str(), START_STORED, 1);
        LaunchSlot(slot, L"");
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(START_FAILED_TEXT, AskedBoxes[0].Text);
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
        EXPECT_EQ((UINT)(MB_OK | MB_ICONHAND), AskedBoxes[0].Type);
        EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), GetCursor());
        // The directory was made current before the shell was asked.
        EXPECT_EQ(dir, CurrentDir());
    }
    EXPECT_FALSE(FileExists(log));
}

// A folder's slot opens the folder in the file manager, whose window is
// titled by the folder's name.
TEST_F(LaunchTest, AFoldersSlotOpensItInTheFileManager)
{
    // A name of this run alone: the file manager may keep a folder of an
    // earlier run (its current directory) until it ends.
    std::wstring name = L"Tarnwick folder " + std::to_wstring(GetTickCount());
    std::wstring folder = dir + L"\\" + name;
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    MakeApp(slot, folder.c_str(), folder.c_str(), START_NORMAL, 0);
    LaunchSlot(slot, L"");
    EXPECT_TRUE(AskedBoxes.empty());
    HWND browser = nullptr;
    // Waits up to 200 times 50 ms, ten seconds. Messages are pumped meanwhile so that the windows
    // of this process keep answering.
    for (int i = 0; i < 200 && !browser; ++i) {
        PumpMessages();
        browser = FindWindowW(nullptr, name.c_str());
        if (!browser) Sleep(50);
    }
    ASSERT_TRUE(browser);
    PostMessageW(browser, WM_CLOSE, 0, 0);
    // Gives the window up to five seconds to go. Nothing is asserted, so a file manager that is
    // slow to close does not fail the test.
    for (int i = 0; i < 100 && IsWindow(browser); ++i) {
        PumpMessages();
        Sleep(50);
    }
}

TEST_F(LaunchTest, WindowNeverShownOffersRetryUntilCancel)
{
    MakeApp(slot, probe.c_str(), dir.c_str(), START_STORED, 1);
    // Each search that fails asks once, and the answers are used in order: Retry, Retry, Cancel
    // make three searches and three boxes.
    BoxAnswers = {IDRETRY, IDRETRY, IDCANCEL};
    ProbeRun run = LaunchAndWait(L"--hidden");
    ASSERT_EQ(3u, AskedBoxes.size());
    for (const AskedBox& box : AskedBoxes) {
        EXPECT_EQ(RETRY_TEXT, box.Text);
        EXPECT_EQ(L"Tarnwick Error", box.Caption);
        EXPECT_EQ((UINT)(MB_RETRYCANCEL | MB_ICONHAND), box.Type);
    }
    // Its window was neither moved nor sized nor raised.
    ASSERT_TRUE(IsWindow(run.Wnd));
    EXPECT_FALSE(IsWindowVisible(run.Wnd));
    RECT r = WindowRect(run.Wnd);
    EXPECT_EQ(PROBE_WIDTH, r.right - r.left);
    EXPECT_EQ(PROBE_HEIGHT, r.bottom - r.top);
    EXPECT_FALSE(IsTopmost(run.Wnd));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), GetCursor());
}

TEST_F(LaunchTest, NormalStartDoesNotSearchForTheWindow)
{
    // With a normal start and no topmost flag there is nothing to do to the window, so it is not
    // looked for, and a window that stays hidden brings up no box. The same state with StartOnTop
    // set does search, as the running-document test shows.
    MakeApp(slot, probe.c_str(), dir.c_str(), START_NORMAL, 0);
    ProbeRun run = LaunchAndWait(L"--hidden");
    EXPECT_TRUE(IsWindow(run.Wnd));
    EXPECT_TRUE(AskedBoxes.empty());
}

// The log the Retry box below reads, and how often it was asked.
static std::wstring RetryLog;
// Shared by both box functions below, so each test sets it to 0 before it installs one.
static int RetryAsked;

// A Retry box whose user first shows the probe's window, then chooses Retry.
static int WINAPI ShowProbeThenRetry(HWND, LPCWSTR text, LPCWSTR caption, UINT type)
{
    // This function stands in for the usual box, so it has to record the call itself for the test
    // to count.
    AskedBoxes.push_back({text, caption, type});
    // From the second box on the answer is Cancel, so a search that keeps failing ends instead of
    // asking for ever.
    if (++RetryAsked > 1) return IDCANCEL;
    ProbeLog log = ReadProbeLog(RetryLog);
    if (!log.Runs.empty()) ShowWindow(log.Runs.back().Wnd, SW_SHOWNOACTIVATE);
    return IDRETRY;
}

TEST_F(LaunchTest, RetrySearchesAgain)
{
    MakeApp(slot, probe.c_str(), dir.c_str(), START_STORED, 1);
    RetryLog = log;
    RetryAsked = 0;
    // The seam is global. It is put back straight after the launch, before any assertion that
    // could leave the test early with the replacement still installed.
    MessageBoxFn saved = MessageBoxSeam;
    MessageBoxSeam = ShowProbeThenRetry;
    ProbeRun run = LaunchAndWait(L"--hidden");
    MessageBoxSeam = saved;
    // One box means that the search after Retry found the window, now shown, and went on to place
    // and raise it.
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(RETRY_TEXT, AskedBoxes[0].Text);
    ASSERT_TRUE(IsWindowVisible(run.Wnd));
    RECT r = WindowRect(run.Wnd);
    EXPECT_EQ(137, r.left);
    EXPECT_EQ(91, r.top);
    EXPECT_EQ(411, r.right - r.left);
    EXPECT_EQ(263, r.bottom - r.top);
    EXPECT_TRUE(IsTopmost(run.Wnd));
}

// A Retry box during which the user starts a second slot, whose window is
// found and placed; the first search then goes on looking for its own window.
static SlotRecord* NestedSlot;
// Runs inside the first LaunchSlot, which is still waiting for this box's answer, so the second
// launch is nested in the first and finishes before the first resumes searching.
static int WINAPI StartAnotherThenRetry(HWND, LPCWSTR text, LPCWSTR caption, UINT type)
{
    AskedBoxes.push_back({text, caption, type});
    if (++RetryAsked > 1) return IDCANCEL;
    LaunchSlot(NestedSlot, L"");
    return IDRETRY;
}

TEST_F(LaunchTest, AStartDuringTheRetryBoxLeavesTheFirstSearchItsOwn)
{
    MakeApp(slot, probe.c_str(), dir.c_str(), START_STORED, 0);
    NestedSlot = &rootDock->Slots[2];
    MakeApp(NestedSlot, probe.c_str(), dir.c_str(), START_STORED, 0);
    // A rectangle of its own, so that a window placed for the wrong slot shows up in the checks.
    NestedSlot->WinX = 61;
    NestedSlot->WinY = 47;
    NestedSlot->WinWidth = 333;
    NestedSlot->WinHeight = 222;
    RetryAsked = 0;
    MessageBoxFn saved = MessageBoxSeam;
    MessageBoxSeam = StartAnotherThenRetry;
    // Called directly because two probes start during this one call, while LaunchAndWait expects
    // exactly one more run.
    LaunchSlot(slot, L"--hidden");
    MessageBoxSeam = saved;
    ProbeLog runs = WaitForRuns(log, 2);
    ASSERT_EQ(2u, runs.Runs.size());
    // The first search asked again: its window never showed.
    ASSERT_EQ(2u, AskedBoxes.size());
    EXPECT_EQ(RETRY_TEXT, AskedBoxes[1].Text);
    // The runs are told apart by visibility, not by their order in the log: the shown window
    // belongs to the nested slot and must have its rectangle, the hidden one must keep the probe's
    // default size.
    for (const ProbeRun& run : runs.Runs) {
        RECT r = WindowRect(run.Wnd);
        if (IsWindowVisible(run.Wnd)) {
            EXPECT_EQ(61, r.left);
            EXPECT_EQ(47, r.top);
            EXPECT_EQ(333, r.right - r.left);
            EXPECT_EQ(222, r.bottom - r.top);
        } else {
            EXPECT_EQ(PROBE_WIDTH, r.right - r.left);
            EXPECT_EQ(PROBE_HEIGHT, r.bottom - r.top);
        }
    }
    // No other window took the place meant for the second program's.
    RECT dockRect = WindowRect(root);
    EXPECT_NE(61, dockRect.left);
}

TEST_F(LaunchTest, DocumentTakenByARunningProgramOffersRetry)
{
    DdeAssociation association(probe);
    // The program that will take the document is already running.
    HANDLE process = StartProbeOutside(probe, L"--dde", dir);
    ASSERT_TRUE(process);
    // Closing the handle does not end the process; the program goes on running.
    CloseHandle(process);
    // The program has to have reported itself before the document is launched, or the shell might
    // not find it running and start another.
    ProbeLog running = WaitForRuns(log, 1);
    ASSERT_EQ(1u, running.Runs.size());

    std::wstring document = dir + L"\\letter.tarnwickprobe";
    WriteBytes(document, "x");
    // StartOnTop is what makes this launch look for a window; a normal start without it would end
    // with no box.
    MakeApp(slot, document.c_str(), dir.c_str(), START_NORMAL, 1);
    BoxAnswers = {IDRETRY, IDCANCEL};
    LaunchSlot(slot, L"");

    ProbeLog after = ReadProbeLog(log);
    ASSERT_EQ(1u, after.DdeCommands.size());
    EXPECT_EQ(L"[open(\"" + document + L"\")]", after.DdeCommands[0]);
    // No program of its own was started, so there is no window to raise.
    EXPECT_EQ(1u, after.Runs.size());
    ASSERT_EQ(2u, AskedBoxes.size());
    EXPECT_EQ(RETRY_TEXT, AskedBoxes[0].Text);
    EXPECT_EQ(RETRY_TEXT, AskedBoxes[1].Text);
    // The window that took the document belongs to a process this launch did not start, so it must
    // not be raised in its place.
    EXPECT_FALSE(IsTopmost(running.Runs[0].Wnd));
}

TEST_F(LaunchTest, PopInOnExecHidesTheLaunchingBranch)
{
    DockRecord* d12 = DockByID(L"1.2");
    DockRecord* d121 = DockByID(L"1.2.1");
    DockRecord* d14 = DockByID(L"1.4");
    ASSERT_TRUE(d12 && d121 && d14);
    struct Case {
        short PopIn;
        DockRecord* From;
        short SlotIndex;
        bool Shown12, Shown121, Shown14;
    };
    // From the root every sub-dock closes. From 1.2 or 1.2.1 the whole 1.2 branch closes and 1.4
    // stays. From 1.4 only 1.4 closes, and with the switch off nothing does.
    const Case cases[] = {
        {1, rootDock, 1, false, false, false},
        {1, d12, 1, false, false, true},
        {1, d121, 1, false, false, true},
        {1, d14, 1, true, true, false},
        {0, d121, 1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from dock " << c.From->DockID << ", PopInOnExec " << c.PopIn);
        ClearBoxes();
        // Popped out again for each case, outer dock before inner, because the case before may
        // have hidden them.
        PopOutDock(d12, 1);
        PopOutDock(d121, 1);
        PopOutDock(d14, 1);
        PopInOnExec = c.PopIn;
        // The launch fails at its directory, after the sub-docks were hidden.
        SlotRecord* from = SlotAt(c.From, c.SlotIndex);
        MakeApp(from, probe.c_str(), L"", START_NORMAL, 0);
        LaunchSlot(from, L"");
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(RUNTIME_DIR_TEXT, AskedBoxes[0].Text);
        EXPECT_TRUE(IsWindowVisible(root));
        EXPECT_EQ(c.Shown12, IsWindowVisible(d12->DockWnd) != 0);
        EXPECT_EQ(c.Shown121, IsWindowVisible(d121->DockWnd) != 0);
        EXPECT_EQ(c.Shown14, IsWindowVisible(d14->DockWnd) != 0);
        // The popped-out state is kept apart from the window's visibility, so both are checked: a
        // dock hidden without its state following would be caught here.
        EXPECT_EQ(c.Shown12, IsDockPoppedOut(d12->DockWnd) != 0);
        EXPECT_EQ(c.Shown121, IsDockPoppedOut(d121->DockWnd) != 0);
        EXPECT_EQ(c.Shown14, IsDockPoppedOut(d14->DockWnd) != 0);
    }
}

TEST_F(LaunchTest, PopInOnExecFollowsTheDocksAsTheyWereMade)
{
    DockRecord* d12 = DockByID(L"1.2");
    DockRecord* d121 = DockByID(L"1.2.1");
    DockRecord* d14 = DockByID(L"1.4");
    ASSERT_TRUE(d12 && d121 && d14);
    // Sub-dock 1.2.1 now hangs from root slot 3, as an exchange of slots leaves
    // it: its window keeps the owner it was created with.
    SlotRecord* oldSlot = d121->ParentSlot;
    // The move is made by hand and every link has to agree: the new slot's type and window, the
    // emptied old slot, the dock's ParentSlot and the registry entry.
    SlotRecord* newSlot = &rootDock->Slots[3];
    newSlot->SlotType = SLOT_SUBDOCK;
    newSlot->SubDockWnd = d121->DockWnd;
    oldSlot->SlotType = SLOT_EMPTY;
    oldSlot->SubDockWnd = nullptr;
    d121->ParentSlot = newSlot;
    // Registers the root as the dock it hangs from, while the entry's MadeInWnd keeps naming 1.2,
    // as is checked further down.
    ASSERT_TRUE(ReregisterDock(d121->DockWnd, root));
    PopOutDock(d12, 1);
    PopOutDock(d121, 1);
    PopOutDock(d14, 1);
    PopInOnExec = 1;
    // Taken through SlotAt because a slot that holds nothing may have no record until it is
    // reached.
    SlotRecord* from = SlotAt(d121, 1);
    MakeApp(from, probe.c_str(), L"", START_NORMAL, 0);
    LaunchSlot(from, L"");
    // The walk stops at 1.2, the dock 1.2.1 was made in, and closes its branch,
    // which no longer holds 1.2.1.
    EXPECT_FALSE(IsWindowVisible(d12->DockWnd));
    EXPECT_TRUE(IsWindowVisible(d121->DockWnd));
    EXPECT_TRUE(IsWindowVisible(d14->DockWnd));
    EXPECT_TRUE(IsWindowVisible(root));
    // Once the dock it was made in is gone, it goes by the dock it hangs from.
    PopOutDock(d121, 1);
    HWND d12Wnd = d12->DockWnd;
    DockRegEntry* e = nullptr;
    for (short i = 0; i < DockRegistryCount; ++i)
        if (DockRegistry[i].DockWnd == d121->DockWnd) e = &DockRegistry[i];
    ASSERT_TRUE(e);
    EXPECT_EQ(d12Wnd, e->MadeInWnd);
    EXPECT_EQ(d12Wnd, FindMadeInWnd(d121->DockWnd));
    // A made-up handle plays the part of a window that has been destroyed. FindMadeInWnd then
    // falls back to the registered parent, the root, so the next launch closes 1.2.1, which the
    // first one left open.
    e->MadeInWnd = (HWND)(UINT_PTR)0x7654;
    EXPECT_EQ(root, FindMadeInWnd(d121->DockWnd));
    LaunchSlot(from, L"");
    EXPECT_FALSE(IsWindowVisible(d121->DockWnd));
    // The real handle goes back before the docks are torn down.
    e->MadeInWnd = d12Wnd;
}

// The file name part of a path, lower case.
static std::wstring BaseName(const std::wstring& path)
{
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so a bare name is kept
    // whole. C:\Windows\NOTEPAD.EXE becomes notepad.exe.
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    for (wchar_t& c : name) c = (wchar_t)towlower(c);
    return name;
}

// The processes that own a shown top-level window, and the program file each runs.
struct ShownProgram {
    DWORD Pid;
    // Empty when the process could not be opened or its name not read; it then matches no program
    // that is looked for.
    std::wstring Program;
};
static BOOL CALLBACK CollectShown(HWND wnd, LPARAM param)
{
    auto* shown = (std::vector<ShownProgram>*)param;
    if (!IsWindowVisible(wnd)) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    // The docks and the other windows of this process are left out.
    if (pid == GetCurrentProcessId()) return TRUE;
    // A process with several shown windows is listed once, under the first one enumerated.
    for (const ShownProgram& s : *shown)
        if (s.Pid == pid) return TRUE;
    std::wstring program;
    if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)) {
        wchar_t name[MAX_PATH];
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameW(process, 0, name, &size)) program = name;
        CloseHandle(process);
    }
    shown->push_back({pid, program});
    return TRUE;
}
static std::vector<ShownProgram> ShownPrograms()
{
    std::vector<ShownProgram> shown;
    // EnumWindows returns only after the last callback, so handing it the address of a local is
    // sound.
    EnumWindows(CollectShown, (LPARAM)&shown);
    return shown;
}

TEST_F(LaunchTest, EverySlotOfTheExampleConfigurationStartsItsProgram)
{
    std::wstring source = SourceDir();
    ASSERT_FALSE(source.empty()) << "TARNWICK_SOURCE is not set";
    std::string example = ReadBytes(source + L"\\examples\\Tarnwk16.ini");
    ASSERT_FALSE(example.empty());
    // The order matters: the docks of SetUp end before the settings change, and the new settings
    // are read before docks are made from them. rootDock and slot belonged to the old docks, so
    // this test takes its slots from the registry instead.
    EndDocks();
    UseConfigFile(dir, example);
    ResetSettings();
    ReadGlobalSettings();
    root = StartDocks();
    ASSERT_TRUE(root);
    std::vector<SlotRecord*> apps;
    for (short d = 0; d < DockRegistryCount; ++d) {
        DockRecord* dock = DockRegistry[d].Dock;
        for (short i = 0; i < dock->SlotCount; ++i)
            if (dock->Slots[i].SlotType == SLOT_APP) apps.push_back(&dock->Slots[i]);
    }
    ASSERT_EQ(7u, apps.size());
    for (SlotRecord* app : apps) {
        std::wstring want = BaseName(app->AppName);
        SCOPED_TRACE(testing::Message() << std::string(want.begin(), want.end()));
        EXPECT_NE(L'\0', app->RunTimeDir[0]);
        // Taken just before the launch, so that a program already open, even one of the same name,
        // is not mistaken for the one started.
        std::vector<ShownProgram> before = ShownPrograms();
        LaunchSlot(app, nullptr);
        EXPECT_TRUE(AskedBoxes.empty()) << (AskedBoxes.empty() ? "" : std::string(AskedBoxes[0].Text.begin(), AskedBoxes[0].Text.end()));
        ClearBoxes();
        // Its window shows, from a process of its own running that program.
        DWORD started = 0;
        // Polls for at most 20 seconds. The unsigned subtraction stays right even if the tick
        // count wraps to 0 in between.
        for (DWORD t0 = GetTickCount(); !started && GetTickCount() - t0 < 20000;) {
            for (const ShownProgram& now : ShownPrograms()) {
                bool old = false;
                for (const ShownProgram& b : before) old = old || b.Pid == now.Pid;
                // Both conditions are needed: a process that was not there before, and one that
                // runs the slot's own program file.
                if (!old && BaseName(now.Program) == want) started = now.Pid;
            }
            if (!started) {
                PumpMessages();
                Sleep(50);
            }
        }
        EXPECT_NE(0u, started) << "no window of the program appeared";
        // SYNCHRONIZE is asked for because the wait below needs it. When nothing started the
        // handle is null and the block is skipped.
        if (HANDLE process = started ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, started) : nullptr) {
            TerminateProcess(process, 0);
            // Termination is not immediate, so the process gets up to five seconds to go before
            // the next slot takes its list of programs.
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
}
