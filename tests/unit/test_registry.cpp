// The dock registry without windows: fake handles are enough, since the
// registry only compares them.
#include "harness/harness.h"
#include "dock/registration.h"
#include "model/registry.h"
#include <gtest/gtest.h>
#include <stdlib.h>

// Checks the dock registry, a global table with a count, through its calls for adding, removing,
// flagging and looking up docks by window handle. The fixture empties that shared table around
// each test and supplies records with known identifiers. Tests then register docks, usually the
// four of RegisterFour, and compare the table, the lookups and the message boxes collected in
// AskedBoxes. Since boxes pile up, a test that counts them again clears them first.
static HWND Fake(int n) { return (HWND)(UINT_PTR)(0x1000 + n); }

struct RegistryTest : testing::Test {
    // One record more than the table holds, so a full table can still be offered another dock.
    DockRecord docks[MAX_DOCKS + 1] = {};
    void SetUp() override
    {
        while (DockRegistryCount) DeregisterDock(DockRegistry[0].DockWnd);
        // Comes after the emptying loop, so a box raised there is not counted by the test.
        ClearBoxes();
        for (int i = 0; i <= MAX_DOCKS; ++i) swprintf(docks[i].DockID, DOCKID_SIZE, L"1.%d", i);
    }
    // The registry points into docks, which ends with the fixture, so the entries must go first.
    void TearDown() override
    {
        while (DockRegistryCount) DeregisterDock(DockRegistry[0].DockWnd);
    }
    // Fake(0) becomes a root without parent and 1 to 3 its children. A failed ASSERT here leaves
    // this helper, not the calling test.
    void RegisterFour()
    {
        for (int i = 0; i < 4; ++i) ASSERT_EQ(1, RegisterDock(Fake(i), i ? Fake(0) : 0, &docks[i]));
    }
};

TEST_F(RegistryTest, RegisteringTwiceKeepsTheFirstEntry)
{
    ASSERT_EQ(1, RegisterDock(Fake(1), 0, &docks[1]));
    // Parent and record both differ from the first call, so an overwritten entry would show in the
    // lookups below.
    EXPECT_EQ(0, RegisterDock(Fake(1), Fake(9), &docks[2]));
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Error, attempt register already registered dock", AskedBoxes[0].Text);
    EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
    EXPECT_EQ(1, DockRegistryCount);
    EXPECT_EQ(&docks[1], FindDock(Fake(1)));
    EXPECT_EQ((HWND)0, FindParentWnd(Fake(1)));
}

// Removal moves the last entry into the freed place, flags and copies with it.
TEST_F(RegistryTest, RemovalMovesTheLastEntryWithItsFlag)
{
    struct Case {
        int removed;
        std::vector<int> order;
    };
    // From 0, 1, 2, 3: removing 0 puts 3 in its place, giving 3, 1, 2; removing 3, the last, moves
    // nothing; removing 1 gives 0, 3, 2.
    const Case cases[] = {{0, {3, 1, 2}}, {3, {0, 1, 2}}, {1, {0, 3, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        RegisterFour();
        ASSERT_EQ(1, SetDockPoppedOut(Fake(3)));
        ASSERT_EQ(1, SetDockPoppedOut(Fake(2)));
        ASSERT_EQ(1, DeregisterDock(Fake(c.removed)));
        ASSERT_EQ(3, DockRegistryCount);
        for (int i = 0; i < 3; ++i) {
            int n = c.order[i];
            EXPECT_EQ(Fake(n), DockRegistry[i].DockWnd);
            EXPECT_EQ(&docks[n], DockRegistry[i].Dock);
            EXPECT_STREQ(docks[n].DockID, DockRegistry[i].IDCopy);
            // Docks 2 and 3 were flagged. After removing 0, place 0 must answer 1 for dock 3,
            // while dock 1 still answers 0.
            EXPECT_EQ(n >= 2 ? 1 : 0, IsDockPoppedOut(Fake(n)));
        }
        EXPECT_EQ(0, IsDockIDInUse(docks[c.removed].DockID));
        // The place given up at the end is cleared, not left with a stale pointer.
        EXPECT_EQ(nullptr, DockRegistry[3].Dock);
        EXPECT_TRUE(AskedBoxes.empty());
        while (DockRegistryCount) DeregisterDock(DockRegistry[0].DockWnd);
    }
}

TEST_F(RegistryTest, UnknownWindowsGiveTheirTexts)
{
    RegisterFour();
    struct Case {
        bool (*op)(HWND);
        const wchar_t* text;
    };
    const Case cases[] = {
        {DeregisterDock, L"Error, attempt de-register non-registered dock"},
        {SetDockPoppedOut, L"Error, attempt pop-out non-registered dock"},
        {ClearDockPoppedOut, L"Error, attempt pop-in non-registered dock"},
        {IsDockPoppedOut, L"Error, attempt to determine pop-out state of non-registered dock"},
    };
    for (const Case& c : cases) {
        ClearBoxes();
        EXPECT_EQ(0, c.op(Fake(77)));
        ASSERT_EQ(1u, AskedBoxes.size());
        EXPECT_EQ(c.text, AskedBoxes[0].Text);
        EXPECT_EQ(L"Tarnwick Error", AskedBoxes[0].Caption);
        EXPECT_EQ((UINT)(MB_OK | MB_ICONHAND), AskedBoxes[0].Type);
    }
    ClearBoxes();
    // Takes a second handle, so it does not fit the table of cases above.
    EXPECT_EQ(0, ReregisterDock(Fake(77), Fake(0)));
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Error, attempt re-register non-registered dock", AskedBoxes[0].Text);

    // The silent lookups answer nothing and ask nothing.
    ClearBoxes();
    EXPECT_EQ(nullptr, FindDock(Fake(77)));
    EXPECT_EQ(nullptr, FindDockEntry(Fake(77)));
    EXPECT_EQ((HWND)0, FindParentWnd(Fake(77)));
    EXPECT_EQ(0, IsDockWindow(Fake(77)));
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_EQ(4, DockRegistryCount);
}

// The registry itself tells the user nothing: a window it holds already and
// a full table are refused by its result alone, the table as it was.
TEST_F(RegistryTest, TheRegistryRefusesWithoutABox)
{
    RegisterFour();
    EXPECT_FALSE(AddDockEntry(Fake(2), Fake(9), &docks[5]));
    EXPECT_EQ(&docks[2], FindDock(Fake(2)));
    EXPECT_EQ(Fake(0), FindParentWnd(Fake(2)));
    // Places 4 to MAX_DOCKS - 1 fill the table exactly, so the next add is refused for want of
    // room.
    for (int i = 4; i < MAX_DOCKS; ++i) ASSERT_TRUE(AddDockEntry(Fake(i), Fake(0), &docks[i]));
    EXPECT_FALSE(AddDockEntry(Fake(MAX_DOCKS), Fake(0), &docks[MAX_DOCKS]));
    EXPECT_EQ(MAX_DOCKS, DockRegistryCount);
    EXPECT_EQ(nullptr, FindDock(Fake(MAX_DOCKS)));
    EXPECT_TRUE(AskedBoxes.empty());
}

TEST_F(RegistryTest, ReregisterAndIdentifierLookups)
{
    RegisterFour();
    EXPECT_EQ(1, ReregisterDock(Fake(3), Fake(2)));
    EXPECT_EQ(Fake(2), FindParentWnd(Fake(3)));
    EXPECT_EQ(1, IsDockIDInUse(L"1.2"));
    // Identifiers match whole: "1.2" is registered, but being the start of "1.20" does not count.
    EXPECT_EQ(0, IsDockIDInUse(L"1.20"));
    // The copy follows a renamed dock, so the old identifier is free again.
    EXPECT_EQ(1, UpdateDockIDCopy(Fake(2), L"1.7"));
    EXPECT_EQ(0, IsDockIDInUse(L"1.2"));
    EXPECT_EQ(1, IsDockIDInUse(L"1.7"));
}

TEST_F(RegistryTest, TheTableIsNeverWrittenPastItsEnd)
{
    for (int i = 0; i < MAX_DOCKS; ++i) ASSERT_EQ(1, RegisterDock(Fake(i), i ? Fake(0) : 0, &docks[i]));
    EXPECT_EQ(0, IsRegistryRoomLeft());
    EXPECT_EQ(0, RegisterDock(Fake(MAX_DOCKS), Fake(0), &docks[MAX_DOCKS]));
    EXPECT_EQ(MAX_DOCKS, DockRegistryCount);
    ASSERT_EQ(1u, AskedBoxes.size());
    // Looks just for the refused dock's identifier, leaving the rest of the wording free.
    EXPECT_NE(std::wstring::npos, AskedBoxes[0].Text.find(docks[MAX_DOCKS].DockID));
}

TEST_F(RegistryTest, AncestorOrSelfFollowsParents)
{
    RegisterFour();
    ASSERT_EQ(1, ReregisterDock(Fake(3), Fake(2)));  // 0 <- 2 <- 3
    // The slot leads to the registry through its owner's record, so that record needs the handle
    // it was registered under.
    docks[3].DockWnd = Fake(3);
    SlotRecord slot = {};
    slot.OwnerDock = &docks[3];
    EXPECT_EQ(1, IsAncestorOrSelf(Fake(3), &slot));
    EXPECT_EQ(1, IsAncestorOrSelf(Fake(2), &slot));
    EXPECT_EQ(1, IsAncestorOrSelf(Fake(0), &slot));
    // Dock 1 is a sibling of 2 under 0, so it is not on the path 3, 2, 0.
    EXPECT_EQ(0, IsAncestorOrSelf(Fake(1), &slot));
    // A damaged chain that loops still ends.
    ASSERT_EQ(1, ReregisterDock(Fake(2), Fake(3)));
    // Now 3 and 2 are each other's parent: the path 3, 2, 3, 2 reaches neither dock 1 nor a root,
    // yet the answer must be 0.
    EXPECT_EQ(0, IsAncestorOrSelf(Fake(1), &slot));
}
