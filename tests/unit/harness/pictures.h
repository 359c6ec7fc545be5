// What tests of slot pictures share: the colours of the fixture icons, the
// fixture files, a cell of the image cache read back pixel by pixel, and an
// application slot given an icon file.
#pragma once
#include "model/records.h"
#include <windows.h>
#include <string>
#include <vector>

// Colour of every pixel of fixture icon number i (the fixtures number their
// icons from 1).
COLORREF FixtureColour(int i);

// A test fixture by its file name (build\fixtures\name).
std::wstring FixturePath(const wchar_t* name);

// The pixels of a 38 x 38 cell of a DC whose left edge is at x0, row by row.
std::vector<COLORREF> Cell(HDC dc, int x0);
// Every slot cell of a dock's image cache, the spare cell left out.
std::vector<COLORREF> SlotCells(DockRecord* dock);

// Makes slot index of the dock an application slot with the icon file and
// position, and draws its picture into the cache.
SlotRecord* AppSlot(DockRecord* dock, int index, const std::wstring& iconFile, short iconPos);

// A memory bitmap of the screen's format, white, selected into its own DC, to
// paint a dock into and read it back.
struct Canvas {
    HDC dc;
    HBITMAP bitmap, old;
    Canvas(int width, int height);
    ~Canvas();
};

// An icon's pixels, drawn at 32 x 32 on white, row by row.
std::vector<COLORREF> IconPixels(HICON icon);
