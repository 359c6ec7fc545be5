#include "dock/slot_picture.h"
#include "model/scoped.h"
#include "dock/icon_source.h"
#include "model/settings.h"
#include "resource.h"

HBITMAP SlotButtonBitmap, SubDockButtonBitmap;

// The icon a built-in slot shows; 0 for the slots that take theirs from a file.
const wchar_t* BuiltInIconName(const SlotRecord* slot)
{
    switch (slot->SlotType) {
    case SLOT_TITLE: return TARNWICK_ICON_APP;
    case SLOT_WINEXIT: return TARNWICK_ICON_EXIT;
    case SLOT_CLOCK: return TARNWICK_ICON_CLOCK;
    case SLOT_MAIL: return NewMailFlag ? TARNWICK_ICON_MAIL : TARNWICK_ICON_NOMAIL;
    }
    return nullptr;
}

// The background bitmaps stay selected in memory contexts of their own from
// the first rendering to the root dock's teardown: making a context for every
// slot costs more than the rest of its rendering.
static HDC SlotButtonDC, SubDockButtonDC;
static HGDIOBJ SlotButtonOld, SubDockButtonOld;

void LoadBackgrounds(HDC cacheDC)
{
    if (SlotButtonBitmap) return;
    SlotButtonBitmap = LoadBitmapW(AppInstance, TARNWICK_BITMAP_SLOT);
    SubDockButtonBitmap = LoadBitmapW(AppInstance, TARNWICK_BITMAP_SUBDOCK);
    SlotButtonDC = CreateCompatibleDC(cacheDC);
    SubDockButtonDC = CreateCompatibleDC(cacheDC);
    SlotButtonOld = SelectObject(SlotButtonDC, SlotButtonBitmap);
    SubDockButtonOld = SelectObject(SubDockButtonDC, SubDockButtonBitmap);
}

void FreeBackgrounds()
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
void DrawBackground(HDC dc, bool subDock, int x)
{
    HBITMAP bitmap = subDock ? SubDockButtonBitmap : SlotButtonBitmap;
    HDC source = subDock ? SubDockButtonDC : SlotButtonDC;
    if (!bitmap) return;
    BITMAP info;
    GetObjectW(bitmap, sizeof info, &info);
    BitBlt(dc, x, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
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
    ScopedMemoryDC fromDC = MakeMemoryDC(compatible), toDC = MakeMemoryDC(compatible);
    ScopedBitmap fromBitmap(CreateCompatibleBitmap(compatible, CELL_SIZE, CELL_SIZE));
    ScopedBitmap toBitmap(CreateCompatibleBitmap(compatible, w, h));
    POINT corner = {(w - IconSideFor(w)) / 2, (h - IconSideFor(h)) / 2};
    // Without them the icon goes where the margins say.
    if (!fromDC || !toDC || !fromBitmap || !toBitmap) return corner;
    HDC from = fromDC.Get(), to = toDC.Get();
    ScopedSelect fromPicture(from, fromBitmap.Get()), toPicture(to, toBitmap.Get());
    RECT cell = {0, 0, CELL_SIZE, CELL_SIZE}, icon = {3, 3, 35, 35};
    FillRect(from, &cell, (HBRUSH)GetStockObject(BLACK_BRUSH));
    FillRect(from, &icon, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SetStretchBltMode(to, COLORONCOLOR);
    StretchBlt(to, 0, 0, w, h, from, 0, 0, CELL_SIZE, CELL_SIZE, SRCCOPY);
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
    LoadBackgrounds(dc);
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
    auto release = OnScopeExit([name, icon] {
        if (name)
            DestroyIcon(icon);
        else
            ReleaseFileIcon(icon);
    });
    if (icon) {
        // The nearest image is scaled the rest of the way; COLORONCOLOR keeps a
        // shrunk image's colours instead of and-ing its pixels together.
        int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        POINT corner = StretchedIconCorner(dc, w, h);
        DrawIconEx(dc, x + corner.x, corner.y, icon, iconW, iconH, 0, nullptr, DI_NORMAL);
        SetStretchBltMode(dc, oldMode);
    }
    if (subDock && small) DrawSmallSubDockMark(dc, x, w, h);
}
