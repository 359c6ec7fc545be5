// The state every dock shares: the settings of the configuration file, named
// after their keys, the slot size, the root dock's orientation and place, and
// the screen metrics sampled at start-up.
#pragma once
#include <windows.h>

enum { SETTING_TEXT_SIZE = 128 };

extern short DockInstance;
extern wchar_t DockClassName[128];
extern HINSTANCE AppInstance;

extern short ScreenWidth, ScreenHeight;
extern short IconWidth, IconHeight;
extern short CaptionHeight;
extern short DlgFrameX, DlgFrameY;
extern short BorderX, BorderY;

extern short RootVertical;
extern long RootDockLeft, RootDockTop;
// Set while the root dock stands somewhere else than the place the file holds
// (KeptDockLeft, KeptDockTop) because no monitor showed that place; the file
// keeps it until the user moves the dock.
extern short RootPlaceKept;
extern long KeptDockLeft, KeptDockTop;
// SlotScale is the file's slot size, in pixels at 96 dpi; SlotWidth and
// SlotHeight are the size of a slot in device pixels at SlotDensity, the
// density of the monitor the root dock is on, which every dock shares.
extern short SlotScale, SlotWidth, SlotHeight;
extern UINT SlotDensity;
extern short MaxDockSize;
extern short FixedTitle, SleepTime;
extern short WinExitActive, MailActive, ClockActive;
extern short WinExitConfirm, ShutdownAction;
extern wchar_t MailPath[SETTING_TEXT_SIZE];
extern short MailFreq, MailSound;
extern DWORD MailBoxSize, MailBoxDateTime;
extern short NewMailFlag;
extern short PopInOnExec;
extern short TitlesActive, TitleTImer;
extern short HideDlgOnGrab, AlwaysOnTop, SingleClickStart, DockLocked, MaxView;
// The system-wide hot key that gives the root dock the keyboard: its text as
// the file holds it, and the modifiers (MOD_ flags) and virtual key it names;
// HotKeyCode 0 when it is off.
extern wchar_t HotKey[SETTING_TEXT_SIZE];
extern UINT HotKeyModifiers, HotKeyCode;
// Running programs: marks on their slots, and a start that brings a running
// program forward instead of starting another copy.
extern short RunningMarks, BringToFront;

// Exit Windows actions (ShutdownAction).
enum : short { SHUTDOWN_LOGOFF = 0, SHUTDOWN_SHUTDOWN = 1, SHUTDOWN_REBOOT = 2, SHUTDOWN_LOCKUP = 3 };

// Orientation codes: the Main Options dialog's radio button IDs.
enum : short { ORIENT_HORIZONTAL = 409, ORIENT_VERTICAL = 410 };

// Bounds the program keeps for values it cannot work with.
enum : short {
    MIN_SLOT_SCALE = 8,
    MAX_SLOT_SCALE = 76,
    MIN_DOCK_SIZE = 1,
    MAX_DOCK_SIZE = 999,
};

// Puts every setting back to its state before the file is read (0, empty).
void ResetSettings();
// The one derivation of the slot size in device pixels: SlotScale at the
// density (0: the screen's), kept in SlotDensity.
void DeriveSlotSize(UINT density);
// Samples the screen metrics into the globals, in start-up order.
void SampleScreenMetrics();
