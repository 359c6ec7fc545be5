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
// HotKey when the file names none. Windows and the common Linux desktops
// (GNOME, KDE, Xfce, Cinnamon, MATE, IceWM, openbox) bind nothing to it, and
// Insert types no character, so Ctrl+Alt (AltGr on many keyboard layouts)
// with it is no character of any layout. Ctrl+Alt+D, the key before, shows
// the desktop in Xfce, IceWM and MATE.
#define DEFAULT_HOT_KEY L"Ctrl+Alt+Insert"
extern UINT HotKeyModifiers, HotKeyCode;
// Running programs: marks on their slots, and a start that brings a running
// program forward instead of starting another copy.
extern short RunningMarks, BringToFront;
// A slot dropped off every dock is removed (Yes) or goes back to its place (No).
extern short RemoveByDrag;
// The root dock slides off the screen edge it touches while the pointer is
// away (dock/auto_hide.h).
extern short AutoHide;
// The root dock reserves the screen edge it touches (dock/reserve_edge.h).
extern short ReserveEdge;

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

// One table per section of the configuration file: each row is one key, the
// variable that holds it, how it is stored, its default, the range the
// program works within, when it is written and the Main Options check box
// that shows it. Reading, writing, the reset, the dialog's bindings and the
// tests' expected files all come from these rows, in the order of the rows
// (the order keys are added to a file).
enum SettingType : unsigned char {
    SETTING_BOOL,   // short, Yes/No, read by its first letter (TestLetter)
    SETTING_INT,    // short, as the platform reads an integer
    SETTING_LONG,   // DWORD, unsigned decimal; a text that does not convert leaves it alone
    SETTING_TEXT,   // wchar_t[SETTING_TEXT_SIZE]
    SETTING_CHOICE, // short: the index of one of Words, matched whole or by first letter
    SETTING_PLACE,  // long, stored as 16 bits: one coordinate of the root dock's place
};
enum SettingWrite : unsigned char {
    WRITE_ALWAYS,
    // A key the dock had none of in its first versions: written only once it
    // differs from its default or the file has it, so a file that never
    // changed it keeps its bytes.
    WRITE_KEPT_OR_CHANGED,
    // Set in the file by hand only: every save leaves its line as it is.
    WRITE_NEVER,
};
// What a value outside Min to Max becomes when read.
enum SettingRange : unsigned char {
    RANGE_ANY,     // taken as it stands
    RANGE_CLAMP,   // the nearer bound
    RANGE_TOLD,    // the nearer bound, and the user is told (RangeText)
    RANGE_DEFAULT, // the default
};
enum SettingMatch : unsigned char { MATCH_WORD, MATCH_FIRST_LETTER };

struct Setting {
    const wchar_t* Key;
    SettingType Type;
    void* Variable;
    // A number's, a switch's (1 Yes, 0 No) or a choice's index.
    short Default;
    // A text's default.
    const wchar_t* DefaultText;
    // Switches: with 'Y' only a value starting with Y is on, with 'N' only
    // one starting with N is off.
    wchar_t TestLetter;
    SettingWrite Write;
    SettingRange Range;
    short Min, Max;
    // RANGE_TOLD: the message, printf-style with the value, the file, Min,
    // Max, the value used and a plural ending for it ("" for 1, else "s").
    const wchar_t* RangeText;
    // The check box of the Main Options dialog, 0 for none.
    int Control;
    // Choices: Words[0..WordCount), and the index a value matching none
    // takes; the match whole (any case) or by the first letter of Words[0].
    const wchar_t* const* Words;
    short WordCount, Fallback;
    SettingMatch Match;
    // Places: the coordinate the file keeps while RootPlaceKept is set.
    long* Kept;
};

extern const Setting GLOBAL_ALL_SETTINGS[];
extern const size_t GLOBAL_ALL_SETTING_COUNT;
extern const Setting GLOBAL_1_SETTINGS[];
extern const size_t GLOBAL_1_SETTING_COUNT;

// The row of a key in a table (any case), or null.
const Setting* FindSetting(const Setting* table, size_t count, const wchar_t* key);

// Puts every setting back to its state before the file is read (0, empty).
void ResetSettings();
// The one derivation of the slot size in device pixels: SlotScale at the
// density (0: the screen's), kept in SlotDensity.
void DeriveSlotSize(UINT density);
// Samples the screen metrics into the globals, in start-up order.
void SampleScreenMetrics();
