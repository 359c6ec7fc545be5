// A slot's picture drawn on any DC: its background (the slot button, or the
// sub-dock button with its corner mark) and its icon, from its file or, for a
// built-in slot, from our own resources; at the cache's 38 x 38 or at any
// other size.
#pragma once
#include "model/records.h"

// The background bitmaps, loaded at the first picture and released at the
// root dock's teardown.
extern HBITMAP SlotButtonBitmap, SubDockButtonBitmap;

// Loads the background bitmaps into memory contexts compatible with dc, once.
void LoadBackgrounds(HDC dc);
void FreeBackgrounds();

// Draws the background at its natural 38 x 38 with its left edge at (x, 0).
void DrawBackground(HDC dc, bool subDock, int x);

// The icon a built-in slot shows; 0 for the slots that take theirs from a file.
const wchar_t* BuiltInIconName(const SlotRecord* slot);

// Draws the slot's picture at w x h pixels with its left edge at (x, 0) of dc:
// the background scaled (drawn at the size when small, where scaling would
// lose its edges), the icon from its file's image nearest the size (a
// built-in one from our own), the sub-dock mark kept visible when small.
void RenderShownPicture(HDC dc, const SlotRecord* slot, int x, int w, int h);
