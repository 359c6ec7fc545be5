#include "builtin/mail_check.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "model/settings.h"
#include "model/text.h"
#include "model/window_ids.h"
#include <wchar.h>

MessageBeepFn MessageBeepSeam = MessageBeep;

// The size the last successful examination of the mail box file found.
static DWORD LastExaminedSize;

// The mail slot is looked for among this many slots from the start of the root dock.
enum { MAIL_SLOT_SEARCH = 5 };

// True when the last component of the path is a reserved device name (NUL, CON, PRN,
// AUX, COM1-9, LPT1-9, CONIN$, CONOUT$; any case, with or without an extension
// or a colon), which Windows opens as that device in every directory.
static bool IsDeviceName(const wchar_t* path)
{
    const wchar_t* name = path;
    if (path[0] && path[1] == L':') name = path + 2;
    for (const wchar_t* p = name; *p; ++p)
        if (*p == L'\\' || *p == L'/') name = p + 1;
    wchar_t base[8];
    size_t n = 0;
    while (name[n] && name[n] != L'.' && name[n] != L' ' && name[n] != L':' && n < 7) {
        base[n] = AsciiUpper(name[n]);
        ++n;
    }
    base[n] = 0;
    const wchar_t* rest = name + n;
    while (*rest == L' ') ++rest;
    if (*rest && *rest != L'.' && *rest != L':') return false;
    static const wchar_t* const plain[] = {L"NUL", L"CON", L"PRN", L"AUX", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : plain)
        if (!wcscmp(base, device)) return true;
    if (n == 4 && (!wcsncmp(base, L"COM", 3) || !wcsncmp(base, L"LPT", 3)) && base[3] >= L'1' && base[3] <= L'9')
        return true;
    return false;
}

bool ExamineMailBox(const wchar_t* path, DWORD* size)
{
    if (!path[0]) return false;
    // Device namespaces and device names are never mail boxes; their attributes
    // say nothing about mail.
    if (!wcsncmp(path, L"\\\\.\\", 4) || !wcsncmp(path, L"\\\\?\\", 4) || IsDeviceName(path)) return false;
    // Only the attributes are read: the file is never opened, so a mail box held
    // open by the mail program is examined all the same.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return false;
    // The size is kept in 32 bits; a mail box past 4 GiB is seen by its low half.
    *size = data.nFileSizeLow;
    return true;
}

void ResetMailCheck()
{
    LastExaminedSize = 0;
}

// The first mail slot among the first slots of the dock, or none.
static SlotRecord* FindMailSlot(DockRecord* dock)
{
    for (short i = 0; i < MAIL_SLOT_SEARCH && i < dock->SlotsHeld; ++i)
        if (dock->Slots[i].SlotType == SLOT_MAIL) return &dock->Slots[i];
    return nullptr;
}

void CheckMail(DockRecord* dock, UINT_PTR timerID)
{
    if (!dock || dock->IsSubDock || timerID != MAIL_TIMER_ID) return;
    DWORD size;
    if (ExamineMailBox(MailPath, &size)) LastExaminedSize = size;
    // Sizes are compared unsigned, as they are stored, so that a mail box
    // growing past 2 GiB still counts as grown.
    if (LastExaminedSize > MailBoxSize) {
        MailBoxSize = LastExaminedSize;
        SlotRecord* mail = FindMailSlot(dock);
        if (!mail) {
            KillTimer(dock->DockWnd, MAIL_TIMER_ID);
            return;
        }
        NewMailFlag = 1;
        RenderSlotImage(dock, mail);
        if (MailSound) MessageBeepSeam(MB_ICONHAND);
        InvalidateSlot(dock, mail, 0);
    } else if (LastExaminedSize < MailBoxSize) {
        MailBoxSize = LastExaminedSize;
    }
}

void ClearNewMailMark(DockRecord* dock, SlotRecord* slot)
{
    NewMailFlag = 0;
    RenderSlotImage(dock, slot);
    InvalidateSlot(dock, slot, 0);
}

UINT MailTimerPeriod()
{
    // 65535 minutes still fit 32 bits; SetTimer itself keeps any period within
    // the system's bounds, so a period of 0 ticks as often as timers can.
    return (UINT)(unsigned short)MailFreq * 60000u;
}

void RestartMailTimer(HWND rootWnd)
{
    KillTimer(rootWnd, MAIL_TIMER_ID);
    SetTimer(rootWnd, MAIL_TIMER_ID, MailTimerPeriod(), nullptr);
}
