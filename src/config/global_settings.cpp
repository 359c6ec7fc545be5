#include "config/global_settings.h"
#include "config/config_file.h"
#include "config/hot_key.h"
#include "config/profile.h"
#include "config/sections.h"
#include "model/messages.h"
#include "model/settings.h"
#include "model/text.h"
#include <wchar.h>

enum { CHOICE_TEXT_SIZE = 128 };

static short ReadShutdownAction(const wchar_t* section)
{
    wchar_t text[CHOICE_TEXT_SIZE];
    ConfigReadText(section, L"ShutdownAction", L"LogOff", text, CHOICE_TEXT_SIZE);
    if (_wcsicmp(text, L"LogOff") == 0) return SHUTDOWN_LOGOFF;
    if (_wcsicmp(text, L"ShutDown") == 0) return SHUTDOWN_SHUTDOWN;
    if (_wcsicmp(text, L"Reboot") == 0) return SHUTDOWN_REBOOT;
    return SHUTDOWN_LOCKUP;
}

static const wchar_t* ShutdownActionWord(short action)
{
    switch (action) {
    case SHUTDOWN_LOGOFF: return L"LogOff";
    case SHUTDOWN_SHUTDOWN: return L"ShutDown";
    case SHUTDOWN_REBOOT: return L"Reboot";
    default: return L"LockUp";
    }
}

// The slot size divides every point-to-slot mapping and the slot count sizes
// every allocation: values the program cannot work with are brought into range.
static void KeepWorkableRanges()
{
    if (SlotScale < MIN_SLOT_SCALE) SlotScale = MIN_SLOT_SCALE;
    if (SlotScale > MAX_SLOT_SCALE) SlotScale = MAX_SLOT_SCALE;
    // The screen's density until the root dock's window is placed on its
    // monitor (PlaceRootDock).
    DeriveSlotSize(0);

    if (MaxDockSize < MIN_DOCK_SIZE || MaxDockSize > MAX_DOCK_SIZE) {
        short used = MaxDockSize < MIN_DOCK_SIZE ? (short)MIN_DOCK_SIZE : (short)MAX_DOCK_SIZE;
        ShowError(0, L"MaxDockSize %d in %ls is outside %d to %d; Tarnwick uses %d slots per dock.", (int)MaxDockSize,
                  ConfigFileName, (int)MIN_DOCK_SIZE, (int)MAX_DOCK_SIZE, (int)used);
        MaxDockSize = used;
    }
    // A period of 0 or less would poll without pause; such a value means the default.
    if (TitleTImer <= 0) TitleTImer = 1000;
}

void ReadGlobalSettings()
{
    FixedTitle = ConfigReadInt(L"Global All", L"FixedTitle", 0);
    SleepTime = ConfigReadInt(L"Global All", L"SleepTime", 1);

    wchar_t section[32];
    FormGlobalSection(section, sizeof section / sizeof section[0]);
    NewMailFlag = 0;

    wchar_t text[CHOICE_TEXT_SIZE];
    ConfigReadText(section, L"Position", L"Horizontal", text, CHOICE_TEXT_SIZE);
    RootVertical = AsciiUpper(text[0]) == L'H' ? 0 : 1;
    // Stored as 16-bit signed values: a negative position stays negative.
    RootDockLeft = ConfigReadInt(section, L"RootDockLeft", 0);
    RootDockTop = ConfigReadInt(section, L"RootDockTop", 0);
    RootPlaceKept = 0;
    SlotScale = ConfigReadInt(section, L"SlotScale", 38);
    MaxDockSize = ConfigReadInt(section, L"MaxDockSize", 32);
    WinExitActive = ConfigReadBool(section, L"WinExitActive", L"No", L'Y');
    // Read whether or not the slot is on, so that a later write keeps them.
    WinExitConfirm = ConfigReadBool(section, L"WinExitConfirm", L"Yes", L'N');
    PopInOnExec = ConfigReadBool(section, L"PopInOnExec", L"Yes", L'Y');
    TitlesActive = ConfigReadBool(section, L"TitlesActive", L"No", L'Y');
    TitleTImer = ConfigReadInt(section, L"TitleTImer", 1000);
    ClockActive = ConfigReadBool(section, L"ClockActive", L"No", L'Y');
    MailActive = ConfigReadBool(section, L"MailActive", L"No", L'Y');
    MailSound = ConfigReadBool(section, L"MailSound", L"Yes", L'N');
    ConfigReadText(section, L"MailPath", L"c:\\mail.box", MailPath, SETTING_TEXT_SIZE);
    ConfigReadLong(section, L"MailBoxSize", &MailBoxSize);
    ConfigReadLong(section, L"MailBoxDateTime", &MailBoxDateTime);
    MailFreq = ConfigReadInt(section, L"MailFreq", 10);
    HideDlgOnGrab = ConfigReadBool(section, L"HideDlgOnGrab", L"No", L'Y');
    AlwaysOnTop = ConfigReadBool(section, L"AlwaysOnTop", L"No", L'Y');
    SingleClickStart = ConfigReadBool(section, L"SingleClickStart", L"No", L'Y');
    MaxView = ConfigReadBool(section, L"MaxView", L"No", L'Y');
    DockLocked = ConfigReadBool(section, L"DockLocked", L"No", L'Y');
    ShutdownAction = ReadShutdownAction(section);
    // Read only: no dialog changes it, so a save leaves the line as it is.
    ReadHotKey(section);
    RunningMarks = ConfigReadBool(section, L"RunningMarks", L"Yes", L'N');
    BringToFront = ConfigReadBool(section, L"BringToFront", L"No", L'Y');

    KeepWorkableRanges();
}

// Writes a switch the dock had no key for in its first versions only when
// it differs from its default or the file has it already: a file that never
// changed it stays as it was.
static void WriteBoolKeptOrChanged(const wchar_t* section, const wchar_t* key, short value, short byDefault)
{
    if (value == byDefault) {
        wchar_t text[2];
        ConfigReadText(section, key, L"\x01", text, 2);
        if (text[0] == L'\x01') return;
    }
    ConfigWriteBool(section, key, value);
}

void WriteGlobalSettings()
{
    wchar_t section[32];
    FormGlobalSection(section, sizeof section / sizeof section[0]);

    ProfileUpdate update;
    ConfigWriteText(section, L"Position", RootVertical ? L"Vertical" : L"Horizontal");
    // A place brought back onto a monitor is not the user's: the file keeps
    // the one the user gave until the dock is moved.
    ConfigWriteInt(section, L"RootDockLeft", (short)(RootPlaceKept ? KeptDockLeft : RootDockLeft));
    ConfigWriteInt(section, L"RootDockTop", (short)(RootPlaceKept ? KeptDockTop : RootDockTop));
    ConfigWriteBool(section, L"MaxView", MaxView);
    ConfigWriteBool(section, L"AlwaysOnTop", AlwaysOnTop);
    ConfigWriteBool(section, L"SingleClickStart", SingleClickStart);
    ConfigWriteBool(section, L"HideDlgOnGrab", HideDlgOnGrab);
    ConfigWriteBool(section, L"ClockActive", ClockActive);
    ConfigWriteBool(section, L"TitlesActive", TitlesActive);
    ConfigWriteBool(section, L"PopInOnExec", PopInOnExec);
    ConfigWriteBool(section, L"MailActive", MailActive);
    ConfigWriteText(section, L"MailPath", MailPath);
    ConfigWriteBool(section, L"MailSound", MailSound);
    ConfigWriteInt(section, L"MailFreq", MailFreq);
    ConfigWriteBool(section, L"WinExitActive", WinExitActive);
    ConfigWriteBool(section, L"WinExitConfirm", WinExitConfirm);
    ConfigWriteBool(section, L"DockLocked", DockLocked);
    ConfigWriteLong(section, L"MailBoxDateTime", MailBoxDateTime);
    ConfigWriteLong(section, L"MailBoxSize", MailBoxSize);
    ConfigWriteInt(section, L"SlotScale", SlotScale);
    ConfigWriteText(section, L"ShutdownAction", ShutdownActionWord(ShutdownAction));
    WriteBoolKeptOrChanged(section, L"RunningMarks", RunningMarks, 1);
    WriteBoolKeptOrChanged(section, L"BringToFront", BringToFront, 0);
}
