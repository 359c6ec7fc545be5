// Uses the test display, one test program at a time.
// Creating and destroying real trees of dock windows from real files.
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/dock_create.h"
#include "builtin/titles.h"
#include "model/window_ids.h"
#include "window/dockwinproc.h"
#include "dock/geometry.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "window/startup.h"
#include "dock/subdock.h"
#include "boxes/messages.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <string.h>
#include <vector>

// A root dock whose first ordinary slot (1.1) holds a sub-dock with two
// sub-docks, the first of them with one of its own, and whose second (1.2)
// holds one more sub-dock.
static const char TREE[] =
    "[Global 1]\r\nMaxDockSize=6\r\n"
    "[Slot 1.1]\r\nSlotType=SubDock\r\nTitle=Branch\r\n"
    "[Dock Options 1.1]\r\nSlotCount=3\r\n"
    "[Slot 1.1.1]\r\nSlotType=SubDock\r\n"
    "[Slot 1.1.1.1]\r\nSlotType=SubDock\r\n"
    "[Slot 1.1.1.1.1]\r\nAppName=c:\\windows\\notepad.exe\r\n"
    "[Slot 1.1.2]\r\nSlotType=subdock\r\n"
    "[Slot 1.1.2.1]\r\nAppName=c:\\windows\\notepad.exe\r\n"
    "[Slot 1.2]\r\nSlotType=SubDock\r\n"
    "[Slot 1.2.1]\r\nAppName=c:\\windows\\notepad.exe\r\n"
    "[Slot 1.3]\r\nAppName=c:\\windows\\notepad.exe\r\n"
    "[Other]\r\nKept=yes\r\n";

struct DockTest : DockFixture {
    HWND Start(const char* bytes)
    {
        return StartAsProgram(bytes);
    }
    // Points the file at the bytes and reads the settings as the program
    // does (one profile update around the reads); no dock is made yet.
    void ReadAsProgram(const std::string& bytes)
    {
        file = UseConfigFile(dir, bytes);
        ProfileBeginUpdate();
        ReadGlobalSettings();
        ProfileEndUpdate();
    }
    static HWND Registered(const wchar_t* id)
    {
        for (short i = 0; i < DockRegistryCount; ++i)
            if (wcscmp(DockRegistry[i].Dock->DockID, id) == 0) return DockRegistry[i].DockWnd;
        return 0;
    }
    static std::vector<std::wstring> RegisteredIDs()
    {
        std::vector<std::wstring> ids;
        for (short i = 0; i < DockRegistryCount; ++i) ids.push_back(DockRegistry[i].IDCopy);
        return ids;
    }
};


TEST_F(DockTest, TheWholeTreeIsBuiltHiddenInDepthFirstOrder)
{
    HWND root = Start(TREE);
    ASSERT_TRUE(root);
    EXPECT_TRUE(AskedBoxes.empty());
    std::vector<std::wstring> expected = {L"1", L"1.1", L"1.1.1", L"1.1.1.1", L"1.1.2", L"1.2"};
    EXPECT_EQ(expected, RegisteredIDs());
    for (short i = 1; i < DockRegistryCount; ++i) {
        HWND wnd = DockRegistry[i].DockWnd;
        EXPECT_FALSE(IsWindowVisible(wnd));
        RECT rect;
        GetWindowRect(wnd, &rect);
        EXPECT_EQ(1, rect.right - rect.left);
        // No owner: the registry alone says how docks nest.
        EXPECT_EQ(nullptr, GetWindow(wnd, GW_OWNER));
        EXPECT_EQ((LONG)(WS_POPUP | WS_BORDER), GetWindowLongW(wnd, GWL_STYLE) & ~WS_CLIPSIBLINGS);
        DockRecord* dock = DockRegistry[i].Dock;
        ASSERT_TRUE(dock->ParentSlot);
        EXPECT_EQ(dock->ParentSlot->SubDockWnd, wnd);
    }
    EXPECT_EQ(L"Tarnwick v3.0 (16 Bit) [1]", WindowText(root));
    EXPECT_EQ(L"Tarnwick v3.0 (16 Bit) [1.1.1.1]", WindowText(Registered(L"1.1.1.1")));
    EXPECT_EQ(3, FindDock(Registered(L"1.1"))->SlotCount);
    EXPECT_EQ(6, FindDock(root)->SlotCount);
    EXPECT_STREQ(L"Branch", FindDock(root)->Slots[1].Title);
}

TEST_F(DockTest, DestroyingABranchRemovesItAndKeepsTheOthers)
{
    HWND root = Start(TREE);
    ASSERT_TRUE(root);
    HWND branch = Registered(L"1.1");
    HWND other = Registered(L"1.2");
    ASSERT_EQ(1, SetDockPoppedOut(other));
    unsigned long saves = ProfileSaveCount;

    EXPECT_EQ(1, DestroyDock(branch));
    EXPECT_TRUE(AskedBoxes.empty());
    std::vector<std::wstring> expected = {L"1", L"1.2"};
    EXPECT_EQ(expected, RegisteredIDs());
    EXPECT_EQ(1, IsDockPoppedOut(other));
    EXPECT_EQ(0, IsDockPoppedOut(root));
    EXPECT_FALSE(IsWindow(branch));
    DockRecord* rootDock = FindDock(root);
    EXPECT_EQ(SLOT_EMPTY, rootDock->Slots[1].SlotType);
    EXPECT_EQ(1, rootDock->Slots[1].SlotNumber);
    EXPECT_EQ(SLOT_SUBDOCK, rootDock->Slots[2].SlotType);
    // One user action, one save.
    EXPECT_EQ(saves + 1, ProfileSaveCount);
    const std::string after = ReadBytes(file);
    for (const char* gone : {"[Slot 1.1]", "[Dock Options 1.1]", "[Slot 1.1.1]", "[Slot 1.1.1.1]", "[Slot 1.1.1.1.1]",
                             "[Slot 1.1.2]", "[Slot 1.1.2.1]"})
        EXPECT_EQ(std::string::npos, after.find(gone)) << gone;
    for (const char* kept : {"[Global 1]", "[Slot 1.2]", "[Slot 1.2.1]", "[Slot 1.3]", "[Other]"})
        EXPECT_NE(std::string::npos, after.find(kept)) << kept;
    // A new sub-dock can take the freed identifier.
    EXPECT_EQ(0, IsDockIDInUse(L"1.1"));
    PumpMessages();
}

TEST_F(DockTest, DestroyingAnUnknownWindowChangesNothing)
{
    HWND root = Start(TREE);
    ASSERT_TRUE(root);
    EXPECT_EQ(0, DestroyDock(GetDesktopWindow()));
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Error, attempt to destroy non-registered dock", AskedBoxes[0].Text);
    EXPECT_EQ(6, DockRegistryCount);
}

TEST_F(DockTest, FixedTitleGivesEveryDockTheClassName)
{
    HWND root = Start("[Global All]\r\nFixedTitle=1\r\n[Slot 1.1]\r\nSlotType=S\r\n");
    ASSERT_TRUE(root);
    EXPECT_EQ(L"Tarnwick v3.0 (16 Bit)", WindowText(root));
    EXPECT_EQ(L"Tarnwick v3.0 (16 Bit)", WindowText(Registered(L"1.1")));
}

// A count above MaxDockSize is cut to it, a count of 32768 and above too
// (never wrapped into 16 bits). The root dock keeps at least its title slot,
// whatever the file says, and the user is told once of a count that would
// leave it none or is beyond 16 bits; a sub-dock's count is only cut.
TEST_F(DockTest, SlotCountsAreCutAndTheRootDockKeepsItsTitleSlot)
{
    struct Case {
        const char* count;
        short root, sub;
        bool told;
    };
    const Case cases[] = {
        {"SlotCount=40", 5, 5, false},
        {"SlotCount=3", 3, 3, false},
        {"SlotCount=  4xyz", 4, 4, false},
        {"", 5, 5, false},
        {"SlotCount=", 5, 5, false},
        {"SlotCount=-2", 1, 0, true},
        {"SlotCount=0", 1, 0, true},
        {"SlotCount=abc", 1, 0, true},
        {"SlotCount=32767", 5, 5, false},
        {"SlotCount=32768", 5, 5, true},
        {"SlotCount=65537", 5, 5, true},
        {"SlotCount=99999999999999", 5, 5, true},
        {"SlotCount=-99999999999999", 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::string file = std::string("[Global 1]\r\nMaxDockSize=5\r\n[Dock Options 1]\r\n") + c.count +
                           "\r\n[Slot 1.1]\r\nSlotType=SubDock\r\n[Dock Options 1.1]\r\n" + c.count + "\r\n";
        ClearBoxes();
        HWND root = Start(file.c_str());
        ASSERT_TRUE(root);
        DockRecord* dock = FindDock(root);
        EXPECT_EQ(c.root, dock->SlotCount);
        EXPECT_EQ(c.sub, FindDock(dock->Slots[1].SubDockWnd)->SlotCount);
        if (c.told) {
            ASSERT_EQ(1u, AskedBoxes.size());
            std::wstring value = Wide(c.count + 10);
            std::wstring text = AskedBoxes[0].Text;
            EXPECT_EQ(0u, text.find(L"SlotCount " + value + L" in [Dock Options 1] of ")) << Narrow(text);
        } else {
            EXPECT_TRUE(AskedBoxes.empty());
        }
        // The window shows the slots, the title slot at least: 38 pixels each and the border.
        PlaceRootDock(dock, ORIENT_HORIZONTAL);
        RECT r;
        GetWindowRect(root, &r);
        EXPECT_EQ(c.root * 38 + 2, r.right - r.left);
        EndDocks();
    }
    ClearBoxes();
}

TEST_F(DockTest, TheMailTimerRunsOnlyWhenTheMailSlotIsOn)
{
    HWND root = Start("[Global 1]\r\nMailActive=No\r\n");
    ASSERT_TRUE(root);
    // KillTimer succeeds only for a timer that exists.
    EXPECT_FALSE(KillTimer(root, MAIL_TIMER_ID));
    EndDocks();
    root = Start("[Global 1]\r\nMailActive=Yes\r\nMailFreq=10\r\n");
    ASSERT_TRUE(root);
    EXPECT_TRUE(KillTimer(root, MAIL_TIMER_ID));
}

TEST_F(DockTest, TheThirtyFourthDockIsRefusedAndItsSectionsKept)
{
    // A chain of 40 nested sub-docks: 1.1, 1.1.1, ...
    std::string bytes;
    std::string id = "1";
    for (int i = 0; i < 40; ++i) {
        bytes += "[Slot " + id + ".1]\r\nSlotType=SubDock\r\n";
        id += ".1";
    }
    HWND root = Start(bytes.c_str());
    ASSERT_TRUE(root);
    EXPECT_EQ(MAX_DOCKS, DockRegistryCount);
    ASSERT_EQ(1u, AskedBoxes.size());
    std::wstring refused = L"1";
    for (int i = 0; i < MAX_DOCKS; ++i) refused += L".1";
    EXPECT_NE(std::wstring::npos, AskedBoxes[0].Text.find(refused + L" ")) << AskedBoxes[0].Text;
    // The slot that would own it shows empty; the file is not touched.
    DockRecord* last = FindDock(Registered(refused.substr(0, refused.size() - 2).c_str()));
    ASSERT_TRUE(last);
    EXPECT_EQ(SLOT_EMPTY, last->Slots[0].SlotType);
    EXPECT_EQ(bytes, ReadBytes(file));
}

TEST_F(DockTest, ManyRefusedDocksAreToldInOneMessage)
{
    // Sub-docks side by side in the 99 slots after the title slot: 32 fit
    // beside the root dock, 67 do not.
    std::string bytes = "[Global 1]\r\nMaxDockSize=100\r\n";
    for (int i = 1; i <= 100; ++i) bytes += "[Slot 1." + std::to_string(i) + "]\r\nSlotType=SubDock\r\n";
    HWND root = Start(bytes.c_str());
    ASSERT_TRUE(root);
    EXPECT_EQ(MAX_DOCKS, DockRegistryCount);
    ASSERT_EQ(1u, AskedBoxes.size());
    const std::wstring& text = AskedBoxes[0].Text;
    EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
    EXPECT_EQ(0u, text.find(L"Error, too many docks: 67 docks cannot be made")) << text;
    EXPECT_NE(std::wstring::npos, text.find(L": 1.33, 1.34, 1.35, 1.36, 1.37 and 62 more.")) << text;
    EXPECT_EQ(std::wstring::npos, text.find(L"1.38")) << text;
    EXPECT_LT(text.size(), (size_t)MESSAGE_SIZE);
    DockRecord* dock = FindDock(root);
    EXPECT_EQ(SLOT_SUBDOCK, dock->Slots[32].SlotType);
    for (int i = 33; i < 100; ++i) EXPECT_EQ(SLOT_EMPTY, dock->Slots[i].SlotType) << i;
    EXPECT_EQ(bytes, ReadBytes(file));
    // The next refusal is told on its own again.
    EndDocks();
    ClearBoxes();
    std::string one = "[Global 1]\r\nMaxDockSize=40\r\n";
    for (int i = 1; i <= 33; ++i) one += "[Slot 1." + std::to_string(i) + "]\r\nSlotType=SubDock\r\n";
    ASSERT_TRUE(Start(one.c_str()));
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_NE(std::wstring::npos, AskedBoxes[0].Text.find(L"Dock 1.33 cannot be made")) << AskedBoxes[0].Text;
}

TEST_F(DockTest, EndingTheProgramAfterADestroyTouchesNoFreedRecord)
{
    HWND root = Start(TREE);
    ASSERT_TRUE(root);
    ASSERT_EQ(1, DestroyDock(Registered(L"1.2")));
    // Messages for the destroyed window may still be queued; none may reach a record.
    PumpMessages();
    EndDocks();
    EXPECT_EQ(0, DockRegistryCount);
}

static bool HasExStyle(HWND wnd, DWORD style)
{
    return (GetWindowLongW(wnd, GWL_EXSTYLE) & style) == style;
}

// Every dock is a tool window (no taskbar button, no Alt+Tab entry) that
// accepts dropped files, owned by no window; with AlwaysOnTop every dock is
// topmost from the start, also a root dock with sub-docks at any depth.
TEST_F(DockTest, EveryDockIsAnUnownedToolWindowTopmostWithAlwaysOnTop)
{
    for (const char* onTop : {"No", "Yes"}) {
        SCOPED_TRACE(onTop);
        std::string bytes = std::string(TREE) + "[Global 1]\r\n";
        bytes.insert(strlen("[Global 1]\r\n"), std::string("AlwaysOnTop=") + onTop + "\r\n");
        HWND root = Start(bytes.c_str());
        ASSERT_TRUE(root);
        ASSERT_EQ(6, DockRegistryCount);
        for (short i = 0; i < DockRegistryCount; ++i) {
            HWND wnd = DockRegistry[i].DockWnd;
            SCOPED_TRACE(testing::Message() << "dock " << i);
            EXPECT_TRUE(HasExStyle(wnd, WS_EX_TOOLWINDOW));
            EXPECT_TRUE(HasExStyle(wnd, WS_EX_ACCEPTFILES));
            EXPECT_FALSE(HasExStyle(wnd, WS_EX_APPWINDOW));
            EXPECT_EQ(strcmp(onTop, "Yes") == 0, HasExStyle(wnd, WS_EX_TOPMOST));
            EXPECT_EQ(nullptr, GetWindow(wnd, GW_OWNER));
        }
        EndDocks();
    }
}

// The root dock's window takes every other dock window with it.
TEST_F(DockTest, DestroyingTheRootWindowDestroysEveryDockWindow)
{
    HWND root = Start(TREE);
    ASSERT_TRUE(root);
    std::vector<HWND> windows;
    for (short i = 0; i < DockRegistryCount; ++i) windows.push_back(DockRegistry[i].DockWnd);
    DestroyWindow(root);
    PumpMessages();
    for (HWND wnd : windows) EXPECT_FALSE(IsWindow(wnd));
}

// The slot of dock dock whose SlotNumber is number.
static SlotRecord* SlotNumbered(DockRecord* dock, short number)
{
    for (short i = 0; i < dock->SlotsHeld; ++i)
        if (dock->Slots[i].SlotNumber == number) return &dock->Slots[i];
    return nullptr;
}

// Alt+F4 or a window manager's close on a shown sub-dock closes it with the
// docks opened from it, as a click on its slot does; the windows and their
// records live on, the others stay open, the file is not touched, and a click
// on the slot opens it again.
TEST_F(DockTest, ASubDockAskedToCloseHidesWithItsBranch)
{
    struct Case {
        const wchar_t* closed;
        UINT msg;
        WPARAM wParam;
        std::vector<std::wstring> stayShown;
    };
    const Case cases[] = {
        {L"1.1", WM_SYSCOMMAND, SC_CLOSE, {L"1.2"}},
        {L"1.1", WM_CLOSE, 0, {L"1.2"}},
        {L"1.1.1", WM_SYSCOMMAND, SC_CLOSE, {L"1.1", L"1.2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closed << " " << c.msg);
        HWND root = Start(TREE);
        ASSERT_TRUE(root);
        PlaceRootDock(FindDock(root), ORIENT_HORIZONTAL);
        const std::string before = ReadBytes(file);
        for (const wchar_t* id : {L"1.1", L"1.1.1", L"1.1.1.1", L"1.2"}) PopOutDock(FindDock(Registered(id)), 1);
        HWND closed = Registered(c.closed);
        SendMessageW(closed, c.msg, c.wParam, 0);
        PumpMessages();
        EXPECT_EQ(6, DockRegistryCount);
        for (short i = 1; i < DockRegistryCount; ++i) {
            HWND wnd = DockRegistry[i].DockWnd;
            std::wstring id = DockRegistry[i].IDCopy;
            bool kept = false;
            for (const std::wstring& shown : c.stayShown) kept = kept || shown == id;
            bool wasShown = id != L"1.1.2";
            SCOPED_TRACE(testing::Message() << "dock " << std::string(id.begin(), id.end()));
            EXPECT_TRUE(IsWindow(wnd));
            EXPECT_EQ(kept && wasShown, IsWindowVisible(wnd) != 0);
            EXPECT_EQ(kept && wasShown, IsDockPoppedOut(wnd) == 1);
        }
        EXPECT_TRUE(IsWindowVisible(root));
        EXPECT_EQ(before, ReadBytes(file));
        DockRecord* closedDock = FindDock(closed);
        ASSERT_TRUE(closedDock);
        ToggleSubDock(closedDock->ParentSlot);
        EXPECT_TRUE(IsWindowVisible(closed));
        EXPECT_TRUE(AskedBoxes.empty());
        EndDocks();
    }
}

// A nested sub-dock moved out of its branch lives on when its former ancestor
// is removed: it opens from its new slot, with its own slots, and the file
// holds exactly the tree that is left.
TEST_F(DockTest, AMovedSubDockOutlivesItsFormerAncestor)
{
    HWND root = Start(TREE);
    ASSERT_TRUE(root);
    DockRecord* rootDock = FindDock(root);
    PlaceRootDock(rootDock, ORIENT_HORIZONTAL);
    HWND moved = Registered(L"1.1.1");
    HWND inner = Registered(L"1.1.1.1");
    DockRecord* branch = FindDock(Registered(L"1.1"));
    ASSERT_TRUE(moved && inner && branch);

    // 1.1.1 onto the root dock's empty slot 4, then 1.1 off every dock.
    SlotRecord* target = SlotNumbered(rootDock, 4);
    ASSERT_TRUE(target);
    ExchangeDraggedSlots(SlotNumbered(branch, 1), target);
    EXPECT_EQ(root, FindParentWnd(moved));
    RemoveDraggedSlot(SlotNumbered(rootDock, 1));
    PumpMessages();

    EXPECT_TRUE(AskedBoxes.empty());
    std::vector<std::wstring> expected = {L"1", L"1.2", L"1.4", L"1.4.1"};
    std::vector<std::wstring> ids = RegisteredIDs();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(expected, ids);
    ASSERT_TRUE(IsWindow(moved));
    ASSERT_TRUE(IsWindow(inner));
    EXPECT_EQ(moved, target->SubDockWnd);
    ToggleSubDock(target);
    EXPECT_TRUE(IsWindowVisible(moved));
    ToggleSubDock(&FindDock(moved)->Slots[0]);
    EXPECT_TRUE(IsWindowVisible(inner));
    EXPECT_EQ(L"Tarnwick v3.0 (16 Bit) [1.1.1]", WindowText(moved));
    EXPECT_STREQ(L"1.4.1", FindDock(inner)->DockID);

    const std::string after = ReadBytes(file);
    EXPECT_EQ(std::string::npos, after.find("[Slot 1.1")) << after;
    EXPECT_EQ(std::string::npos, after.find("[Dock Options 1.1")) << after;
    for (const char* kept : {"[Slot 1.2]\r\nSlotType=SubDock", "[Slot 1.2.1]\r\nAppName=c:\\windows\\notepad.exe",
                             "[Slot 1.3]\r\nAppName=c:\\windows\\notepad.exe", "[Slot 1.4]\r\nSlotType=SubDock",
                             "[Slot 1.4.1]\r\nSlotType=SubDock", "[Slot 1.4.1.1]\r\nSlotType=Normal",
                             "[Other]\r\nKept=yes"})
        EXPECT_NE(std::string::npos, after.find(kept)) << kept << "\n" << after;
}

// A click activates no dock, the root dock included.
TEST_F(DockTest, AClickActivatesNoDock)
{
    HWND root = Start(TREE);
    ASSERT_TRUE(root);
    LPARAM click = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    for (short i = 0; i < DockRegistryCount; ++i)
        EXPECT_EQ(MA_NOACTIVATE, SendMessageW(DockRegistry[i].DockWnd, WM_MOUSEACTIVATE, (WPARAM)root, click));
}

// The program's start-up on the test's file: the root dock made, shown and
// painted, the rest of the start-up posted; then the queue is run until a
// message posted after it is taken, as any input of the user's would be.
// Each box asked records whether the root dock could take input meanwhile.
static std::vector<bool> RootEnabledAtBox;
static HWND StartingRoot;
static MessageBoxFn RecorderSeam;

static int WINAPI RecordBoxAndRootState(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    RootEnabledAtBox.push_back(IsWindowEnabled(StartingRoot) != 0);
    return RecorderSeam(owner, text, caption, type);
}

// Runs the queue until a message posted now is taken, as the user's next
// input would be.
static void RunQueueUpToTheNextInput()
{
    const UINT MARK = WM_APP + 77;
    PostThreadMessageW(GetCurrentThreadId(), MARK, 0, 0);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!msg.hwnd && msg.message == MARK) break;
        DispatchMessageW(&msg);
    }
}

static HWND StartAsTheProgramDoes()
{
    RootPlaced = 0;
    RootEnabledAtBox.clear();
    HWND root = StartRootDock();
    if (!root) return 0;
    StartingRoot = root;
    RunQueueUpToTheNextInput();
    return root;
}

// What a tree made from a file shows of itself: every dock's identifier,
// parent, title and visibility, in registry order, and the boxes asked.
static std::vector<std::wstring> TreeAsSeen()
{
    std::vector<std::wstring> seen;
    for (short i = 0; i < DockRegistryCount; ++i) {
        const DockRegEntry& e = DockRegistry[i];
        DockRecord* parent = FindDock(e.ParentWnd);
        seen.push_back(std::wstring(e.IDCopy) + L" < " + (parent ? parent->DockID : L"-") + L" | " +
                       WindowText(e.DockWnd) + (IsWindowVisible(e.DockWnd) ? L" shown" : L" hidden") +
                       (e.Dock->ParentSlot && e.Dock->ParentSlot->SubDockWnd == e.DockWnd ? L" slotted" : L""));
    }
    for (const AskedBox& box : AskedBoxes) seen.push_back(L"box: " + box.Text);
    return seen;
}

// The start-up shows the root dock before it makes the other dock windows, but
// before the next message is taken the tree is the one a creation of the root
// dock alone makes: the same docks in the same order, titled, hidden and
// hung in their slots, the same boxes, each once, the title pop-up made and
// the file untouched; while a box is up the shown root dock takes no input.
TEST_F(DockTest, StartUpMakesTheWholeTreeBeforeTheNextMessage)
{
    std::string chain;
    std::string id = "1";
    for (int i = 0; i < 40; ++i) {
        chain += "[Slot " + id + ".1]\r\nSlotType=SubDock\r\n";
        id += ".1";
    }
    std::string wide = "[Global 1]\r\nMaxDockSize=40\r\nSlotScale=8\r\n";
    for (int i = 1; i <= 36; ++i) wide += "[Slot 1." + std::to_string(i) + "]\r\nSlotType=SubDock\r\n";
    const std::string hiddenSlot = std::string(TREE) + "[Dock Options 1]\r\nSlotCount=2\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        size_t boxes;
    } cases[] = {
        {"a tree with sub-docks in sub-docks", TREE, 0},
        {"a sub-dock in a slot past the dock's end", hiddenSlot, 0},
        {"a chain deeper than the registry holds", chain, 1},
        {"more sub-docks of the root than the registry holds", wide, 1},
    };
    RecorderSeam = MessageBoxSeam;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoxes();
        ASSERT_TRUE(Start(c.bytes.c_str()));
        const std::vector<std::wstring> direct = TreeAsSeen();
        EndDocks();
        ClearBoxes();

        ReadAsProgram(c.bytes);
        MessageBoxSeam = RecordBoxAndRootState;
        HWND root = StartAsTheProgramDoes();
        MessageBoxSeam = RecorderSeam;
        ASSERT_TRUE(root);
        std::vector<std::wstring> started = TreeAsSeen();
        // The root dock is shown by the start-up alone.
        ASSERT_FALSE(started.empty());
        EXPECT_NE(std::wstring::npos, started[0].find(L" shown"));
        started[0].replace(started[0].find(L" shown"), 6, L" hidden");
        EXPECT_EQ(direct, started);
        EXPECT_EQ(c.boxes, AskedBoxes.size());
        EXPECT_EQ(std::vector<bool>(AskedBoxes.size(), false), RootEnabledAtBox);
        EXPECT_TRUE(IsWindowEnabled(root));
        EXPECT_TRUE(TitleWindowExists);
        EXPECT_EQ(c.bytes, ReadBytes(file));
        EndDocks();
    }
}

// Each box asked records how many docks the registry held meanwhile.
static std::vector<short> DocksAtBox;

static int WINAPI RecordBoxAndDocks(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    DocksAtBox.push_back(DockRegistryCount);
    return RecorderSeam(owner, text, caption, type);
}

// A root dock too long for its monitor even at the smallest slot size is told
// so once the rest of the start-up has made the tree: its first paint is on
// the screen before anyone is asked anything, and every dock exists when the
// box is up. A later placing tells no more.
TEST_F(DockTest, StartUpTellsADockTooLongForItsMonitorAfterItsFirstPaint)
{
    std::string icons = Narrow(FixturePath(L"icons3.dll"));
    std::string bytes = "[Global 1]\r\nMaxDockSize=300\r\nRootDockLeft=0\r\nRootDockTop=0\r\nMailActive=No\r\n"
                        "ClockActive=No\r\nWinExitActive=No\r\n[Slot 1.1]\r\nSlotType=SubDock\r\n"
                        "[Slot 1.1.1]\r\nAppName=c:\\windows\\notepad.exe\r\n"
                        "[Slot 1.2]\r\nAppName=c:\\windows\\notepad.exe\r\nIconFile=" + icons + "\r\nIconPos=2\r\n";
    ReadAsProgram(bytes);
    RecorderSeam = MessageBoxSeam;
    MessageBoxSeam = RecordBoxAndDocks;
    DocksAtBox.clear();
    RootPlaced = 0;
    HWND root = StartRootDock();
    ASSERT_TRUE(root);
    // Shown and painted at the smallest size, nothing asked yet.
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_TRUE(IsWindowVisible(root));
    EXPECT_EQ(8, SlotWidth);
    DockRecord* dock = FindDock(root);
    ASSERT_TRUE(dock);
    RECT client;
    GetClientRect(root, &client);
    Canvas expected(client.right, client.bottom);
    FillRect(expected.dc, &client, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    PaintDock(expected.dc, dock, &client);
    HDC screen = GetDC(root);
    COLORREF painted = GetPixel(screen, 2 * 8 + 4, 4);
    ReleaseDC(root, screen);
    EXPECT_EQ(GetPixel(expected.dc, 2 * 8 + 4, 4), painted);
    EXPECT_NE(RGB(192, 192, 192), painted);
    PumpMessages();
    MessageBoxSeam = RecorderSeam;
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_NE(std::wstring::npos, AskedBoxes[0].Text.find(L"300 slots do not fit")) << Narrow(AskedBoxes[0].Text);
    EXPECT_EQ(std::vector<short>{2}, DocksAtBox);
    PlaceRootDock(dock, ORIENT_HORIZONTAL);
    EXPECT_EQ(1u, AskedBoxes.size());
}

// One dock of 999 filled slots: before its first paint the start-up reads
// only the slots the screen can show; the rest of the start-up, which the
// queue gives before any input, reads the others, each as the file has it,
// and paints one that is then wanted; the file is untouched.
TEST_F(DockTest, StartUpReadsTheSlotsPastTheScreenBeforeAnyInput)
{
    std::string icons = Narrow(FixturePath(L"icons3.dll"));
    std::string bytes = "[Global 1]\r\nMaxDockSize=999\r\nSlotScale=20\r\nRootDockLeft=0\r\nRootDockTop=0\r\n"
                        "MailActive=No\r\nClockActive=No\r\nWinExitActive=No\r\n";
    for (int n = 1; n <= 998; ++n)
        bytes += "[Slot 1." + std::to_string(n) + "]\r\nAppName=c:\\x\\p" + std::to_string(n) +
                 ".exe\r\nIconFile=" + icons + "\r\nIconPos=" + std::to_string(n % 3) + "\r\n";
    ReadAsProgram(bytes);
    RootPlaced = 0;
    HWND root = StartRootDock();
    ASSERT_TRUE(root);
    DockRecord* dock = FindDock(root);
    ASSERT_TRUE(dock);
    // 1024 pixels show 128 slots of 8, and two more are counted.
    EXPECT_EQ(8, SlotWidth);
    EXPECT_EQ(130, dock->SlotsRead);
    EXPECT_EQ(130, dock->SlotsHeld);
    EXPECT_STREQ(L"c:\\x\\p129.exe", dock->Slots[129].AppName);
    EXPECT_EQ(SLOT_EMPTY, dock->Slots[130].SlotType);
    // As input would find it.
    RunQueueUpToTheNextInput();
    EXPECT_EQ(999, dock->SlotsRead);
    EXPECT_EQ(999, dock->SlotsHeld);
    for (short i = 1; i < 999; ++i) {
        const SlotRecord& slot = dock->Slots[i];
        ASSERT_EQ(SLOT_APP, slot.SlotType) << i;
        ASSERT_EQ(i, slot.SlotNumber) << i;
        ASSERT_EQ(L"c:\\x\\p" + std::to_wstring(i) + L".exe", std::wstring(slot.AppName)) << i;
    }
    // Painted where it lies, past the screen, with its own picture.
    Canvas canvas(8, 8);
    SetViewportOrgEx(canvas.dc, -900 * 8, 0, nullptr);
    RECT update = {900 * 8, 0, 901 * 8, 8};
    PaintDock(canvas.dc, dock, &update);
    Canvas nearby(8, 8);
    SetViewportOrgEx(nearby.dc, -3 * 8, 0, nullptr);
    RECT shown = {3 * 8, 0, 4 * 8, 8};
    PaintDock(nearby.dc, dock, &shown);
    // Slot 900 holds icon 0 of the file, as slot 3 does.
    EXPECT_EQ(GetPixel(nearby.dc, 4, 4), GetPixel(canvas.dc, 4, 4));
    EXPECT_NE(RGB(255, 255, 255), GetPixel(canvas.dc, 4, 4));
    EXPECT_EQ(bytes, ReadBytes(file));
}

// Start-up sizes the root dock's slots to fit its monitor before it makes
// their pictures: they are made at the size shown, and the first placing
// keeps them.
TEST_F(DockTest, StartUpMakesThePicturesAtTheSizeThatFits)
{
    std::string icons = Narrow(FixturePath(L"icons3.dll"));
    std::string bytes = "[Global 1]\r\nMaxDockSize=64\r\nRootDockLeft=0\r\nRootDockTop=0\r\n"
                        "[Slot 1.2]\r\nAppName=c:\\windows\\notepad.exe\r\nIconFile=" + icons + "\r\nIconPos=1\r\n";
    file = UseConfigFile(dir, bytes);
    ReadGlobalSettings();
    RootPlaced = 0;
    root = CreateDock(0, 0, L"1", STARTUP_LOAD_OPTIONS);
    ASSERT_TRUE(root);
    DockRecord* dock = FindDock(root);
    // 64 slots of 15 pixels and the border fill 1024.
    EXPECT_EQ(15, SlotWidth);
    EXPECT_EQ(15, dock->ShownWidth);
    HBITMAP shown = dock->ShownBitmap;
    ASSERT_TRUE(shown);
    ShowWindow(root, SW_SHOWNA);
    PlaceRootDockOnce(dock);
    UpdateWindow(root);
    EXPECT_EQ(15, SlotWidth);
    EXPECT_EQ(shown, dock->ShownBitmap);
    EXPECT_TRUE(AskedBoxes.empty());
}

// A slot whose sub-dock cannot be made shows empty on the root dock that was
// painted before: its cell on the screen is what the records paint now.
TEST_F(DockTest, StartUpRepaintsARootSlotWhoseSubDockIsRefused)
{
    std::string wide = "[Global 1]\r\nMaxDockSize=40\r\nSlotScale=8\r\n";
    for (int i = 1; i <= 36; ++i) wide += "[Slot 1." + std::to_string(i) + "]\r\nSlotType=SubDock\r\n";
    ReadAsProgram(wide);
    HWND root = StartAsTheProgramDoes();
    ASSERT_TRUE(root);
    UpdateWindow(root);
    DockRecord* dock = FindDock(root);
    ASSERT_TRUE(dock);
    SlotRecord* refused = SlotNumbered(dock, 36);
    SlotRecord* made = SlotNumbered(dock, 32);
    ASSERT_TRUE(refused && made);
    EXPECT_EQ(SLOT_EMPTY, refused->SlotType);
    EXPECT_EQ(SLOT_SUBDOCK, made->SlotType);

    RECT client;
    GetClientRect(root, &client);
    HDC screen = GetDC(root);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // An empty slot paints nothing over the window's light-grey background.
    FillRect(memory, &client, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    PaintDock(memory, dock, &client);
    int differing = 0, refusedVsMade = 0;
    for (int x = 0; x < SlotWidth; ++x)
        for (int y = 0; y < SlotHeight; ++y) {
            int rx = refused->SlotIndex * SlotWidth + x, mx = made->SlotIndex * SlotWidth + x;
            differing += GetPixel(screen, rx, y) != GetPixel(memory, rx, y);
            refusedVsMade += GetPixel(memory, rx, y) != GetPixel(memory, mx, y);
        }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(root, screen);
    EXPECT_EQ(0, differing);
    // An empty slot and a sub-dock slot look different, or this shows nothing.
    EXPECT_GT(refusedVsMade, 0);
}

// The root dock destroyed before the rest of the start-up is taken from the
// queue: nothing more is made and no record is touched.
TEST_F(DockTest, ARootDestroyedBeforeTheRestOfTheStartUpEndsIt)
{
    ReadAsProgram(TREE);
    RootPlaced = 0;
    HWND root = StartRootDock();
    ASSERT_TRUE(root);
    EndDocks();
    PumpMessages();
    EXPECT_EQ(0, DockRegistryCount);
    EXPECT_FALSE(TitleWindowExists);
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_EQ(std::string(TREE), ReadBytes(file));
}
