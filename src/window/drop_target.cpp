#include "window/drop_target.h"
#include "builtin/titles.h"
#include "dock/geometry.h"
#include "launch/dropped_files.h"
#include "launch/shortcut.h"
#include "model/registry.h"
#include <ole2.h>
#include <shellapi.h>
#include <new>

// One drop target for each dock window; RegisterDragDrop holds a reference
// until RevokeDragDrop.
struct DockDropTarget : IDropTarget {
    LONG References = 1;
    HWND Wnd;
    bool HasFiles = false;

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

    // What the drop would do at the point: copy (or link) the names into
    // the dock where a slot takes them, nothing elsewhere.
    DWORD Effect(POINTL screen, DWORD allowed) const
    {
        if (!HasFiles || !DockTakesFilesAt(FindDock(Wnd), ClientPoint(screen))) return DROPEFFECT_NONE;
        if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
        if (allowed & DROPEFFECT_LINK) return DROPEFFECT_LINK;
        return DROPEFFECT_NONE;
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL pt, DWORD* effect) override
    {
        FORMATETC files = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        HasFiles = data && data->QueryGetData(&files) == S_OK;
        *effect = Effect(pt, *effect);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL pt, DWORD* effect) override
    {
        *effect = Effect(pt, *effect);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override
    {
        HasFiles = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL pt, DWORD* effect) override;
};

HRESULT STDMETHODCALLTYPE DockDropTarget::Drop(IDataObject* data, DWORD, POINTL pt, DWORD* effect)
try {
    *effect = Effect(pt, *effect);
    HasFiles = false;
    DockRecord* dock = FindDock(Wnd);
    if (*effect == DROPEFFECT_NONE || !dock || !data) return S_OK;
    FORMATETC files = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (data->GetData(&files, &medium) != S_OK) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    DropFilesAt(dock, (HDROP)medium.hGlobal, ClientPoint(pt));
    ReleaseStgMedium(&medium);
    // The slots it filled show their new titles at once under a resting cursor.
    RefreshSlotTitle();
    return S_OK;
} catch (...) {
    // No exception crosses into the platform's drag and drop.
    *effect = DROPEFFECT_NONE;
    return E_UNEXPECTED;
}

// Set once the docks are drop targets, until the root dock goes.
static bool TargetsOn;

static void Register(HWND wnd)
{
    DockDropTarget* target = new (std::nothrow) DockDropTarget(wnd);
    if (!target) return;
    RegisterDragDrop(wnd, target);
    // Registered, the platform holds its own reference; refused, this was the last.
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
