#include "dialogs/icon_chooser_dialog.h"
#include "dock/icon_source.h"
#include "model/messages.h"
#include "model/settings.h"
#include "resource.h"
#include <stdlib.h>

HICON* ChooserIcons;
short ChooserIconCount;

// While the chooser is open: the working copy and the selected icon (from 0).
static SlotRecord* ChooserSlot;
static short ChooserSelected;
// The pages: how many, and the one shown (from 0). The page is set afresh at
// every opening.
static short ChooserPageCount;
static short ChooserPage;

// Scroll codes of the page arrows.
enum { ARROW_LEFT = 0, ARROW_RIGHT = 1 };

// The icon of number n, or 0 when there is none.
static HICON ChooserIcon(int n)
{
    if (!ChooserIcons || n < 0 || n >= ChooserIconCount) return 0;
    return ChooserIcons[n];
}

// Extracts every icon of the file into a new array; 0 when it cannot be allocated.
static short ExtractChooserIcons(const wchar_t* file, short count)
{
    ChooserIcons = (HICON*)calloc(count > 0 ? (size_t)count : 1, sizeof(HICON));
    if (!ChooserIcons) return 0;
    ChooserIconCount = count;
    TakeFileIcons(file, ChooserIcons, (UINT)count);
    return 1;
}

// Destroys the icons and frees their array; the icon static lets go of its icon first.
static void FreeChooserIcons(HWND dlg)
{
    SendDlgItemMessageW(dlg, IDC_CHOOSE_ICON, STM_SETICON, 0, 0);
    if (ChooserIcons)
        for (short i = 0; i < ChooserIconCount; ++i)
            if (ChooserIcons[i]) DestroyIcon(ChooserIcons[i]);
    free(ChooserIcons);
    ChooserIcons = nullptr;
    ChooserIconCount = 0;
}

// Shows the selected icon and its number (from 1).
static void ShowSelection(HWND dlg)
{
    SetDlgItemInt(dlg, IDC_CHOOSE_SELECTED, (UINT)(ChooserSelected + 1), TRUE);
    SendDlgItemMessageW(dlg, IDC_CHOOSE_ICON, STM_SETICON, (WPARAM)ChooserIcon(ChooserSelected), 0);
}

// Extracts the icons and opens on the page of the slot's icon.
static INT_PTR OnChooserInit(HWND dlg, LPARAM lParam)
{
    ChooserSlot = (SlotRecord*)lParam;
    short count = ChooserSlot->IconCount > 0 ? ChooserSlot->IconCount : 0;
    if (!ExtractChooserIcons(ChooserSlot->IconFile, count)) {
        ShowError(dlg, L"Not enough memory to show the icons of %ls.", ChooserSlot->IconFile);
        ChooserSlot = nullptr;
        EndDialog(dlg, 0);
        return TRUE;
    }
    // An icon file that has changed since the slot was stored can leave IconPos
    // past its icons: the nearest icon is selected instead.
    ChooserSelected = ChooserSlot->IconPos;
    if (count > 0 && ChooserSelected >= count) ChooserSelected = (short)(count - 1);
    if (count > 0 && ChooserSelected < 0) ChooserSelected = 0;
    // A file of exactly 50 icons has a second, empty page.
    ChooserPageCount = (short)(count / CHOOSER_PAGE_SIZE + 1);
    ChooserPage = count > 0 ? (short)(ChooserSelected / CHOOSER_PAGE_SIZE) : 0;
    SetDlgItemInt(dlg, IDC_CHOOSE_COUNT, (UINT)(int)count, TRUE);
    SetDlgItemInt(dlg, IDC_CHOOSE_PAGE, (UINT)(ChooserPage + 1), TRUE);
    SetDlgItemInt(dlg, IDC_CHOOSE_PAGES, (UINT)(int)ChooserPageCount, TRUE);
    ShowSelection(dlg);
    return TRUE;
}

// A grid button shows its icon of the current page, or nothing past the last
// icon. No focus or selection mark: the selection shows below the grid.
static INT_PTR OnChooserDrawItem(const DRAWITEMSTRUCT* item)
{
    int id = (int)item->CtlID;
    if (id < IDC_CHOOSE_GRID_FIRST || id > IDC_CHOOSE_GRID_LAST) return FALSE;
    HICON icon = ChooserIcon(ChooserPage * CHOOSER_PAGE_SIZE + (id - IDC_CHOOSE_GRID_FIRST));
    if (icon) DrawIcon(item->hDC, 0, 0, icon);
    return TRUE;
}

// A grid button selects its icon; a blank one of the last page selects the last icon.
static void OnChooserGridButton(HWND dlg, int id)
{
    if (ChooserIconCount <= 0) return;
    int n = ChooserPage * CHOOSER_PAGE_SIZE + (id - IDC_CHOOSE_GRID_FIRST);
    if (n > ChooserIconCount - 1) n = ChooserIconCount - 1;
    ChooserSelected = (short)n;
    ShowSelection(dlg);
}

// The grid buttons select; OK keeps the selection in the record; both OK and Cancel let go of the icons.
static INT_PTR OnChooserCommand(HWND dlg, WPARAM wParam)
{
    int id = LOWORD(wParam);
    if (id >= IDC_CHOOSE_GRID_FIRST && id <= IDC_CHOOSE_GRID_LAST) {
        OnChooserGridButton(dlg, id);
        return FALSE;
    }
    switch (id) {
    case IDC_OK:
        if (ChooserSlot) ChooserSlot->IconPos = ChooserSelected;
        FreeChooserIcons(dlg);
        EndDialog(dlg, 1);
        break;
    case IDC_CANCEL:
        FreeChooserIcons(dlg);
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
static INT_PTR OnChooserPageArrows(HWND dlg, WPARAM wParam)
{
    if (LOWORD(wParam) == ARROW_RIGHT && ChooserPage < ChooserPageCount - 1) {
        ++ChooserPage;
        InvalidateGrid(dlg);
    } else if (LOWORD(wParam) == ARROW_LEFT && ChooserPage > 0) {
        --ChooserPage;
        InvalidateGrid(dlg);
    }
    SetDlgItemInt(dlg, IDC_CHOOSE_PAGE, (UINT)(ChooserPage + 1), TRUE);
    return TRUE;
}

INT_PTR CALLBACK CHOOSEICONDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    switch (msg) {
    case WM_INITDIALOG: return OnChooserInit(dlg, lParam);
    case WM_DRAWITEM: return OnChooserDrawItem((const DRAWITEMSTRUCT*)lParam);
    case WM_COMMAND: return OnChooserCommand(dlg, wParam);
    case WM_HSCROLL: return OnChooserPageArrows(dlg, wParam);
    case WM_DESTROY:
        // Closed some other way than OK or Cancel (its owner went): the icons go too.
        FreeChooserIcons(dlg);
        ChooserSlot = nullptr;
        break;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenIconChooser(HWND owner, SlotRecord* workingCopy)
{
    return DialogBoxParamW(AppInstance, TARNWICK_DLG_CHOOSEICON, owner, CHOOSEICONDLGPROC, (LPARAM)workingCopy);
}
