#include "dock/paint.h"
#include "model/scoped.h"
#include "dock/key_focus.h"
#include "dock/geometry.h"
#include "dock/icon_source.h"
#include "dock/image_cache.h"
#include "dock/running.h"
#include "dock/slot_picture.h"
#include "model/settings.h"
#include "resource.h"

short RootPlaced;

static void FillCell(HDC dc, int cacheX)
{
    RECT cell = {cacheX, 0, cacheX + CELL_SIZE, CELL_SIZE};
    FillRect(dc, &cell, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
}

// A slot of a dock whose pictures are not made yet gets its picture, with
// all of its dock's, when one is first wanted. Its icon count is taken now,
// except while start-up loads the tree: then it comes with the picture, so
// that no icon file is opened for a dock nobody has seen.
static bool RenderLater(DockRecord* dock, SlotRecord* slot)
{
    if (dock->CacheDC) return false;
    if (slot < dock->Slots || slot >= dock->Slots + MaxDockSize) {
        // A dialog's working copy: the dock's cells come first, then the copy's.
        EnsureDockPictures(dock);
        return !dock->CacheDC;
    }
    slot->IconCount = 0;
    if (!DeferSubDockPictures && !BuiltInIconName(slot) && slot->IconFile[0])
        slot->IconCount = (short)CountFileIcons(slot->IconFile);
    return true;
}

// The slot's 38 x 38 cell.
static void RenderCell(DockRecord* dock, SlotRecord* slot)
{
    if (slot && RenderLater(dock, slot)) return;
    // Past what the screens show: drawn when first wanted.
    if (slot && !IsCellMade(dock, slot)) return;
    if (slot) LoadBackgrounds(dock->CacheDC);
    if (!slot) {
        FreeBackgrounds();
        return;
    }
    slot->IconCount = 0;
    bool subDock = slot->SlotType == SLOT_SUBDOCK;
    const wchar_t* name = BuiltInIconName(slot);
    HICON icon = 0;
    if (name) {
        // Shared icons (LR_SHARED) belong to the system and are not destroyed.
        icon = (HICON)LoadImageW(AppInstance, name, IMAGE_ICON, CELL_ICON_SIZE, CELL_ICON_SIZE, LR_SHARED);
    } else if (slot->IconFile[0]) {
        slot->IconCount = (short)CountFileIcons(slot->IconFile);
        if (CopyBatchCell(dock->CacheDC, slot->CacheX, slot->IconFile, (UINT)slot->IconPos, subDock)) return;
        // A negative number names no icon (ExtractIcon would take it for a count).
        if (slot->IconPos >= 0) icon = TakeFileIcon(slot->IconFile, (UINT)slot->IconPos);
    }
    FillCell(dock->CacheDC, slot->CacheX);
    DrawBackground(dock->CacheDC, subDock, slot->CacheX);
    // At the cell's own size: DrawIcon would take the system's icon size,
    // which outgrows the cell above 96 dpi.
    if (icon) DrawIconEx(dock->CacheDC, slot->CacheX + 3, 3, icon, CELL_ICON_SIZE, CELL_ICON_SIZE, 0, nullptr, DI_NORMAL);
    if (!name && slot->IconFile[0]) {
        KeepBatchCell(dock->CacheDC, slot->CacheX, slot->IconFile, (UINT)slot->IconPos, subDock);
        ReleaseFileIcon(icon);
    }
}

void RenderSlotImage(DockRecord* dock, SlotRecord* slot)
{
    RenderCell(dock, slot);
    if (slot) UpdateShownCell(dock, slot);
}

void ClearSlot(SlotRecord* slot)
{
    ResetSlotContent(slot);
    if (slot->OwnerDock && slot->OwnerDock->CacheDC) FillCell(slot->OwnerDock->CacheDC, slot->CacheX);
    UpdateShownCell(slot->OwnerDock, slot);
}

void DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y)
{
    ScopedMemoryDC memoryDC = MakeMemoryDC(dc);
    HDC memory = memoryDC.Get();
    if (!memory) return;
    ScopedSelect picture(memory, bitmap);
    SetMapMode(memory, GetMapMode(dc));
    BITMAP info;
    GetObjectW(bitmap, sizeof info, &info);
    POINT size = {info.bmWidth, info.bmHeight};
    DPtoLP(dc, &size, 1);
    POINT origin = {0, 0};
    DPtoLP(memory, &origin, 1);
    BitBlt(dc, x, y, size.x, size.y, memory, origin.x, origin.y, SRCCOPY);
}

void BlitSlotImage(HDC dc, DockRecord* dock, SlotRecord* slot, int x, int y, short scaled)
{
    EnsureDockPictures(dock);
    EnsureSlotCell(dock, slot);
    int shownX = scaled ? ShownCellX(dock, slot) : -1;
    if (shownX >= 0) {
        BitBlt(dc, x, y, SlotWidth, SlotHeight, dock->ShownDC, shownX, 0, SRCCOPY);
    } else if (scaled) {
        // COLORONCOLOR keeps a shrunk cell's colours instead of or-ing its pixels together.
        int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, x, y, SlotWidth, SlotHeight, dock->CacheDC, slot->CacheX, 0, CELL_SIZE, CELL_SIZE, SRCCOPY);
        SetStretchBltMode(dc, oldMode);
    } else {
        BitBlt(dc, x, y, CELL_SIZE, CELL_SIZE, dock->CacheDC, slot->CacheX, 0, SRCCOPY);
    }
}

void PaintSlot(HDC dc, DockRecord* dock, SlotRecord* slot)
{
    if (slot->SlotIndex < 0 || slot->SlotIndex >= dock->SlotCount || slot->SlotType == SLOT_EMPTY) return;
    if (IsDockVertical(dock->DockWnd))
        BlitSlotImage(dc, dock, slot, 0, slot->SlotIndex * SlotHeight, 1);
    else
        BlitSlotImage(dc, dock, slot, slot->SlotIndex * SlotWidth, 0, 1);
}

void EraseSlotCell(HDC dc, DockRecord* dock, SlotRecord* slot)
{
    RECT rect;
    if (SlotClientRect(dock, slot, &rect)) FillRect(dc, &rect, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
}

RECT RunningMarkRect(DockRecord* dock, const SlotRecord* slot)
{
    RECT cell = {};
    if (!SlotClientRect(dock, slot, &cell)) return cell;
    RECT window;
    GetWindowRect(dock->DockWnd, &window);
    RECT screen = MonitorAreaOfRect(&window, 0);
    bool vertical = IsDockVertical(dock->DockWnd) != 0;
    int size = vertical ? cell.bottom - cell.top : cell.right - cell.left;
    int thickness = size / 12 < 2 ? 2 : size / 12;
    int length = size / 2, inset = 1;
    RECT mark;
    if (vertical) {
        mark.top = cell.top + (size - length) / 2;
        mark.bottom = mark.top + length;
        // Nearer the left screen edge: the mark on the right-hand edge.
        bool nearLeft = window.left - screen.left <= screen.right - window.right;
        mark.left = nearLeft ? cell.right - inset - thickness : cell.left + inset;
        mark.right = mark.left + thickness;
    } else {
        mark.left = cell.left + (size - length) / 2;
        mark.right = mark.left + length;
        bool nearTop = window.top - screen.top <= screen.bottom - window.bottom;
        mark.top = nearTop ? cell.bottom - inset - thickness : cell.top + inset;
        mark.bottom = mark.top + thickness;
    }
    return mark;
}

// Draws the marks of the painted slots whose programs run, over their pictures.
static void PaintRunningMarks(HDC dc, DockRecord* dock, int first, int last)
{
    if (!RunningMarks || RunningCount == 0) return;
    ScopedBrush brush;
    for (int i = first; i <= last; ++i) {
        SlotRecord* slot = &dock->Slots[i];
        if (!IsSlotRunning(slot)) continue;
        if (!brush) brush.Reset(CreateSolidBrush(RUNNING_MARK_COLOUR));
        RECT mark = RunningMarkRect(dock, slot);
        FillRect(dc, &mark, brush.Get());
    }
}

void PaintDock(HDC dc, DockRecord* dock, const RECT* update)
{
    bool vertical = IsDockVertical(dock->DockWnd) != 0;
    int step = vertical ? SlotHeight : SlotWidth;
    if (step <= 0) return;
    int first = (vertical ? update->top : update->left) / step;
    int last = (vertical ? update->bottom : update->right) / step;
    if (last > dock->SlotCount - 1) last = dock->SlotCount - 1;
    if (first < 0) first = 0;
    for (int i = first; i <= last; ++i) PaintSlot(dc, dock, &dock->Slots[i]);
    PaintRunningMarks(dc, dock, first, last);
    DrawKeyFocus(dc, dock, update);
}

void PlaceRootDockOnce(DockRecord* dock)
{
    if (dock->IsSubDock || RootPlaced) return;
    PlaceRootDock(dock, (short)(ORIENT_HORIZONTAL + IsDockVertical(dock->DockWnd)));
    RootPlaced = 1;
}

LRESULT OnDockPaint(HWND wnd, DockRecord* dock)
{
    PlaceRootDockOnce(dock);
    ScopedPaint paint(wnd);
    PaintDock(paint.Get(), dock, &paint.Area());
    return 0;
}
