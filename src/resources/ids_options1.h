// ids_options1.h - the Main Options dialog and the icon chooser.  Included by
// resource.h; plain enough for windres, like it.

#ifndef TARNWICK_IDS_OPTIONS1_H
#define TARNWICK_IDS_OPTIONS1_H

#ifndef RC_INVOKED
#define TARNWICK_DLG_MAINOPTIONS  L"MAINOPTIONSDLG"
#define TARNWICK_DLG_CHOOSEICON   L"CHOOSEICON"
#endif

// MAINOPTIONSDLG (a right click on the title slot).  The two radio button IDs
// are the orientation codes every dock uses: horizontal 409, vertical 410.
#define IDC_MAIN_MAILCHECK        401
#define IDC_MAIN_WINEXIT          402
#define IDC_MAIN_CLOCK            403
#define IDC_MAIN_ONTOP            404
#define IDC_MAIN_MAXVIEW          405
#define IDC_MAIN_ABOUT            408
#define IDC_MAIN_HORIZONTAL       409
#define IDC_MAIN_VERTICAL         410
#define IDC_MAIN_COUNT_ARROWS     412
#define IDC_MAIN_SINGLECLICK      413
#define IDC_MAIN_SCALE_ARROWS     414
#define IDC_MAIN_SCALE            415
#define IDC_MAIN_COUNT            416
#define IDC_MAIN_LOCKED           210
#define IDC_MAIN_POPIN            433
#define IDC_MAIN_TITLES           435
#define IDC_MAIN_DOCKID           900

// CHOOSEICON (the icon of a slot).  Grid button 600 + 10 * row + column shows
// icon page * 50 + (ID - 600).
#define IDC_CHOOSE_GRID_FIRST     600
#define IDC_CHOOSE_GRID_LAST      649
#define IDC_CHOOSE_PAGE_ARROWS    300
#define IDC_CHOOSE_ICON           211
#define IDC_CHOOSE_SELECTED       212
#define IDC_CHOOSE_COUNT          213
#define IDC_CHOOSE_PAGE           214
#define IDC_CHOOSE_PAGES          215

#endif // TARNWICK_IDS_OPTIONS1_H
