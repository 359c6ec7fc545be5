// Driving modal dialogs from a test: a CBT hook sees each dialog become
// active and gives it the next step, which runs from a timer inside the
// dialog's own modal loop; and reading a dialog's template back control by
// control. Install the hook in SetUp with HookDialogs, remove it with UnhookDialogs.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

typedef std::function<void(HWND dlg)> DialogStep;

// What a dialog ends with when its step left it open too long.
enum { GAVE_UP = -7 };

void HookDialogs();
void UnhookDialogs();

// Opens a dialog and gives the dialogs that open the steps, one each, in the
// order they open.
INT_PTR Drive(std::function<INT_PTR()> open, std::vector<DialogStep> steps);

// Runs step on the dialog once the messages posted to it so far are handled.
void Later(HWND dlg, DialogStep step);

// Presses a button the way a click does.
void Press(HWND dlg, int id);
// Presses Esc in the dialog: the dialog manager turns it into command 2.
void PressEscape(HWND dlg);
std::wstring ItemText(HWND dlg, int id);
bool Checked(HWND dlg, int id);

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

struct DialogLayout {
    const wchar_t* caption;
    bool modalFrame;
    int x, y, w, h;
    std::vector<ControlRow> controls;
};

// Dialog units to pixels of this dialog, each value on its own.
RECT DialogPixels(HWND dlg, int x, int y, int w, int h);

// Checks the dialog window (caption, styles, font, place relative to the
// owner's client area, size) and every control in template order.
void CheckLayout(HWND dlg, HWND owner, const DialogLayout& layout);
