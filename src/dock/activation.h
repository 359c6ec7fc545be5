// Docks are never activated. Under Wine a window that becomes active is
// handed to the window manager for good: it then hides on every workspace
// but one, and a click on it takes the keyboard from the program in use.
// So no dock takes the activation, and what would have given it to a dock
// (a dialog or message box closing, which hands it to its owner) gives it
// back to the other program's window that had it before. A dialog or message
// box that would open over a dock is put beside the docks as it is first
// activated.
#pragma once
#include <windows.h>

// Installs the guard on the calling thread (the program's only one); paired
// with RemoveDockActivationGuard.
void InstallDockActivationGuard();
void RemoveDockActivationGuard();

// A hidden window over the dock that stands in for it as the owner of a
// dialog opened for it: under Wine a window that owns a shown dialog is
// handed to the window manager as soon as it moves. Never activated either.
// 0 when it cannot be made (the caller then uses the dock itself). Paired
// with DestroyDialogOwner.
HWND MakeDialogOwner(HWND dock);
void DestroyDialogOwner(HWND standIn);
// The dock a stand-in owner stands for; any other window is itself.
HWND DockOfDialogOwner(HWND wnd);

// Notes the window of another program that has the activation now (a press
// on a dock): Wine may take it away while the press's drag destroys docks,
// and it is given back to that window.
void NoteForegroundForGiveBack();

// The window of another program that had the activation when one of the
// program's own windows (a dialog, a message box) last took it; 0 when none.
HWND ActivationGiveBackWnd();

// Posted to a dock by the guard when it refused the dock the activation:
// the activation goes back to ActivationGiveBackWnd when none of the
// program's windows holds it.
LRESULT OnGiveActivationBack();
