/*
 * Lets a test act inside modal dialogs while the call that opened them is still blocked. Drive
 * queues the steps and opens the first dialog; a CBT hook sees a dialog being activated and sets a
 * timer on it, which the dialog's own message loop fires to run the next step. Later and RunScript
 * also put work off through timers. The queues are plain statics, so one Drive and one script run
 * at a time, and HookDialogs comes before the first Drive.
 */
#include "harness/dialog_driver.h"
#include "harness/harness.h"
#include "dialogs/dock_dialog.h"
#include <gtest/gtest.h>
#include <algorithm>

static std::vector<DialogStep> Steps;      // one per dialog, in the order they open
static std::vector<HWND> DrivenDialogs;    // dialogs that were given their step
static DialogStep LaterStep;               // a step queued behind the dialog's posted messages
static HHOOK CbtHook;

enum { STEP_TIMER = 0x5701, LATER_TIMER = 0x5702, GUARD_TIMER = 0x5703, SCRIPT_TIMER = 0x5704 };
// How long a step waits for its dialog to be shown: VISIBLE_TRIES times VISIBLE_MS.
enum { VISIBLE_MS = 10, VISIBLE_TRIES = 500 };

// Ends a dialog that its step left open, so that a failed step cannot hang
// the run; a capture the step took would keep the next test's input.
static void CALLBACK GiveUp(HWND dlg, UINT, UINT_PTR id, DWORD)
{
    KillTimer(dlg, id);
    ADD_FAILURE() << "the dialog was left open";
    if (GetCapture()) ReleaseCapture();
    EndDialog(dlg, GAVE_UP);
}

static void CALLBACK RunStep(HWND dlg, UINT, UINT_PTR id, DWORD)
{
    // Killed first because a step may stay in a nested dialog's message loop, where a timer left
    // on would fire again and take another step.
    KillTimer(dlg, id);
    // A dialog is shown when its modal loop first runs out of messages, which
    // may come after this timer: the step waits until it is on the screen.
    static int waits;
    // At most 499 waits of 10 ms, about 5 seconds; after that the step runs even on a hidden
    // dialog.
    if (!IsWindowVisible(dlg) && ++waits < VISIBLE_TRIES) {
        SetTimer(dlg, STEP_TIMER, VISIBLE_MS, RunStep);
        return;
    }
    waits = 0;
    if (Steps.empty()) {
        ADD_FAILURE() << "a dialog opened with no step for it";
        EndDialog(dlg, GAVE_UP);
        return;
    }
    // The step is copied out and removed before it runs, since it may open a further dialog whose
    // own step must then be at the front.
    DialogStep step = Steps.front();
    Steps.erase(Steps.begin());
    // Set before the step, which may not return until a dialog it opened has closed. The timer
    // goes with the dialog's window.
    SetTimer(dlg, GUARD_TIMER, DIALOG_GUARD_MS, GiveUp);
    step(dlg);
}

static void CALLBACK RunLaterStep(HWND dlg, UINT, UINT_PTR id, DWORD)
{
    KillTimer(dlg, id);
    // Emptied before the call, so that the step can queue a follow-up with Later.
    DialogStep step = LaterStep;
    LaterStep = nullptr;
    if (step) step(dlg);
}

// Runs the step from the message loop after the current handler has returned. There is room for
// one step: a second call before the first has run replaces it. The window must outlive the wait,
// so a step that closes its dialog has to pass another, such as the owner.
void Later(HWND dlg, DialogStep step)
{
    LaterStep = step;
    SetTimer(dlg, LATER_TIMER, 0, RunLaterStep);
}

static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND wnd = (HWND)wParam;
        wchar_t cls[16] = {};
        GetClassNameW(wnd, cls, 16);
        // #32770 is the class of dialogs, message boxes included. A dialog is activated again when
        // one above it closes, and without the list it would then use up a second step.
        if (wcscmp(cls, L"#32770") == 0 &&
            std::find(DrivenDialogs.begin(), DrivenDialogs.end(), wnd) == DrivenDialogs.end()) {
            DrivenDialogs.push_back(wnd);
            SetTimer(wnd, STEP_TIMER, 0, RunStep);
        }
    }
    return CallNextHookEx(CbtHook, code, wParam, lParam);
}

void HookDialogs()
{
    CbtHook = SetWindowsHookExW(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(CbtHook);
}

void UnhookDialogs()
{
    UnhookWindowsHookEx(CbtHook);
    CbtHook = 0;
    LaterStep = nullptr;
    Steps.clear();
}

// The steps serve dialogs in the order of their activation, nested ones included: a dialog that
// opens a second, which opens a third, needs three steps. A dialog without a step and a step
// without a dialog both fail the test.
INT_PTR Drive(std::function<INT_PTR()> open, std::vector<DialogStep> steps)
{
    Steps = steps;
    // Windows can give an old handle to a new window, which would then pass for a dialog already
    // driven.
    DrivenDialogs.clear();
    INT_PTR result = open();
    EXPECT_TRUE(Steps.empty()) << Steps.size() << " step(s) found no dialog";
    Steps.clear();
    return result;
}

// SendMessage returns only after the click has been handled, so when the button opens a modal
// dialog, this call lasts until that dialog has closed.
void Press(HWND dlg, int id)
{
    SendMessageW(GetDlgItem(dlg, id), BM_CLICK, 0, 0);
}

void Command(HWND dlg, int id)
{
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}

void Type(HWND dlg, int id, const std::wstring& text)
{
    HWND edit = GetDlgItem(dlg, id);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, EM_REPLACESEL, TRUE, (LPARAM)text.c_str());
}

// Posted, not sent, because the dialog's message loop is what turns Escape into IDCANCEL, and it
// sees only messages taken from the queue.
void PressEscape(HWND dlg)
{
    HWND focus = GetFocus();
    PostMessageW(focus && IsChild(dlg, focus) ? focus : dlg, WM_KEYDOWN, VK_ESCAPE, 0);
}

std::wstring ItemText(HWND dlg, int id)
{
    return WindowText(GetDlgItem(dlg, id));
}

bool Checked(HWND dlg, int id)
{
    return IsDlgButtonChecked(dlg, id) == BST_CHECKED;
}

static std::vector<ScriptAction> ScriptActions;
static size_t ScriptNext;
static int ScriptTries;
static std::function<void()> ScriptDone;

enum { SCRIPT_TICK_MS = 15, SCRIPT_MAX_TRIES = 400 };

// An action that returns false is tried again at the next tick, up to 400 tries or about 6
// seconds; then it counts as a failure and the script goes on, so done is still reached.
static void CALLBACK RunScriptTick(HWND wnd, UINT, UINT_PTR id, DWORD)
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
    // Cleared before done is called, so that done can start another script without losing it.
    ScriptDone = nullptr;
    ScriptActions.clear();
    if (done) done();
}

void RunScript(HWND wnd, std::vector<ScriptAction> actions, std::function<void()> done)
{
    ScriptActions = actions;
    ScriptNext = 0;
    ScriptTries = 0;
    ScriptDone = done;
    SetTimer(wnd, SCRIPT_TIMER, SCRIPT_TICK_MS, RunScriptTick);
}

ScriptAction Do(std::function<void()> f)
{
    return [f] {
        f();
        return true;
    };
}

static void SendMouse(DWORD flags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

void MouseTo(int x, int y)
{
    SetCursorPos(x, y);
    // A relative move by zero: the cursor stays at x, y, while the move still enters the input
    // stream.
    SendMouse(MOUSEEVENTF_MOVE);
}

void LeftDown()
{
    SendMouse(MOUSEEVENTF_LEFTDOWN);
}

void LeftUp()
{
    SendMouse(MOUSEEVENTF_LEFTUP);
}

static const wchar_t* ClassOf(ControlKind kind)
{
    switch (kind) {
    case KIND_EDIT: return L"Edit";
    case KIND_LTEXT:
    case KIND_CTEXT:
    case KIND_ICON:
    case KIND_BLACKFRAME: return L"Static";
    case KIND_HSCROLL:
    case KIND_VSCROLL: return L"ScrollBar";
    default: return L"Button";
    }
}

// The control's type bits as its class keeps them, and the mask that holds them.
static DWORD TypeOf(ControlKind kind, DWORD* mask)
{
    *mask = BS_TYPEMASK;
    switch (kind) {
    case KIND_DEFPUSH: return BS_DEFPUSHBUTTON;
    case KIND_PUSH: return BS_PUSHBUTTON;
    case KIND_AUTOCHECK: return BS_AUTOCHECKBOX;
    case KIND_GROUP: return BS_GROUPBOX;
    case KIND_AUTORADIO: return BS_AUTORADIOBUTTON;
    case KIND_OWNERDRAW: return BS_OWNERDRAW;
    // An edit has no type field; CheckLayout puts the row's editStyles in place of this 0.
    case KIND_EDIT: *mask = ES_AUTOHSCROLL | ES_READONLY; return 0;
    case KIND_LTEXT: *mask = SS_TYPEMASK; return SS_LEFT;
    case KIND_CTEXT: *mask = SS_TYPEMASK; return SS_CENTER;
    case KIND_ICON: *mask = SS_TYPEMASK; return SS_ICON;
    case KIND_BLACKFRAME: *mask = SS_TYPEMASK; return SS_BLACKFRAME;
    case KIND_HSCROLL: *mask = SBS_VERT; return SBS_HORZ;
    case KIND_VSCROLL: *mask = SBS_VERT; return SBS_VERT;
    }
    return 0;
}

// MapDialogRect scales each member by itself, so a size passed as right and bottom comes back as a
// size, not an edge. With base units of 8 by 16, {4, 8, 40, 14} gives {8, 16, 80, 28}.
RECT DialogPixels(HWND dlg, int x, int y, int w, int h)
{
    RECT r = {x, y, w, h};
    MapDialogRect(dlg, &r);
    return r;
}

void CheckLayout(HWND dlg, HWND owner, const DialogLayout& layout, bool checkPlace)
{
    SCOPED_TRACE(layout.caption);
    ExpectKeyboardReachable(dlg);
    EXPECT_EQ(layout.caption, WindowText(dlg));
    LONG style = GetWindowLongW(dlg, GWL_STYLE);
    EXPECT_EQ((LONG)WS_POPUP, style & WS_POPUP);
    EXPECT_EQ((LONG)WS_CAPTION, style & WS_CAPTION);
    EXPECT_EQ(layout.frame == FRAME_MODAL ? (LONG)DS_MODALFRAME : 0, style & DS_MODALFRAME);
    EXPECT_EQ(layout.frame == FRAME_SIZING ? (LONG)WS_THICKFRAME : 0, style & WS_THICKFRAME);
    EXPECT_EQ(0, style & WS_SYSMENU);
    EXPECT_EQ(owner, DialogDock(dlg));

    HFONT font = (HFONT)SendMessageW(dlg, WM_GETFONT, 0, 0);
    ASSERT_TRUE(font);
    LOGFONTW lf = {};
    GetObjectW(font, sizeof lf, &lf);
    EXPECT_STREQ(layout.font, lf.lfFaceName);
    HDC screen = GetDC(0);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    // A negative height means character height without internal leading: 9 points at 96 dpi give
    // -12.
    EXPECT_EQ(-MulDiv(layout.points, dpi, 72), lf.lfHeight);

    if (checkPlace) {
        // The template's place is that of the client area from the owner's client area.
        RECT place = DialogPixels(dlg, layout.x, layout.y, layout.w, layout.h);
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
        // The cast makes an ID of 0xFFFF equal to -1, the usual ID of static controls.
        EXPECT_EQ(row.id, (short)GetDlgCtrlID(item));
        wchar_t cls[32] = {};
        GetClassNameW(item, cls, 32);
        EXPECT_STREQ(ClassOf(row.kind), cls);
        DWORD itemStyle = (DWORD)GetWindowLongW(item, GWL_STYLE);
        DWORD mask = 0;
        DWORD type = TypeOf(row.kind, &mask);
        if (row.kind == KIND_EDIT) type = row.editStyles;
        EXPECT_EQ(type, itemStyle & mask);
        if (row.kind == KIND_EDIT) {
            EXPECT_TRUE(itemStyle & WS_TABSTOP);
        }
        EXPECT_TRUE(itemStyle & WS_VISIBLE);
        EXPECT_EQ(row.disabled, !IsWindowEnabled(item));
        if (row.text) {
            EXPECT_EQ(row.text, WindowText(item));
        }

        RECT rect;
        GetWindowRect(item, &rect);
        MapWindowPoints(0, dlg, (POINT*)&rect, 2);
        RECT want = DialogPixels(dlg, row.x, row.y, row.w, row.h);
        EXPECT_EQ(want.left, rect.left);
        EXPECT_EQ(want.top, rect.top);
        if (row.kind == KIND_ICON) {
            // An icon static takes the size of the icon put into it.
            EXPECT_EQ(GetSystemMetrics(SM_CXICON), rect.right - rect.left);
            EXPECT_EQ(GetSystemMetrics(SM_CYICON), rect.bottom - rect.top);
        } else {
            EXPECT_EQ(want.right, rect.right - rect.left);
            EXPECT_EQ(want.bottom, rect.bottom - rect.top);
        }
    }
    EXPECT_EQ(layout.controls.size(), index);
}

COLORREF ButtonColour(HWND dlg, int id)
{
    HWND button = GetDlgItem(dlg, id);
    UpdateWindow(button);
    HDC dc = GetDC(button);
    COLORREF colour = GetPixel(dc, 19, 19);
    ReleaseDC(button, dc);
    return colour;
}

// Each unbroken run of radio buttons must hold exactly one Tab stop, since the arrow keys move
// within it: three buttons with WS_TABSTOP on one pass, on none or two they fail.
void ExpectKeyboardReachable(HWND dlg)
{
    int radios = 0, stops = 0, first = 0;
    auto endGroup = [&] {
        if (radios) {
            EXPECT_EQ(1, stops) << "the radio buttons from " << first << " are " << stops << " Tab stops";
        }
        radios = stops = 0;
    };
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        LONG style = GetWindowLongW(c, GWL_STYLE);
        wchar_t kind[32] = L"";
        GetClassNameW(c, kind, 32);
        LONG type = style & BS_TYPEMASK;
        bool radio = lstrcmpiW(kind, L"Button") == 0 && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
        // Ends the run before the current control is counted, so a radio button with WS_GROUP
        // starts the next one.
        if ((style & WS_GROUP) || !radio) endGroup();
        if (radio) {
            if (!radios) first = GetDlgCtrlID(c);
            ++radios;
            if (style & WS_TABSTOP) ++stops;
        }
        if (lstrcmpiW(kind, L"ScrollBar") == 0) {
            EXPECT_TRUE(style & WS_TABSTOP) << "the arrows " << GetDlgCtrlID(c) << " are no Tab stop";
        }
    }
    endGroup();
}
