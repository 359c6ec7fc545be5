#include "dialogs/icon_chooser_dialog.h"
#include "dialogs/dock_dialog.h"
#include "dock/icon_source.h"
#include "boxes/messages.h"
#include "model/settings.h"
#include "dialogs/dialog_state.h"
#include "model/scoped.h"
#include "resource.h"

// The chooser's record: the working copy, the selected icon (from 0), the
// pages (how many, and the one shown, from 0) and the icons, one handle per
// icon of the file (0 where the file gave none), held from the opening until
// OK or Cancel (or the end of the record, whatever ends the dialog).
struct IconChooserState {
    SlotRecord* Slot;
    short Selected;
    short PageCount;
    short Page;
    ScopedIconArray Icons;
    short IconCount;
};

// Scroll codes of the page arrows.
enum { ARROW_LEFT = 0, ARROW_RIGHT = 1 };

// The icon of number n, or 0 when there is none.
static HICON ChooserIcon(const IconChooserState* s, int n)
{
    if (!s->Icons.Get() || n < 0 || n >= s->IconCount) return 0;
    return s->Icons.Get()[n];
}

// Extracts every icon of the file into a new array; 0 when it cannot be allocated.
static short ExtractChooserIcons(IconChooserState* s, const wchar_t* file, short count)
{
    if (!s->Icons.Allocate(count > 0 ? (size_t)count : 0)) return 0;
    s->IconCount = count;
    TakeFileIcons(file, s->Icons.Get(), (UINT)count);
    return 1;
}

// Destroys the icons and frees their array; the icon static lets go of its icon first.
static void FreeChooserIcons(HWND dlg, IconChooserState* s)
{
    SendDlgItemMessageW(dlg, IDC_CHOOSE_ICON, STM_SETICON, 0, 0);
    s->Icons.Reset();
    s->IconCount = 0;
}

// Shows the selected icon and its number (from 1).
static void ShowSelection(HWND dlg, const IconChooserState* s)
{
    SetDlgItemInt(dlg, IDC_CHOOSE_SELECTED, (UINT)(s->Selected + 1), TRUE);
    SendDlgItemMessageW(dlg, IDC_CHOOSE_ICON, STM_SETICON, (WPARAM)ChooserIcon(s, s->Selected), 0);
}

// Extracts the icons and opens on the page of the slot's icon.
static INT_PTR OnChooserInit(HWND dlg, IconChooserState* s)
{
    short count = s->Slot->IconCount > 0 ? s->Slot->IconCount : 0;
    if (!ExtractChooserIcons(s, s->Slot->IconFile, count)) {
        ShowError(dlg, L"Not enough memory to show the icons of %ls.", s->Slot->IconFile);
        EndDialog(dlg, 0);
        return TRUE;
    }
    // An icon file that has changed since the slot was stored can leave IconPos
    // past its icons: the nearest icon is selected instead.
    s->Selected = s->Slot->IconPos;
    if (count > 0 && s->Selected >= count) s->Selected = (short)(count - 1);
    if (count > 0 && s->Selected < 0) s->Selected = 0;
    // A file of exactly 50 icons has a second, empty page.
    s->PageCount = (short)(count / CHOOSER_PAGE_SIZE + 1);
    s->Page = count > 0 ? (short)(s->Selected / CHOOSER_PAGE_SIZE) : 0;
    SetDlgItemInt(dlg, IDC_CHOOSE_COUNT, (UINT)(int)count, TRUE);
    SetDlgItemInt(dlg, IDC_CHOOSE_PAGE, (UINT)(s->Page + 1), TRUE);
    SetDlgItemInt(dlg, IDC_CHOOSE_PAGES, (UINT)(int)s->PageCount, TRUE);
    ShowSelection(dlg, s);
    return TRUE;
}

// A grid button shows its icon of the current page, or nothing past the last
// icon. No focus or selection mark: the selection shows below the grid.
static INT_PTR OnChooserDrawItem(const IconChooserState* s, const DRAWITEMSTRUCT* item)
{
    int id = (int)item->CtlID;
    if (id < IDC_CHOOSE_GRID_FIRST || id > IDC_CHOOSE_GRID_LAST) return FALSE;
    HICON icon = ChooserIcon(s, s->Page * CHOOSER_PAGE_SIZE + (id - IDC_CHOOSE_GRID_FIRST));
    if (icon) DrawIcon(item->hDC, 0, 0, icon);
    return TRUE;
}

// A grid button selects its icon; a blank one of the last page selects the last icon.
static void OnChooserGridButton(HWND dlg, IconChooserState* s, int id)
{
    if (s->IconCount <= 0) return;
    int n = s->Page * CHOOSER_PAGE_SIZE + (id - IDC_CHOOSE_GRID_FIRST);
    if (n > s->IconCount - 1) n = s->IconCount - 1;
    s->Selected = (short)n;
    ShowSelection(dlg, s);
}

// The grid buttons select; OK keeps the selection in the record; both OK and Cancel let go of the icons.
static INT_PTR OnChooserCommand(HWND dlg, IconChooserState* s, WPARAM wParam)
{
    int id = LOWORD(wParam);
    if (id >= IDC_CHOOSE_GRID_FIRST && id <= IDC_CHOOSE_GRID_LAST) {
        OnChooserGridButton(dlg, s, id);
        return FALSE;
    }
    switch (id) {
    case IDC_OK:
        s->Slot->IconPos = s->Selected;
        FreeChooserIcons(dlg, s);
        EndDialog(dlg, 1);
        break;
    case IDC_CANCEL:
        FreeChooserIcons(dlg, s);
        EndDialog(dlg, 0);
        break;
    }
    return FALSE;
}

// Turns every grid button over to the new page: each is erased and redrawn.
static void InvalidateGrid(HWND dlg)
{
    for (int id = IDC_CHOOSE_GRID_FIRST; id <= IDC_CHOOSE_GRID_LAST; ++id)
        InvalidateRect(GetDlgItem(dlg, id), nullptr, TRUE);
}

// The page arrows: one page a step, nothing past the first or the last.
static INT_PTR OnChooserPageArrows(HWND dlg, IconChooserState* s, WPARAM wParam)
{
    if (LOWORD(wParam) == ARROW_RIGHT && s->Page < s->PageCount - 1) {
        ++s->Page;
        InvalidateGrid(dlg);
    } else if (LOWORD(wParam) == ARROW_LEFT && s->Page > 0) {
        --s->Page;
        InvalidateGrid(dlg);
    }
    SetDlgItemInt(dlg, IDC_CHOOSE_PAGE, (UINT)(s->Page + 1), TRUE);
    return TRUE;
}

INT_PTR CALLBACK CHOOSEICONDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    IconChooserState* s = DialogState<IconChooserState>(dlg, msg, lParam);
    if (!s) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: return OnChooserInit(dlg, s);
    case WM_DRAWITEM: return OnChooserDrawItem(s, (const DRAWITEMSTRUCT*)lParam);
    case WM_COMMAND: return OnChooserCommand(dlg, s, wParam);
    case WM_HSCROLL: return OnChooserPageArrows(dlg, s, wParam);
    case WM_DESTROY:
        // Closed some other way than OK or Cancel (its owner went): the icons go too.
        FreeChooserIcons(dlg, s);
        break;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenIconChooser(HWND owner, SlotRecord* workingCopy)
{
    IconChooserState state = {};
    state.Slot = workingCopy;
    return RunDockDialog(TARNWICK_DLG_CHOOSEICON, owner, CHOOSEICONDLGPROC, (LPARAM)&state);
}

const HICON* ChooserIconsOf(HWND dlg, short* count)
{
    const IconChooserState* s = (const IconChooserState*)GetWindowLongPtrW(dlg, DWLP_USER);
    *count = s ? s->IconCount : 0;
    return s ? s->Icons.Get() : nullptr;
}
