// Makes changes to the configuration file as fast as it can, for the crash
// test that kills it at random moments: it loads the tree of docks from the
// given file and drags the sub-dock slot between root slots 1.4 and 1.7 again
// and again (the exchange a drop makes, one save each).
//   crashprobe FILE [MOVES]   (without MOVES it never stops)
#include "config/config_file.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/slot_persistence.h"
#include "dock/dock_create.h"
#include "dock/subdock.h"
#include "dock/paint.h"
#include "window/program.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"

static int WINAPI NoBox(HWND, LPCWSTR, LPCWSTR, UINT) { return IDOK; }

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && argc != 3) return 2;
    long moves = argc == 3 ? _wtol(argv[2]) : -1;
    MessageBoxSeam = NoBox;
    AppInstance = GetModuleHandleW(nullptr);
    DockInstance = 1;
    FormDockClassName();
    SampleScreenMetrics();
    TextCopy(ConfigFileName, argv[1]);
    ReadGlobalSettings();
    RegisterDockClass(AppInstance);
    HWND root = CreateDock(0, 0, L"1");
    DockRecord* dock = FindDock(root);
    if (!dock) return 3;
    // Slot numbers 4 and 7 follow the title slot.
    SlotRecord* a = &dock->Slots[4];
    SlotRecord* b = &dock->Slots[7];
    for (; moves != 0; moves = moves > 0 ? moves - 1 : moves) {
        if (a->SlotType == SLOT_SUBDOCK)
            ExchangeDraggedSlots(a, b);
        else if (b->SlotType == SLOT_SUBDOCK)
            ExchangeDraggedSlots(b, a);
        else
            return 4;
    }
    return 0;
}
