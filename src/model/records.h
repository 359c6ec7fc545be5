// The two records everything is made of: one DockRecord per dock window and one
// SlotRecord per slot position of a dock.
#pragma once
#include <windows.h>

// Slot types, stored in SlotType.
enum : short {
    SLOT_EMPTY = 0,
    SLOT_APP = 1,
    SLOT_TITLE = 2,
    SLOT_WINEXIT = 3,
    SLOT_CLOCK = 4,
    SLOT_MAIL = 5,
    SLOT_SUBDOCK = 6,
};

// Text field sizes in characters, terminator included.
enum {
    TITLE_SIZE = 128,
    APPNAME_SIZE = 128,
    CMDLINE_SIZE = 1024,
    RUNTIMEDIR_SIZE = 128,
    ICONFILE_SIZE = 128,
    DOCKID_SIZE = 256,
};

// Every slot picture is a 38 x 38 cell of its dock's image cache.
enum { CELL_SIZE = 38 };

struct DockRecord;

struct SlotRecord {
    short SlotType;
    DockRecord* OwnerDock;
    HWND SubDockWnd;
    short SlotNumber;
    short SlotIndex;
    wchar_t Title[TITLE_SIZE];
    wchar_t AppName[APPNAME_SIZE];
    wchar_t CmdLine[CMDLINE_SIZE];
    wchar_t RunTimeDir[RUNTIMEDIR_SIZE];
    short StartState;
    short StartOnTop;
    short StartSeparate;
    short WinX;
    short WinY;
    short WinWidth;
    short WinHeight;
    wchar_t IconFile[ICONFILE_SIZE];
    short IconPos;
    short IconCount;
    // Left edge of the slot's cell in its dock's image cache: a whole int, since
    // a cache of 999 cells is 38000 pixels wide, past what 16 bits hold.
    int CacheX;
};

struct DockRecord {
    HWND DockWnd;
    short IsSubDock;
    wchar_t DockID[DOCKID_SIZE];
    SlotRecord* ParentSlot;
    short SlotCount;
    HBITMAP CacheBitmap;
    HBITMAP CacheOldBitmap;
    HDC CacheDC;
    // Room for MaxDockSize records (dock/slot_records.h): memory for the
    // first SlotsCommitted of them (at least SlotCount), of which the first
    // SlotsHeld are made; every record past those is empty.
    SlotRecord* Slots;
    short SlotsCommitted;
    short SlotsHeld;
    // The slots below this index have been read from the file; start-up reads
    // those past the screens after the root dock's first paint.
    short SlotsRead;
    // The slots below this index have their 38 x 38 cells drawn; a slot past
    // them (past what the screens can show) gets its cell when it is first
    // wanted (dock/image_cache.h).
    short CellsMade;
    // Where the shown slot size is not the cells' 38 x 38: the pictures drawn
    // at the shown size, one ShownWidth x ShownHeight cell for each of the
    // first ShownCells slots, made at the first paint that needs them.
    HBITMAP ShownBitmap;
    HBITMAP ShownOldBitmap;
    HDC ShownDC;
    short ShownWidth;
    short ShownHeight;
    short ShownCells;
};

// Start states of a launched program's window.
enum : short { START_MINIMISED = 0, START_MAXIMISED = 1, START_NORMAL = 2, START_STORED = 3 };

// The keys of a slot's section, one table for each kind of slot that has one,
// in the order a save writes them (after SlotType): the field that holds each
// key, how it is stored, its default.
enum SlotKeyType : unsigned char {
    SLOT_KEY_TEXT, // wchar_t[Size]
    SLOT_KEY_INT,  // short
    SLOT_KEY_BOOL, // short, Yes/No, read by its first letter (TestLetter, as for settings)
};
struct SlotKey {
    const wchar_t* Key;
    SlotKeyType Type;
    size_t Offset;
    size_t Size;
    short Default;
    const wchar_t* DefaultText;
    wchar_t TestLetter;
};
extern const SlotKey APP_SLOT_KEYS[];
extern const size_t APP_SLOT_KEY_COUNT;
extern const SlotKey SUBDOCK_SLOT_KEYS[];
extern const size_t SUBDOCK_SLOT_KEY_COUNT;
// The field of a slot that holds a key.
inline void* SlotField(SlotRecord* slot, const SlotKey& key)
{
    return (char*)slot + key.Offset;
}
inline const void* SlotField(const SlotRecord* slot, const SlotKey& key)
{
    return (const char*)slot + key.Offset;
}

// Resets a slot's content to the empty values (an application slot's keys at
// their defaults); its position fields (OwnerDock, SlotNumber, SlotIndex,
// CacheX) stay.
void ResetSlotContent(SlotRecord* slot);
// The started program's window place back at its defaults (WinX, WinY,
// WinWidth, WinHeight).
void ResetSlotWindowPlace(SlotRecord* slot);

// Forms a sub-dock identifier "<parent>.<number>"; false when it would not
// fit the DockID field.
bool FormSubDockID(wchar_t* dst, size_t size, const wchar_t* parentID, short slotNumber);
