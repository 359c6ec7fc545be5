// Uses the test display, one test program at a time.
// One dialog at a time: while a dialog of the program is open, no dock opens
// another, by mouse or by keyboard, and the open one still works; a dialog
// opened from inside another of its kind keeps its own state, so that
// closing one never leaves the other without its slot.
#include "harness/fixture.h"
#include "dialogs/app_options_dialog.h"
#include "dialogs/main_options_dialog.h"
#include "dialogs/subdock_options_dialog.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "dock/subdock.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"
#include "window/keyboard.h"
#include <gtest/gtest.h>
#include <functional>
#include <windowsx.h>

struct OneDialogTest : DialogFixture {
    DockRecord* dock = nullptr;
    DockRecord* sub = nullptr;
    // Root dock at 40, 40: index 0 the title slot, 1 notepad (1.1), 2 the
    // sub-dock 1.2 of two slots (1.2.1 regedit), 3 empty; the sub-dock open.
    void Start()
    {
        StartAsProgram("[Global 1]\r\nRootDockLeft=40\r\nRootDockTop=40\r\nMaxDockSize=4\r\n"
                       "[Slot 1.1]\r\nSlotType=Normal\r\nAppName=c:\\windows\\notepad.exe\r\nTitle=Pad\r\n"
                       "[Slot 1.2]\r\nSlotType=SubDock\r\nTitle=Tools\r\n[Dock Options 1.2]\r\nSlotCount=2\r\n"
                       "[Slot 1.2.1]\r\nSlotType=Normal\r\nAppName=c:\\windows\\regedit.exe\r\nTitle=Reg\r\n");
        ASSERT_TRUE(root);
        dock = FindDock(root);
        ShowWindow(root, SW_SHOWNA);
        PlaceRootDockOnce(dock);
        ToggleSubDock(&dock->Slots[2]);
        sub = FindDock(dock->Slots[2].SubDockWnd);
        ASSERT_TRUE(sub);
        ASSERT_TRUE(IsWindowVisible(sub->DockWnd));
        PumpMessages();
    }
    // The client point of a slot's middle.
    static LPARAM At(DockRecord* d, int index)
    {
        RECT r;
        SlotClientRect(d, &d->Slots[index], &r);
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    std::string Section(const char* name) { return SectionOf(ReadBytes(file), name); }
};

// Every way a dock opens a dialog, tried while one is open: each is refused
// (the driver fails the test on a dialog it has no step for), the open
// dialog comes forward, and its OK then works.
TEST_F(OneDialogTest, WhileADialogIsOpenNoDockOpensAnotherAndTheFirstStillWorks)
{
    struct Opener {
        const char* what;
        std::function<INT_PTR()> open;
        int titleField;
    };
    Start();
    const Opener openers[] = {
        {"Application Options", [&] { return OpenAppOptionsDialog(root, &dock->Slots[1]); }, IDC_APPOPT_TITLE},
        {"Sub-Dock Options", [&] { return OpenSubDockOptionsDialog(root, &dock->Slots[2]); }, IDC_SUBOPT_TITLE},
        {"Main Options", [&] { return OpenMainOptionsDialog(root, dock); }, 0},
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.what);
        if (!IsWindowVisible(sub->DockWnd)) ToggleSubDock(&dock->Slots[2]);
        INT_PTR result = Drive(o.open, {[&](HWND dlg) {
                                   EXPECT_EQ(dlg, FindWindowW(L"#32770", nullptr));
                                   if (o.titleField) Type(dlg, o.titleField, L"Kept");
                                   // A right click on a slot of the open sub-dock, whose window the dialog does not disable.
                                   EXPECT_TRUE(IsWindowEnabled(sub->DockWnd));
                                   SendMessageW(sub->DockWnd, WM_RBUTTONDOWN, MK_RBUTTON, At(sub, 0));
                                   SendMessageW(sub->DockWnd, WM_RBUTTONDOWN, MK_RBUTTON, At(sub, 1));
                                   // The Menu key and Shift+F10 on a focused slot.
                                   SendMessageW(sub->DockWnd, WM_KEYDOWN, VK_RIGHT, 1);
                                   SendMessageW(sub->DockWnd, WM_KEYDOWN, VK_APPS, 1);
                                   SendMessageW(root, WM_KEYDOWN, VK_APPS, 1);
                                   // The About box by the title slot, and the hot key.
                                   SendMessageW(root, WM_LBUTTONDBLCLK, MK_LBUTTON, At(dock, 0));
                                   SendMessageW(root, WM_HOTKEY, DOCK_HOTKEY_ID, 0);
                                   PumpMessages();
                                   EXPECT_EQ(dlg, GetForegroundWindow());
                                   Press(dlg, IDC_OK);
                               }});
        EXPECT_EQ(1, result);
        EXPECT_EQ(nullptr, FindWindowW(L"#32770", nullptr));
    }
    EXPECT_NE(std::string::npos, Section("Slot 1.1").find("Title=Kept\r\n"));
    EXPECT_NE(std::string::npos, Section("Slot 1.2").find("Title=Kept\r\n"));
    EXPECT_NE(std::string::npos, Section("Slot 1.2.1").find("Title=Reg\r\n"));
    EXPECT_TRUE(AskedBoxes.empty());
    // Once it has gone, a right click opens a dialog again.
    // (The driver fails the test when no dialog takes the step.)
    Drive(
        [&] {
            SendMessageW(sub->DockWnd, WM_RBUTTONDOWN, MK_RBUTTON, At(sub, 0));
            return (INT_PTR)0;
        },
        {[&](HWND again) { Press(again, IDC_CANCEL); }});
}

// No drag starts on another dock while a dialog is open: a press and moves
// off the docks stay a click, and the slot the dialog edits stays.
TEST_F(OneDialogTest, WhileADialogIsOpenADragOnAnotherDockRemovesNothing)
{
    Start();
    std::string before = ReadBytes(file);
    INT_PTR result = Drive([&] { return OpenAppOptionsDialog(root, &dock->Slots[1]); },
                           {[&](HWND dlg) {
                               SendMessageW(sub->DockWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(sub, 0));
                               SendMessageW(sub->DockWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(600, 600));
                               SendMessageW(sub->DockWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(610, 600));
                               SendMessageW(sub->DockWnd, WM_LBUTTONUP, 0, MAKELPARAM(610, 600));
                               EXPECT_EQ(SLOT_APP, sub->Slots[0].SlotType);
                               Press(dlg, IDC_CANCEL);
                           }});
    EXPECT_EQ(0, result);
    EXPECT_EQ(before, ReadBytes(file));
}

// Two Application Options, the second opened from inside the first as a
// second right click once did: closing the second leaves the first its own
// slot, whose OK writes it; and the same for two Sub-Dock Options, the
// first of which then still ends and gives its dock back.
TEST_F(OneDialogTest, ADialogOpenedInsideAnotherOfItsKindLeavesTheFirstItsState)
{
    Start();
    INT_PTR result = Drive([&] { return OpenAppOptionsDialog(root, &dock->Slots[1]); },
                           {[&](HWND dlg) {
                                Type(dlg, IDC_APPOPT_TITLE, L"First");
                                EXPECT_EQ(0, OpenAppOptionsDialog(sub->DockWnd, &sub->Slots[0]));
                                Press(dlg, IDC_OK);
                            },
                            [&](HWND second) {
                                Type(second, IDC_APPOPT_TITLE, L"Second");
                                Press(second, IDC_CANCEL);
                            }});
    EXPECT_EQ(1, result);
    EXPECT_NE(std::string::npos, Section("Slot 1.1").find("Title=First\r\n"));
    EXPECT_NE(std::string::npos, Section("Slot 1.2.1").find("Title=Reg\r\n"));
    EXPECT_STREQ(L"First", dock->Slots[1].Title);

    result = Drive([&] { return OpenSubDockOptionsDialog(root, &dock->Slots[2]); },
                   {[&](HWND dlg) {
                        Type(dlg, IDC_SUBOPT_TITLE, L"Box");
                        EXPECT_EQ(0, OpenSubDockOptionsDialog(root, &dock->Slots[2]));
                        Press(dlg, IDC_OK);
                    },
                    [&](HWND second) { Press(second, IDC_CANCEL); }});
    EXPECT_EQ(1, result);
    EXPECT_NE(std::string::npos, Section("Slot 1.2").find("Title=Box\r\n"));
    EXPECT_TRUE(IsWindowEnabled(root));
    EXPECT_TRUE(IsWindowEnabled(sub->DockWnd));
}
