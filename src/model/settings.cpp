/*
 * Defines the globals the docks share and the three functions that fill them as groups.
 * ResetSettings clears the configuration values and the slot size, but leaves the instance data,
 * class name and screen metrics alone. The slot size in device pixels is a derived value, so
 * DeriveSlotSize has to run after SlotScale is set.
 */
#include "model/settings.h"
#include "model/density.h"

short DockInstance;
wchar_t DockClassName[128];
HINSTANCE AppInstance;

short ScreenWidth, ScreenHeight;
short IconWidth, IconHeight;
short CaptionHeight;
short DlgFrameX, DlgFrameY;
short BorderX, BorderY;

short RootVertical;
long RootDockLeft, RootDockTop;
short RootPlaceKept;
long KeptDockLeft, KeptDockTop;
short SlotScale, SlotWidth, SlotHeight;
UINT SlotDensity;
short MaxDockSize;
short FixedTitle, SleepTime;
short WinExitActive, MailActive, ClockActive;
short WinExitConfirm, ShutdownAction;
wchar_t MailPath[SETTING_TEXT_SIZE];
short MailFreq, MailSound;
DWORD MailBoxSize, MailBoxDateTime;
short NewMailFlag;
short PopInOnExec;
short TitlesActive, TitleTImer;
short HideDlgOnGrab, AlwaysOnTop, SingleClickStart, DockLocked, MaxView;
wchar_t HotKey[SETTING_TEXT_SIZE];
UINT HotKeyModifiers, HotKeyCode;
short RunningMarks, BringToFront;

void ResetSettings()
{
    RootVertical = 0;
    RootDockLeft = RootDockTop = 0;
    RootPlaceKept = 0;
    KeptDockLeft = KeptDockTop = 0;
    // The slot size stays 0 until SlotScale is given a value and DeriveSlotSize is called.
    SlotScale = SlotWidth = SlotHeight = 0;
    SlotDensity = 0;
    MaxDockSize = 0;
    FixedTitle = SleepTime = 0;
    WinExitActive = MailActive = ClockActive = 0;
    WinExitConfirm = ShutdownAction = 0;
    MailPath[0] = 0;
    MailFreq = MailSound = 0;
    MailBoxSize = MailBoxDateTime = 0;
    NewMailFlag = 0;
    PopInOnExec = 0;
    TitlesActive = TitleTImer = 0;
    HideDlgOnGrab = AlwaysOnTop = SingleClickStart = DockLocked = MaxView = 0;
    HotKey[0] = 0;
    HotKeyModifiers = HotKeyCode = 0;
    RunningMarks = BringToFront = 0;
}

// Nothing recalculates the size by itself: call this again whenever SlotScale or the density
// changes.
void DeriveSlotSize(UINT density)
{
    SlotDensity = density ? density : ScreenDensity();
    // Slots are square. A SlotScale of 38 gives 38 at 96 dpi, 57 at 144 dpi (38 * 144 / 96) and 76
    // at 192 dpi.
    SlotWidth = SlotHeight = (short)AtDensity(SlotScale, SlotDensity);
}

void SampleScreenMetrics()
{
    // Width and height are those of the primary monitor, not of the whole desktop, and stay as
    // sampled until the next call.
    ScreenWidth = (short)GetSystemMetrics(SM_CXSCREEN);
    ScreenHeight = (short)GetSystemMetrics(SM_CYSCREEN);
    IconWidth = (short)GetSystemMetrics(SM_CXICON);
    IconHeight = (short)GetSystemMetrics(SM_CYICON);
    CaptionHeight = (short)GetSystemMetrics(SM_CYCAPTION);
    DlgFrameX = (short)GetSystemMetrics(SM_CXDLGFRAME);
    DlgFrameY = (short)GetSystemMetrics(SM_CYDLGFRAME);
    BorderX = (short)GetSystemMetrics(SM_CXBORDER);
    BorderY = (short)GetSystemMetrics(SM_CYBORDER);
}
