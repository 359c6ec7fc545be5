// Uses the test display, one test program at a time.
// The docks by keyboard: the HotKey setting, its registration, and the hot
// key and the keys sent to the dock window procedure as real messages, the
// focus read back from the docks' painting.
#include "dialogs/dock_dialog.h"
#include "harness/dialog_driver.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "harness/probe.h"
#include "builtin/titles.h"
#include "config/global_settings.h"
#include "config/hot_key.h"
#include "dialogs/clock_options_dialog.h"
#include "dock/slot_records.h"
#include "dock/activation.h"
#include "dock/geometry.h"
#include "dock/key_focus.h"
#include "dock/paint.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"
#include "window/gesture.h"
#include "window/keyboard.h"
#include <gtest/gtest.h>

// Root dock: the title slot, 1.1 the probe, 1.2 a sub-dock of three slots
// (1.2.1 a sub-dock of two, 1.2.2 the probe, 1.2.3 empty), 1.3 and 1.4 empty.
static std::string Tree(const std::wstring& probe, const std::string& global)
{
    std::string probeA(probe.begin(), probe.end());
    std::string app = "AppName=" + probeA + "\r\nCmdLine=keys\r\nRunTimeDir=c:\\windows\r\nTitle=Probe\r\n";
    return "[Global 1]\r\n" + global + "MaxDockSize=5\r\n[Slot 1.1]\r\n" + app +
           "[Slot 1.2]\r\nSlotType=SubDock\r\nTitle=Branch\r\n[Dock Options 1.2]\r\nSlotCount=3\r\n"
           "[Slot 1.2.1]\r\nSlotType=SubDock\r\n[Dock Options 1.2.1]\r\nSlotCount=2\r\n"
           "[Slot 1.2.2]\r\n" + app;
}

struct KeyboardTest : DialogFixture {
    std::wstring log;
    std::string before;
    DockRecord* dock = nullptr;
    HWND other = 0;
    void SetUp() override
    {
        DialogFixture::SetUp();
        log = UseProbeLog();
    }
    void TearDown() override
    {
        CloseProbeWindows();
        if (other) DestroyWindow(other);
        DialogFixture::TearDown();
    }
    // The tree on the screen with its root dock's first slot at (left, top).
    void Start(const std::string& global, bool vertical = false, int left = 100, int top = 100)
    {
        file = UseConfigFile(dir, Tree(BuildDir() + L"\\probe.exe", global));
        ResetSettings();
        ReadGlobalSettings();
        root = StartDocks();
        ASSERT_TRUE(root);
        dock = FindDock(root);
        RootDockLeft = left;
        RootDockTop = top;
        PlaceRootDock(dock, vertical ? ORIENT_VERTICAL : ORIENT_HORIZONTAL);
        PumpMessages();
        before = ReadBytes(file);
    }
    // Another program's window, which has the foreground before the hot key.
    void OtherWindowInFront()
    {
        other = CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 300, 200,
                                100, 0, 0, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(other);
        SetForegroundWindow(other);
        PumpMessages();
        ASSERT_EQ(other, GetForegroundWindow());
    }
    void PressHotKey() { SendMessageW(root, WM_HOTKEY, DOCK_HOTKEY_ID, MAKELPARAM(MOD_CONTROL | MOD_ALT, VK_INSERT)); }
    // A key as Windows brings it while the docks have the keyboard: one of
    // their hot keys; any other key never reaches them.
    void Key(WPARAM key, UINT modifiers = 0)
    {
        int id = DockKeyHotKeyId(modifiers, (UINT)key);
        if (id && DocksHaveKeyboard()) SendMessageW(root, WM_HOTKEY, id, MAKELPARAM(modifiers, key));
    }
    DockRecord* Sub() { return FindDock(dock->Slots[2].SubDockWnd); }
    DockRecord* SubSub() { return FindDock(Sub()->Slots[0].SubDockWnd); }
    void ExpectFileUnchanged() { EXPECT_EQ(before, ReadBytes(file)) << "a key changed the file"; }
};

// The pixels of a slot as its dock paints them: with the keyboard's focus as
// it is, or (bare) as if no slot had it.
static std::vector<COLORREF> PaintedSlot(DockRecord* dock, int index, bool bare = false)
{
    RECT client;
    GetClientRect(dock->DockWnd, &client);
    Canvas canvas(client.right, client.bottom);
    // The window's own background, as WM_ERASEBKGND leaves it.
    FillRect(canvas.dc, &client, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    SlotRecord* focus = KeyFocusSlot;
    if (bare) KeyFocusSlot = nullptr;
    PaintDock(canvas.dc, dock, &client);
    KeyFocusSlot = focus;
    RECT slot;
    SlotClientRect(dock, SlotAt(dock, index), &slot);
    std::vector<COLORREF> pixels;
    for (int y = slot.top; y < slot.bottom; ++y)
        for (int x = slot.left; x < slot.right; ++x) pixels.push_back(GetPixel(canvas.dc, x, y));
    return pixels;
}

// True when the slot is painted with the focus rectangle.
static bool Marked(DockRecord* dock, int index)
{
    return PaintedSlot(dock, index) != PaintedSlot(dock, index, true);
}

// The indices of the dock's slots that are painted marked.
static std::vector<int> MarkedSlots(DockRecord* dock)
{
    std::vector<int> marked;
    for (int i = 0; i < dock->SlotCount; ++i)
        if (Marked(dock, i)) marked.push_back(i);
    return marked;
}

static std::vector<int> Only(int index) { return std::vector<int>{index}; }

TEST_F(KeyboardTest, HotKeyTexts)
{
    struct Case {
        const char* line;  // null: no HotKey line
        UINT modifiers, key;
        bool told;
    };
    const Case cases[] = {
        {nullptr, MOD_CONTROL | MOD_ALT, VK_INSERT, false},
        {"HotKey=Ctrl+Alt+D", MOD_CONTROL | MOD_ALT, 'D', false},
        {"HotKey= shift + ctrl + f12 ", MOD_SHIFT | MOD_CONTROL, VK_F12, false},
        {"HotKey=Win+Alt+7", MOD_WIN | MOD_ALT, '7', false},
        {"HotKey=Control+PageUp", MOD_CONTROL, VK_PRIOR, false},
        {"HotKey=F9", 0, VK_F9, false},
        {"HotKey=Alt+F24", MOD_ALT, VK_F24, false},
        {"HotKey=", 0, 0, false},
        {"HotKey=D", 0, 0, true},
        {"HotKey=Ctrl+Alt", 0, 0, true},
        {"HotKey=Ctrl+Alt+D+E", 0, 0, true},
        {"HotKey=Ctrl+Ctrl+D", 0, 0, true},
        {"HotKey=Ctrl++D", 0, 0, true},
        {"HotKey=Ctrl+F25", 0, 0, true},
        {"HotKey=Ctrl+F05", 0, 0, true},
        {"HotKey=Hyper+D", 0, 0, true},
        {"HotKey=Ctrl+Alt+Dee", 0, 0, true},
        {"HotKey=Ctrl+Alt+\xe4", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "(none)");
        ClearBoxes();
        file = UseConfigFile(dir, std::string("[Global 1]\r\n") + (c.line ? c.line : "") + "\r\n");
        ResetSettings();
        ReadGlobalSettings();
        EXPECT_EQ(c.modifiers, HotKeyModifiers);
        EXPECT_EQ(c.key, HotKeyCode);
        if (!c.told) {
            EXPECT_TRUE(AskedBoxes.empty());
            continue;
        }
        // Told once, naming the setting and the value; the hot key is off.
        ASSERT_EQ(1u, AskedBoxes.size());
        const std::wstring& text = AskedBoxes[0].Text;
        EXPECT_NE(std::wstring::npos, text.find(std::wstring(L"HotKey=") + HotKey)) << text;
        EXPECT_NE(std::wstring::npos, text.find(L"[Global 1]")) << text;
        EXPECT_NE(std::wstring::npos, text.find(L"no hot key")) << text;
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
    }
}

TEST_F(KeyboardTest, TheHotKeyIsHeldFromStartUpToTheRootDocksTeardownAndATakenOneIsToldOnce)
{
    // Held by the dock from its registration until its teardown: nobody else
    // gets it meanwhile.
    Start("");
    RegisterDockHotKey(root);
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_FALSE(RegisterHotKey(nullptr, 76, MOD_CONTROL | MOD_ALT, VK_INSERT)) << "the default is not held";
    EndDocks();
    ASSERT_TRUE(RegisterHotKey(nullptr, 76, MOD_CONTROL | MOD_ALT, VK_INSERT)) << "the teardown kept the hot key";
    UnregisterHotKey(nullptr, 76);
    ASSERT_TRUE(RegisterHotKey(nullptr, 77, MOD_CONTROL | MOD_ALT, 'D'));

    // Taken by another: told once, naming the key and the setting, and the
    // dock goes on (its teardown lets go of nothing it does not hold).
    Start("HotKey=Ctrl+Alt+D\r\n");
    RegisterDockHotKey(root);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_NE(std::wstring::npos, AskedBoxes[0].Text.find(L"Ctrl+Alt+D")) << AskedBoxes[0].Text;
    EXPECT_NE(std::wstring::npos, AskedBoxes[0].Text.find(L"HotKey in [Global 1]")) << AskedBoxes[0].Text;
    EXPECT_NE(std::wstring::npos, AskedBoxes[0].Text.find(L"taken")) << AskedBoxes[0].Text;
    PressHotKey();
    Key(VK_RIGHT);
    EXPECT_EQ(&dock->Slots[2], KeyFocusSlot);
    EndDocks();
    EXPECT_FALSE(RegisterHotKey(nullptr, 78, MOD_CONTROL | MOD_ALT, 'D')) << "the teardown let go of another's key";
    UnregisterHotKey(nullptr, 77);

    // Off: nothing is registered and nothing is told.
    ClearBoxes();
    Start("HotKey=\r\n");
    RegisterDockHotKey(root);
    EXPECT_TRUE(AskedBoxes.empty());
    ASSERT_TRUE(RegisterHotKey(nullptr, 79, MOD_CONTROL | MOD_ALT, 'D'));
    UnregisterHotKey(nullptr, 79);
}

TEST_F(KeyboardTest, TheHotKeyBringsTheRootDockForwardWithTheFocusOnItsFirstOrdinarySlot)
{
    struct Case {
        const char* global;
        int first;
    };
    const Case cases[] = {
        {"", 1},
        {"WinExitActive=Yes\r\n", 2},
        {"WinExitActive=Yes\r\nMailActive=Yes\r\nClockActive=Yes\r\nMaxDockSize=6\r\n", 4},
        // Built-in slots only: the last of them.
        {"WinExitActive=Yes\r\nClockActive=Yes\r\nMaxDockSize=2\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.global);
        Start(c.global);
        OtherWindowInFront();
        EXPECT_TRUE(MarkedSlots(dock).empty());
        PressHotKey();
        PumpMessages();
        EXPECT_EQ(other, GetForegroundWindow()) << "the program in front keeps the activation";
        EXPECT_TRUE(DocksHaveKeyboard());
        ASSERT_EQ(&dock->Slots[c.first], KeyFocusSlot);
        EXPECT_EQ(Only(c.first), MarkedSlots(dock));
        ExpectFileUnchanged();
        DestroyWindow(other);
        other = 0;
        EndDocks();
    }
    // The mark is an inverted rectangle just inside the slot's raised edge,
    // and the slot is repainted to show it.
    Start("");
    ValidateRect(root, nullptr);
    PressHotKey();
    RECT update;
    ASSERT_TRUE(GetUpdateRect(root, &update, FALSE));
    EXPECT_EQ(38, update.left);
    EXPECT_EQ(76, update.right);
    std::vector<COLORREF> marked = PaintedSlot(dock, 1), bare = PaintedSlot(dock, 1, true);
    int differing = 0;
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 38; ++x) {
            if (marked[y * 38 + x] == bare[y * 38 + x]) continue;
            ++differing;
            bool ring = ((x == 3 || x == 34) && y >= 3 && y <= 34) || ((y == 3 || y == 34) && x >= 3 && x <= 34);
            EXPECT_TRUE(ring) << x << "," << y;
        }
    EXPECT_GT(differing, 40);
    ExpectFileUnchanged();
}

TEST_F(KeyboardTest, ArrowsHomeAndEndWalkAlongAHorizontalAndAVerticalDock)
{
    struct Case {
        bool vertical;
        WPARAM next, previous, across1, across2;
    };
    const Case cases[] = {
        {false, VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN},
        {true, VK_DOWN, VK_UP, VK_LEFT, VK_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
        Start("", c.vertical);
        PressHotKey();
        ASSERT_EQ(&dock->Slots[1], KeyFocusSlot);
        const struct {
            WPARAM key;
            int focus;
        } steps[] = {
            {c.next, 2}, {c.next, 3}, {c.next, 4}, {c.next, 4}, {c.previous, 3}, {c.across1, 3}, {c.across2, 3},
            {VK_HOME, 0}, {c.previous, 0}, {VK_END, 4}, {c.previous, 3}, {VK_HOME, 0}, {c.next, 1},
            // Keys the docks leave alone.
            {VK_TAB, 1}, {'A', 1}, {VK_SPACE, 1},
        };
        for (const auto& step : steps) {
            Key(step.key);
            ASSERT_EQ(&dock->Slots[step.focus], KeyFocusSlot) << "key " << step.key;
        }
        // Nothing moves while a drag or a move is under way.
        Gesture()->SlotDragging = 1;
        Key(c.next);
        Gesture()->SlotDragging = 0;
        Gesture()->DockMoving = 1;
        Key(VK_END);
        Gesture()->DockMoving = 0;
        EXPECT_EQ(&dock->Slots[1], KeyFocusSlot);
        EXPECT_EQ(Only(1), MarkedSlots(dock));
        EXPECT_TRUE(DocksHaveKeyboard());
        EXPECT_TRUE(AskedBoxes.empty());
        ExpectFileUnchanged();
        EndDocks();
    }
}

TEST_F(KeyboardTest, ArrowsGoIntoAnOpenSubDockTheWayItOpenedAndBackOutTheOtherWay)
{
    struct Case {
        const char* where;
        bool vertical;
        bool farSide;   // the root dock at the bottom or right of the screen
        WPARAM along;   // the root dock's next key
        WPARAM into;    // towards the sub-dock, as it opened
        WPARAM out;
        int entry;      // the sub-dock's slot beside its slot
        WPARAM subInto; // towards the sub-dock's own sub-dock
        WPARAM subOut;
    };
    const Case cases[] = {
        {"horizontal, top", false, false, VK_RIGHT, VK_DOWN, VK_UP, 0, VK_RIGHT, VK_LEFT},
        {"horizontal, bottom", false, true, VK_RIGHT, VK_UP, VK_DOWN, 2, VK_RIGHT, VK_LEFT},
        {"vertical, left", true, false, VK_DOWN, VK_RIGHT, VK_LEFT, 0, VK_DOWN, VK_UP},
        {"vertical, right", true, true, VK_DOWN, VK_LEFT, VK_RIGHT, 2, VK_DOWN, VK_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        int left = c.vertical && c.farSide ? ScreenWidth - 60 : 100;
        int top = !c.vertical && c.farSide ? ScreenHeight - 60 : 100;
        Start("", c.vertical, left, top);
        PressHotKey();
        Key(c.along);
        ASSERT_EQ(&dock->Slots[2], KeyFocusSlot);
        // A closed sub-dock takes no focus.
        Key(c.into);
        EXPECT_EQ(&dock->Slots[2], KeyFocusSlot);
        // Enter opens it as a click does, and the focus stays on its slot.
        Key(VK_RETURN);
        ASSERT_TRUE(IsWindowVisible(Sub()->DockWnd));
        EXPECT_EQ(&dock->Slots[2], KeyFocusSlot);
        // Across the other way: nothing.
        Key(c.out);
        EXPECT_EQ(&dock->Slots[2], KeyFocusSlot);
        Key(c.into);
        ASSERT_EQ(&Sub()->Slots[c.entry], KeyFocusSlot);
        EXPECT_EQ(Only(c.entry), MarkedSlots(Sub()));
        EXPECT_TRUE(MarkedSlots(dock).empty());
        // The far end of the sub-dock goes nowhere further.
        Key(c.entry == 0 ? VK_END : VK_HOME);
        Key(c.into);
        EXPECT_EQ(&Sub()->Slots[2 - c.entry], KeyFocusSlot);
        // Into its own sub-dock, and back.
        Key(VK_HOME);
        Key(VK_RETURN);
        ASSERT_TRUE(IsWindowVisible(SubSub()->DockWnd));
        Key(c.subInto);
        ASSERT_EQ(&SubSub()->Slots[0], KeyFocusSlot);
        EXPECT_TRUE(DocksHaveKeyboard()) << "the keys stay with the docks";
        Key(c.subOut);
        ASSERT_EQ(&Sub()->Slots[0], KeyFocusSlot);
        // Out from the slot beside the parent's slot, the way back.
        Key(c.entry == 0 ? VK_HOME : VK_END);
        Key(c.out);
        ASSERT_EQ(&dock->Slots[2], KeyFocusSlot);
        EXPECT_TRUE(IsWindowVisible(Sub()->DockWnd)) << "going out closes nothing";
        // A sub-dock the mouse closes while it has the focus hands it to its slot.
        Key(c.into);
        ASSERT_EQ(&Sub()->Slots[c.entry], KeyFocusSlot);
        SendMessageW(root, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.vertical ? 10 : 2 * 38 + 10, c.vertical ? 2 * 38 + 10 : 10));
        SendMessageW(root, WM_LBUTTONUP, 0, MAKELPARAM(c.vertical ? 10 : 2 * 38 + 10, c.vertical ? 2 * 38 + 10 : 10));
        ASSERT_FALSE(IsWindowVisible(Sub()->DockWnd));
        Key(c.along);
        EXPECT_EQ(&dock->Slots[3], KeyFocusSlot);
        EXPECT_TRUE(AskedBoxes.empty());
        ExpectFileUnchanged();
        EndDocks();
    }
}

TEST_F(KeyboardTest, EscClosesSubDocksALevelAtATimeThenGivesTheForegroundBack)
{
    Start("");
    OtherWindowInFront();
    PressHotKey();
    Key(VK_RIGHT);
    Key(VK_RETURN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    Key(VK_RIGHT);
    ASSERT_EQ(&SubSub()->Slots[0], KeyFocusSlot);
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(SubSub()->DockWnd));
    EXPECT_TRUE(IsWindowVisible(Sub()->DockWnd));
    EXPECT_EQ(&Sub()->Slots[0], KeyFocusSlot);
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(Sub()->DockWnd));
    EXPECT_EQ(&dock->Slots[2], KeyFocusSlot);
    EXPECT_EQ(other, GetForegroundWindow());
    EXPECT_TRUE(DocksHaveKeyboard());
    // In the root dock one Esc closes every open sub-dock.
    Key(VK_RETURN);
    PopOutDock(SubSub(), 1);
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(Sub()->DockWnd));
    EXPECT_FALSE(IsWindowVisible(SubSub()->DockWnd));
    EXPECT_EQ(&dock->Slots[2], KeyFocusSlot);
    EXPECT_EQ(other, GetForegroundWindow());
    EXPECT_TRUE(DocksHaveKeyboard());
    // The docks' keys are held system-wide meanwhile.
    EXPECT_FALSE(RegisterHotKey(nullptr, 90, 0, VK_ESCAPE));
    // None open: the keys go back, and the mark goes.
    Key(VK_ESCAPE);
    PumpMessages();
    EXPECT_EQ(other, GetForegroundWindow());
    EXPECT_FALSE(DocksHaveKeyboard());
    EXPECT_TRUE(RegisterHotKey(nullptr, 90, 0, VK_ESCAPE)) << "Esc is still held";
    UnregisterHotKey(nullptr, 90);
    EXPECT_EQ(nullptr, KeyFocusSlot);
    EXPECT_TRUE(MarkedSlots(dock).empty());
    EXPECT_TRUE(AskedBoxes.empty());
    ExpectFileUnchanged();
}

TEST_F(KeyboardTest, EnterStartsTheFocusedProgramAndOpensAndClosesASubDock)
{
    for (const char* global : {"", "SingleClickStart=Yes\r\n"}) {
        SCOPED_TRACE(global);
        DeleteFileW(log.c_str());
        Start(global);
        PressHotKey();
        Key(VK_RETURN);
        EXPECT_EQ(1, ProbeStarts(log, 1));
        EXPECT_EQ(1, ProbeStarts(log, 2, 1000)) << "one Enter, one start";
        CloseProbeWindows();
        PressHotKey();
        Key(VK_RIGHT);
        Key(VK_RETURN);
        EXPECT_TRUE(IsWindowVisible(Sub()->DockWnd));
        Key(VK_RETURN);
        EXPECT_FALSE(IsWindowVisible(Sub()->DockWnd));
        // An empty slot does nothing.
        Key(VK_RIGHT);
        Key(VK_RETURN);
        EXPECT_EQ(1, ProbeStarts(log, 2, 300));
        EXPECT_TRUE(AskedBoxes.empty());
        ExpectFileUnchanged();
        EndDocks();
    }
}

// Enter on a program of a sub-dock with PopInOnExec: the sub-dock closes and
// the focus rectangle shows at once on the slot it opened from.
TEST_F(KeyboardTest, EnterStartingAProgramFromAClosingSubDockShowsTheFocusOnItsSlot)
{
    Start("PopInOnExec=Yes\r\n");
    PressHotKey();
    Key(VK_RIGHT);
    Key(VK_RETURN);
    ASSERT_TRUE(IsWindowVisible(Sub()->DockWnd));
    Key(VK_DOWN);
    Key(VK_DOWN);
    ASSERT_EQ(&Sub()->Slots[1], KeyFocusSlot);
    Key(VK_RETURN);
    // Read before the started program can take the foreground (which takes
    // the focus away).
    EXPECT_FALSE(IsWindowVisible(Sub()->DockWnd));
    EXPECT_EQ(&dock->Slots[2], KeyFocusSlot);
    EXPECT_EQ(Only(2), MarkedSlots(dock));
    EXPECT_EQ(1, ProbeStarts(log, 1));
}

TEST_F(KeyboardTest, TheMenuKeyAndShiftF10OpenTheFocusedSlotsOptionsAsARightClickDoes)
{
    Start("");
    PressHotKey();
    struct Case {
        bool menuKey;
        std::vector<WPARAM> keys;  // from the first ordinary slot
        bool inSubDock;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {true, {}, false, L"Application Options"},
        {false, {VK_RIGHT}, false, L"Sub-Dock Options"},
        {true, {VK_HOME}, false, L"Tarnwick Main Options"},
        {false, {VK_RIGHT, VK_RETURN, VK_DOWN, VK_END}, true, L"Application Options"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        PressHotKey();
        PopDownDock(root);
        for (WPARAM key : c.keys) Key(key);
        SlotRecord* slot = KeyFocusSlot;
        ASSERT_TRUE(slot);
        HWND owner = 0;
        std::wstring caption;
        Drive(
            [&] {
                if (c.menuKey)
                    Key(VK_APPS);
                else
                    Key(VK_F10, MOD_SHIFT);
                return (INT_PTR)0;
            },
            {[&](HWND dlg) {
                caption = WindowText(dlg);
                owner = DialogDock(dlg);
                ::Press(dlg, IDC_CANCEL);
            }});
        EXPECT_EQ(c.caption, caption);
        EXPECT_EQ(slot->OwnerDock->DockWnd, owner);
        EXPECT_EQ(c.inSubDock ? Sub()->DockWnd : root, owner);
        // The dialog took the keyboard and gave it back to the window in front.
        EXPECT_EQ(nullptr, KeyFocusSlot);
        EXPECT_FALSE(DocksHaveKeyboard());
    }
    // F10 alone and Alt+F10 are not the docks' keys.
    EXPECT_EQ(0, DockKeyHotKeyId(0, VK_F10));
    EXPECT_EQ(0, DockKeyHotKeyId(MOD_ALT, VK_F10));
    EXPECT_TRUE(AskedBoxes.empty());
    ExpectFileUnchanged();
}

TEST_F(KeyboardTest, TheFocusedSlotShowsItsTitleAsARestingCursorWould)
{
    Start("TitlesActive=Yes\r\n");
    CreateTitleWindow(root);
    // The cursor rests off every dock.
    SetCursorPos(700, 600);
    PressHotKey();
    PumpMessages();
    ASSERT_EQ(1, TitleShown);
    EXPECT_STREQ(L"Probe", TitleText);
    RECT slot, title;
    SlotClientRect(dock, &dock->Slots[1], &slot);
    POINT centre = DockPointToScreen(dock, (slot.left + slot.right) / 2, (slot.top + slot.bottom) / 2);
    GetWindowRect(TitleWnd, &title);
    EXPECT_EQ(centre.x + 10, title.left);
    EXPECT_EQ(centre.y + 10, title.top);
    Key(VK_RIGHT);
    EXPECT_STREQ(L"Branch", TitleText);
    // Polls leave it while the cursor stays; once it moves, the cursor's slot
    // (none here) decides.
    EXPECT_TRUE(PollSlotUnderCursor());
    EXPECT_STREQ(L"Branch", TitleText);
    SetCursorPos(720, 610);
    EXPECT_FALSE(PollSlotUnderCursor());
    Key(VK_RIGHT);
    EXPECT_STREQ(L"Empty Slot", TitleText);
    EXPECT_EQ(1, TitleShown);
    // Esc takes the focus and its title away.
    Key(VK_ESCAPE);
    EXPECT_EQ(0, TitleShown);
    DestroyTitleWindow();
    ExpectFileUnchanged();
}

TEST_F(KeyboardTest, AnotherWindowComingToTheFrontTakesTheKeysBack)
{
    Start("");
    OtherWindowInFront();
    PressHotKey();
    ASSERT_EQ(&dock->Slots[1], KeyFocusSlot);
    // The user clicks another window: the next key is that window's, and the
    // docks let go of their keys.
    HWND second = CreateWindowExW(0, L"STATIC", L"A third program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 520, 320, 200,
                                  100, 0, 0, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(second);
    SetForegroundWindow(second);
    PumpMessages();
    Key(VK_RIGHT);
    EXPECT_EQ(nullptr, KeyFocusSlot);
    EXPECT_FALSE(DocksHaveKeyboard());
    EXPECT_TRUE(MarkedSlots(dock).empty());
    DestroyWindow(second);
    // The program losing the foreground (a dialog of its own closed) ends it too.
    SetForegroundWindow(other);
    PressHotKey();
    ASSERT_TRUE(DocksHaveKeyboard());
    SendMessageW(root, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(nullptr, KeyFocusSlot);
    EXPECT_FALSE(DocksHaveKeyboard());
    ExpectFileUnchanged();
}

// No dock is ever activated (under Wine an activated window is handed to the
// window manager): what would give a dock the activation gives it back to
// the other program's window that had it, and a dialog for a sub-dock is
// owned by a stand-in, the sub-dock disabled meanwhile, and gives the
// activation back to that window when it closes.
TEST_F(KeyboardTest, NoDockIsActivatedAndADialogGivesTheActivationBackToTheProgramInFront)
{
    Start("");
    InstallDockActivationGuard();
    HANDLE process = StartProbeOutside(BuildDir() + L"\\probe.exe", L"guard", dir);
    ASSERT_TRUE(process);
    ProbeLog probes = WaitForRuns(log, 1);
    ASSERT_EQ(1u, probes.Runs.size());
    HWND probe = probes.Runs[0].Wnd;
    // The probe takes the activation in its own process: a moment later.
    auto InFront = [](HWND wnd) {
        for (int i = 0; i < 200 && GetForegroundWindow() != wnd; ++i) {
            PumpMessages();
            Sleep(10);
        }
        return GetForegroundWindow();
    };
    SetForegroundWindow(probe);
    ASSERT_EQ(probe, InFront(probe));
    SetForegroundWindow(root);
    PumpMessages();
    EXPECT_NE(root, GetForegroundWindow()) << "a dock took the activation";
    EXPECT_NE(root, GetActiveWindow());
    SetForegroundWindow(probe);
    ASSERT_EQ(probe, InFront(probe));

    PopOutDock(Sub(), 1);
    HWND sub = Sub()->DockWnd;
    HWND standIn = 0;
    Drive([&] { return OpenClockOptionsDialog(sub); },
          {[&](HWND dlg) {
              standIn = GetWindow(dlg, GW_OWNER);
              EXPECT_EQ(sub, DialogDock(dlg));
              EXPECT_NE(sub, standIn);
              EXPECT_FALSE(IsWindowVisible(standIn));
              EXPECT_FALSE(IsWindowEnabled(sub));
              PressEscape(dlg);
          }});
    PumpMessages();
    EXPECT_TRUE(IsWindowEnabled(sub));
    EXPECT_TRUE(IsWindowEnabled(root));
    EXPECT_FALSE(IsWindow(standIn)) << "the stand-in outlived its dialog";
    EXPECT_EQ(probe, InFront(probe));
    EXPECT_NE(sub, GetActiveWindow());
    RemoveDockActivationGuard();
    CloseProbe(probes.Runs[0]);
    CloseHandle(process);
}
