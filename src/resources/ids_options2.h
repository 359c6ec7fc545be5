// ids_options2.h - names and numbers of the Application Options, Previewer
// and Sub-Dock Options dialogs.  Included at the end of the dialogs part of
// resource.h; plain enough for windres.

#ifndef TARNWICK_IDS_OPTIONS2_H
#define TARNWICK_IDS_OPTIONS2_H

#ifndef RC_INVOKED
#define TARNWICK_DLG_APPOPTIONS   L"APPOPTIONSDLG"
#define TARNWICK_DLG_PREVIEWER    L"PREVIEWERDLG"
#define TARNWICK_DLG_SUBDOCK      L"SUBDOCKOPTIONSDLG"
#endif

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
// number, 412 the sub-dock's slot count.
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

#endif // TARNWICK_IDS_OPTIONS2_H
