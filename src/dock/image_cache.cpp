#include "dock/image_cache.h"
#include "dock/icon_source.h"
#include "dock/paint.h"
#include "model/settings.h"

short DeferSubDockPictures;

void MakeImageCache(HWND wnd, DockRecord* dock)
{
    HDC dc = GetDC(wnd);
    int width = (MaxDockSize + 1) * CELL_SIZE;
    dock->CacheBitmap = CreateCompatibleBitmap(dc, width, CELL_SIZE);
    dock->CacheDC = CreateCompatibleDC(dc);
    ReleaseDC(wnd, dc);
    dock->CacheOldBitmap = (HBITMAP)SelectObject(dock->CacheDC, dock->CacheBitmap);
    RECT all = {0, 0, width, CELL_SIZE};
    FillRect(dock->CacheDC, &all, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
}

void FreeImageCache(DockRecord* dock)
{
    if (!dock->CacheDC) return;
    SelectObject(dock->CacheDC, dock->CacheOldBitmap);
    DeleteObject(dock->CacheBitmap);
    DeleteDC(dock->CacheDC);
    dock->CacheDC = 0;
    dock->CacheBitmap = dock->CacheOldBitmap = 0;
}

void EnsureDockPictures(DockRecord* dock)
{
    if (!dock || dock->CacheDC || !dock->DockWnd || !dock->Slots) return;
    MakeImageCache(dock->DockWnd, dock);
    // Loading renders every slot that holds something, and an empty slot's
    // cell is plain light grey, as the fill above left it.
    BeginIconBatch();
    for (short i = 0; i < MaxDockSize; ++i) {
        SlotRecord* slot = &dock->Slots[i];
        if (slot->SlotType != SLOT_EMPTY || slot->IconFile[0]) RenderSlotImage(dock, slot);
    }
    EndIconBatch();
}
