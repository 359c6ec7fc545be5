// Where slot icons come from: icon number n of a file, counted as the shell
// counts them, read through one reader that checks everything it reads (a
// damaged file gives no icon, never a fault). Inside a batch (the loading of a tree of docks), each file is
// opened once and each icon made once, however many slots show it.
#pragma once
#include <windows.h>

// Batches nest; the files and icons are released at the outermost end.
void BeginIconBatch();
void EndIconBatch();
// How deep the batches are nested, and the ending of every batch opened since
// that depth (a window creation that was cut short leaves its batch open).
int IconBatchDepth();
void EndIconBatchesTo(int depth);

// One batch as a scope: begun where it is made, ended where it goes.
class IconBatch {
public:
    IconBatch() { BeginIconBatch(); }
    IconBatch(const IconBatch&) = delete;
    IconBatch& operator=(const IconBatch&) = delete;
    ~IconBatch() { EndIconBatch(); }
};

// The number of icons in the file; 0 when it has none or is not a file.
UINT CountFileIcons(const wchar_t* file);

// The icon of a 38 x 38 cache cell is 32 x 32, drawn 3 pixels in.
enum { CELL_ICON_SIZE = 32 };

// Icon number index (from 0) of the file at the cell's 32 x 32, or 0.
// The caller releases it with ReleaseFileIcon.
HICON TakeFileIcon(const wchar_t* file, UINT index);
void ReleaseFileIcon(HICON icon);

// Icon number index of the file from the image nearest size x size pixels (as
// the platform chooses), made at that image's own size for the caller to draw
// scaled; 0 when there is none. Released with ReleaseFileIcon.
HICON TakeFileIconNear(const wchar_t* file, UINT index, int size);

// Icons 0 to count - 1 of the file at the system's icon size, the file read
// once; icons[i] is 0 where there is none. The caller destroys each
// (DestroyIcon). Gives how many were made.
UINT TakeFileIcons(const wchar_t* file, HICON* icons, UINT count);

// Inside a batch, a slot picture already rendered for the same file, icon and
// background is copied instead of drawn again. CopyBatchCell gives true when it
// copied the picture to (x, 0) of dc; KeepBatchCell remembers the picture at
// (x, 0) of dc after it was drawn. Outside a batch both do nothing.
bool CopyBatchCell(HDC dc, int x, const wchar_t* file, UINT index, short subDock);
void KeepBatchCell(HDC dc, int x, const wchar_t* file, UINT index, short subDock);

// The program's own sub-dock picture, for a new sub-dock where the default
// icon file holds no icon (Wine's progman.exe): the program's file and the
// position of its SUBDOCKICON group as the shell counts the file's icons.
// False when the program's file name does not fit.
bool BuiltInSubDockIcon(wchar_t* file, size_t size, short* position);
