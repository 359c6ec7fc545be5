// Records, identifiers and the bounded text helpers.
#include "harness/harness.h"
#include "model/records.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/text.h"
#include <gtest/gtest.h>

// Exercises the bounded text helpers, the reset of a slot and the making and changing of sub-dock
// identifiers. The first tests work on local buffers and records; the later ones share a fixture
// that registers a chain of three docks under made-up window handles and empties the registry
// afterwards. A rename has to reach both the dock's record and the registry, so both are read
// back. Refusals appear as message boxes collected in AskedBoxes, which is cleared before boxes
// are counted.
TEST(TextTest, HelpersCutToTheBufferAndSayWhetherItFitted)
{
    wchar_t buf[6];
    EXPECT_EQ(1, TextCopy(buf, L"abcde"));
    EXPECT_STREQ(L"abcde", buf);
    EXPECT_EQ(0, TextCopy(buf, L"abcdefgh"));
    EXPECT_STREQ(L"abcde", buf);
    TextCopy(buf, L"ab");
    // The buffer holds "ab", which leaves room for three characters beside the terminator: "cde"
    // is kept, "fg" is dropped and the result is 0.
    EXPECT_EQ(0, TextAppend(buf, L"cdefg"));
    EXPECT_STREQ(L"abcde", buf);
    EXPECT_EQ(1, TextFormat(buf, L"%d.%d", 1, 23));
    EXPECT_STREQ(L"1.23", buf);
    EXPECT_EQ(0, TextFormat(buf, L"%ls.%d", L"1.2.3", 45));
    EXPECT_EQ(5u, wcslen(buf));
    EXPECT_STREQ(L"1.2.3", buf);
    // Non-Latin text passes through %ls unchanged.
    wchar_t wide[32];
    EXPECT_EQ(1, TextFormat(wide, L"[%ls]", Wide("日本語").c_str()));
    EXPECT_EQ(Wide("[日本語]"), wide);
}

TEST(RecordsTest, ResetSlotContentKeepsThePositionFields)
{
    DockRecord dock = {};
    SlotRecord slot = {};
    slot.SlotType = SLOT_APP;
    slot.OwnerDock = &dock;
    slot.SlotNumber = 7;
    slot.SlotIndex = 9;
    slot.CacheX = 9 * CELL_SIZE;
    slot.SubDockWnd = (HWND)5;
    TextCopy(slot.AppName, L"x.exe");
    TextCopy(slot.Title, L"x");
    TextCopy(slot.CmdLine, L"-a");
    TextCopy(slot.RunTimeDir, L"c:\\");
    TextCopy(slot.IconFile, L"x.exe");
    slot.StartState = 3;
    slot.StartOnTop = slot.StartSeparate = 1;
    slot.WinX = slot.WinY = 10;
    slot.WinWidth = slot.WinHeight = 11;
    slot.IconPos = slot.IconCount = 4;
    ResetSlotContent(&slot);
    EXPECT_EQ(SLOT_EMPTY, slot.SlotType);
    EXPECT_EQ((HWND)0, slot.SubDockWnd);
    EXPECT_STREQ(L"", slot.AppName);
    EXPECT_STREQ(L"", slot.Title);
    EXPECT_STREQ(L"", slot.CmdLine);
    EXPECT_STREQ(L"", slot.RunTimeDir);
    EXPECT_STREQ(L"", slot.IconFile);
    EXPECT_EQ(START_NORMAL, slot.StartState);
    // The window size goes back to 400 by 200, not to zero like the fields summed below.
    EXPECT_EQ(400, slot.WinWidth);
    EXPECT_EQ(200, slot.WinHeight);
    // All six were given positive values above, so a single one left as it was makes the sum
    // differ from zero.
    EXPECT_EQ(0, slot.WinX + slot.WinY + slot.StartOnTop + slot.StartSeparate + slot.IconPos + slot.IconCount);
    // These fields say where the slot sits, not what it holds, so they must outlive the reset.
    EXPECT_EQ(&dock, slot.OwnerDock);
    EXPECT_EQ(7, slot.SlotNumber);
    EXPECT_EQ(9, slot.SlotIndex);
    EXPECT_EQ(9 * CELL_SIZE, slot.CacheX);
}

TEST(RecordsTest, SubDockIdentifiers)
{
    wchar_t id[DOCKID_SIZE];
    EXPECT_EQ(1, FormSubDockID(id, DOCKID_SIZE, L"1", 4));
    EXPECT_STREQ(L"1.4", id);
    EXPECT_EQ(1, FormSubDockID(id, DOCKID_SIZE, L"1.4", 1));
    EXPECT_STREQ(L"1.4.1", id);
    // A negative number is accepted and keeps its sign in the identifier.
    EXPECT_EQ(1, FormSubDockID(id, DOCKID_SIZE, L"1", -3));
    EXPECT_STREQ(L"1.-3", id);
    // The nines take DOCKID_SIZE - 3 characters and ".12" three more, which fills the buffer and
    // leaves no place for the terminator: the shortest result that no longer fits.
    std::wstring longID(DOCKID_SIZE - 3, L'9');
    EXPECT_EQ(0, FormSubDockID(id, DOCKID_SIZE, longID.c_str(), 12));
}

struct UpdateIDTest : testing::Test {
    DockRecord root = {}, parent = {}, sub = {};
    SlotRecord parentSlots[8] = {}, rootSlots[8] = {};
    HWND rootWnd = (HWND)0x501, parentWnd = (HWND)0x502, subWnd = (HWND)0x503;
    void SetUp() override
    {
        ClearBoxes();
        TextCopy(root.DockID, L"1");
        TextCopy(parent.DockID, L"1.4");
        TextCopy(sub.DockID, L"1.4.1");
        root.DockWnd = rootWnd;
        parent.DockWnd = parentWnd;
        sub.DockWnd = subWnd;
        parent.IsSubDock = sub.IsSubDock = 1;
        for (int i = 0; i < 8; ++i) {
            rootSlots[i].OwnerDock = &root;
            parentSlots[i].OwnerDock = &parent;
        }
        // Slot 5 does not match the 4 in "1.4": the last part of a new name comes from the number
        // passed to UpdateSubDockID.
        parent.ParentSlot = &rootSlots[5];
        sub.ParentSlot = &parentSlots[0];
        RegisterDock(rootWnd, 0, &root);
        RegisterDock(parentWnd, rootWnd, &parent);
        RegisterDock(subWnd, parentWnd, &sub);
    }
    void TearDown() override
    {
        while (DockRegistryCount) DeregisterDock(DockRegistry[0].DockWnd);
    }
};

TEST_F(UpdateIDTest, RenamesTheDockAndItsRegistryCopy)
{
    // Only the last part is replaced: "1" comes from the root's DockID and 7 from the argument.
    UpdateSubDockID(&parent, 7);
    EXPECT_STREQ(L"1.7", parent.DockID);
    // A child takes its new name from its parent's current one.
    UpdateSubDockID(&sub, 2);
    EXPECT_STREQ(L"1.7.2", sub.DockID);
    EXPECT_TRUE(AskedBoxes.empty());
    // The old names are free for new sub-docks; the new ones are taken.
    EXPECT_EQ(0, IsDockIDInUse(L"1.4"));
    EXPECT_EQ(0, IsDockIDInUse(L"1.4.1"));
    EXPECT_EQ(1, IsDockIDInUse(L"1.7"));
    EXPECT_EQ(1, IsDockIDInUse(L"1.7.2"));
}

TEST_F(UpdateIDTest, RefusesTheRootAndAnOrphan)
{
    UpdateSubDockID(&root, 3);
    EXPECT_STREQ(L"1", root.DockID);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Error, attempt to UpdateSubDockID of RootDock", AskedBoxes[0].Text);

    ClearBoxes();
    // Takes away the parent window in the registry while the test leaves sub.ParentSlot set, so it
    // is the registry's entry that makes the dock an orphan.
    ReregisterDock(subWnd, 0);
    UpdateSubDockID(&sub, 3);
    EXPECT_STREQ(L"1.4.1", sub.DockID);
    ASSERT_EQ(1u, AskedBoxes.size());
    EXPECT_EQ(L"Error, attempt to UpdateSubDockID of SubDock with no parent", AskedBoxes[0].Text);
}
