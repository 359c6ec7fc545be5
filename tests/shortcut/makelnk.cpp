// Makes a shortcut for the end-to-end tests:
//   makelnk SHORTCUT TARGET [ARGUMENTS [WORKING_DIR [SHOW_COMMAND [ICON_FILE ICON_INDEX]]]]
// Exit code 0 when it was written.
#include "make_shortcut.h"
#include <stdlib.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) return 2;
    const wchar_t* arguments = argc > 3 ? argv[3] : L"";
    const wchar_t* dir = argc > 4 ? argv[4] : L"";
    int show = argc > 5 ? _wtoi(argv[5]) : SW_SHOWNORMAL;
    const wchar_t* icon = argc > 6 ? argv[6] : L"";
    int index = argc > 7 ? _wtoi(argv[7]) : 0;
    return MakeShortcut(argv[1], argv[2], arguments, dir, show, icon, index) ? 0 : 1;
}
