// Driving the option dialogs of slots in tests: a CBT hook sees each dialog
// become active and gives it the next step of the test, which runs from a
// timer inside the dialog's own modal loop; scripts of real mouse input run
// one action a tick, waiting where the dialog must catch up; templates are
// read back control by control.
#pragma once
#include "harness/harness.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Modal dialogs
// ---------------------------------------------------------------------------

typedef std::function<void(HWND dlg)> DialogStep;

static std::vector<DialogStep> Steps;      // one per dialog, in the order they open
static std::vector<HWND> DrivenDialogs;    // dialogs that were given their step
static DialogStep LaterStep;               // a step queued behind the dialog's posted messages
static HHOOK CbtHook;

enum { STEP_TIMER = 0x5701, LATER_TIMER = 0x5702, GUARD_TIMER = 0x5703, SCRIPT_TIMER = 0x5704, GUARD_MS = 30000 };
// What a dialog ends with when its step left it open.
enum { GAVE_UP = -7 };

// Ends a dialog that its step left open, so that a failed step cannot hang the run.
static inline void CALLBACK GiveUp(HWND dlg, UINT, UINT_PTR id, DWORD)
{
    KillTimer(dlg, id);
    ADD_FAILURE() << "the dialog was left open";
    if (GetCapture()) ReleaseCapture();
    EndDialog(dlg, GAVE_UP);
}

static inline void CALLBACK RunStep(HWND dlg, UINT, UINT_PTR id, DWORD)
{
    KillTimer(dlg, id);
    // A dialog is shown when its modal loop first runs out of messages, which
    // may come after this timer: the step waits until it is on the screen.
    static int waits;
    if (!IsWindowVisible(dlg) && ++waits < 500) {
        SetTimer(dlg, STEP_TIMER, 10, RunStep);
        return;
    }
    waits = 0;
    if (Steps.empty()) {
        ADD_FAILURE() << "a dialog opened with no step for it";
        EndDialog(dlg, GAVE_UP);
        return;
    }
    DialogStep step = Steps.front();
    Steps.erase(Steps.begin());
    SetTimer(dlg, GUARD_TIMER, GUARD_MS, GiveUp);
    step(dlg);
}

static inline void CALLBACK RunLaterStep(HWND dlg, UINT, UINT_PTR id, DWORD)
{
    KillTimer(dlg, id);
    DialogStep step = LaterStep;
    LaterStep = nullptr;
    if (step) step(dlg);
}

// Runs step on the dialog once the messages posted to it so far are handled
// (timer messages come after posted ones).
static inline void Later(HWND dlg, DialogStep step)
{
    LaterStep = step;
    SetTimer(dlg, LATER_TIMER, 0, RunLaterStep);
}

static inline LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND wnd = (HWND)wParam;
        wchar_t cls[16] = {};
        GetClassNameW(wnd, cls, 16);
        if (wcscmp(cls, L"#32770") == 0 &&
            std::find(DrivenDialogs.begin(), DrivenDialogs.end(), wnd) == DrivenDialogs.end()) {
            DrivenDialogs.push_back(wnd);
            SetTimer(wnd, STEP_TIMER, 0, RunStep);
        }
    }
    return CallNextHookEx(CbtHook, code, wParam, lParam);
}

// Opens a dialog and gives the dialogs that open the steps, one each.
static inline INT_PTR Drive(std::function<INT_PTR()> open, std::vector<DialogStep> steps)
{
    Steps = steps;
    DrivenDialogs.clear();
    INT_PTR result = open();
    EXPECT_TRUE(Steps.empty()) << Steps.size() << " step(s) found no dialog";
    Steps.clear();
    return result;
}

// Presses a button the way a click does.
static inline void Press(HWND dlg, int id)
{
    SendMessageW(GetDlgItem(dlg, id), BM_CLICK, 0, 0);
}

// Sends the dialog the command of a control, as a click on it would.
static inline void Command(HWND dlg, int id)
{
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}

// Types text into an edit control at its caret, as the keyboard does: the
// control's limit applies and its modified flag is set.
static inline void Type(HWND dlg, int id, const std::wstring& text)
{
    HWND edit = GetDlgItem(dlg, id);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, EM_REPLACESEL, TRUE, (LPARAM)text.c_str());
}

static inline std::wstring ItemText(HWND dlg, int id)
{
    return WindowText(GetDlgItem(dlg, id));
}

static inline bool Checked(HWND dlg, int id)
{
    return IsDlgButtonChecked(dlg, id) == BST_CHECKED;
}

// ---------------------------------------------------------------------------
// Scripts: real input, one action a tick
// ---------------------------------------------------------------------------
// An action returns true when done; one that returns false is tried again at
// the next tick (waiting for the dialog to catch up), at most a few hundred
// times. Timer ticks come after every input message already queued.

typedef std::function<bool()> ScriptAction;
static std::vector<ScriptAction> ScriptActions;
static size_t ScriptNext;
static int ScriptTries;
static std::function<void()> ScriptDone;

enum { SCRIPT_TICK_MS = 15, SCRIPT_MAX_TRIES = 400 };

static inline void CALLBACK RunScriptTick(HWND wnd, UINT, UINT_PTR id, DWORD)
{
    while (ScriptNext < ScriptActions.size()) {
        if (!ScriptActions[ScriptNext]()) {
            if (++ScriptTries < SCRIPT_MAX_TRIES) return;
            ADD_FAILURE() << "script action " << ScriptNext << " never came true";
        }
        ++ScriptNext;
        ScriptTries = 0;
        // One action a tick, so that the input it made is handled before the next.
        return;
    }
    KillTimer(wnd, id);
    std::function<void()> done = ScriptDone;
    ScriptDone = nullptr;
    ScriptActions.clear();
    if (done) done();
}

// Runs the actions, then done, from a timer of the window (a dialog).
static inline void RunScript(HWND wnd, std::vector<ScriptAction> actions, std::function<void()> done)
{
    ScriptActions = actions;
    ScriptNext = 0;
    ScriptTries = 0;
    ScriptDone = done;
    SetTimer(wnd, SCRIPT_TIMER, SCRIPT_TICK_MS, RunScriptTick);
}

// An action that always succeeds at once.
static inline ScriptAction Do(std::function<void()> f)
{
    return [f] {
        f();
        return true;
    };
}

static inline void SendMouse(DWORD flags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

// Real mouse input: the cursor moved to a screen point, and the buttons.
static inline void MouseTo(int x, int y)
{
    SetCursorPos(x, y);
    SendMouse(MOUSEEVENTF_MOVE);
}
static inline void LeftDown() { SendMouse(MOUSEEVENTF_LEFTDOWN); }
static inline void LeftUp() { SendMouse(MOUSEEVENTF_LEFTUP); }

// ---------------------------------------------------------------------------
// The screen
// ---------------------------------------------------------------------------

static inline COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(0);
    COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(0, screen);
    return colour;
}

static inline POINT CentreOf(HWND wnd)
{
    RECT r;
    GetWindowRect(wnd, &r);
    POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return pt;
}

// ---------------------------------------------------------------------------
// Reading templates back
// ---------------------------------------------------------------------------

enum Kind { DEFPUSH, PUSH, OWNERDRAW, AUTOCHECK, GROUP, AUTORADIO, EDIT, LTEXT, CTEXT, BLACKFRAME, HSCROLL, VSCROLL };

struct ControlRow {
    int id;
    Kind kind;
    const wchar_t* text;    // null: not compared
    int x, y, w, h;
    DWORD editStyles;       // ES_AUTOHSCROLL and ES_READONLY of an edit control
    bool disabled;
};

struct DialogLayout {
    const wchar_t* caption;
    int x, y, w, h;
    std::vector<ControlRow> controls;
    const wchar_t* font = L"System";
    int points = 10;
    bool sizing = false;    // a sizing frame instead of a modal dialog frame
};

static inline const wchar_t* ClassOf(Kind kind)
{
    switch (kind) {
    case EDIT: return L"Edit";
    case LTEXT:
    case CTEXT:
    case BLACKFRAME: return L"Static";
    case HSCROLL:
    case VSCROLL: return L"ScrollBar";
    default: return L"Button";
    }
}

// The control's type bits as its class keeps them.
static inline DWORD TypeOf(Kind kind)
{
    switch (kind) {
    case DEFPUSH: return BS_DEFPUSHBUTTON;
    case PUSH: return BS_PUSHBUTTON;
    case OWNERDRAW: return BS_OWNERDRAW;
    case AUTOCHECK: return BS_AUTOCHECKBOX;
    case GROUP: return BS_GROUPBOX;
    case AUTORADIO: return BS_AUTORADIOBUTTON;
    case LTEXT: return SS_LEFT;
    case CTEXT: return SS_CENTER;
    case BLACKFRAME: return SS_BLACKFRAME;
    case HSCROLL: return SBS_HORZ;
    case VSCROLL: return SBS_VERT;
    default: return 0;
    }
}

// Dialog units to pixels of this dialog, each value on its own, as the dialog
// manager converts them.
static inline RECT Pixels(HWND dlg, int x, int y, int w, int h)
{
    RECT r = {x, y, w, h};
    MapDialogRect(dlg, &r);
    return r;
}

// Checks the dialog window and every control, in template order, against the
// layout. checkPlace: the dialog still stands where its template puts it.
static inline void CheckLayout(HWND dlg, HWND owner, const DialogLayout& layout, bool checkPlace = true)
{
    SCOPED_TRACE(layout.caption);
    EXPECT_EQ(layout.caption, WindowText(dlg));
    LONG style = GetWindowLongW(dlg, GWL_STYLE);
    EXPECT_EQ((LONG)WS_POPUP, style & WS_POPUP);
    EXPECT_EQ((LONG)WS_CAPTION, style & WS_CAPTION);
    EXPECT_EQ(layout.sizing ? 0 : (LONG)DS_MODALFRAME, style & DS_MODALFRAME);
    EXPECT_EQ(layout.sizing ? (LONG)WS_THICKFRAME : 0, style & WS_THICKFRAME);
    EXPECT_EQ(0, style & WS_SYSMENU);
    EXPECT_EQ(owner, GetWindow(dlg, GW_OWNER));

    HFONT font = (HFONT)SendMessageW(dlg, WM_GETFONT, 0, 0);
    ASSERT_TRUE(font);
    LOGFONTW lf = {};
    GetObjectW(font, sizeof lf, &lf);
    EXPECT_STREQ(layout.font, lf.lfFaceName);
    HDC screen = GetDC(0);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    EXPECT_EQ(-MulDiv(layout.points, dpi, 72), lf.lfHeight);

    if (checkPlace) {
        // The template's place is that of the client area from the owner's client area.
        RECT place = Pixels(dlg, layout.x, layout.y, layout.w, layout.h);
        POINT origin = {0, 0}, ownerOrigin = {0, 0};
        ClientToScreen(dlg, &origin);
        ClientToScreen(owner, &ownerOrigin);
        EXPECT_EQ(ownerOrigin.x + place.left, origin.x);
        EXPECT_EQ(ownerOrigin.y + place.top, origin.y);
        RECT client;
        GetClientRect(dlg, &client);
        EXPECT_EQ(place.right, client.right);
        EXPECT_EQ(place.bottom, client.bottom);
    }

    size_t index = 0;
    for (HWND item = GetWindow(dlg, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT), ++index) {
        if (index >= layout.controls.size()) {
            ADD_FAILURE() << "a control too many: " << (int)GetDlgCtrlID(item);
            continue;
        }
        const ControlRow& row = layout.controls[index];
        SCOPED_TRACE(testing::Message() << "control " << index << ", ID " << row.id);
        EXPECT_EQ(row.id, (short)GetDlgCtrlID(item));
        wchar_t cls[32] = {};
        GetClassNameW(item, cls, 32);
        EXPECT_STREQ(ClassOf(row.kind), cls);
        LONG itemStyle = GetWindowLongW(item, GWL_STYLE);
        if (row.kind == EDIT) {
            EXPECT_EQ(row.editStyles, (DWORD)itemStyle & (ES_AUTOHSCROLL | ES_READONLY));
            EXPECT_TRUE(itemStyle & WS_TABSTOP);
        } else if (row.kind == HSCROLL || row.kind == VSCROLL) {
            EXPECT_EQ(TypeOf(row.kind), (DWORD)itemStyle & SBS_VERT);
        } else if (ClassOf(row.kind)[0] == L'B') {
            EXPECT_EQ(TypeOf(row.kind), (DWORD)itemStyle & BS_TYPEMASK);
        } else {
            EXPECT_EQ(TypeOf(row.kind), (DWORD)itemStyle & SS_TYPEMASK);
        }
        EXPECT_TRUE(itemStyle & WS_VISIBLE);
        EXPECT_EQ(row.disabled, !IsWindowEnabled(item));
        if (row.text) {
            EXPECT_EQ(row.text, WindowText(item));
        }
        RECT rect;
        GetWindowRect(item, &rect);
        MapWindowPoints(0, dlg, (POINT*)&rect, 2);
        RECT want = Pixels(dlg, row.x, row.y, row.w, row.h);
        EXPECT_EQ(want.left, rect.left);
        EXPECT_EQ(want.top, rect.top);
        EXPECT_EQ(want.right, rect.right - rect.left);
        EXPECT_EQ(want.bottom, rect.bottom - rect.top);
    }
    EXPECT_EQ(layout.controls.size(), index);
}

// ---------------------------------------------------------------------------
// The configuration file
// ---------------------------------------------------------------------------

// The text of one section of the file, from its header to the next one, or
// empty when there is none.
static inline std::string SectionOf(const std::string& file, const std::string& name)
{
    std::string header = "[" + name + "]\r\n";
    size_t start = file.find(header);
    if (start == std::string::npos) return "";
    size_t end = file.find("\r\n[", start + header.size());
    return file.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
}

// A wide text in the ANSI code page, as the file stores it.
static inline std::string Narrow(const std::wstring& text)
{
    if (text.empty()) return "";
    int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), (int)text.size(), &bytes[0], n, nullptr, nullptr);
    return bytes;
}
