#include "dialogs/dock_dialog.h"
#include "dock/activation.h"
#include "model/registry.h"
#include "model/settings.h"

INT_PTR RunDockDialog(const wchar_t* name, HWND owner, DLGPROC proc, LPARAM param)
{
    if (!IsDockWindow(owner)) return DialogBoxParamW(AppInstance, name, owner, proc, param);
    HWND standIn = MakeDialogOwner(owner);
    HWND docks[MAX_DOCKS];
    bool enabled[MAX_DOCKS];
    short count = DockRegistryCount;
    for (short i = 0; i < count; ++i) {
        docks[i] = DockRegistry[i].DockWnd;
        enabled[i] = !EnableWindow(docks[i], FALSE);
    }
    INT_PTR result = DialogBoxParamW(AppInstance, name, standIn ? standIn : owner, proc, param);
    // The dialog may have removed docks meanwhile.
    for (short i = 0; i < count; ++i)
        if (enabled[i] && IsWindow(docks[i])) EnableWindow(docks[i], TRUE);
    DestroyDialogOwner(standIn);
    return result;
}

HWND DialogDock(HWND dlg)
{
    return DockOfDialogOwner(GetWindow(dlg, GW_OWNER));
}
