// Uses the test display, one test program at a time.
// The Window Exit Options, Mail Check Options, Clock Options and About
// dialogs, run through their real templates and procedures. A CBT hook sees
// each dialog become active and gives it the next step of the test, which
// runs from a timer inside the dialog's own modal loop: it reads the
// controls back, presses buttons and ends the dialog.
#include "harness/dialog_driver.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/keys.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dialogs/about_dialog.h"
#include "dialogs/clock_options_dialog.h"
#include "dialogs/mail_options_dialog.h"
#include "dialogs/winexit_options_dialog.h"
#include "model/window_ids.h"
#include "window/dockwinproc.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// The configuration file
// ---------------------------------------------------------------------------

// "Global 1" with all its keys in the order WriteGlobalSettings writes them,
// so that a write changes values only.
static Keys FixtureKeys()
{
    return GlobalKeys({{"ClockActive", "Yes"}, {"MailPath", "d:\\post\\in.box"}, {"MailSound", "No"},
                       {"MailFreq", "7"}, {"WinExitActive", "Yes"}, {"ShutdownAction", "Reboot"}});
}

static std::string FileOf(const Keys& keys)
{
    return "[Global All]\r\nFixedTitle=0\r\n[Global 1]\r\n" + Lines(keys) + "[Other]\r\nKept=yes\r\n";
}

// ---------------------------------------------------------------------------
// The tests
// ---------------------------------------------------------------------------

struct DialogTest : DialogFixture {
    // The settings of the file and a real root dock (with its tree) made from it.
    void Start(const std::string& bytes)
    {
        // Each call makes a new tree, so a test that starts more than once calls EndDocks between
        // the rounds.
        StartAsProgram(bytes);
        // ASSERT_TRUE can only stand in a function that returns void, so Start hands nothing back
        // and the tests read root instead.
        ASSERT_TRUE(root);
        // Messages left over from the start-up are handled here, before a test opens its dialog.
        PumpMessages();
    }
    // Whether the mail timer ticks within a few ticks of a 50 ms timer of the
    // thread; ticks of the mail timer are taken off the queue.
    bool MailTimerTicks(int referenceTicks)
    {
        // The reference timer belongs to no window, so its WM_TIMER arrives with a null hwnd and
        // the returned id in wParam. It bounds the wait: 40 ticks are about two seconds, 6 about
        // 300 ms, even if the mail timer never fires.
        UINT_PTR reference = SetTimer(0, 0, 50, nullptr);
        int seen = 0;
        bool ticked = false;
        MSG msg;
        // GetMessageW gives 0 for WM_QUIT and -1 for an error. Both end the wait, and the answer
        // is then false unless a mail tick was seen.
        while (seen < referenceTicks && !ticked && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            // A mail tick is noted but not dispatched, so the root dock's window procedure does
            // not get it and the wait ends at once.
            if (msg.message == WM_TIMER && msg.hwnd == root && msg.wParam == MAIL_TIMER_ID)
                ticked = true;
            else if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == reference)
                ++seen;
            else
                DispatchMessageW(&msg);
        }
        // Left running, the reference timer would go on posting ticks to the thread in the rest of
        // the test.
        KillTimer(0, reference);
        return ticked;
    }
};

// --- Window Exit Options ---------------------------------------------------

static const DialogLayout WINEXIT_LAYOUT = {
    L"Window Exit Options", 18, 18, 142, 98,
    {
        {IDC_OK, KIND_DEFPUSH, L"OK", 110, 70, 30, 25, 0, false},
        {IDC_CANCEL, KIND_PUSH, L"Cancel", 74, 81, 29, 14, 0, false},
        {IDC_WINEXIT_CONFIRM, KIND_AUTOCHECK, L"Confirm Exit", 8, 68, 61, 10, 0, false},
        {-1, KIND_GROUP, L"NT Options", 7, 4, 94, 60, 0, false},
        {IDC_WINEXIT_SHUTDOWN, KIND_AUTORADIO, L"Shutdown", 13, 27, 83, 9, 0, true},
        {IDC_WINEXIT_REBOOT, KIND_AUTORADIO, L"Shutdown && Reboot", 13, 37, 83, 9, 0, true},
        {IDC_WINEXIT_LOGOFF, KIND_AUTORADIO, L"Logoff", 13, 17, 81, 9, 0, true},
        {IDC_WINEXIT_LOCK, KIND_AUTORADIO, L"Lock Work Station", 13, 47, 83, 9, 0, true},
    }};

TEST_F(DialogTest, WinExitOptionsOpenAsTheTemplateSaysWithEveryChoiceOff)
{
    Start(FileOf(FixtureKeys()));
    INT_PTR result = Drive([&] { return OpenWinExitOptionsDialog(root); },
                           {[&](HWND dlg) {
                               CheckLayout(dlg, root, WINEXIT_LAYOUT);
                               EXPECT_TRUE(Checked(dlg, IDC_WINEXIT_CONFIRM));
                               // The file says Reboot, yet that button too must be off: the dialog
                               // shows the stored confirmation but not the stored action.
                               for (int id : {IDC_WINEXIT_SHUTDOWN, IDC_WINEXIT_REBOOT, IDC_WINEXIT_LOGOFF,
                                              IDC_WINEXIT_LOCK})
                                   EXPECT_FALSE(Checked(dlg, id)) << id;
                               // A step has to end the dialog, since the modal call inside Drive
                               // returns only then. Cancel makes that call return 0, OK 1.
                               Press(dlg, IDC_CANCEL);
                           }});
    EXPECT_EQ(0, result);
}

// OK stores the confirmation and, since no choice can be checked, LockUp,
// whatever the file held.
TEST_F(DialogTest, WinExitOptionsOKStoresLockUpAndTheConfirmation)
{
    struct Case {
        const char* action;
        const char* confirm;
        bool press;    // press "Confirm Exit" once
        const char* confirmAfter;
    };
    // The rows cover both stored confirmations, each with and without a press: Yes pressed becomes
    // No, No pressed becomes Yes, and the two left alone stay as they were. Each row also starts
    // from another of the four actions.
    const Case cases[] = {
        {"LogOff", "Yes", true, "No"},  {"ShutDown", "Yes", false, "Yes"},
        {"Reboot", "No", true, "Yes"},  {"LockUp", "No", false, "No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Keys keys = With(With(FixtureKeys(), "ShutdownAction", c.action), "WinExitConfirm", c.confirm);
        Start(FileOf(keys));
        // A setting changed elsewhere shows that OK writes them all.
        TitlesActive = 1;
        // Counted after Start, so that only writes made by the dialog enter the comparison below.
        unsigned long saves = ProfileSaveCount;
        INT_PTR result = Drive([&] { return OpenWinExitOptionsDialog(root); },
                               {[&](HWND dlg) {
                                   EXPECT_EQ(strcmp(c.confirm, "Yes") == 0, Checked(dlg, IDC_WINEXIT_CONFIRM));
                                   if (c.press) Press(dlg, IDC_WINEXIT_CONFIRM);
                                   Press(dlg, IDC_OK);
                               }});
        EXPECT_EQ(1, result);
        // The variable is checked as well as the file, since the running program goes by the one
        // and the next start by the other.
        EXPECT_EQ(SHUTDOWN_LOCKUP, ShutdownAction);
        EXPECT_EQ(strcmp(c.confirmAfter, "Yes") == 0, WinExitConfirm == 1);
        EXPECT_EQ(saves + 1, ProfileSaveCount);
        // The expected file is the starting one with three values replaced. Comparing it whole
        // also catches a lost key, a changed order or a damaged section.
        EXPECT_EQ(FileOf(With(With(With(keys, "ShutdownAction", "LockUp"), "WinExitConfirm", c.confirmAfter),
                              "TitlesActive", "Yes")),
                  ReadBytes(file));
        EXPECT_TRUE(AskedBoxes.empty());
        // The tree of this round has to go before Start makes the next one in the following round.
        EndDocks();
    }
}

// The choice a checked radio button gives: Logoff first, then Shutdown, then
// Shutdown & Reboot; Lock Work Station is never looked at.
TEST_F(DialogTest, WinExitOptionsOKReadsTheChoicesInTheirOrder)
{
    struct Case {
        int checked;
        const char* stored;
    };
    // LockUp in the last row is also what OK stores with nothing checked, as the test before
    // shows, so checking Lock Work Station makes no difference to the result.
    const Case cases[] = {{IDC_WINEXIT_LOGOFF, "LogOff"},
                          {IDC_WINEXIT_SHUTDOWN, "ShutDown"},
                          {IDC_WINEXIT_REBOOT, "Reboot"},
                          {IDC_WINEXIT_LOCK, "LockUp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Start(FileOf(FixtureKeys()));
        INT_PTR result = Drive([&] { return OpenWinExitOptionsDialog(root); },
                               {[&](HWND dlg) {
                                   // CheckDlgButton sets the state of the button without the
                                   // BN_CLICKED notice of a real click, so the stored action can
                                   // come only from what OK reads back from the controls.
                                   CheckDlgButton(dlg, c.checked, BST_CHECKED);
                                   Press(dlg, IDC_OK);
                               }});
        EXPECT_EQ(1, result);
        // In the Reboot row this equals the file the round began with, because the fixture already
        // holds Reboot.
        EXPECT_EQ(FileOf(With(FixtureKeys(), "ShutdownAction", c.stored)), ReadBytes(file));
        EndDocks();
    }
}

TEST_F(DialogTest, WinExitOptionsCancelChangesNothing)
{
    Start(FileOf(FixtureKeys()));
    const std::string before = ReadBytes(file);
    unsigned long saves = ProfileSaveCount;
    INT_PTR result = Drive([&] { return OpenWinExitOptionsDialog(root); },
                           {[&](HWND dlg) {
                               // The press gives Cancel something to throw away. Without it the
                               // test would pass even if Cancel stored the controls.
                               Press(dlg, IDC_WINEXIT_CONFIRM);
                               EXPECT_FALSE(Checked(dlg, IDC_WINEXIT_CONFIRM));
                               Press(dlg, IDC_CANCEL);
                           }});
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, WinExitConfirm);
    EXPECT_EQ(SHUTDOWN_REBOOT, ShutdownAction);
    // The count is needed beside the byte comparison: a write of unchanged values would leave the
    // same bytes but still raise it.
    EXPECT_EQ(saves, ProfileSaveCount);
    EXPECT_EQ(before, ReadBytes(file));
}

// --- Mail Check Options ----------------------------------------------------

static const DialogLayout MAIL_LAYOUT = {
    L"Mail Check Options", 22, 18, 193, 92,
    {
        {IDC_OK, KIND_DEFPUSH, L"OK", 150, 58, 34, 29, 0, false},
        {IDC_CANCEL, KIND_PUSH, L"Cancel", 150, 37, 34, 14, 0, false},
        {IDC_MAIL_PATH, KIND_EDIT, L"d:\\post\\in.box", 60, 6, 125, 12, ES_AUTOHSCROLL, false},
        {-1, KIND_LTEXT, L"Mail Box File : ", 8, 8, 51, 8, 0, false},
        {-1, KIND_LTEXT, L"Frequency of Checking :", 7, 24, 79, 8, 0, false},
        {-1, KIND_LTEXT, L"Mins", 122, 24, 16, 8, 0, false},
        {IDC_MAIL_FREQ, KIND_EDIT, L"7", 90, 21, 28, 12, ES_AUTOHSCROLL, false},
        {IDC_MAIL_SOUND, KIND_AUTOCHECK, L"Sound for new mail", 7, 38, 74, 10, 0, false},
    }};

TEST_F(DialogTest, MailOptionsOpenAsTheTemplateSaysWithTheSettings)
{
    Start(FileOf(FixtureKeys()));
    INT_PTR result = Drive([&] { return OpenMailOptionsDialog(root, FindDock(root)); },
                           {[&](HWND dlg) {
                               CheckLayout(dlg, root, MAIL_LAYOUT);
                               EXPECT_FALSE(Checked(dlg, IDC_MAIL_SOUND));
                               // The field takes what MailPath can hold, terminator aside.
                               EXPECT_EQ(SETTING_TEXT_SIZE - 1,
                                         (int)SendDlgItemMessageW(dlg, IDC_MAIL_PATH, EM_GETLIMITTEXT, 0, 0));
                               Press(dlg, IDC_CANCEL);
                           }});
    EXPECT_EQ(0, result);
}

// The frequency shows as the minutes the timer runs on (the file keeps 16
// bits, so -3 there is 65533), and the sound as its check box.
TEST_F(DialogTest, MailOptionsShowTheFrequencyAsItsMinutes)
{
    // MailFreq is a signed 16-bit value, shown as unsigned: stored values from 0 to 32767 appear
    // as they are, and negative ones with 65536 added, so -1 gives 65535.
    const struct {
        const char* stored;
        const wchar_t* shown;
    } cases[] = {{"-3", L"65533"}, {"-1", L"65535"}, {"100", L"100"}, {"0", L"0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Start(FileOf(With(With(FixtureKeys(), "MailFreq", c.stored), "MailSound", "Yes")));
        Drive([&] { return OpenMailOptionsDialog(root, FindDock(root)); },
              {[&](HWND dlg) {
                  EXPECT_EQ(c.shown, ItemText(dlg, IDC_MAIL_FREQ));
                  EXPECT_TRUE(Checked(dlg, IDC_MAIL_SOUND));
                  Press(dlg, IDC_CANCEL);
              }});
        EndDocks();
    }
}

// Every frequency from 0 to 65535 can be typed key by key and is seen whole
// in the field; OK stores it, and the next opening shows it again.
TEST_F(DialogTest, MailOptionsTakeEveryFrequencyTypedAndShowItWhole)
{
    // 65535 and 40000 lie above 32767, the largest signed 16-bit value, so they are held as
    // negative numbers: 40000 becomes 40000 - 65536 = -25536. The other two are held as typed.
    for (const wchar_t* typed : {L"100", L"9999", L"65535", L"40000"}) {
        // The typed texts are ASCII digits, so narrowing them character by character loses nothing
        // in the trace.
        SCOPED_TRACE(testing::Message() << std::string(typed, typed + wcslen(typed)));
        Start(FileOf(FixtureKeys()));
        // The first opening types the number and presses OK. The second types nothing, so what it
        // shows must come from the stored setting, and it leaves with Cancel.
        for (int opening = 0; opening < 2; ++opening)
            Drive([&] { return OpenMailOptionsDialog(root, FindDock(root)); },
                  {[&](HWND dlg) {
                      HWND field = GetDlgItem(dlg, IDC_MAIL_FREQ);
                      if (opening == 0) {
                          SetFocus(field);
                          // Selecting from 0 to -1 takes the whole text, so the one backspace that
                          // follows empties the field of the 7 from the file.
                          SendMessageW(field, EM_SETSEL, 0, -1);
                          SendMessageW(field, WM_CHAR, VK_BACK, 0);
                          // WM_CHAR goes through the edit control's own handling of typed keys, so
                          // a text limit would cut the number here. Setting the text in one call
                          // would not test that.
                          for (const wchar_t* p = typed; *p; ++p) SendMessageW(field, WM_CHAR, *p, 0);
                      }
                      EXPECT_EQ(typed, ItemText(dlg, IDC_MAIL_FREQ));
                      // Seen whole: the text fits the field's formatting rectangle.
                      RECT inside;
                      // The field scrolls sideways (ES_AUTOHSCROLL), so it accepts digits that do
                      // not fit. A correct text therefore does not prove that it can be seen
                      // whole, and its width is measured against this rectangle.
                      SendMessageW(field, EM_GETRECT, 0, (LPARAM)&inside);
                      HDC dc = GetDC(field);
                      // A fresh device context carries the system font. The field's own font must
                      // be selected or the measured width would be that of other glyphs, and the
                      // old one goes back before the context is released.
                      HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(field, WM_GETFONT, 0, 0));
                      SIZE extent;
                      GetTextExtentPoint32W(dc, typed, (int)wcslen(typed), &extent);
                      SelectObject(dc, old);
                      ReleaseDC(field, dc);
                      EXPECT_LE(extent.cx, inside.right - inside.left);
                      SendMessageW(field, EM_SETSEL, 0, 0);
                      // The low word of the answer is the index of the character at that point. An
                      // index of 0 just inside the left edge shows that the text is not scrolled
                      // and begins in view.
                      EXPECT_EQ(0, LOWORD(SendMessageW(field, EM_CHARFROMPOS, 0, MAKELPARAM(inside.left + 1, 2))));
                      Press(dlg, opening == 0 ? IDC_OK : IDC_CANCEL);
                  }});
        EXPECT_TRUE(AskedBoxes.empty());
        // The cast through unsigned short turns the stored value back into the number typed: 65535
        // is held as -1 and compares as 65535 again.
        EXPECT_EQ((int)wcstoul(typed, nullptr, 10), (int)(unsigned short)MailFreq);
        EndDocks();
    }
}

TEST_F(DialogTest, MailOptionsOKStoresWritesAndRestartsTheTimer)
{
    // A timer of period 0 ticks all the time; one of 5 minutes not at all within the test.
    struct Case {
        const char* typed;
        const char* active;    // MailActive, and so a timer from start-up
        const char* startFreq;
        short stored;
        bool ticks;
    };
    // The first row starts with a ticking timer that OK must slow to 5 minutes, the second with
    // none, where OK must start one that ticks. The third shows that leading blanks are accepted,
    // and the last that the largest number is stored as -1 and does not end up as a timer that
    // ticks at once.
    const Case cases[] = {
        {"5", "Yes", "0", 5, false},
        {"0", "No", "10", 0, true},
        {"  42", "No", "10", 42, false},
        {"65535", "No", "10", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Keys keys = With(With(FixtureKeys(), "MailActive", c.active), "MailFreq", c.startFreq);
        Start(FileOf(keys));
        if (strcmp(c.active, "Yes") == 0) {
            // The start-up timer is first seen to tick, so its silence after OK shows that the new
            // period replaced the old one.
            ASSERT_TRUE(MailTimerTicks(40));
        }
        unsigned long saves = ProfileSaveCount;
        INT_PTR result = Drive([&] { return OpenMailOptionsDialog(root, FindDock(root)); },
                               {[&](HWND dlg) {
                                   SetDlgItemTextW(dlg, IDC_MAIL_PATH, L"e:\\new\\mail.box");
                                   SetDlgItemTextW(dlg, IDC_MAIL_FREQ, Wide(c.typed).c_str());
                                   Press(dlg, IDC_MAIL_SOUND);
                                   Press(dlg, IDC_OK);
                               }});
        EXPECT_EQ(1, result);
        EXPECT_TRUE(AskedBoxes.empty());
        EXPECT_STREQ(L"e:\\new\\mail.box", MailPath);
        EXPECT_EQ(c.stored, MailFreq);
        EXPECT_EQ(1, MailSound);
        EXPECT_EQ(saves + 1, ProfileSaveCount);
        // The file gets the signed form of the number: 65535 typed is written as MailFreq=-1.
        // MailActive keeps its value, as the dialog has no control for it.
        EXPECT_EQ(FileOf(With(With(With(keys, "MailPath", "e:\\new\\mail.box"), "MailFreq",
                                   std::to_string(c.stored)),
                              "MailSound", "Yes")),
                  ReadBytes(file));
        // The two waits differ on purpose. An expected tick ends its wait at once, so 40 can be
        // generous, while an expected silence costs its full length each time, so 6 keeps the test
        // short.
        if (c.ticks) {
            EXPECT_TRUE(MailTimerTicks(40));
        } else {
            EXPECT_FALSE(MailTimerTicks(6));
        }
        // The dialog left a mail timer on the root dock's window either way.
        EXPECT_TRUE(KillTimer(root, MAIL_TIMER_ID));
        EndDocks();
    }
}

TEST_F(DialogTest, MailOptionsRefuseAFrequencyThatIsNotANumber)
{
    // These texts mark the borders of what is accepted: no digits, either sign, a blank or letters
    // after the first digits, and 65536, one more than the largest value 16 bits hold.
    const char* typed[] = {"abc", "-3", "", "65536", "12abc", "1 2", "+4"};
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        // Each round expects exactly one message box, so those of the round before must be
        // forgotten.
        ClearBoxes();
        Start(FileOf(FixtureKeys()));
        const std::string before = ReadBytes(file);
        unsigned long saves = ProfileSaveCount;
        INT_PTR result = Drive([&] { return OpenMailOptionsDialog(root, FindDock(root)); },
                               {[&](HWND dlg) {
                                   // The path and the sound are changed to valid values beside the
                                   // bad number, which shows that a refusal stores none of the
                                   // fields, not just not the frequency.
                                   SetDlgItemTextW(dlg, IDC_MAIL_PATH, L"e:\\other.box");
                                   SetDlgItemTextW(dlg, IDC_MAIL_FREQ, Wide(text).c_str());
                                   Press(dlg, IDC_MAIL_SOUND);
                                   Press(dlg, IDC_OK);
                                   // Still open, the whole frequency selected, nothing stored.
                                   EXPECT_TRUE(IsWindowVisible(dlg));
                                   // EM_GETSEL writes both ends through the pointers. For the
                                   // empty text both are 0, which is also its length, so the
                                   // comparison holds there too.
                                   DWORD start = 0, end = 0;
                                   SendDlgItemMessageW(dlg, IDC_MAIL_FREQ, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
                                   EXPECT_EQ(0u, start);
                                   EXPECT_EQ(strlen(text), end);
                                   // The settings are checked while the dialog is still open, so
                                   // that a store undone later by Cancel would not go unseen.
                                   EXPECT_STREQ(L"d:\\post\\in.box", MailPath);
                                   EXPECT_EQ(7, MailFreq);
                                   EXPECT_EQ(0, MailSound);
                                   // The refused OK left the modal loop running, so the step still
                                   // has to end it. This is why the result below is 0.
                                   Press(dlg, IDC_CANCEL);
                               }});
        EXPECT_EQ(0, result);
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(L"Not a valid integer!", AskedBoxes[0].Text);
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
        EXPECT_EQ((UINT)(MB_OK | MB_ICONHAND), AskedBoxes[0].Type);
        EXPECT_STREQ(L"d:\\post\\in.box", MailPath);
        EXPECT_EQ(7, MailFreq);
        EXPECT_EQ(0, MailSound);
        EXPECT_EQ(saves, ProfileSaveCount);
        EXPECT_EQ(before, ReadBytes(file));
        // No timer was started: MailActive is off and the dialog was cancelled.
        EXPECT_FALSE(KillTimer(root, MAIL_TIMER_ID));
        EndDocks();
    }
}

TEST_F(DialogTest, MailOptionsCancelChangesNothing)
{
    // With MailActive=Yes and a period of 0 the timer ticks from the start. Had Cancel restarted
    // it with the 30 minutes typed below, the final wait would see no tick.
    Start(FileOf(With(With(FixtureKeys(), "MailActive", "Yes"), "MailFreq", "0")));
    const std::string before = ReadBytes(file);
    INT_PTR result = Drive([&] { return OpenMailOptionsDialog(root, FindDock(root)); },
                           {[&](HWND dlg) {
                               SetDlgItemTextW(dlg, IDC_MAIL_PATH, L"e:\\other.box");
                               SetDlgItemTextW(dlg, IDC_MAIL_FREQ, L"30");
                               Press(dlg, IDC_MAIL_SOUND);
                               Press(dlg, IDC_CANCEL);
                           }});
    EXPECT_EQ(0, result);
    EXPECT_STREQ(L"d:\\post\\in.box", MailPath);
    EXPECT_EQ(0, MailFreq);
    EXPECT_EQ(0, MailSound);
    EXPECT_EQ(before, ReadBytes(file));
    // The start-up timer still runs with its period of 0.
    EXPECT_TRUE(MailTimerTicks(40));
}

// --- Clock Options ---------------------------------------------------------

static const DialogLayout CLOCK_LAYOUT = {L"Clock Options", 18, 18, 117, 56,
                                          {
                                              {IDC_OK, KIND_DEFPUSH, L"OK", 40, 36, 34, 14, 0, false},
                                              {-1, KIND_CTEXT, L"No Options Here Yet.", 10, 12, 98, 8, 0, false},
                                          }};

TEST_F(DialogTest, ClockOptionsOKWritesTheSettings)
{
    Keys keys = With(FixtureKeys(), "ShutdownAction", "LockUp");
    Start(FileOf(keys));
    // A setting changed elsewhere reaches the file with the next write.
    TitlesActive = 1;
    INT_PTR result = Drive([&] { return OpenClockOptionsDialog(root); },
                           {[&](HWND dlg) {
                               CheckLayout(dlg, root, CLOCK_LAYOUT);
                               Press(dlg, IDC_OK);
                           }});
    EXPECT_EQ(1, result);
    // TitlesActive is the only value that differs from the starting file: the dialog has no
    // settings of its own, but its OK writes the global ones.
    EXPECT_EQ(FileOf(With(keys, "TitlesActive", "Yes")), ReadBytes(file));
}

TEST_F(DialogTest, ClockOptionsEscapeClosesWithoutWriting)
{
    Start(FileOf(FixtureKeys()));
    // This unsaved change would show up in the file if Esc caused a write.
    TitlesActive = 1;
    const std::string before = ReadBytes(file);
    unsigned long saves = ProfileSaveCount;
    INT_PTR result = Drive([&] { return OpenClockOptionsDialog(root); }, {[&](HWND dlg) { PressEscape(dlg); }});
    // Esc gives the same result as OK here, so only the save count and the file tell the two
    // apart.
    EXPECT_EQ(1, result);
    EXPECT_EQ(saves, ProfileSaveCount);
    EXPECT_EQ(before, ReadBytes(file));
}

// --- Esc in the dialogs that do not take it ---------------------------------

TEST_F(DialogTest, EscapeLeavesTheOtherDialogsOpen)
{
    struct Case {
        const char* name;
        // One common signature lets the loop open all three dialogs, although the mail dialog also
        // needs the dock record, which its lambda looks up from the window.
        std::function<INT_PTR(HWND root)> open;
        int close;
        INT_PTR result;
    };
    const Case cases[] = {
        {"exit", [](HWND wnd) { return OpenWinExitOptionsDialog(wnd); }, IDC_CANCEL, 0},
        {"mail", [](HWND wnd) { return OpenMailOptionsDialog(wnd, FindDock(wnd)); }, IDC_CANCEL, 0},
        {"about", [](HWND wnd) { return OpenAboutDialog(wnd); }, IDC_OK, 1},
    };
    // One tree serves all three rounds, because none of the buttons used to close these dialogs
    // ends the program.
    Start(FileOf(FixtureKeys()));
    const std::string before = ReadBytes(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        INT_PTR result = Drive([&] { return c.open(root); },
                               {[&](HWND dlg) {
                                   PressEscape(dlg);
                                   // The check is put off to a later step so that the dialog can
                                   // deal with the Esc first. The same step then presses the
                                   // closing button, without which the modal loop would not end.
                                   Later(dlg, [&](HWND same) {
                                       EXPECT_TRUE(IsWindowVisible(same));
                                       Press(same, c.close);
                                   });
                               }});
        // The About dialog is closed by its OK button and so gives 1, the other two by Cancel and
        // so 0.
        EXPECT_EQ(c.result, result);
    }
    EXPECT_EQ(before, ReadBytes(file));
    EXPECT_TRUE(IsWindow(root));
}

// --- About -----------------------------------------------------------------

static const DialogLayout ABOUT_LAYOUT = {
    L"Tarnwick", 18, 18, 158, 112,
    {
        {IDC_OK, KIND_DEFPUSH, L"OK", 122, 80, 33, 29, 0, false},
        {-1, KIND_LTEXT, L"Tarnwick", 6, 3, 36, 8, 0, false},
        {IDC_ABOUT_VERSION, KIND_LTEXT, L"v3.0", 42, 3, 37, 8, 0, false},
        {IDC_ABOUT_BUILD, KIND_LTEXT, L"(16 Bit)", 85, 3, 47, 8, 0, false},
        {-1, KIND_LTEXT, nullptr, 6, 11, 128, 8, 0, false},
        {-1, KIND_LTEXT, nullptr, 6, 25, 146, 8, 0, false},
        {-1, KIND_LTEXT, nullptr, 6, 33, 146, 8, 0, false},
        {-1, KIND_LTEXT, nullptr, 5, 43, 147, 8, 0, false},
        {-1, KIND_LTEXT, nullptr, 6, 54, 146, 8, 0, false},
        {IDC_ABOUT_EXIT, KIND_PUSH, L"Exit Tarnwick", 3, 97, 51, 12, 0, false},
        {IDC_ABOUT_ICON, KIND_ICON, nullptr, 135, 5, 18, 20, 0, false},
        {-1, KIND_GROUP, L"Dock Instance Information", 3, 66, 104, 24, 0, false},
        {-1, KIND_LTEXT, L"Dock Instance : ", 9, 77, 55, 10, 0, false},
        {IDC_ABOUT_INSTANCE, KIND_EDIT, L"1", 64, 77, 21, 12, ES_READONLY, false},
    }};

// A root dock with a sub-dock in its first ordinary slot, so that the end of
// the program can be seen to take the whole tree.
static std::string TreeFile(const Keys& keys)
{
    // Slot 1.1 makes the second dock and slot 1.1.1 gives that dock an ordinary program, so the
    // tree has exactly two dock windows. These sections follow "[Other]", outside the keys that a
    // settings write changes.
    return FileOf(keys) + "[Slot 1.1]\r\nSlotType=SubDock\r\n[Slot 1.1.1]\r\nAppName=c:\\windows\\notepad.exe\r\n";
}

TEST_F(DialogTest, AboutShowsTheVersionTheIconAndTheInstance)
{
    Start(FileOf(FixtureKeys()));
    const std::string before = ReadBytes(file);
    INT_PTR result = Drive([&] { return OpenAboutDialog(root); },
                           {[&](HWND dlg) {
                               CheckLayout(dlg, root, ABOUT_LAYOUT);
                               HICON shown = (HICON)SendDlgItemMessageW(dlg, IDC_ABOUT_ICON, STM_GETICON, 0, 0);
                               EXPECT_TRUE(shown);
                               // LoadIconW returns the same shared handle each time the same icon
                               // of a module is loaded, so equal handles mean the same icon.
                               EXPECT_EQ(LoadIconW(AppInstance, L"TARNWICK16"), shown);
                               // The free texts say something, each on its one line.
                               for (HWND item = GetWindow(dlg, GW_CHILD); item;
                                    item = GetWindow(item, GW_HWNDNEXT)) {
                                   // The id of such a control may come back as -1 or as 65535. The
                                   // cast to short makes both -1. ABOUT_LAYOUT gives no text for
                                   // five of these controls, so here they need only hold
                                   // something.
                                   if ((short)GetDlgCtrlID(item) == -1) {
                                       EXPECT_FALSE(WindowText(item).empty());
                                   }
                               }
                               Press(dlg, IDC_OK);
                           }});
    EXPECT_EQ(1, result);
    // OK closes the box only. Ending the program is left to the Exit button, tested further down.
    EXPECT_TRUE(IsWindow(root));
    EXPECT_EQ(before, ReadBytes(file));
    EXPECT_TRUE(AskedBoxes.empty());
}

// The box shows the instance it runs in, whatever it is.
TEST_F(DialogTest, AboutShowsTheDockInstance)
{
    Start(FileOf(FixtureKeys()));
    DockInstance = 7;
    Drive([&] { return OpenAboutDialog(root); },
          {[&](HWND dlg) {
              EXPECT_EQ(L"7", ItemText(dlg, IDC_ABOUT_INSTANCE));
              Press(dlg, IDC_OK);
          }});
    // The global outlives this test, and ABOUT_LAYOUT expects the instance field to read 1, so the
    // value is put back.
    DockInstance = 1;
}

// Checks that the program has ended: every dock window gone, the settings
// written and the quit message posted for the message loop.
static void ExpectProgramEnded(const std::vector<HWND>& docks, const std::wstring& file, const std::string& bytes)
{
    // The handles have to be collected before the program ends, because the registry cannot be
    // relied on to list the docks afterwards.
    for (HWND wnd : docks) EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(bytes, ReadBytes(file));
    MSG msg;
    // PM_REMOVE takes the quit message off the queue. Left there, it would end the first
    // GetMessageW loop of a later test in the same process.
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

static std::vector<HWND> DockWindows()
{
    std::vector<HWND> docks;
    // The handles are copied out, so the list stays as it was when docks leave the registry.
    for (short i = 0; i < DockRegistryCount; ++i) docks.push_back(DockRegistry[i].DockWnd);
    return docks;
}

TEST_F(DialogTest, ExitTarnwickWritesTheSettingsAndEndsTheProgram)
{
    Keys keys = FixtureKeys();
    Start(TreeFile(keys));
    std::vector<HWND> docks = DockWindows();
    // The root dock and sub-dock 1.1. With the root alone, the test could not show that the whole
    // tree goes.
    ASSERT_EQ(2u, docks.size());
    // Settings changed since the last write go into the file.
    RootDockLeft = 120;
    SlotScale = 50;
    // The dialog is gone by the time Drive returns, so its handle is kept here to check that its
    // window was really destroyed.
    HWND about = 0;
    Drive([&] { return OpenAboutDialog(root); },
          {[&](HWND dlg) {
              about = dlg;
              Press(dlg, IDC_ABOUT_EXIT);
          }});
    EXPECT_FALSE(IsWindow(about));
    // The file holds the two values changed in memory, 120 and 50, and the slot sections as they
    // were.
    ExpectProgramEnded(docks, file, TreeFile(With(With(keys, "RootDockLeft", "120"), "SlotScale", "50")));
    EXPECT_TRUE(AskedBoxes.empty());
}

// Opened from another dialog of the dock (as the Main Options dialog opens
// it), the box still ends the program, and both dialogs go with the root dock.
TEST_F(DialogTest, ExitTarnwickFromANestedDialogEndsTheProgramToo)
{
    Keys keys = FixtureKeys();
    Start(TreeFile(keys));
    std::vector<HWND> docks = DockWindows();
    HWND outer = 0, about = 0;
    // A value that no button of the box gives, so the variable does not start out looking like an
    // OK.
    INT_PTR aboutResult = 99;
    Drive([&] { return OpenClockOptionsDialog(root); },
          {[&](HWND dlg) {
               outer = dlg;
               // This call runs a second modal loop inside the first step and returns only when
               // the About dialog has ended. The next step therefore runs while this one is still
               // waiting here.
               aboutResult = OpenAboutDialog(dlg);
           },
           [&](HWND dlg) {
               about = dlg;
               // The About dialog must belong to the Clock Options dialog, not to the dock, or the
               // test would not be about nested dialogs.
               EXPECT_EQ(outer, GetWindow(dlg, GW_OWNER));
               Press(dlg, IDC_ABOUT_EXIT);
           }});
    // 1 is the result of the OK button, and an ended program must not be reported to the outer
    // dialog as that.
    EXPECT_NE(1, aboutResult);
    EXPECT_FALSE(IsWindow(about));
    EXPECT_FALSE(IsWindow(outer));
    // No setting was changed in this test, so the write at the end must give back the starting
    // file byte for byte.
    ExpectProgramEnded(docks, file, TreeFile(keys));
}
