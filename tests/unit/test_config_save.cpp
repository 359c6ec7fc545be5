// Failing saves of the configuration file, as the user meets them: one message
// naming the file and the system's reason per run of failures, the change kept
// until a save works; and the user's own copy read first at a start.
#include "config/config_file.h"
#include "config/profile.h"
#include "harness/harness.h"
#include "model/text.h"
#include <gtest/gtest.h>

// The system's text for an error, as it appears in the message.
static std::wstring SystemText(DWORD error)
{
    wchar_t text[256];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, 256, nullptr);
    while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n' || text[n - 1] == L' ')) text[--n] = 0;
    return std::wstring(text, n);
}

TEST(ConfigSave, AFailingSaveIsToldOnceAndTheChangeKept)
{
    std::wstring dir = MakeTestDir();
    std::wstring file = UseConfigFile(dir, "; mine\r\n\r\n[S]\r\nk=1\r\n");
    wchar_t buf[32];
    ConfigReadText(L"S", L"k", L"", buf, 32);
    ClearBoxes();
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    ConfigWriteText(L"S", L"k", L"2");
    ASSERT_EQ(AskedBoxes.size(), 1u);
    EXPECT_EQ(AskedBoxes[0].Caption, L"Tarnwick Error");
    EXPECT_EQ(AskedBoxes[0].Type & MB_ICONMASK, (UINT)MB_ICONHAND);
    EXPECT_NE(AskedBoxes[0].Text.find(file), std::wstring::npos) << "the file is not named";
    std::wstring reason = SystemText(ERROR_ACCESS_DENIED);
    ASSERT_FALSE(reason.empty());
    EXPECT_NE(AskedBoxes[0].Text.find(reason), std::wstring::npos) << "the reason is not given";
    // More failing saves, alone and in brackets: no more messages, and a
    // test's own file never moves elsewhere.
    ConfigWriteInt(L"S", L"n", 5);
    ProfileBeginUpdate();
    ConfigWriteBool(L"T", L"b", 1);
    ConfigRemoveSection(L"S2");
    ProfileEndUpdate();
    EXPECT_EQ(AskedBoxes.size(), 1u);
    EXPECT_EQ(std::wstring(ConfigFileName), file);
    EXPECT_EQ(ConfigReadInt(L"S", L"n", 0), 5);
    EXPECT_TRUE(ReadBytes(file) == "; mine\r\n\r\n[S]\r\nk=1\r\n");
    // The next save that works writes all of it, silently.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    ConfigWriteLong(L"T", L"l", 7);
    EXPECT_EQ(AskedBoxes.size(), 1u);
    EXPECT_EQ(ReadBytes(file), "; mine\r\n\r\n[S]\r\nk=2\r\nn=5\r\n[T]\r\nb=Yes\r\nl=7\r\n");
    // A new failure after that is told again.
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    ConfigWriteText(L"S", L"k", L"3");
    EXPECT_EQ(AskedBoxes.size(), 2u);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    ClearBoxes();
    RemoveTestDir(dir);
}

// The default file name with APPDATA pointing at a folder of the test's own,
// so that nothing can land in the real one; both put back afterwards.
struct UserFolderTest : ::testing::Test {
    std::wstring dir;
    wchar_t savedAppData[MAX_PATH] = L"";
    void SetUp() override
    {
        dir = MakeTestDir();
        GetEnvironmentVariableW(L"APPDATA", savedAppData, MAX_PATH);
        ASSERT_TRUE(SetEnvironmentVariableW(L"APPDATA", dir.c_str()));
        TextCopy(ConfigFileName, L"Tarnwk16.ini");
    }
    void TearDown() override
    {
        SetEnvironmentVariableW(L"APPDATA", savedAppData[0] ? savedAppData : nullptr);
        TextCopy(ConfigFileName, L"Tarnwk16.ini");
        ProfileForget();
        RemoveTestDir(dir);
    }
};

// The default file moved to the user's application data folder earlier is
// read from there; without that copy it is the Windows directory's.
TEST_F(UserFolderTest, TheUsersCopyIsReadFirst)
{
    ConfigFindFile();
    EXPECT_EQ(std::wstring(ConfigFileName), L"Tarnwk16.ini");
    ASSERT_TRUE(CreateDirectoryW((dir + L"\\Tarnwick").c_str(), nullptr));
    std::wstring copy = dir + L"\\Tarnwick\\Tarnwk16.ini";
    WriteBytes(copy, "[Global 1]\r\nSlotScale=50\r\n");
    ConfigFindFile();
    EXPECT_EQ(std::wstring(ConfigFileName), copy);
    EXPECT_EQ(ConfigReadInt(L"Global 1", L"SlotScale", 38), 50);
    // A test's own file is never replaced by the user's copy.
    std::wstring own = UseConfigFile(dir, "");
    ConfigFindFile();
    EXPECT_EQ(std::wstring(ConfigFileName), own);
}

// A failing save of some other file is none of the configuration's business:
// no message, and the default file does not move.
TEST_F(UserFolderTest, OtherFilesFailingAreNotTold)
{
    wchar_t buf[8];
    ConfigReadText(L"S", L"k", L"", buf, 8);
    std::wstring other = dir + L"\\other.ini";
    WriteBytes(other, "[S]\r\nk=1\r\n");
    ASSERT_TRUE(SetFileAttributesW(other.c_str(), FILE_ATTRIBUTE_READONLY));
    ClearBoxes();
    EXPECT_FALSE(ProfileWriteString(other.c_str(), L"S", L"k", L"2"));
    EXPECT_TRUE(AskedBoxes.empty());
    EXPECT_EQ(std::wstring(ConfigFileName), L"Tarnwk16.ini");
    EXPECT_FALSE(FileExists(dir + L"\\Tarnwick\\Tarnwk16.ini"));
    SetFileAttributesW(other.c_str(), FILE_ATTRIBUTE_NORMAL);
}
