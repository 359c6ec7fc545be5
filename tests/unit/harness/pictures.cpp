/*
 * Draws slot pictures and reads them back as colour vectors that tests can compare. AppSlot
 * renders into a dock's cache, which Cell and SlotCells read pixel by pixel; IconPixels does the
 * same for a lone icon through a temporary Canvas.
 */
#include "harness/pictures.h"
#include "harness/harness.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "dock/slot_records.h"
#include "model/settings.h"
#include "model/text.h"

COLORREF FixtureColour(int i)
{
    // Icon 3 gives 111, 273 % 256 = 17 and 199.
    return RGB((i * 37) % 256, (i * 91) % 256, (i * 53 + 40) % 256);
}

std::wstring FixturePath(const wchar_t* name)
{
    return BuildDir() + L"\\fixtures\\" + name;
}

std::vector<COLORREF> Cell(HDC dc, int x0)
{
    std::vector<COLORREF> pixels;
    // GetPixel gives CLR_INVALID for a point outside the DC's bitmap.
    for (int y = 0; y < CELL_SIZE; ++y)
        for (int x = 0; x < CELL_SIZE; ++x) pixels.push_back(GetPixel(dc, x0 + x, y));
    return pixels;
}

std::vector<COLORREF> SlotCells(DockRecord* dock)
{
    std::vector<COLORREF> pixels;
    for (short i = 0; i < dock->CellsMade; ++i) {
        std::vector<COLORREF> cell = Cell(dock->CacheDC, SlotCellX(i));
        pixels.insert(pixels.end(), cell.begin(), cell.end());
    }
    return pixels;
}

SlotRecord* AppSlot(DockRecord* dock, int index, const std::wstring& iconFile, short iconPos)
{
    // A slot that holds something is a record its dock holds.
    HoldSlotRecords(dock, (short)(index + 1));
    SlotRecord* slot = &dock->Slots[index];
    slot->SlotType = SLOT_APP;
    TextCopy(slot->AppName, L"x.exe");
    TextCopy(slot->IconFile, iconFile.c_str());
    slot->IconPos = iconPos;
    RenderSlotImage(dock, slot);
    return slot;
}

Canvas::Canvas(int width, int height)
{
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would pass that
    // format on.
    bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old = (HBITMAP)SelectObject(dc, bitmap);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
}

Canvas::~Canvas()
{
    // A bitmap cannot be deleted while selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

std::vector<COLORREF> IconPixels(HICON icon)
{
    Canvas canvas(32, 32);
    // Transparent parts of the icon stay white.
    DrawIconEx(canvas.dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) pixels.push_back(GetPixel(canvas.dc, x, y));
    return pixels;
}
