#include "dock/paint.h"
#include "dock/key_focus.h"
#include "dock/geometry.h"
#include "dock/icon_source.h"
#include "dock/image_cache.h"
#include "dock/running.h"
#include "model/settings.h"
#include "resource.h"
#include <shellapi.h>

short RootPlaced;
HBITMAP SlotButtonBitmap, SubDockButtonBitmap;

// The icon a built-in slot shows; 0 for the slots that take theirs from a file.
static const wchar_t* BuiltInIconName(const SlotRecord* slot)
{
    switch (slot->SlotType) {
    case SLOT_TITLE: return TARNWICK_ICON_APP;
    case SLOT_WINEXIT: return TARNWICK_ICON_EXIT;
    case SLOT_CLOCK: return TARNWICK_ICON_CLOCK;
    case SLOT_MAIL: return NewMailFlag ? TARNWICK_ICON_MAIL : TARNWICK_ICON_NOMAIL;
    }
    return nullptr;
}

static void FillCell(HDC dc, int cacheX)
{
    RECT cell = {cacheX, 0, cacheX + CELL_SIZE, CELL_SIZE};
    FillRect(dc, &cell, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
}

// The background bitmaps stay selected in memory contexts of their own from
// the first rendering to the root dock's teardown: making a context for every
// slot costs more than the rest of its rendering.
static HDC SlotButtonDC, SubDockButtonDC;
static HGDIOBJ SlotButtonOld, SubDockButtonOld;

static void LoadBackgrounds(HDC cacheDC)
{
    SlotButtonBitmap = LoadBitmapW(AppInstance, TARNWICK_BITMAP_SLOT);
    SubDockButtonBitmap = LoadBitmapW(AppInstance, TARNWICK_BITMAP_SUBDOCK);
    SlotButtonDC = CreateCompatibleDC(cacheDC);
    SubDockButtonDC = CreateCompatibleDC(cacheDC);
    SlotButtonOld = SelectObject(SlotButtonDC, SlotButtonBitmap);
    SubDockButtonOld = SelectObject(SubDockButtonDC, SubDockButtonBitmap);
}

static void FreeBackgrounds()
{
    if (SlotButtonDC) {
        SelectObject(SlotButtonDC, SlotButtonOld);
        SelectObject(SubDockButtonDC, SubDockButtonOld);
        DeleteDC(SlotButtonDC);
        DeleteDC(SubDockButtonDC);
    }
    DeleteObject(SlotButtonBitmap);
    DeleteObject(SubDockButtonBitmap);
    SlotButtonBitmap = SubDockButtonBitmap = 0;
    SlotButtonDC = SubDockButtonDC = 0;
}

// Draws a background bitmap at its natural size, as DrawBitmapAt does, from
// the context that holds it.
static void DrawBackground(HDC dc, bool subDock, int x)
{
    HBITMAP bitmap = subDock ? SubDockButtonBitmap : SlotButtonBitmap;
    HDC source = subDock ? SubDockButtonDC : SlotButtonDC;
    if (!bitmap) return;
    BITMAP info;
    GetObjectW(bitmap, sizeof info, &info);
    BitBlt(dc, x, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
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
    if (!SlotButtonBitmap && slot) LoadBackgrounds(dock->CacheDC);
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

// The size of a slot's icon at a slot size: 32 of 38, as in the cells.
static int IconSideFor(int side)
{
    return (side * 32 + CELL_SIZE / 2) / CELL_SIZE;
}

// True when a side is a whole multiple or a half of the bitmap's 38: each of
// its pixels then falls on whole pixels and is copied as it is, crisp.
static bool IsWholeScale(int side, int natural)
{
    return side % natural == 0 || natural % side == 0;
}

// Draws a background bitmap stretched to w x h at (x, 0): copied pixel by
// pixel at a whole scale, smoothed between.
static void DrawBackgroundAt(HDC dc, bool subDock, int x, int w, int h)
{
    HBITMAP bitmap = subDock ? SubDockButtonBitmap : SlotButtonBitmap;
    HDC source = subDock ? SubDockButtonDC : SlotButtonDC;
    if (!bitmap) return;
    BITMAP info;
    GetObjectW(bitmap, sizeof info, &info);
    bool whole = IsWholeScale(w, info.bmWidth) && IsWholeScale(h, info.bmHeight);
    int oldMode = SetStretchBltMode(dc, whole ? COLORONCOLOR : HALFTONE);
    // HALFTONE reads the brush origin, which must be set after the mode.
    POINT oldOrigin;
    SetBrushOrgEx(dc, 0, 0, &oldOrigin);
    StretchBlt(dc, x, 0, w, h, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    SetStretchBltMode(dc, oldMode);
}

// Below this size a smoothed background loses its one-pixel edges and the
// sub-dock mark shrinks to a grey smudge, and the icon covers nearly all of
// the cell.
enum { SMALL_SLOT = 24 };

static void FillColour(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    RECT r = {left, top, right, bottom};
    COLORREF old = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

// The slot button drawn at a small w x h at (x, 0) in the colours of its
// bitmap: a one-pixel light top and left edge and dark bottom and right edge
// around the face, and from 16 pixels the inner pair of edges too.
static void DrawSmallButton(HDC dc, int x, int w, int h)
{
    FillColour(dc, x, 0, x + w, h, RGB(192, 192, 192));
    FillColour(dc, x, 0, x + w - 1, 1, RGB(255, 255, 255));
    FillColour(dc, x, 0, x + 1, h - 1, RGB(255, 255, 255));
    FillColour(dc, x, h - 1, x + w, h, RGB(0, 0, 0));
    FillColour(dc, x + w - 1, 0, x + w, h, RGB(0, 0, 0));
    if (w < 16 || h < 16) return;
    FillColour(dc, x + 1, 1, x + w - 2, 2, RGB(223, 223, 223));
    FillColour(dc, x + 1, 1, x + 2, h - 2, RGB(223, 223, 223));
    FillColour(dc, x + 1, h - 2, x + w - 1, h - 1, RGB(128, 128, 128));
    FillColour(dc, x + w - 2, 1, x + w - 1, h - 1, RGB(128, 128, 128));
}

// The sub-dock corner mark drawn at a small size: a black right-angled
// triangle of at least 3 pixels a side in the bottom right corner, inside the
// button's edge, over the icon.
static void DrawSmallSubDockMark(HDC dc, int x, int w, int h)
{
    int side = w < h ? w : h;
    int legs = (10 * side + CELL_SIZE / 2) / CELL_SIZE;
    if (legs < 3) legs = 3;
    int gap = 3 * side / CELL_SIZE;
    if (gap < 2) gap = 2;
    int right = x + w - 1 - gap, bottom = h - 1 - gap;
    HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    for (int k = 0; k < legs; ++k) {
        RECT row = {right - k, bottom - legs + 1 + k, right + 1, bottom - legs + 2 + k};
        FillRect(dc, &row, black);
    }
}

// Where the icon of a 38 x 38 cell lands when the cell is stretched to w x h:
// the top-left pixel it covers, as the platform rounds. Pictures drawn at the
// size keep their icon there: at a whole scale, where the icon file has no
// image nearer the size, the picture is then the stretched cell, and at an odd
// size the margin is shared out between the sides as a stretch does.
static POINT StretchedIconCorner(HDC compatible, int w, int h)
{
    static int knownW, knownH;
    static POINT known;
    if (w == knownW && h == knownH) return known;
    HDC from = CreateCompatibleDC(compatible), to = CreateCompatibleDC(compatible);
    HBITMAP fromBitmap = CreateCompatibleBitmap(compatible, CELL_SIZE, CELL_SIZE);
    HBITMAP toBitmap = CreateCompatibleBitmap(compatible, w, h);
    HGDIOBJ fromOld = SelectObject(from, fromBitmap), toOld = SelectObject(to, toBitmap);
    RECT cell = {0, 0, CELL_SIZE, CELL_SIZE}, icon = {3, 3, 35, 35};
    FillRect(from, &cell, (HBRUSH)GetStockObject(BLACK_BRUSH));
    FillRect(from, &icon, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SetStretchBltMode(to, COLORONCOLOR);
    StretchBlt(to, 0, 0, w, h, from, 0, 0, CELL_SIZE, CELL_SIZE, SRCCOPY);
    POINT corner = {(w - IconSideFor(w)) / 2, (h - IconSideFor(h)) / 2};
    for (int x = 0; x < w; ++x)
        if (GetPixel(to, x, h / 2) == RGB(255, 255, 255)) {
            corner.x = x;
            break;
        }
    for (int y = 0; y < h; ++y)
        if (GetPixel(to, w / 2, y) == RGB(255, 255, 255)) {
            corner.y = y;
            break;
        }
    SelectObject(from, fromOld);
    SelectObject(to, toOld);
    DeleteObject(fromBitmap);
    DeleteObject(toBitmap);
    DeleteDC(from);
    DeleteDC(to);
    // The icon stays inside the cell.
    if (corner.x > w - IconSideFor(w)) corner.x = w - IconSideFor(w);
    if (corner.y > h - IconSideFor(h)) corner.y = h - IconSideFor(h);
    knownW = w;
    knownH = h;
    known = corner;
    return corner;
}

void RenderShownPicture(HDC dc, const SlotRecord* slot, int x, int w, int h)
{
    if (!SlotButtonBitmap) LoadBackgrounds(dc);
    RECT cell = {x, 0, x + w, h};
    FillRect(dc, &cell, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    bool subDock = slot->SlotType == SLOT_SUBDOCK;
    bool small = w < SMALL_SLOT || h < SMALL_SLOT;
    if (small && !(IsWholeScale(w, CELL_SIZE) && IsWholeScale(h, CELL_SIZE)))
        DrawSmallButton(dc, x, w, h);
    else
        DrawBackgroundAt(dc, subDock, x, w, h);
    int iconW = IconSideFor(w), iconH = IconSideFor(h);
    const wchar_t* name = BuiltInIconName(slot);
    HICON icon = 0;
    if (name) {
        // Made at the size from our own images; ours to destroy.
        icon = (HICON)LoadImageW(AppInstance, name, IMAGE_ICON, iconW, iconH, LR_DEFAULTCOLOR);
    } else if (slot->IconFile[0] && slot->IconPos >= 0) {
        icon = TakeFileIconNear(slot->IconFile, (UINT)slot->IconPos, iconW < iconH ? iconW : iconH);
    }
    if (icon) {
        // The nearest image is scaled the rest of the way; COLORONCOLOR keeps a
        // shrunk image's colours instead of and-ing its pixels together.
        int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        POINT corner = StretchedIconCorner(dc, w, h);
        DrawIconEx(dc, x + corner.x, corner.y, icon, iconW, iconH, 0, nullptr, DI_NORMAL);
        SetStretchBltMode(dc, oldMode);
    }
    if (subDock && small) DrawSmallSubDockMark(dc, x, w, h);
    if (name)
        DestroyIcon(icon);
    else
        ReleaseFileIcon(icon);
}

void ClearSlot(SlotRecord* slot)
{
    ResetSlotContent(slot);
    if (slot->OwnerDock && slot->OwnerDock->CacheDC) FillCell(slot->OwnerDock->CacheDC, slot->CacheX);
    UpdateShownCell(slot->OwnerDock, slot);
}

void DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y)
{
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetMapMode(memory, GetMapMode(dc));
    BITMAP info;
    GetObjectW(bitmap, sizeof info, &info);
    POINT size = {info.bmWidth, info.bmHeight};
    DPtoLP(dc, &size, 1);
    POINT origin = {0, 0};
    DPtoLP(memory, &origin, 1);
    BitBlt(dc, x, y, size.x, size.y, memory, origin.x, origin.y, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void BlitSlotImage(HDC dc, DockRecord* dock, SlotRecord* slot, int x, int y, short scaled)
{
    EnsureDockPictures(dock);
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
    HBRUSH brush = nullptr;
    for (int i = first; i <= last; ++i) {
        SlotRecord* slot = &dock->Slots[i];
        if (!IsSlotRunning(slot)) continue;
        if (!brush) brush = CreateSolidBrush(RUNNING_MARK_COLOUR);
        RECT mark = RunningMarkRect(dock, slot);
        FillRect(dc, &mark, brush);
    }
    if (brush) DeleteObject(brush);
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
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    PaintDock(dc, dock, &ps.rcPaint);
    EndPaint(wnd, &ps);
    return 0;
}
