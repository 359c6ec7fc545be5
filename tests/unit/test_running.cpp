// Uses the test display, one test program at a time.
// Running programs on their slots: real probes started by the dock and from
// outside it, their marks read from the painted dock, their ends told by the
// system through the posted message, and a start that brings a running
// program forward instead of starting another copy.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "harness/probe.h"
#include "config/global_settings.h"
#include "dock/geometry.h"
#include "dock/key_focus.h"
#include "dock/paint.h"
#include "launch/running.h"
#include "dock/swap.h"
#include "launch/launch.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include "model/window_ids.h"
#include "window/keyboard.h"
#include "window/startup.h"
#include <gtest/gtest.h>
#include <tlhelp32.h>

// A root dock of 5 slots.
static const char TREE[] = "[Global 1]\r\nMaxDockSize=5\r\n";

// The probes running now, counted from the system's process list.
static int RunningProbes()
{
    int count = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        count += _wcsicmp(entry.szExeFile, L"probe.exe") == 0;
    CloseHandle(snapshot);
    return count;
}

struct RunningTest : DockFixture {
    std::wstring log, probe;
    DockRecord* dock = nullptr;
    std::vector<HANDLE> outside;

    void SetUp() override
    {
        DockFixture::SetUp();
        log = UseProbeLog();
        probe = BuildDir() + L"\\probe.exe";
        ASSERT_TRUE(FileExists(probe));
    }
    void TearDown() override
    {
        for (const ProbeRun& run : ReadProbeLog(log).Runs) CloseProbe(run);
        for (HANDLE process : outside) CloseHandle(process);
        DockFixture::TearDown();
        EXPECT_EQ(0, RunningCount);
    }
    // Makes the tree as the program does: the root dock, then the rest of the
    // start-up in its first posted message.
    void Start(const std::string& global = "")
    {
        file = UseConfigFile(dir, std::string(TREE) + global);
        ReadGlobalSettings();
        RootPlaced = 0;
        root = StartRootDock();
        ASSERT_TRUE(root);
        PumpMessages();
        dock = FindDock(root);
        RootDockLeft = 100;
        RootDockTop = 50;
        PlaceRootDock(dock, ORIENT_HORIZONTAL);
    }
    SlotRecord* MakeApp(int index, const std::wstring& appName)
    {
        SlotRecord* s = &dock->Slots[index];
        s->SlotType = SLOT_APP;
        TextCopy(s->Title, L"Probe");
        TextCopy(s->AppName, appName.c_str());
        TextCopy(s->RunTimeDir, dir.c_str());
        s->StartState = START_NORMAL;
        return s;
    }
    // Starts a probe the way another program would.
    ProbeRun StartOutside()
    {
        size_t before = ReadProbeLog(log).Runs.size();
        HANDLE process = StartProbeOutside(probe, L"", dir);
        EXPECT_TRUE(process);
        if (process) outside.push_back(process);
        ProbeLog after = WaitForRuns(log, before + 1);
        return after.Runs.size() > before ? after.Runs.back() : ProbeRun();
    }
    ProbeRun LaunchAndWait(SlotRecord* slot)
    {
        size_t before = ReadProbeLog(log).Runs.size();
        LaunchSlot(slot, L"");
        ProbeLog after = WaitForRuns(log, before + 1);
        return after.Runs.size() > before ? after.Runs.back() : ProbeRun();
    }
    // Whether the slot shows its mark in a painting of the whole dock.
    bool Marked(SlotRecord* slot)
    {
        RECT client;
        GetClientRect(root, &client);
        Canvas canvas(client.right, client.bottom);
        PaintDock(canvas.dc, dock, &client);
        RECT mark = RunningMarkRect(dock, slot);
        int marked = 0;
        for (int x = mark.left; x < mark.right; ++x)
            for (int y = mark.top; y < mark.bottom; ++y) marked += GetPixel(canvas.dc, x, y) == RUNNING_MARK_COLOUR;
        // The whole bar, or none of it.
        EXPECT_TRUE(marked == 0 || marked == (mark.right - mark.left) * (mark.bottom - mark.top));
        return marked > 0;
    }
    // Waits for the root dock's message that a program has ended and lets
    // the dock take it; false when none came in ten seconds. Only the
    // posted message wakes this wait: the dock has no timer of its own.
    bool TakeProgramEnded()
    {
        for (int i = 0; i < 200; ++i) {
            MSG msg;
            if (PeekMessageW(&msg, root, WM_PROGRAMENDED, WM_PROGRAMENDED, PM_REMOVE)) {
                DispatchMessageW(&msg);
                return true;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
        }
        return false;
    }
    bool SlotInvalid(SlotRecord* slot)
    {
        RECT cell;
        SlotClientRect(dock, slot, &cell);
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(root, region, FALSE);
        bool invalid = RectInRegion(region, &cell) != 0;
        DeleteObject(region);
        return invalid;
    }
    // A double click on the slot, as the system sends it (Shift held when asked).
    void DoubleClick(SlotRecord* slot, WPARAM keys = 0)
    {
        RECT cell;
        SlotClientRect(dock, slot, &cell);
        LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        SendMessageW(root, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        SendMessageW(root, WM_LBUTTONUP, keys, at);
        SendMessageW(root, WM_LBUTTONDBLCLK, MK_LBUTTON | keys, at);
        SendMessageW(root, WM_LBUTTONUP, keys, at);
    }
};

// A program the dock starts marks every slot naming it, wherever the slots
// move, until it ends: then the system's wait posts its end, the marked slots
// are repainted and show no mark. A cleared slot shows none at once.
TEST_F(RunningTest, AStartedProgramIsMarkedUntilItEnds)
{
    Start();
    SlotRecord* started = MakeApp(1, probe);
    std::wstring upper = probe;
    CharUpperBuffW(&upper[0], (DWORD)upper.size());
    SlotRecord* sameProgram = MakeApp(2, upper);
    SlotRecord* other = MakeApp(3, dir + L"\\probe.exe");
    SlotRecord* cleared = MakeApp(4, probe);
    EXPECT_FALSE(Marked(started));

    ProbeRun run = LaunchAndWait(started);
    ASSERT_TRUE(run.Wnd);
    EXPECT_EQ(1, RunningCount);
    EXPECT_TRUE(Marked(started));
    EXPECT_TRUE(Marked(sameProgram));
    EXPECT_FALSE(Marked(other));
    ClearSlot(cleared);
    EXPECT_FALSE(Marked(cleared));
    // Swapped, the marks go with the program the slots name.
    SwapSlots(started, other);
    EXPECT_FALSE(Marked(started));
    EXPECT_TRUE(Marked(other));

    ValidateRect(root, nullptr);
    PostMessageW(run.Wnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(TakeProgramEnded());
    EXPECT_EQ(0, RunningCount);
    EXPECT_TRUE(SlotInvalid(other));
    EXPECT_TRUE(SlotInvalid(sameProgram));
    EXPECT_FALSE(SlotInvalid(started));
    EXPECT_FALSE(Marked(other));
    EXPECT_FALSE(Marked(sameProgram));
}

// Programs running before the dock starts are found once the tree is made,
// by their full path in any case, and only for the slots that name them.
TEST_F(RunningTest, AProgramRunningBeforeStartUpIsMarked)
{
    ProbeRun first = StartOutside();
    ProbeRun second = StartOutside();
    ASSERT_TRUE(first.Wnd && second.Wnd);
    std::wstring lower = probe;
    CharLowerBuffW(&lower[0], (DWORD)lower.size());
    std::string slots = "[Slot 1.1]\r\nAppName=" + Narrow(lower) + "\r\nRunTimeDir=" + Narrow(dir) +
                        "\r\n[Slot 1.2]\r\nAppName=" + Narrow(dir) + "\\probe.exe\r\nRunTimeDir=" + Narrow(dir) +
                        "\r\n";
    // The slots come from the file: they are known before the look at the processes.
    file = UseConfigFile(dir, std::string(TREE) + slots);
    ReadGlobalSettings();
    RootPlaced = 0;
    root = StartRootDock();
    ASSERT_TRUE(root);
    dock = FindDock(root);
    EXPECT_EQ(0, RunningCount);
    PumpMessages();
    EXPECT_EQ(2, RunningCount);
    for (short i = 0; i < RunningCount; ++i) EXPECT_EQ(0, _wcsicmp(probe.c_str(), RunningPrograms[i].ImagePath));
    EXPECT_TRUE(Marked(&dock->Slots[1]));
    EXPECT_FALSE(Marked(&dock->Slots[2]));

    // One ends, the other keeps the mark; then the other.
    PostMessageW(first.Wnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(TakeProgramEnded());
    EXPECT_EQ(1, RunningCount);
    EXPECT_TRUE(Marked(&dock->Slots[1]));
    PostMessageW(second.Wnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(TakeProgramEnded());
    EXPECT_FALSE(Marked(&dock->Slots[1]));
}

// A slot filled while its program runs is marked once the processes are
// looked at, as a drop or the Application Options do after filling it.
TEST_F(RunningTest, ASlotFilledWhileItsProgramRunsIsMarked)
{
    Start();
    ProbeRun run = StartOutside();
    ASSERT_TRUE(run.Wnd);
    EXPECT_EQ(0, RunningCount);
    SlotRecord* slot = MakeApp(1, probe);
    FindRunningPrograms();
    EXPECT_EQ(1, RunningCount);
    EXPECT_TRUE(Marked(slot));
    // A second look keeps no process twice.
    FindRunningPrograms();
    EXPECT_EQ(1, RunningCount);
}

// RunningMarks=No draws no mark; with BringToFront off as well the dock keeps
// no process at all.
TEST_F(RunningTest, RunningMarksNoDrawsNoMark)
{
    struct Case {
        const char* global;
        short kept;
    };
    const Case cases[] = {{"RunningMarks=No\r\nBringToFront=Yes\r\n", 1}, {"RunningMarks=No\r\n", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.global);
        if (root) EndDocks();
        Start(c.global);
        SlotRecord* slot = MakeApp(1, probe);
        ProbeRun run = LaunchAndWait(slot);
        ASSERT_TRUE(run.Wnd);
        EXPECT_EQ(c.kept, RunningCount);
        EXPECT_FALSE(Marked(slot));
        CloseProbe(run);
    }
}

// A document the dock opens is marked while the program it opened it with
// runs; one handed to a program that runs already brings no process and no
// mark. Documents are never found in the process list.
TEST_F(RunningTest, ADocumentIsMarkedWhileItsOwnProcessRuns)
{
    Start();
    std::wstring document = dir + L"\\letter.tarnwickprobe";
    WriteBytes(document, "x");
    {
        DdeAssociation association(probe, false);
        SlotRecord* slot = MakeApp(1, document);
        SlotRecord* sameDocument = MakeApp(2, document);
        ProbeRun run = LaunchAndWait(slot);
        ASSERT_TRUE(run.Wnd);
        EXPECT_TRUE(Marked(slot));
        EXPECT_TRUE(Marked(sameDocument));
        // A look at the processes adds nothing for the document.
        FindRunningPrograms();
        EXPECT_EQ(1, RunningCount);
        PostMessageW(run.Wnd, WM_CLOSE, 0, 0);
        ASSERT_TRUE(TakeProgramEnded());
        EXPECT_FALSE(Marked(slot));
    }
    DdeAssociation association(probe);
    size_t runs = ReadProbeLog(log).Runs.size() + 1;
    HANDLE process = StartProbeOutside(probe, L"--dde", dir);
    ASSERT_TRUE(process);
    outside.push_back(process);
    ASSERT_EQ(runs, WaitForRuns(log, runs).Runs.size());
    SlotRecord* slot = MakeApp(1, document);
    LaunchSlot(slot, L"");
    ProbeLog after;
    for (int i = 0; i < 1500 && after.DdeCommands.empty(); ++i, Sleep(20)) after = ReadProbeLog(log);
    EXPECT_EQ(runs, after.Runs.size());
    EXPECT_EQ(1u, after.DdeCommands.size());
    EXPECT_EQ(0, RunningCount);
    EXPECT_FALSE(Marked(slot));
}


// BringToFront: a double click (or, with SingleClickStart, a click, or Enter
// on the slot with the keyboard's focus) on the slot of a running program
// brings its window forward, restored when minimised, and starts nothing;
// with Shift held a second copy starts.
TEST_F(RunningTest, BringToFrontBringsTheRunningProgramForward)
{
    enum { BY_DOUBLE_CLICK, BY_CLICK, BY_ENTER };
    for (int way : {BY_DOUBLE_CLICK, BY_CLICK, BY_ENTER}) {
        const char* clicks = way == BY_CLICK ? "SingleClickStart=Yes\r\n" : "";
        SCOPED_TRACE(way);
        for (const ProbeRun& run : ReadProbeLog(log).Runs) CloseProbe(run);
        DeleteFileW(log.c_str());
        if (root) EndDocks();
        Start(std::string("BringToFront=Yes\r\n") + clicks);
        SlotRecord* slot = MakeApp(1, probe);
        auto Activate = [&](WPARAM keys) {
            if (way == BY_ENTER) {
                // Enter gives the keyboard back: the hot key takes it again.
                SendMessageW(root, WM_HOTKEY, DOCK_HOTKEY_ID, 0);
                SetKeyFocus(slot);
                UINT mods = (keys & MK_SHIFT) ? MOD_SHIFT : 0;
                SendMessageW(root, WM_HOTKEY, DockKeyHotKeyId(mods, VK_RETURN), MAKELPARAM(mods, VK_RETURN));
                return;
            }
            if (way == BY_DOUBLE_CLICK) return DoubleClick(slot, keys);
            RECT cell;
            SlotClientRect(dock, slot, &cell);
            LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
            SendMessageW(root, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
            SendMessageW(root, WM_LBUTTONUP, keys, at);
        };
        Activate(0);
        ProbeLog first = WaitForRuns(log, 1);
        ASSERT_EQ(1u, first.Runs.size());
        HWND wnd = first.Runs[0].Wnd;
        ASSERT_TRUE(IsWindow(wnd));
        EXPECT_EQ(1, RunningProbes());

        ShowWindow(wnd, SW_MINIMIZE);
        SetForegroundWindow(root);
        PumpMessages();
        ASSERT_TRUE(IsIconic(wnd));
        Activate(0);
        PumpMessages();
        EXPECT_FALSE(IsIconic(wnd));
        EXPECT_EQ(wnd, GetForegroundWindow());
        EXPECT_EQ(1, RunningProbes());
        EXPECT_EQ(1u, ReadProbeLog(log).Runs.size());

        // A click reaches the dock only where no window covers it.
        SetWindowPos(wnd, nullptr, 500, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Activate(MK_SHIFT);
        EXPECT_EQ(2u, WaitForRuns(log, 2).Runs.size());
        EXPECT_EQ(2, RunningProbes());
        EXPECT_EQ(2, RunningCount);
    }
}

// BringToFront off, a start is a start: another copy every time.
TEST_F(RunningTest, WithoutBringToFrontEveryStartStartsACopy)
{
    Start();
    SlotRecord* slot = MakeApp(1, probe);
    DoubleClick(slot);
    ASSERT_EQ(1u, WaitForRuns(log, 1).Runs.size());
    DoubleClick(slot);
    EXPECT_EQ(2u, WaitForRuns(log, 2).Runs.size());
    EXPECT_EQ(2, RunningCount);
    EXPECT_TRUE(Marked(slot));
}

// The mark lies along the slot's edge away from the screen edge the dock is
// nearest: the bottom of a dock at the top, the right of a dock at the left.
TEST_F(RunningTest, TheMarkFacesAwayFromTheNearestScreenEdge)
{
    Start();
    SlotRecord* slot = MakeApp(1, probe);
    struct Case {
        short orientation;
        long left, top;
        char edge;
    };
    const Case cases[] = {
        {ORIENT_HORIZONTAL, 100, 0, 'B'},
        {ORIENT_HORIZONTAL, 100, ScreenHeight - 38, 'T'},
        {ORIENT_VERTICAL, 0, 100, 'R'},
        {ORIENT_VERTICAL, ScreenWidth - 38, 100, 'L'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        RootDockLeft = c.left;
        RootDockTop = c.top;
        PlaceRootDock(dock, c.orientation);
        RECT cell, mark = RunningMarkRect(dock, slot);
        SlotClientRect(dock, slot, &cell);
        ASSERT_LT(mark.left, mark.right);
        ASSERT_LT(mark.top, mark.bottom);
        EXPECT_TRUE(mark.left >= cell.left && mark.right <= cell.right && mark.top >= cell.top &&
                    mark.bottom <= cell.bottom);
        int middleX = (cell.left + cell.right) / 2, middleY = (cell.top + cell.bottom) / 2;
        switch (c.edge) {
        case 'B': EXPECT_GT(mark.top, middleY); break;
        case 'T': EXPECT_LT(mark.bottom, middleY); break;
        case 'R': EXPECT_GT(mark.left, middleX); break;
        case 'L': EXPECT_LT(mark.right, middleX); break;
        }
    }
}
