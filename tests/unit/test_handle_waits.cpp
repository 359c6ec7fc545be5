// The program's own wait threads: each signalled handle posts its message
// once, a wait taken out posts nothing, threads start past 63 waits and end
// with their last one.
#include "launch/handle_waits.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

enum { WM_SIGNALLED = WM_APP + 7 };

struct HandleWaitsTest : ::testing::Test {
    HWND window = nullptr;
    std::vector<HANDLE> events;

    void SetUp() override
    {
        window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_TRUE(window);
    }
    void TearDown() override
    {
        for (HANDLE e : events) {
            UnwatchHandle(e);
            CloseHandle(e);
        }
        EXPECT_EQ(0, WaitThreadCount());
        DestroyWindow(window);
    }
    // Manual-reset events, as a process handle stays signalled once it ends.
    void MakeEvents(int n)
    {
        for (int i = 0; i < n; ++i) events.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    }
    // The values of the messages posted within `ms` (until none came for that long).
    std::vector<LPARAM> Posted(DWORD ms = 300)
    {
        std::vector<LPARAM> values;
        DWORD last = GetTickCount();
        while (GetTickCount() - last < ms) {
            MSG msg;
            if (PeekMessageW(&msg, window, WM_SIGNALLED, WM_SIGNALLED, PM_REMOVE)) {
                values.push_back(msg.lParam);
                last = GetTickCount();
            } else {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_POSTMESSAGE);
            }
        }
        std::sort(values.begin(), values.end());
        return values;
    }
};

TEST_F(HandleWaitsTest, EachSignalledHandlePostsOnceAcrossThreads)
{
    // 70 waits need two threads; signalled ones on both, the first and last of each.
    MakeEvents(70);
    for (int i = 0; i < 70; ++i) ASSERT_TRUE(WatchHandle(events[i], window, WM_SIGNALLED, 100 + i));
    EXPECT_EQ(2, WaitThreadCount());
    const int signalled[] = {0, 5, 62, 63, 69};
    for (int i : signalled) SetEvent(events[i]);
    EXPECT_EQ((std::vector<LPARAM>{100, 105, 162, 163, 169}), Posted());
    // Signalled handles stay signalled: still no second message.
    SetEvent(events[1]);
    EXPECT_EQ(std::vector<LPARAM>{101}, Posted());
}

TEST_F(HandleWaitsTest, AWaitTakenOutPostsNothingAndTheLastOneEndsItsThread)
{
    MakeEvents(3);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(WatchHandle(events[i], window, WM_SIGNALLED, i));
    UnwatchHandle(events[1]);
    SetEvent(events[1]);
    EXPECT_TRUE(Posted().empty());
    // Closed after its wait ended: the thread keeps waiting on the others.
    CloseHandle(events[1]);
    events[1] = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetEvent(events[2]);
    EXPECT_EQ(std::vector<LPARAM>{2}, Posted());
    EXPECT_EQ(1, WaitThreadCount());
    // The signalled wait is gone already; taking out the last one ends the thread.
    UnwatchHandle(events[2]);
    EXPECT_EQ(1, WaitThreadCount());
    UnwatchHandle(events[0]);
    EXPECT_EQ(0, WaitThreadCount());
    SetEvent(events[0]);
    EXPECT_TRUE(Posted(100).empty());
}

TEST_F(HandleWaitsTest, WaitsPastTheLastThreadAreRefusedAndFreedPlacesTaken)
{
    const int most = WAITS_PER_THREAD * MAX_WAIT_THREADS;
    MakeEvents(most + 1);
    for (int i = 0; i < most; ++i) ASSERT_TRUE(WatchHandle(events[i], window, WM_SIGNALLED, i));
    EXPECT_EQ(MAX_WAIT_THREADS, WaitThreadCount());
    EXPECT_FALSE(WatchHandle(events[most], window, WM_SIGNALLED, most));
    UnwatchHandle(events[7]);
    ASSERT_TRUE(WatchHandle(events[most], window, WM_SIGNALLED, most));
    SetEvent(events[most]);
    SetEvent(events[7]);
    EXPECT_EQ(std::vector<LPARAM>{most}, Posted());
}
