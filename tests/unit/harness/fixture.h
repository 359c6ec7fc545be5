// The fixture most in-process tests start from: a directory of the test's own
// that holds its configuration file, the message-box recorder emptied, and at
// the end the whole dock tree ended, the mouse capture let go, the settings
// back at their defaults and the directory removed.
#pragma once
#include "harness/dialog_driver.h"
#include "harness/harness.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include <gtest/gtest.h>
#include <string>

struct DockFixture : testing::Test {
    std::wstring dir, file;
    HWND root = 0;
    void SetUp() override
    {
        ClearBoxes();
        dir = MakeTestDir();
    }
    void TearDown() override
    {
        // A test skipped before SetUp ran has nothing to undo.
        if (dir.empty()) return;
        EndDocks();
        if (GetCapture()) ReleaseCapture();
        SetEnvironmentVariableW(L"TARNWICK_PROBE_LOG", nullptr);
        UseDefaultSettings();
        RemoveTestDir(dir);
    }
    // Points the configuration file at the bytes, reads the settings from it
    // and makes the dock tree; the root dock's window, also in root.
    HWND StartFrom(const std::string& bytes)
    {
        file = UseConfigFile(dir, bytes);
        ReadGlobalSettings();
        root = StartDocks();
        return root;
    }
    // The same, reading the settings the way the program does at start-up (one
    // profile update around the reads).
    HWND StartAsProgram(const std::string& bytes)
    {
        file = UseConfigFile(dir, bytes);
        ProfileBeginUpdate();
        ReadGlobalSettings();
        ProfileEndUpdate();
        root = StartDocks();
        return root;
    }
    // The probe's log in the test's directory, named to the programs the docks
    // start; the tear-down takes the name away again.
    std::wstring UseProbeLog()
    {
        std::wstring log = dir + L"\\probe-log.txt";
        SetEnvironmentVariableW(L"TARNWICK_PROBE_LOG", log.c_str());
        return log;
    }
};

// The same for tests of dialogs: the dialog driver's hook is in place for the
// whole test.
struct DialogFixture : DockFixture {
    void SetUp() override
    {
        DockFixture::SetUp();
        HookDialogs();
    }
    void TearDown() override
    {
        UnhookDialogs();
        DockFixture::TearDown();
    }
};
