/*
 * Holds the program's settings as plain global variables, with two tables that tie each key to its
 * variable, its type, its default and the rules for reading and writing it. Small builder
 * functions make the rows, and code that walks a table reaches each variable through an untyped
 * pointer, picking the cast by the row's type. ResetSettings clears everything the tables reach
 * and the few values worked out from them. DeriveSlotSize needs SlotScale to be set first, while
 * SampleScreenMetrics depends on no setting.
 */
#include "model/settings.h"
#include "model/density.h"
#include "resource.h"
#include <climits>
#include <wchar.h>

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
// SlotScale is the size at 96 dpi as the setting gives it; SlotWidth and SlotHeight are that size
// in device pixels, worked out by DeriveSlotSize.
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
short RemoveByDrag;
short AutoHide;
short ReserveEdge;

// The order matters: Horizontal is at 0 and Vertical at 1, the same numbers the Position row uses
// as its default and its fallback.
static const wchar_t* const POSITION_WORDS[] = {L"Horizontal", L"Vertical"};
static const wchar_t* const SHUTDOWN_WORDS[] = {L"LogOff", L"ShutDown", L"Reboot", L"LockUp"};

// Rows of the common kinds.
static Setting Row(const wchar_t* key, SettingType type, void* variable, SettingWrite write = WRITE_ALWAYS)
{
    // Zeroed first, so whatever a kind of row does not set is 0 or null. The variable's real type
    // is lost here: the type given must match it, because ClearTable casts by it. The other
    // builders take typed pointers and so keep the two in step; a direct call, as for MailBoxSize,
    // has to get it right by itself.
    Setting row = {};
    row.Key = key;
    row.Type = type;
    row.Variable = variable;
    row.Write = write;
    return row;
}

static Setting Switch(const wchar_t* key, short* variable, short byDefault, wchar_t testLetter, int control = 0,
                      SettingWrite write = WRITE_ALWAYS)
{
    Setting row = Row(key, SETTING_BOOL, variable, write);
    row.Default = byDefault;
    row.TestLetter = testLetter;
    row.Control = control;
    return row;
}

static Setting Number(const wchar_t* key, short* variable, short byDefault, SettingWrite write = WRITE_ALWAYS)
{
    Setting row = Row(key, SETTING_INT, variable, write);
    row.Default = byDefault;
    return row;
}

static Setting Ranged(Setting row, SettingRange range, short min, short max, const wchar_t* text = nullptr)
{
    // The row came in by value, so this amends a copy, and the call can be wrapped around another
    // builder's result.
    row.Range = range;
    row.Min = min;
    row.Max = max;
    row.RangeText = text;
    return row;
}


static Setting Text(const wchar_t* key, wchar_t* variable, const wchar_t* byDefault, SettingWrite write = WRITE_ALWAYS)
{
    // The row records no buffer size. The text variables in these tables are SETTING_TEXT_SIZE
    // characters long, and a new one has to match.
    Setting row = Row(key, SETTING_TEXT, variable, write);
    row.DefaultText = byDefault;
    return row;
}

template <size_t N>
static Setting Choice(const wchar_t* key, short* variable, const wchar_t* const (&words)[N], short byDefault,
                      short fallback, SettingMatch match)
{
    Setting row = Row(key, SETTING_CHOICE, variable);
    row.Default = byDefault;
    row.Words = words;
    // N comes from the array's own type, so the count follows the word list when a word is added.
    row.WordCount = (short)N;
    row.Fallback = fallback;
    row.Match = match;
    return row;
}

static Setting Place(const wchar_t* key, long* variable, long* kept)
{
    Setting row = Row(key, SETTING_PLACE, variable);
    // Kept must point at a real variable, since ClearTable writes through it without a check.
    row.Kept = kept;
    return row;
}

// The rows are built by function calls, so they may be filled in only during start-up
// initialisation; a static initialiser in another source file cannot count on finding them ready.
const Setting GLOBAL_ALL_SETTINGS[] = {
    Number(L"FixedTitle", &FixedTitle, 0, WRITE_NEVER),
    Number(L"SleepTime", &SleepTime, 1, WRITE_NEVER),
};
const size_t GLOBAL_ALL_SETTING_COUNT = sizeof GLOBAL_ALL_SETTINGS / sizeof GLOBAL_ALL_SETTINGS[0];

// In the order a save adds them to a file that lacks them.
const Setting GLOBAL_1_SETTINGS[] = {
    // A value other than one starting with H is vertical.
    Choice(L"Position", &RootVertical, POSITION_WORDS, 0, 1, MATCH_FIRST_LETTER),
    Place(L"RootDockLeft", &RootDockLeft, &KeptDockLeft),
    Place(L"RootDockTop", &RootDockTop, &KeptDockTop),
    Switch(L"MaxView", &MaxView, 0, L'Y', IDC_MAIN_MAXVIEW),
    Switch(L"AlwaysOnTop", &AlwaysOnTop, 0, L'Y', IDC_MAIN_ONTOP),
    Switch(L"SingleClickStart", &SingleClickStart, 0, L'Y', IDC_MAIN_SINGLECLICK),
    Switch(L"HideDlgOnGrab", &HideDlgOnGrab, 0, L'Y'),
    Switch(L"ClockActive", &ClockActive, 0, L'Y', IDC_MAIN_CLOCK),
    Switch(L"TitlesActive", &TitlesActive, 0, L'Y', IDC_MAIN_TITLES),
    Switch(L"PopInOnExec", &PopInOnExec, 1, L'Y', IDC_MAIN_POPIN),
    Switch(L"MailActive", &MailActive, 0, L'Y', IDC_MAIN_MAILCHECK),
    Text(L"MailPath", MailPath, L"c:\\mail.box"),
    Switch(L"MailSound", &MailSound, 1, L'N'),
    Number(L"MailFreq", &MailFreq, 10),
    Switch(L"WinExitActive", &WinExitActive, 0, L'Y', IDC_MAIN_WINEXIT),
    // Read whether or not the slot is on, so that a later write keeps it.
    Switch(L"WinExitConfirm", &WinExitConfirm, 1, L'N'),
    Switch(L"DockLocked", &DockLocked, 0, L'Y', IDC_MAIN_LOCKED),
    Row(L"MailBoxDateTime", SETTING_LONG, &MailBoxDateTime),
    Row(L"MailBoxSize", SETTING_LONG, &MailBoxSize),
    // The slot size divides every point-to-slot mapping.
    Ranged(Number(L"SlotScale", &SlotScale, 38), RANGE_CLAMP, MIN_SLOT_SCALE, MAX_SLOT_SCALE),
    // A value matching none of the words locks the workstation.
    Choice(L"ShutdownAction", &ShutdownAction, SHUTDOWN_WORDS, SHUTDOWN_LOGOFF, SHUTDOWN_LOCKUP, MATCH_WORD),
    Switch(L"RunningMarks", &RunningMarks, 1, L'N', IDC_MAIN_RUNNINGMARKS, WRITE_KEPT_OR_CHANGED),
    Switch(L"BringToFront", &BringToFront, 0, L'Y', IDC_MAIN_BRINGTOFRONT, WRITE_KEPT_OR_CHANGED),
    Switch(L"RemoveByDrag", &RemoveByDrag, 1, L'N', IDC_MAIN_REMOVEBYDRAG, WRITE_KEPT_OR_CHANGED),
    Switch(L"AutoHide", &AutoHide, 0, L'Y', IDC_MAIN_AUTOHIDE, WRITE_KEPT_OR_CHANGED),
    Switch(L"ReserveEdge", &ReserveEdge, 0, L'Y', IDC_MAIN_RESERVEEDGE, WRITE_KEPT_OR_CHANGED),
    // The slot count sizes every allocation.
    Ranged(Number(L"MaxDockSize", &MaxDockSize, 32, WRITE_NEVER), RANGE_TOLD, MIN_DOCK_SIZE, MAX_DOCK_SIZE,
           L"MaxDockSize %d in %ls is outside %d to %d; Tarnwick uses %d slot%ls per dock."),
    // A period of 0 or less would poll without pause.
    Ranged(Number(L"TitleTImer", &TitleTImer, 1000, WRITE_NEVER), RANGE_DEFAULT, 1, SHRT_MAX),
    // Turned into HotKeyModifiers and HotKeyCode when read; empty turns it off.
    Text(L"HotKey", HotKey, DEFAULT_HOT_KEY, WRITE_NEVER),
};
const size_t GLOBAL_1_SETTING_COUNT = sizeof GLOBAL_1_SETTINGS / sizeof GLOBAL_1_SETTINGS[0];

const Setting* FindSetting(const Setting* table, size_t count, const wchar_t* key)
{
    // Letter case is ignored, and the first of two rows with the same key would win.
    for (size_t i = 0; i < count; ++i)
        if (_wcsicmp(table[i].Key, key) == 0) return &table[i];
    // An unknown key is an ordinary outcome, so the caller has to test for null.
    return nullptr;
}

// Every variable of a table to 0 or empty.
static void ClearTable(const Setting* table, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const Setting& row = table[i];
        switch (row.Type) {
        case SETTING_LONG: *(DWORD*)row.Variable = 0; break;
        case SETTING_TEXT: ((wchar_t*)row.Variable)[0] = 0; break;
        // A place has two variables, and both are cleared so that no kept position outlives a
        // reset.
        case SETTING_PLACE: *(long*)row.Variable = *row.Kept = 0; break;
        // The switch, number and choice rows all point at a short. A new type with a wider
        // variable needs a case of its own, or only part of it would be cleared.
        default: *(short*)row.Variable = 0; break;
        }
    }
}

void ResetSettings()
{
    // This clears to 0, not to the rows' defaults: SlotScale is 0 afterwards, not 38, until it is
    // given a value again.
    ClearTable(GLOBAL_ALL_SETTINGS, GLOBAL_ALL_SETTING_COUNT);
    ClearTable(GLOBAL_1_SETTINGS, GLOBAL_1_SETTING_COUNT);
    // The variables from here on have no row, so the tables cannot reach them; a new one without a
    // row has to be added by hand. The screen metrics and the instance values are left alone.
    RootPlaceKept = 0;
    SlotWidth = SlotHeight = 0;
    SlotDensity = 0;
    NewMailFlag = 0;
    HotKeyModifiers = HotKeyCode = 0;
}

void DeriveSlotSize(UINT density)
{
    // ScreenDensity falls back to 96, so SlotDensity is not left at 0 here.
    SlotDensity = density ? density : ScreenDensity();
    // Scaling starts from the unscaled SlotScale each time, so repeated calls do not add up. A
    // scale of 38 gives 57 at 144 dpi, and at 120 dpi 47.5 is rounded to 48.
    SlotWidth = SlotHeight = (short)AtDensity(SlotScale, SlotDensity);
}

void SampleScreenMetrics()
{
    // These are the primary monitor's sizes, copied once: after a change of display the variables
    // stay as they were until this runs again.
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
