// Uses the test display, one test program at a time.
// The built-in slots: the mail check on the root dock's timer, the new-mail
// mark, Exit Windows with its confirmation, the About box from the title slot
// and the clock that does nothing.
#include "dialogs/dock_dialog.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "builtin/builtin_slots.h"
#include "builtin/mail_check.h"
#include "config/global_settings.h"
#include "model/window_ids.h"
#include "window/dockwinproc.h"
#include "window/gesture.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <gtest/gtest.h>

// Every beep asked for, by its sound.
static std::vector<UINT> Beeps;

// Stands in for MessageBeep through MessageBeepSeam. Returning TRUE reports success to the caller,
// so a test can count sounds without playing them.
static BOOL WINAPI RecordBeep(UINT type)
{
    Beeps.push_back(type);
    return TRUE;
}

// The slot's rectangle lies wholly inside the window's update region.
static bool IsSlotInvalid(DockRecord* dock, const SlotRecord* slot)
{
    RECT rect;
    // A slot that has no client rectangle counts as not invalid.
    if (!SlotClientRect(dock, slot, &rect)) return false;
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    bool inside = false;
    // FALSE keeps the window's background from being erased by the query, and reading the region
    // does not validate it, so a later check still sees the same pending area.
    if (GetUpdateRgn(dock->DockWnd, update, FALSE) != NULLREGION) {
        HRGN slotRegion = CreateRectRgnIndirect(&rect);
        HRGN rest = CreateRectRgn(0, 0, 0, 0);
        // The update region is subtracted from the slot. If only the left half of the slot is
        // pending, the right half is left over and the answer is false; an empty remainder means
        // full cover.
        inside = CombineRgn(rest, slotRegion, update, RGN_DIFF) == NULLREGION;
        DeleteObject(rest);
        DeleteObject(slotRegion);
    }
    DeleteObject(update);
    return inside;
}

// Reads the pending area without validating it, so calling this does not disturb later checks or
// paints.
static bool HasUpdate(HWND wnd)
{
    RECT rect;
    return GetUpdateRect(wnd, &rect, FALSE) != 0;
}

// Waits for messages and dispatches them until the condition holds or a
// generous limit has passed (a safety net; nothing is asserted about time).
template <typename Condition> static void PumpUntil(Condition condition)
{
    DWORD start = GetTickCount();
    // The condition is tested first, so one that already holds dispatches nothing. The unsigned
    // subtraction gives the right elapsed time even when the tick count wraps to 0 in between.
    while (!condition() && GetTickCount() - start < 20000) {
        // Sleeps at most 50 ms a round, but wakes early for any input, timer messages included.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages();
    }
}

// SetUp only prepares the seam and the mail box path. A test calls Start itself to get docks, and
// Start sets root, dock and mail anew, so after EndDocks the old values must not be used until
// Start has run again.
struct BuiltInTest : DockFixture {
    std::wstring config, mailBox;
    DockRecord* dock = nullptr;
    SlotRecord* mail = nullptr;
    std::vector<COLORREF> mailCell, noMailCell;

    void SetUp() override
    {
        DockFixture::SetUp();
        Beeps.clear();
        MessageBeepSeam = RecordBeep;
        mailBox = dir + L"\\mail.box";
    }
    void TearDown() override
    {
        // The docks are ended while the recorder is still installed, and only then is the real
        // MessageBeep put back.
        EndDocks();
        MessageBeepSeam = MessageBeep;
        ResetMailCheck();
        DockFixture::TearDown();
    }
    // Starts the docks with every built-in slot (title 0, Exit Windows 1, Mail
    // 2, Clock 3) and the given further lines of "Global 1".
    void Start(const std::string& extra)
    {
        // The extra text goes last, so it can add keys to "Global 1" or open a section of its own,
        // as the sub-dock test does with "[Slot 1.1]".
        config = UseConfigFile(dir, "[Global 1]\r\nMaxDockSize=8\r\nWinExitActive=Yes\r\nMailActive=Yes\r\nMailPath=" +
                                        Narrow(mailBox) + "\r\nClockActive=Yes\r\n" + extra);
        ResetSettings();
        ReadGlobalSettings();
        ResetMailCheck();
        root = StartDocks();
        // A failed ASSERT returns from the function it stands in, which is why Start returns void.
        // It ends Start, not the test that called it.
        ASSERT_TRUE(root);
        dock = FindDock(root);
        // Points into the live slot array, so a change made through it, such as a new SlotType, is
        // seen by the next check.
        mail = &dock->Slots[2];
        ASSERT_EQ(SLOT_MAIL, mail->SlotType);
        // The two pictures of the mail slot, rendered into the spare cell.
        short saved = NewMailFlag;
        // Only the copy's CacheX is redirected. The real slot keeps its own cell, which must still
        // show what the dock drew at start.
        SlotRecord copy = *mail;
        copy.CacheX = SPARE_CELL_X;
        // The rendering picks its picture by the global flag, so the flag is forced to 1 and then
        // 0 and afterwards put back.
        NewMailFlag = 1;
        RenderSlotImage(dock, &copy);
        mailCell = Cell(dock->CacheDC, copy.CacheX);
        NewMailFlag = 0;
        RenderSlotImage(dock, &copy);
        noMailCell = Cell(dock->CacheDC, copy.CacheX);
        NewMailFlag = saved;
        // If both pictures were equal, every later comparison with one of them would prove
        // nothing.
        ASSERT_NE(mailCell, noMailCell);
        // Showing, placing and painting the dock here gets the start-up painting out of the way
        // before a test looks at update regions.
        ShowWindow(root, SW_SHOW);
        PlaceRootDockOnce(dock);
        UpdateWindow(root);
        PumpMessages();
    }
    // Sets the mail box to an exact size. A negative size removes the file, while 0 leaves an
    // empty file, which the check treats differently.
    void MailBoxOf(int bytes)
    {
        if (bytes < 0)
            DeleteFileW(mailBox.c_str());
        else
            WriteBytes(mailBox, std::string((size_t)bytes, 'm'));
    }
    // Reads the slot's cached picture, not the screen, so it shows a new rendering before any
    // paint.
    std::vector<COLORREF> MailSlotCell() { return Cell(dock->CacheDC, mail->CacheX); }
};

// One step of the mail box's life: its size (-1 for no file), whether the mark
// is cleared first (a double click), and what the check leaves.
struct MailStep {
    // Used as the trace text, so a failure names its step.
    const char* what;
    int bytes;
    bool clearFirst;
    DWORD boxSize;
    short newMail;
    // A running total since the test began, not the beeps of this step alone.
    size_t beeps;
};

TEST_F(BuiltInTest, TheMailBoxGrowsStaysShrinksAndGrowsAgain)
{
    Start("MailBoxSize=40\r\nMailSound=Yes\r\nMailFreq=10\r\n");
    EXPECT_EQ(40u, MailBoxSize);
    EXPECT_EQ(0, NewMailFlag);
    EXPECT_EQ(noMailCell, MailSlotCell());
    // Snapshots of two other cells, compared at the end to show that redrawing the mail slot
    // leaves them alone.
    std::vector<COLORREF> titleCell = Cell(dock->CacheDC, 0), clockCell = Cell(dock->CacheDC, SlotCellX(3));

    // The order matters, as each step starts from the size and mark the one before left. The
    // stored 40 becomes 0 because the first check finds no file; 0 to 100 then beeps, 100 to 100
    // does not, 100 to 150 does. A file missing later keeps the stored 10, so its return with 5
    // bytes is a silent shrink.
    const MailStep steps[] = {
        {"missing at the first check: 0 is stored", -1, false, 0, 0, 0},
        {"appears with mail", 100, false, 100, 1, 1},
        {"stays", 100, false, 100, 1, 1},
        {"mark cleared, size the same", 100, true, 100, 0, 1},
        {"grows", 150, false, 150, 1, 2},
        {"grows again while flagged", 151, false, 151, 1, 3},
        {"shrinks to 0, silently, the mark stays", 0, false, 0, 1, 3},
        {"mark cleared at 0", 0, true, 0, 0, 3},
        {"grows from 0", 10, false, 10, 1, 4},
        {"vanishes: the last size found is kept", -1, false, 10, 1, 4},
        {"back, smaller than before", 5, false, 5, 1, 4},
    };
    int n = 0;
    for (const MailStep& step : steps) {
        SCOPED_TRACE(step.what);
        MailBoxOf(step.bytes);
        if (step.clearFirst) {
            // Empties the update region, so the invalid slot seen below can only come from the
            // activation.
            ValidateRect(root, nullptr);
            EXPECT_EQ(1, ActivateBuiltInSlot(dock, mail));
            EXPECT_EQ(0, NewMailFlag);
            EXPECT_EQ(noMailCell, MailSlotCell());
            EXPECT_TRUE(IsSlotInvalid(dock, mail));
        }
        // Clearing the mark has just invalidated the slot. Without this second validation that
        // would be taken for a repaint by the check.
        ValidateRect(root, nullptr);
        // Sound is on in this test, so a rise in the beep count marks a check that found mail.
        size_t beepsBefore = Beeps.size();
        // Every other step arrives as the timer's message.
        if (n++ % 2)
            SendMessageW(root, WM_TIMER, MAIL_TIMER_ID, 0);
        else
            CheckMail(dock, MAIL_TIMER_ID);
        EXPECT_EQ(step.boxSize, MailBoxSize);
        EXPECT_EQ(step.newMail, NewMailFlag);
        EXPECT_EQ(step.beeps, Beeps.size());
        EXPECT_EQ(step.newMail ? mailCell : noMailCell, MailSlotCell());
        // Only a check that found mail repaints the slot.
        bool flagged = Beeps.size() > beepsBefore;
        // Compared with the beep, not the mark: in the step "stays" the mark is 1, yet nothing may
        // be repainted.
        EXPECT_EQ(flagged, IsSlotInvalid(dock, mail));
        EXPECT_EQ(flagged, HasUpdate(root));
    }
    for (UINT type : Beeps) EXPECT_EQ((UINT)MB_ICONHAND, type);
    EXPECT_EQ(titleCell, Cell(dock->CacheDC, 0));
    EXPECT_EQ(clockCell, Cell(dock->CacheDC, SlotCellX(3)));
    EXPECT_TRUE(AskedBoxes.empty());

    // What reaches the screen is the flagged picture.
    InvalidateRect(root, nullptr, FALSE);
    UpdateWindow(root);
    HDC dc = GetDC(root);
    RECT rect;
    ASSERT_TRUE(SlotClientRect(dock, mail, &rect));
    // Cells are stored row by row, so a pixel is at row * CELL_SIZE + column. The next line reads
    // row 5, column 30, which is left + 30 and top + 5 on the screen. The last step leaves the
    // mark set, hence mailCell.
    EXPECT_EQ(mailCell[18 * CELL_SIZE + 18], GetPixel(dc, rect.left + 18, rect.top + 18));
    EXPECT_EQ(mailCell[5 * CELL_SIZE + 30], GetPixel(dc, rect.left + 30, rect.top + 5));
    ReleaseDC(root, dc);
    // The check never stops the timer while there is a mail slot.
    EXPECT_TRUE(KillTimer(root, MAIL_TIMER_ID));
}

TEST_F(BuiltInTest, WithoutSoundNewMailIsOnlyShown)
{
    Start("MailSound=No\r\n");
    MailBoxOf(12);
    CheckMail(dock, MAIL_TIMER_ID);
    EXPECT_EQ(1, NewMailFlag);
    EXPECT_EQ(12u, MailBoxSize);
    // The size, the mark and the picture change just as they do with sound; only the beep is left
    // out.
    EXPECT_TRUE(Beeps.empty());
    EXPECT_EQ(mailCell, MailSlotCell());
}

TEST_F(BuiltInTest, OnlyTimerOneOfTheRootDockChecks)
{
    // The root's first ordinary slot (number 1, index 4) holds a sub-dock.
    Start("[Slot 1.1]\r\nSlotType=SubDock\r\n");
    DockRecord* sub = FindDock(dock->Slots[4].SubDockWnd);
    ASSERT_TRUE(sub);
    // Gives the sub-dock a mail slot, so that a refusal is due to the dock and not to a missing
    // slot.
    sub->Slots[0].SlotType = SLOT_MAIL;
    MailBoxOf(70);
    CheckMail(dock, 2);
    SendMessageW(root, WM_TIMER, 2, 0);
    CheckMail(sub, MAIL_TIMER_ID);
    SendMessageW(sub->DockWnd, WM_TIMER, MAIL_TIMER_ID, 0);
    CheckMail(nullptr, MAIL_TIMER_ID);
    // The size is still 0 although 70 bytes are waiting, so the refused calls did not even record
    // the box.
    EXPECT_EQ(0u, MailBoxSize);
    EXPECT_EQ(0, NewMailFlag);
    EXPECT_TRUE(Beeps.empty());
    // The counter-check: the same box with the right dock and timer number is noticed at once.
    SendMessageW(root, WM_TIMER, MAIL_TIMER_ID, 0);
    EXPECT_EQ(70u, MailBoxSize);
    EXPECT_EQ(1, NewMailFlag);
    EXPECT_EQ(1u, Beeps.size());
}

// Where the mail slot is (-1: nowhere), how the box changes, and whether the
// timer still runs afterwards.
struct NoSlotCase {
    const char* what;
    int mailIndex;
    int bytes;
    DWORD boxSize;
    bool timerRuns;
};

// Only growth looks for a slot to mark. If the first five hold none, the new size is still stored,
// but there is no mark and no beep, and the timer is stopped.
TEST_F(BuiltInTest, GrowthWithNoMailSlotInTheFirstFiveStopsTheTimer)
{
    const NoSlotCase cases[] = {
        {"no mail slot, growth", -1, 30, 30, false},
        {"mail slot at index 5, growth", 5, 30, 30, false},
        {"mail slot at index 4, growth", 4, 30, 30, true},
        {"no mail slot, no growth", -1, 20, 20, true},
        {"no mail slot, shrinking", -1, 3, 3, true},
    };
    for (const NoSlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        EndDocks();
        // Removes the box of the previous case before the docks start, so no early tick can see
        // it.
        DeleteFileW(mailBox.c_str());
        Start("MailBoxSize=20\r\n");
        // Start always makes slot 2 the mail slot, so it is turned into an ordinary one before the
        // case places its own.
        mail->SlotType = SLOT_APP;
        RenderSlotImage(dock, mail);
        // Index 4 is the last slot searched and index 5 the first one beyond, which is why their
        // results differ.
        if (c.mailIndex >= 0) dock->Slots[c.mailIndex].SlotType = SLOT_MAIL;
        MailBoxOf(c.bytes);
        CheckMail(dock, MAIL_TIMER_ID);
        EXPECT_EQ(c.boxSize, MailBoxSize);
        EXPECT_EQ(c.timerRuns, KillTimer(root, MAIL_TIMER_ID) != 0);
        EXPECT_EQ(c.mailIndex == 4 ? 1 : 0, NewMailFlag);
        EXPECT_EQ(c.mailIndex == 4 ? 1u : 0u, Beeps.size());
        Beeps.clear();
        NewMailFlag = 0;
    }
}

TEST_F(BuiltInTest, PathsThatNameNoMailBoxKeepTheLastSizeFound)
{
    Start("MailBoxSize=50\r\n");
    MailBoxOf(80);
    CheckMail(dock, MAIL_TIMER_ID);
    ASSERT_EQ(80u, MailBoxSize);
    // Activating the slot clears the mark set by the growth from 50 to 80. Otherwise the checks
    // for a mark of 0 below would fail from the start.
    ActivateBuiltInSlot(dock, mail);
    Beeps.clear();
    CreateDirectoryW((dir + L"\\folder.box").c_str(), nullptr);
    // Each kind of path must be refused for its own reason. The pattern "*.box" would match the
    // real mail.box in the same directory if it were used as a search.
    const std::wstring bad[] = {
        dir,
        dir + L"\\folder.box",
        dir + L"\\missing.box",
        dir + L"\\*.box",
        L"NUL",
        L"nul.txt",
        L"COM1",
        L"c:\\mail\\COM3.box",
        L"LPT1:",
        L"con",
        L"\\\\.\\NUL",
        L"\\\\.\\COM1",
        L"CONIN$",
        L"",
        L"c:\\no\\such\\dir\\mail.box",
    };
    for (const std::wstring& path : bad) {
        SCOPED_TRACE(Narrow(path));
        // Writes the setting in place, so the running dock uses the new path at its next check.
        TextCopy(MailPath, path.c_str());
        // A marker value: a failed examination must leave the caller's size untouched.
        DWORD size = 12345;
        EXPECT_EQ(0, ExamineMailBox(MailPath, &size));
        EXPECT_EQ(12345u, size);
        CheckMail(dock, MAIL_TIMER_ID);
        EXPECT_EQ(80u, MailBoxSize);
        EXPECT_EQ(0, NewMailFlag);
        EXPECT_EQ(noMailCell, MailSlotCell());
    }
    EXPECT_TRUE(Beeps.empty());
    EXPECT_TRUE(AskedBoxes.empty());
    // Names that only look like devices are ordinary files.
    for (const wchar_t* name : {L"nullify.box", L"com10.box", L"console", L"aux1", L"lpt.txt"}) {
        std::wstring path = dir + L"\\" + name;
        WriteBytes(path, "abc");
        DWORD size = 0;
        EXPECT_EQ(1, ExamineMailBox(path.c_str(), &size)) << Narrow(name);
        EXPECT_EQ(3u, size) << Narrow(name);
    }
}

TEST_F(BuiltInTest, AMailBoxGrowingPastTwoGigabytesIsNewMail)
{
    Start("MailBoxSize=2147483392\r\n");
    ASSERT_EQ(0x7FFFFF00u, MailBoxSize);
    // A sparse file: its size is all that is read.
    HANDLE file = CreateFileW(mailBox.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    LARGE_INTEGER end;
    // The size goes from 0x7FFFFF00 to 0x80000100, a growth of 512 bytes across the 2 GB line.
    // Compared as signed 32-bit numbers the new size would be negative and look like shrinking.
    end.QuadPart = 0x80000100LL;
    // Moving the pointer past the end and setting the end there gives the file its size without
    // writing any data.
    SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    bool sized = SetEndOfFile(file) != 0;
    CloseHandle(file);
    // Asserted only after the handle is closed, so a failure does not leave the file open.
    ASSERT_TRUE(sized);
    CheckMail(dock, MAIL_TIMER_ID);
    EXPECT_EQ(0x80000100u, MailBoxSize);
    EXPECT_EQ(1, NewMailFlag);
    EXPECT_EQ(1u, Beeps.size());
    DeleteFileW(mailBox.c_str());
}

TEST_F(BuiltInTest, TheTimerPeriodIsMailFreqMinutes)
{
    // The minutes are taken as an unsigned 16-bit number, so -1 counts as 65535. Times 60000 that
    // is 3,932,100,000 ms, which still fits in a UINT.
    const struct {
        short freq;
        UINT period;
    } cases[] = {{10, 600000u}, {5, 300000u}, {1, 60000u}, {0, 0u}, {-1, 65535u * 60000u}, {-32768, 32768u * 60000u}};
    for (const auto& c : cases) {
        MailFreq = c.freq;
        EXPECT_EQ(c.period, MailTimerPeriod()) << c.freq;
    }
}

TEST_F(BuiltInTest, AMailFreqOfZeroTicksOftenAndTheDockStillAnswers)
{
    Start("MailFreq=0\r\nMailSound=Yes\r\n");
    ASSERT_EQ(0, MailFreq);
    // The timer started with the dock delivers the checks by itself.
    MailBoxOf(30);
    // A period of 0 is raised by SetTimer to the system's minimum, so ticks come in quick
    // succession while messages are pumped.
    PumpUntil([] { return NewMailFlag == 1; });
    EXPECT_EQ(1, NewMailFlag);
    EXPECT_EQ(30u, MailBoxSize);
    // Many ticks may have passed, but only the first saw growth; the later ones found the same 30
    // bytes.
    EXPECT_EQ(1u, Beeps.size());
    MailBoxOf(31);
    // The mark is already 1 from the first mail, so this wait has to go by the second beep.
    PumpUntil([] { return Beeps.size() == 2; });
    EXPECT_EQ(31u, MailBoxSize);
    EXPECT_EQ(2u, Beeps.size());
    // Ticks never starve the rest: a full queue drains, and paints and sent
    // messages come through while the timer runs.
    InvalidateRect(root, nullptr, FALSE);
    PumpMessages();
    EXPECT_FALSE(HasUpdate(root));
    for (int i = 0; i < 100; ++i) PostMessageW(root, WM_APP + 1, 0, 0);
    PumpMessages();
    MSG msg;
    // Looks only for the message posted above, so a timer message waiting in the queue does not
    // count.
    EXPECT_FALSE(PeekMessageW(&msg, root, WM_APP + 1, WM_APP + 1, PM_NOREMOVE));
    HDC dc = GetDC(root);
    RECT rect;
    ASSERT_TRUE(SlotClientRect(dock, mail, &rect));
    EXPECT_EQ(mailCell[18 * CELL_SIZE + 18], GetPixel(dc, rect.left + 18, rect.top + 18));
    ReleaseDC(root, dc);
    // Restarting the timer keeps it running.
    RestartMailTimer(root);
    EXPECT_TRUE(KillTimer(root, MAIL_TIMER_ID));
}

// WinExitConfirm, the answer given to the box, and what follows.
struct ExitCase {
    const char* what;
    short confirm;
    int answer;
    bool asks;
    bool exits;
};

TEST_F(BuiltInTest, ExitWindowsAsksFirstWhenConfirmationIsOn)
{
    Start("WinExitConfirm=Yes\r\n");
    SlotRecord* exitSlot = &dock->Slots[1];
    ASSERT_EQ(SLOT_WINEXIT, exitSlot->SlotType);
    // Kept to show at the end that leaving Windows does not save the configuration.
    std::string before = ReadBytes(config);
    // A result of 0 is what a message box returns when it could not be shown, and it must not
    // count as consent. The last case has Cancel ready as the answer, so logging off there shows
    // that nobody was asked.
    const ExitCase cases[] = {
        {"confirmed with OK", 1, IDOK, true, true},
        {"Cancel", 1, IDCANCEL, true, false},
        {"any other answer", 1, IDNO, true, false},
        {"the box failed", 1, 0, true, false},
        {"no confirmation", 0, IDCANCEL, false, true},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The exact list of calls is compared for each case, so the calls recorded by the case
        // before must be gone here.
        ClearBoxes();
        WinExitConfirm = c.confirm;
        BoxAnswers = {c.answer};
        // The result is 1 even when the user cancels: it says the slot was handled, not that
        // Windows is ending.
        EXPECT_EQ(1, ActivateBuiltInSlot(dock, exitSlot));
        if (c.asks) {
            ASSERT_EQ(1u, AskedBoxes.size());
            EXPECT_EQ(L"Do you really want to exit Windows ?", AskedBoxes[0].Text);
            EXPECT_EQ(L"Tarnwick", AskedBoxes[0].Caption);
            EXPECT_EQ((UINT)(MB_OKCANCEL | MB_ICONHAND), AskedBoxes[0].Type);
        } else {
            EXPECT_TRUE(AskedBoxes.empty());
        }
        EXPECT_EQ(c.exits ? std::vector<UINT>{EWX_LOGOFF} : std::vector<UINT>{}, ExitWindowsCalls);
    }
    // Nothing is written first.
    EXPECT_EQ(before, ReadBytes(config));
}

TEST_F(BuiltInTest, ExitWindowsAlwaysLogsOffWhateverShutdownActionSays)
{
    const struct {
        const char* word;
        short action;
    } cases[] = {{"LogOff", 0}, {"ShutDown", 1}, {"Reboot", 2}, {"LockUp", 3}, {"standby", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EndDocks();
        Start(std::string("WinExitConfirm=No\r\nShutdownAction=") + c.word + "\r\n");
        // Makes sure the word was really read, so the log-off below shows that the action is
        // ignored and not that it was left at its default.
        ASSERT_EQ(c.action, ShutdownAction);
        ClearBoxes();
        ExitWindowsFromSlot(dock);
        EXPECT_TRUE(AskedBoxes.empty());
        EXPECT_EQ(std::vector<UINT>{EWX_LOGOFF}, ExitWindowsCalls);
    }
}

TEST_F(BuiltInTest, TheClockAndOrdinarySlotsDoNothingHere)
{
    Start("");
    SlotRecord* clock = &dock->Slots[3];
    ASSERT_EQ(SLOT_CLOCK, clock->SlotType);
    std::vector<std::vector<COLORREF>> before;
    // Copies every cell made so far, so a stray redraw of any slot would show up, not just one of
    // the clock.
    for (int i = 0; i < dock->CellsMade; ++i) before.push_back(Cell(dock->CacheDC, SlotCellX(i)));
    ValidateRect(root, nullptr);
    // The clock returns 1 as a built-in slot with nothing to do, while the ordinary types below
    // return 0.
    EXPECT_EQ(1, ActivateBuiltInSlot(dock, clock));
    SlotRecord* other = &dock->Slots[5];
    for (short type : {SLOT_EMPTY, SLOT_APP, SLOT_SUBDOCK}) {
        other->SlotType = type;
        EXPECT_EQ(0, ActivateBuiltInSlot(dock, other)) << type;
    }
    // The last type tried was a sub-dock with no window behind it, so the slot is made empty again
    // before the docks are ended.
    other->SlotType = SLOT_EMPTY;
    EXPECT_EQ(0, ActivateBuiltInSlot(dock, nullptr));
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_TRUE(ExitWindowsCalls.empty());
    EXPECT_EQ(0, NewMailFlag);
    EXPECT_FALSE(HasUpdate(root));
    for (int i = 0; i < dock->CellsMade; ++i) EXPECT_EQ(before[i], Cell(dock->CacheDC, SlotCellX(i))) << i;
}

// What the About box looked like when it was found open.
static HWND AboutSeen, AboutOwner;
// Copied while the box is open, since its window is gone when the test compares it.
static std::wstring AboutCaption;

static BOOL CALLBACK FindAboutBox(HWND wnd, LPARAM)
{
    wchar_t cls[32];
    GetClassNameW(wnd, cls, 32);
    // "#32770" is the window class of standard dialogs. TRUE goes on to the next window, and FALSE
    // stops at the first visible dialog.
    if (wcscmp(cls, L"#32770") || !IsWindowVisible(wnd)) return TRUE;
    AboutSeen = wnd;
    return FALSE;
}

// Runs inside the About box's own message loop: notes the box and presses OK.
static void CALLBACK CloseAboutBox(HWND, UINT, UINT_PTR, DWORD)
{
    // The timer keeps firing, so once the box has been noted further ticks do nothing and OK is
    // pressed only once.
    if (AboutSeen) return;
    EnumThreadWindows(GetCurrentThreadId(), FindAboutBox, 0);
    // The box may not be up yet; the next tick tries again.
    if (!AboutSeen) return;
    AboutOwner = DialogDock(AboutSeen);
    AboutCaption = WindowText(AboutSeen);
    // Posted, not sent, so this callback returns before the box handles the button and closes.
    PostMessageW(AboutSeen, WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), 0);
}

TEST_F(BuiltInTest, TheTitleSlotOpensTheAboutBoxOwnedByTheRootDock)
{
    Start("");
    ASSERT_EQ(SLOT_TITLE, dock->Slots[0].SlotType);
    // CloseAboutBox does nothing while AboutSeen is set, so it has to be cleared before the timer
    // starts.
    AboutSeen = AboutOwner = 0;
    AboutCaption.clear();
    // Showing the box blocks until it is closed, so the closing must come from within. A timer
    // without a window has its callback run by whichever loop dispatches messages, the dialog's
    // own included.
    UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseAboutBox);
    ShowAboutFromTitleSlot();
    KillTimer(nullptr, timer);
    ASSERT_TRUE(AboutSeen);
    EXPECT_EQ(root, AboutOwner);
    EXPECT_EQ(L"Tarnwick", AboutCaption);
    // The handle noted during the run no longer names a window, so the box was destroyed and not
    // just hidden.
    EXPECT_FALSE(IsWindow(AboutSeen));
    EXPECT_TRUE(ExitWindowsCalls.empty());
    EXPECT_TRUE(IsWindow(root));
}
