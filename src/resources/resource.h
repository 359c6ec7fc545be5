// resource.h - resource names and numbers shared by Tarnwick's code and
// tarnwick.rc.  Kept plain enough for windres to read: anything that only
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
// Named resources, each with a 32x32 and a 16x16 image; load them with
// LoadIconW(instance, TARNWICK_ICON_...).  Windows compares resource names
// without regard to case.

#ifndef RC_INVOKED
#define TARNWICK_ICON_APP         L"TARNWICK16"    // the program (a dock bar)
#define TARNWICK_ICON_EXIT        L"EXITICON"      // the Exit slot (open door)
#define TARNWICK_ICON_CLOCK       L"CLOCKICON"     // the Clock slot
#define TARNWICK_ICON_MAIL        L"MAILICON"      // mail waiting (flag up)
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
// Named resources, 32x32, all with the hot spot at (7, 27); load them with
// LoadCursorW(instance, TARNWICK_CURSOR_...).
//   HAND        a hand pointing down: dragging a slot along the dock
//   REMOVESLOT  a red cross by a slot: letting go removes the slot
//   GRABBERCUR  the target: picking the window under the cursor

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

#ifndef RC_INVOKED
#define TARNWICK_DLG_WINEXIT      L"WINEXITOPTIONSDLG"
#define TARNWICK_DLG_MAIL         L"MAILOPTIONSDLG"
#define TARNWICK_DLG_CLOCK        L"CLOCKOPTIONSDLG"
#define TARNWICK_DLG_ABOUT        L"ABOUTDOCKDLG"
#endif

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
#include "ids_options1.h"
#include "ids_options2.h"

#endif // TARNWICK_RESOURCE_H
