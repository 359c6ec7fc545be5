// resource.h - resource names and numbers shared by Tarnwick's code and
// its .rc files.  Kept plain enough for windres to read: anything that only
// the compilers understand goes inside #ifndef RC_INVOKED.

#ifndef TARNWICK_RESOURCE_H
#define TARNWICK_RESOURCE_H

// ---------------------------------------------------------------------------
// Version
// ---------------------------------------------------------------------------
// The numbers go into the VERSIONINFO block; the text is what the program
// shows and writes. They come from the build (CMakeLists.txt, project VERSION).

#include "version.h"

// ---------------------------------------------------------------------------
// Icons
// ---------------------------------------------------------------------------
// Named resources, each with 32x32, 16x16 and 48x48 images (TARNWICK16 also
// 24x24 and 256x256); load them with
// LoadIconW(instance, TARNWICK_ICON_...).  Windows compares resource names
// without regard to case.

#ifndef RC_INVOKED
#define TARNWICK_ICON_APP         L"TARNWICK16"    // the program (a dock bar)
#define TARNWICK_ICON_EXIT        L"EXITICON"      // the Exit slot (open door)
#define TARNWICK_ICON_CLOCK       L"CLOCKICON"     // the Clock slot
#define TARNWICK_ICON_MAIL        L"MAILICON"      // mail waiting (flag up)
#define TARNWICK_ICON_SUBDOCK     L"SUBDOCKICON"   // a new sub-dock where no default icon file has one
#define TARNWICK_ICON_NOMAIL      L"NOMAILICON"    // no mail (flag down)
#endif

// ---------------------------------------------------------------------------
// Bitmaps
// ---------------------------------------------------------------------------
// Named resources; load them with LoadBitmapW(instance, TARNWICK_BITMAP_...).
//   SLOTBUTTON     38x38  the raised button drawn behind every slot
//   SUBDOCKBUTTON  38x38  the same button with a corner mark: a sub-dock slot
//   GRABBER        58x58  the target in its well, ready to be dragged
//   GRABBER2       58x58  the empty well while the target is being dragged

#ifndef RC_INVOKED
#define TARNWICK_BITMAP_SLOT      L"SLOTBUTTON"
#define TARNWICK_BITMAP_SUBDOCK   L"SUBDOCKBUTTON"
#define TARNWICK_BITMAP_GRABBER   L"GRABBER"
#define TARNWICK_BITMAP_GRABBER2  L"GRABBER2"

#define TARNWICK_SLOT_BITMAP_SIZE     38
#define TARNWICK_GRABBER_BITMAP_SIZE  58
#endif

// ---------------------------------------------------------------------------
// Cursors
// ---------------------------------------------------------------------------
// Named resources, 32x32, all with the hot spot at (7, 27).
//   HAND        a hand pointing down: dragging a slot along the dock
//   REMOVESLOT  a red cross by a slot: letting go removes the slot
//   GRABBERCUR  the target: picking the window under the cursor
// The two drag cursors come from LoadCursorW, shared and never destroyed: the
// hand can still be the current cursor when the root dock goes (a dock move
// leaves it up until the pointer next crosses a window), and the next gesture
// saves and puts back whatever cursor is current. The grabber's cursor is its
// own (LoadImageW), destroyed once the grab has put the arrow back.

#ifndef RC_INVOKED
#define TARNWICK_CURSOR_HAND      L"HAND"
#define TARNWICK_CURSOR_REMOVE    L"REMOVESLOT"
#define TARNWICK_CURSOR_GRABBER   L"GRABBERCUR"

#define TARNWICK_CURSOR_HOTSPOT_X  7
#define TARNWICK_CURSOR_HOTSPOT_Y  27
#endif

// ---------------------------------------------------------------------------
// Dialogs
// ---------------------------------------------------------------------------
// Dialog templates are named resources; open them with
// DialogBoxParamW(instance, TARNWICK_DLG_..., ...).  The template names are
// spelled out in the .rc files, so they are not macros windres could replace.
//   dialogs_small.rc     Window Exit Options, Mail Check Options, Clock
//                        Options, About
//   dialogs_options1.rc  Main Options, its list of removed slots, the icon
//                        chooser
//   dialogs_options2.rc  Application Options, its window previewer,
//                        Sub-Dock Options

#ifndef RC_INVOKED
#define TARNWICK_DLG_WINEXIT      L"WINEXITOPTIONSDLG"
#define TARNWICK_DLG_MAIL         L"MAILOPTIONSDLG"
#define TARNWICK_DLG_CLOCK        L"CLOCKOPTIONSDLG"
#define TARNWICK_DLG_ABOUT        L"ABOUTDOCKDLG"
#define TARNWICK_DLG_MAINOPTIONS  L"MAINOPTIONSDLG"
#define TARNWICK_DLG_CHOOSEICON   L"CHOOSEICON"
#define TARNWICK_DLG_APPOPTIONS   L"APPOPTIONSDLG"
#define TARNWICK_DLG_PREVIEWER    L"PREVIEWERDLG"
#define TARNWICK_DLG_SUBDOCK      L"SUBDOCKOPTIONSDLG"
#define TARNWICK_DLG_REMOVALS     L"REMOVALSDLG"
#endif

// ---------------------------------------------------------------------------
// Dialog controls
// ---------------------------------------------------------------------------
// By dialog, in the order of the list above.  IDs repeat across dialogs but
// never within one.

// Controls that no code refers to.
#ifndef IDC_STATIC
#define IDC_STATIC                (-1)
#endif

// Every dialog: OK and Cancel.
#define IDC_OK                    10
#define IDC_CANCEL                11

// WINEXITOPTIONSDLG (the Exit Windows slot).  OK looks at the radio buttons
// in the order Logoff, Shutdown, Shutdown & Reboot, which is the order of the
// ShutdownAction values 0, 1, 2, not that of the IDs; Lock Work Station is
// never looked at.
#define IDC_WINEXIT_CONFIRM       420
#define IDC_WINEXIT_SHUTDOWN      902
#define IDC_WINEXIT_REBOOT        903
#define IDC_WINEXIT_LOGOFF        904
#define IDC_WINEXIT_LOCK          905

// MAILOPTIONSDLG (the Mail slot).
#define IDC_MAIL_PATH             430
#define IDC_MAIL_FREQ             431
#define IDC_MAIL_SOUND            432

// CLOCKOPTIONSDLG (the Clock slot) has OK and a text only.

// ABOUTDOCKDLG (the title slot and the Main Options dialog).
#define IDC_ABOUT_VERSION         42
#define IDC_ABOUT_BUILD           43
#define IDC_ABOUT_EXIT            407
#define IDC_ABOUT_ICON            600
#define IDC_ABOUT_INSTANCE        901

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
#define IDC_MAIN_RUNNINGMARKS     436
#define IDC_MAIN_BRINGTOFRONT     437
#define IDC_MAIN_REMOVEBYDRAG     438
#define IDC_MAIN_AUTOHIDE         439
#define IDC_MAIN_RESERVEEDGE      440
#define IDC_MAIN_DOCKID           900
#define IDC_MAIN_REMOVALS         417

// REMOVALSDLG (Main Options' "Undo..."): the removals kept, newest first; OK
// ("Put Back") takes the chosen one back.
#define IDC_REMOVALS_LIST         440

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

// APPOPTIONSDLG (an empty or application slot).  The scroll bar 300 serves as
// a pair of arrows for the icon number; 301 shows the working copy's picture.
#define IDC_APPOPT_REMOVE         12
#define IDC_APPOPT_APPNAME        106
#define IDC_APPOPT_CMDLINE        107
#define IDC_APPOPT_RUNTIMEDIR     108
#define IDC_APPOPT_ICONFILE       109
#define IDC_APPOPT_TITLE          110
#define IDC_APPOPT_NORMAL         201
#define IDC_APPOPT_MINIMISED      202
#define IDC_APPOPT_MAXIMISED      203
#define IDC_APPOPT_STORED         204
#define IDC_APPOPT_ONTOP          205
#define IDC_APPOPT_SEPARATE       206
#define IDC_APPOPT_ICONNUMBER     212
#define IDC_APPOPT_ICONCOUNT      213
#define IDC_APPOPT_ICONARROWS     300
#define IDC_APPOPT_PREVIEW        301
#define IDC_APPOPT_BROWSEAPP      302
#define IDC_APPOPT_BROWSEICON     303
#define IDC_APPOPT_PREVIEWER      304
#define IDC_APPOPT_HIDEDIALOG     417
#define IDC_APPOPT_MAKESUBDOCK    418
#define IDC_APPOPT_GRABBER        450
#define IDC_APPOPT_SLOTID         900
// The "Startup Options" group box has the ID 0.
#define IDC_APPOPT_STARTGROUP     0

// PREVIEWERDLG (the stored window place) has OK, Cancel and texts only.

// SUBDOCKOPTIONSDLG (a sub-dock slot).  The scroll bar 300 steps the icon
// number, 412 the sub-dock's slot count.  Its icon part (file, number, count,
// arrows, preview, Browse) has the numbers of the same controls in
// APPOPTIONSDLG.
#define IDC_SUBOPT_REMOVE         12
#define IDC_SUBOPT_ICONFILE       109
#define IDC_SUBOPT_TITLE          110
#define IDC_SUBOPT_ICONNUMBER     212
#define IDC_SUBOPT_ICONCOUNT      213
#define IDC_SUBOPT_ICONARROWS     300
#define IDC_SUBOPT_PREVIEW        301
#define IDC_SUBOPT_BROWSEICON     303
#define IDC_SUBOPT_COUNTARROWS    412
#define IDC_SUBOPT_SLOTCOUNT      416
#define IDC_SUBOPT_DOCKID         900

#endif // TARNWICK_RESOURCE_H
