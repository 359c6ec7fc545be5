#include "dialogs/dock_dialog.h"
#include "dock/activation.h"
#include "dock/auto_hide.h"
#include "model/registry.h"
#include "model/scoped.h"
#include "model/settings.h"

INT_PTR RunDockDialog(const wchar_t* name, HWND owner, DLGPROC proc, LPARAM param)
{
    if (!IsDockWindow(owner)) return DialogBoxParamW(AppInstance, name, owner, proc, param);
    HWND standIn = MakeDialogOwner(owner);
    if (!standIn) return DialogBoxParamW(AppInstance, name, owner, proc, param);
    INT_PTR result;
    {
        auto standInGoes = OnScopeExit([standIn] { DestroyDialogOwner(standIn); });
        // The dock is disabled while the dialog is up, as its owner would be.
        bool enabled = !EnableWindow(owner, FALSE);
        // The dialog may have removed the dock meanwhile.
        auto enableAgain = OnScopeExit([enabled, owner] {
            if (enabled && IsWindow(owner)) EnableWindow(owner, TRUE);
        });
        result = DialogBoxParamW(AppInstance, name, standIn, proc, param);
    }
    // The pointer may have left the docks while the dialog was up.
    HideRootDockWhenAway();
    return result;
}

HWND DialogDock(HWND dlg)
{
    return DockOfDialogOwner(GetWindow(dlg, GW_OWNER));
}
