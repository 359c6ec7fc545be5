#include "window/drop_target.h"
#include "dock/geometry.h"
#include "launch/dropped_files.h"
#include "launch/shortcut.h"
#include "model/registry.h"
#include <ole2.h>
#include <shlobj.h>
#include <new>
#include <string.h>

// The format of dropped files, as a file manager offers them.
static FORMATETC FilesFormat()
{
    return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// A copy of the dropped names as a drop of their own (a DROPFILES block, as
// WM_DROPFILES hands over) at the point of the dock's client area; 0 when
// there is no room for it. DragFinish gives it back.
static HDROP CopyDrop(HGLOBAL names, POINT pt)
{
    SIZE_T size = GlobalSize(names);
    const void* from = GlobalLock(names);
    if (!from) return 0;
    HGLOBAL copy = size >= sizeof(DROPFILES) ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size) : 0;
    void* to = copy ? GlobalLock(copy) : nullptr;
    if (to) {
        memcpy(to, from, size);
        DROPFILES* files = static_cast<DROPFILES*>(to);
        files->pt = pt;
        files->fNC = FALSE;
        GlobalUnlock(copy);
    } else if (copy) {
        GlobalFree(copy);
        copy = 0;
    }
    GlobalUnlock(names);
    return (HDROP)copy;
}

// One drop target for each dock window; RegisterDragDrop holds a reference
// until RevokeDragDrop.
struct DockDropTarget : IDropTarget {
    LONG References = 1;
    HWND Wnd;
    // For the drag over the dock: whether it brings files, and whether any
    // of them could fill a slot.
    bool HasFiles = false;
    bool FillsSlots = false;

    explicit DockDropTarget(HWND wnd) : Wnd(wnd) {}
    virtual ~DockDropTarget() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDropTarget) {
            *out = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)InterlockedIncrement(&References); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG left = InterlockedDecrement(&References);
        if (left == 0) delete this;
        return (ULONG)left;
    }

    // The point in the dock's client area.
    POINT ClientPoint(POINTL screen) const { return ScreenPointToDock(Wnd, POINT{screen.x, screen.y}); }

    // What a drop at the point would do: copy (or link) the names into the
    // dock where a slot takes them, nothing elsewhere.
    DWORD Effect(POINTL screen, DWORD allowed) const
    {
        if (!HasFiles || !DockTakesFilesAt(FindDock(Wnd), ClientPoint(screen), FillsSlots)) return DROPEFFECT_NONE;
        if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
        if (allowed & DROPEFFECT_LINK) return DROPEFFECT_LINK;
        return DROPEFFECT_NONE;
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL pt, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL pt, DWORD* effect) override
    {
        *effect = Effect(pt, *effect);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override
    {
        HasFiles = FillsSlots = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL pt, DWORD* effect) override;
};

HRESULT STDMETHODCALLTYPE DockDropTarget::DragEnter(IDataObject* data, DWORD, POINTL pt, DWORD* effect)
try {
    FORMATETC files = FilesFormat();
    STGMEDIUM medium = {};
    HasFiles = data && data->GetData(&files, &medium) == S_OK;
    // Looked at once for the whole drag: the names do not change on the way.
    FillsSlots = HasFiles && DropFillsSlots((HDROP)medium.hGlobal);
    if (HasFiles) ReleaseStgMedium(&medium);
    *effect = Effect(pt, *effect);
    return S_OK;
} catch (...) {
    // No exception crosses into the platform's drag and drop.
    *effect = DROPEFFECT_NONE;
    return E_UNEXPECTED;
}

HRESULT STDMETHODCALLTYPE DockDropTarget::Drop(IDataObject* data, DWORD, POINTL pt, DWORD* effect)
try {
    *effect = Effect(pt, *effect);
    HasFiles = FillsSlots = false;
    if (*effect == DROPEFFECT_NONE || !data) return S_OK;
    FORMATETC files = FilesFormat();
    STGMEDIUM medium = {};
    if (data->GetData(&files, &medium) != S_OK) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    HDROP drop = CopyDrop(medium.hGlobal, ClientPoint(pt));
    ReleaseStgMedium(&medium);
    // Handled after the drag and drop is over, from the dock's own message
    // loop: under Wine, Drop runs inside the handling of the file manager's X
    // event, during which no other X event is taken, so a message box shown
    // from here could be neither clicked nor typed at.
    if (!drop || !PostMessageW(Wnd, WM_DROPFILES, (WPARAM)drop, 0)) {
        if (drop) DragFinish(drop);
        *effect = DROPEFFECT_NONE;
    }
    return S_OK;
} catch (...) {
    *effect = DROPEFFECT_NONE;
    return E_UNEXPECTED;
}

// Set once the docks are drop targets, until the root dock goes.
static bool TargetsOn;

static void Register(HWND wnd)
{
    DockDropTarget* target = new (std::nothrow) DockDropTarget(wnd);
    if (!target) return;
    // Registered, the platform holds its own reference; refused, this was the
    // last, and the window still takes files as WM_DROPFILES (its style).
    RegisterDragDrop(wnd, target);
    target->Release();
}

void StartDockDropTargets()
{
    if (TargetsOn || !StartCom()) return;
    TargetsOn = true;
    for (short i = 0; i < DockRegistryCount; ++i) Register(DockRegistry[i].DockWnd);
}

void AddDockDropTarget(HWND wnd)
{
    if (TargetsOn) Register(wnd);
}

void RemoveDockDropTarget(HWND wnd)
{
    // DRAGDROP_E_NOTREGISTERED for a window the platform refused: nothing to give back.
    if (TargetsOn) RevokeDragDrop(wnd);
}

void StopDockDropTargets()
{
    TargetsOn = false;
}
