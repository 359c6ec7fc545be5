#include "dock/image_cache.h"
#include "model/scoped.h"
#include "dock/icon_source.h"
#include "dock/slot_picture.h"
#include "model/registry.h"
#include "model/settings.h"

static short ShownCellsFor(const DockRecord* dock, short index);

static void FillCell(HDC dc, int cacheX)
{
    RECT cell = {cacheX, 0, cacheX + CELL_SIZE, CELL_SIZE};
    FillRect(dc, &cell, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
}

// A slot of a dock whose pictures are not made yet gets its picture, with
// all of its dock's, when one is first wanted. Its icon count is taken now
// (a dock loaded at start-up leaves it to come with the picture, dock_load).
static bool RenderLater(DockRecord* dock, SlotRecord* slot)
{
    if (dock->CacheDC) return false;
    if (slot < dock->Slots || slot >= dock->Slots + dock->SlotsHeld) {
        // A dialog's working copy: the dock's cells come first, then the copy's.
        EnsureDockPictures(dock);
        return !dock->CacheDC;
    }
    slot->IconCount = 0;
    if (!BuiltInIconName(slot) && slot->IconFile[0])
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

// The width of a cache of the spare cell and the given number of slot cells.
static int CacheWidth(short cells)
{
    return (cells + 1) * CELL_SIZE;
}

void MakeImageCache(HWND wnd, DockRecord* dock)
{
    dock->CellsMade = ShownCellsFor(dock, 0);
    int width = CacheWidth(dock->CellsMade);
    ScopedBitmap bitmap;
    ScopedMemoryDC memory;
    {
        ScopedWindowDC dc(wnd);
        bitmap.Reset(CreateCompatibleBitmap(dc.Get(), width, CELL_SIZE));
        memory = MakeMemoryDC(dc.Get());
    }
    // A dock without its cache paints nothing and tries again at its next picture.
    if (!bitmap || !memory) return;
    dock->CacheBitmap = bitmap.Detach();
    dock->CacheDC = memory.Detach();
    dock->CacheOldBitmap = (HBITMAP)SelectObject(dock->CacheDC, dock->CacheBitmap);
    RECT all = {0, 0, width, CELL_SIZE};
    FillRect(dock->CacheDC, &all, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
}

// Gives back a memory DC of the dock's and the bitmap selected into it.
static void FreeCachePicture(HDC* dc, HBITMAP* bitmap, HBITMAP* old)
{
    SelectObject(*dc, *old);
    DeleteObject(*bitmap);
    DeleteDC(*dc);
    *dc = 0;
    *bitmap = *old = 0;
}

void FreeImageCache(DockRecord* dock)
{
    FreeShownCache(dock);
    if (dock->CacheDC) FreeCachePicture(&dock->CacheDC, &dock->CacheBitmap, &dock->CacheOldBitmap);
}

void EnsureDockPictures(DockRecord* dock)
{
    if (!dock || dock->CacheDC || !dock->DockWnd || !dock->Slots) return;
    MakeImageCache(dock->DockWnd, dock);
    // Loading renders every slot that holds something, and an empty slot's
    // cell is plain light grey, as the fill above left it.
    IconBatch batch;
    for (short i = 0; i < dock->SlotsHeld; ++i) {
        SlotRecord* slot = &dock->Slots[i];
        if (slot->SlotType != SLOT_EMPTY || slot->IconFile[0]) RenderSlotImage(dock, slot);
    }
    // While the batch still holds the files open.
    MakeShownPictures(dock);
}

void FreeShownCache(DockRecord* dock)
{
    if (!dock->ShownDC) return;
    FreeCachePicture(&dock->ShownDC, &dock->ShownBitmap, &dock->ShownOldBitmap);
    dock->ShownWidth = dock->ShownHeight = dock->ShownCells = 0;
}

// A slot of the dock's own array, not a dialog's working copy.
static bool IsDockSlot(const DockRecord* dock, const SlotRecord* slot)
{
    return dock->Slots && slot >= dock->Slots && slot < dock->Slots + dock->SlotsHeld;
}

// Makes the cache hold `cells` slot cells, those it had kept and the new ones
// light grey; false, with the cache as it was, when no bitmap can be had.
static bool GrowImageCache(DockRecord* dock, short cells)
{
    int width = CacheWidth(cells), had = CacheWidth(dock->CellsMade);
    ScopedBitmap bitmap(CreateCompatibleBitmap(dock->CacheDC, width, CELL_SIZE));
    if (!bitmap) return false;
    {
        ScopedMemoryDC memory = MakeMemoryDC(dock->CacheDC);
        if (!memory) return false;
        ScopedSelect picture(memory.Get(), bitmap.Get());
        BitBlt(memory.Get(), 0, 0, had, CELL_SIZE, dock->CacheDC, 0, 0, SRCCOPY);
        RECT added = {had, 0, width, CELL_SIZE};
        FillRect(memory.Get(), &added, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    }
    // The same memory context holds the new bitmap: nothing that keeps the
    // cache's context changes.
    SelectObject(dock->CacheDC, bitmap.Get());
    DeleteObject(dock->CacheBitmap);
    dock->CacheBitmap = bitmap.Detach();
    return true;
}

bool IsCellMade(const DockRecord* dock, const SlotRecord* slot)
{
    return !IsDockSlot(dock, slot) || slot->SlotIndex < dock->CellsMade;
}

void EnsureSlotCell(DockRecord* dock, SlotRecord* slot)
{
    if (!dock || !dock->CacheDC || IsCellMade(dock, slot) || slot->SlotIndex >= dock->SlotsHeld) return;
    short from = dock->CellsMade;
    // Drawn when a later picture is wanted again.
    if (!GrowImageCache(dock, (short)(slot->SlotIndex + 1))) return;
    dock->CellsMade = (short)(slot->SlotIndex + 1);
    IconBatch batch;
    for (short i = from; i < dock->CellsMade; ++i) {
        SlotRecord* s = &dock->Slots[i];
        if (s->SlotType != SLOT_EMPTY || s->IconFile[0]) RenderSlotImage(dock, s);
    }
}

void UpdateShownCell(DockRecord* dock, SlotRecord* slot)
{
    if (!dock || !dock->ShownDC || !IsDockSlot(dock, slot) || slot->SlotIndex < 0 || slot->SlotIndex >= dock->ShownCells)
        return;
    int x = slot->SlotIndex * dock->ShownWidth;
    if (slot->SlotType != SLOT_EMPTY || slot->IconFile[0]) {
        RenderShownPicture(dock->ShownDC, slot, x, dock->ShownWidth, dock->ShownHeight);
    } else {
        RECT cell = {x, 0, x + dock->ShownWidth, dock->ShownHeight};
        FillRect(dock->ShownDC, &cell, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    }
}

// Gives the dock shown-size cells for its first `cells` slots at the current
// slot size; the cells of a smaller cache of the same size are kept, the
// others drawn, their files read once.
static void MakeShownCache(DockRecord* dock, short cells)
{
    int width = cells * SlotWidth;
    ScopedBitmap bitmap(CreateCompatibleBitmap(dock->CacheDC, width, SlotHeight));
    ScopedMemoryDC memory = MakeMemoryDC(dock->CacheDC);
    // The dock paints from its cells, stretched, until a later paint can make them.
    if (!bitmap || !memory) return;
    HDC dc = memory.Get();
    HBITMAP old = (HBITMAP)SelectObject(dc, bitmap.Get());
    RECT all = {0, 0, width, SlotHeight};
    FillRect(dc, &all, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    short kept = 0;
    if (dock->ShownDC && dock->ShownWidth == SlotWidth && dock->ShownHeight == SlotHeight) {
        kept = dock->ShownCells < cells ? dock->ShownCells : cells;
        BitBlt(dc, 0, 0, kept * SlotWidth, SlotHeight, dock->ShownDC, 0, 0, SRCCOPY);
    }
    FreeShownCache(dock);
    // The dock holds them from here on (FreeShownCache).
    dock->ShownBitmap = bitmap.Detach();
    dock->ShownOldBitmap = old;
    dock->ShownDC = memory.Detach();
    dock->ShownWidth = SlotWidth;
    dock->ShownHeight = SlotHeight;
    dock->ShownCells = cells;
    IconBatch batch;
    for (short i = kept; i < cells; ++i) UpdateShownCell(dock, &dock->Slots[i]);
}

// How many cells a dock wants for the slot index: as many as it shows, but no
// more than fit along the screens (past them a dock's slots are never
// painted), and up to the slot asked for.
short SlotsTheScreensShow(const DockRecord* dock)
{
    int side = SlotWidth < SlotHeight ? SlotWidth : SlotHeight;
    if (side <= 0) return dock->SlotCount;
    int longest = GetSystemMetrics(SM_CXVIRTUALSCREEN), tall = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (tall > longest) longest = tall;
    int cells = longest / side + 2;
    return (short)(cells < dock->SlotCount ? cells : dock->SlotCount);
}

static short ShownCellsFor(const DockRecord* dock, short index)
{
    int cells = SlotsTheScreensShow(dock);
    if (cells < index + 1) cells = index + 1;
    if (cells > dock->SlotsCommitted) cells = dock->SlotsCommitted;
    return (short)cells;
}

int ShownCellX(DockRecord* dock, SlotRecord* slot)
{
    if (SlotWidth == CELL_SIZE && SlotHeight == CELL_SIZE) return -1;
    if (SlotWidth <= 0 || SlotHeight <= 0 || !dock || !dock->CacheDC || !IsDockSlot(dock, slot) || slot->SlotIndex < 0)
        return -1;
    if (dock->ShownDC && (dock->ShownWidth != SlotWidth || dock->ShownHeight != SlotHeight)) FreeShownCache(dock);
    if (slot->SlotIndex >= dock->ShownCells) MakeShownCache(dock, ShownCellsFor(dock, slot->SlotIndex));
    if (!dock->ShownDC || slot->SlotIndex >= dock->ShownCells) return -1;
    return slot->SlotIndex * dock->ShownWidth;
}

void MakeShownPictures(DockRecord* dock)
{
    if (SlotWidth == CELL_SIZE && SlotHeight == CELL_SIZE) return;
    if (SlotWidth <= 0 || SlotHeight <= 0 || !dock->CacheDC || dock->SlotCount <= 0) return;
    if (dock->ShownDC && dock->ShownWidth == SlotWidth && dock->ShownHeight == SlotHeight) return;
    FreeShownCache(dock);
    MakeShownCache(dock, ShownCellsFor(dock, 0));
}

void RefreshDockPicturesForSize()
{
    for (short i = 0; i < DockRegistryCount; ++i) {
        DockRecord* dock = DockRegistry[i].Dock;
        // A dock whose cells are of the size already keeps them.
        if (!dock || (dock->ShownWidth == SlotWidth && dock->ShownHeight == SlotHeight)) continue;
        FreeShownCache(dock);
        if (dock->DockWnd) InvalidateRect(dock->DockWnd, nullptr, TRUE);
    }
}
