// What the program opens is closed again when an allocation between the
// opening and the closing throws std::bad_alloc: each case fails the 1st,
// 2nd, 3rd... allocation of its call in turn, and after every failure the
// file can be opened by a program that shares it with no one.
#include "harness/failing_allocator.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "harness/pictures.h"
#include "config/profile.h"
#include "dock/icon_source.h"
#include <gtest/gtest.h>
#include <functional>

// Whether no handle of this process (or any other) holds the file open.
static bool NothingHolds(const std::wstring& path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

// Fails each allocation of the call in turn, until a run of it allocates no
// more than it was let; after each run, the file is held by nothing. Gives
// how many runs threw.
static long FailEachAllocation(const std::wstring& path, const std::function<void()>& call)
{
    long failures = 0;
    for (long n = 0; n < 10000; ++n) {
        long failed = AllocationsFailed;
        bool thrown = false;
        FailingAllocation = n;
        try {
            call();
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        FailingAllocation = -1;
        EXPECT_TRUE(NothingHolds(path)) << "the file stays open after allocation " << n + 1 << " failed";
        if (AllocationsFailed == failed) break;
        // (One that may fail, such as a sort's spare buffer, fails without a throw.)
        if (thrown) ++failures;
    }
    return failures;
}

struct ThrownAllocationTest : DockFixture {
    std::wstring icons;
    void SetUp() override
    {
        DockFixture::SetUp();
        // A copy of the test's own, which nothing else of the process loads.
        icons = dir + L"\\icons75.dll";
        ASSERT_TRUE(CopyFileW(FixturePath(L"icons75.dll").c_str(), icons.c_str(), FALSE));
    }
};

TEST_F(ThrownAllocationTest, AnIconFileIsClosedOutsideABatch)
{
    struct Case {
        const char* name;
        std::function<void(const wchar_t*)> call;
    } cases[] = {
        {"count", [](const wchar_t* f) { CountFileIcons(f); }},
        {"cell icon", [](const wchar_t* f) { ReleaseFileIcon(TakeFileIcon(f, 40)); }},
        {"icon near a size", [](const wchar_t* f) { ReleaseFileIcon(TakeFileIconNear(f, 7, 48)); }},
        {"every icon", [](const wchar_t* f) {
             HICON made[75];
             TakeFileIcons(f, made, 75);
             for (HICON icon : made)
                 if (icon) DestroyIcon(icon);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(FailEachAllocation(icons, [&] { c.call(icons.c_str()); }), 0) << "nothing was allocated";
    }
}

TEST_F(ThrownAllocationTest, AnIconFileOfABatchIsClosedAtTheBatchsEnd)
{
    long failures = FailEachAllocation(icons, [&] {
        IconBatch batch;
        TakeFileIcon(icons.c_str(), 3);
        TakeFileIconNear(icons.c_str(), 60, 24);
    });
    EXPECT_GT(failures, 0);
    EXPECT_EQ(0, IconBatchDepth());
}

TEST_F(ThrownAllocationTest, TheConfigurationFileIsClosedAfterAReadOrASave)
{
    std::string bytes = "[Global 1]\r\nMaxDockSize=6\r\n";
    for (int i = 0; i < 40; ++i) bytes += "[Slot 1." + std::to_string(i) + "]\r\nAppName=c:\\p" + std::to_string(i) + ".exe\r\n";
    long failures = FailEachAllocation(file = UseConfigFile(dir, bytes), [&] {
        // Read afresh each time: the failure may fall in the reading.
        ProfileForget();
        wchar_t value[64];
        ProfileGetString(file.c_str(), L"Slot 1.7", L"AppName", L"", value, 64);
        ProfileWriteString(file.c_str(), L"Slot 1.7", L"AppName", L"c:\\changed.exe");
    });
    EXPECT_GT(failures, 0);
    ProfileForget();
    wchar_t value[64];
    ProfileGetString(file.c_str(), L"Slot 1.7", L"AppName", L"", value, 64);
    EXPECT_STREQ(L"c:\\changed.exe", value);
}
