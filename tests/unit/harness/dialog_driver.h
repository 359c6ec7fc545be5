// Driving modal dialogs from a test: a CBT hook sees each dialog become
// active and, once it is on the screen, gives it the next step of the test,
// which runs from a timer inside the dialog's own modal loop; scripts of real
// mouse input run one action a tick, waiting where the dialog must catch up;
// templates are read back control by control. Install the hook in SetUp with
// HookDialogs, remove it with UnhookDialogs.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

typedef std::function<void(HWND dlg)> DialogStep;

// What a dialog ends with when its step left it open too long (DIALOG_GUARD_MS).
enum { GAVE_UP = -7, DIALOG_GUARD_MS = 30000 };

void HookDialogs();
void UnhookDialogs();

// Opens a dialog and gives the dialogs that open the steps, one each, in the
// order they open.
INT_PTR Drive(std::function<INT_PTR()> open, std::vector<DialogStep> steps);

// Runs step on the dialog once the messages posted to it so far are handled
// (timer messages come after posted ones).
void Later(HWND dlg, DialogStep step);

// Presses a button the way a click does.
void Press(HWND dlg, int id);
// Sends the dialog the command of a control, as a click on it would.
void Command(HWND dlg, int id);
// Presses Esc in the dialog: the dialog manager turns it into command 2.
void PressEscape(HWND dlg);
// Types text into an edit control in place of its text, as the keyboard does:
// the control's limit applies and its modified flag is set.
void Type(HWND dlg, int id, const std::wstring& text);
std::wstring ItemText(HWND dlg, int id);
bool Checked(HWND dlg, int id);

// Scripts: real input, one action a tick. An action returns true when done;
// one that returns false is tried again at the next tick (waiting for the
// dialog to catch up), at most a few hundred times. Timer ticks come after
// every input message already queued.
typedef std::function<bool()> ScriptAction;
// Runs the actions, then done, from a timer of the window (a dialog).
void RunScript(HWND wnd, std::vector<ScriptAction> actions, std::function<void()> done);
// An action that always succeeds at once.
ScriptAction Do(std::function<void()> f);

// Real mouse input: the cursor moved to a screen point, and the buttons.
void MouseTo(int x, int y);
void LeftDown();
void LeftUp();

// Kinds of controls a template holds.
enum ControlKind {
    KIND_DEFPUSH,
    KIND_PUSH,
    KIND_AUTOCHECK,
    KIND_GROUP,
    KIND_AUTORADIO,
    KIND_OWNERDRAW,
    KIND_EDIT,
    KIND_LTEXT,
    KIND_CTEXT,
    KIND_ICON,
    KIND_BLACKFRAME,
    KIND_HSCROLL,
    KIND_VSCROLL,
};

struct ControlRow {
    int id;
    ControlKind kind;
    const wchar_t* text;    // null: not checked
    int x, y, w, h;         // dialog units
    DWORD editStyles;       // ES_AUTOHSCROLL and ES_READONLY of an edit control
    bool disabled;
};

// The frame of a dialog: a modal dialog frame, none, or a sizing frame.
enum DialogFrame { FRAME_MODAL, FRAME_PLAIN, FRAME_SIZING };

struct DialogLayout {
    const wchar_t* caption;
    int x, y, w, h;
    std::vector<ControlRow> controls;
    const wchar_t* font = L"System";
    int points = 10;
    DialogFrame frame = FRAME_MODAL;
};

// The keyboard reaches every control that takes it: each group of radio
// buttons is one Tab stop (exactly one of its buttons has WS_TABSTOP), and
// every scroll bar used as arrows is a Tab stop, so that the arrow keys step
// it once it has the focus.
void ExpectKeyboardReachable(HWND dlg);

// Dialog units to pixels of this dialog, each value on its own, as the dialog
// manager converts them.
RECT DialogPixels(HWND dlg, int x, int y, int w, int h);

// Checks the dialog window (caption, styles, font, size and, with checkPlace,
// its place relative to the owner's client area), its keyboard reach
// (ExpectKeyboardReachable) and every control in
// template order.
void CheckLayout(HWND dlg, HWND owner, const DialogLayout& layout, bool checkPlace = true);

// The colour at the middle of the icon a dialog's button shows.
COLORREF ButtonColour(HWND dlg, int id);
