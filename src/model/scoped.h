// Scoped owners of what the program acquires and must give back. Each one
// gives its resource back when it goes out of scope, on every path: a return,
// a break, a thrown std::bad_alloc. None can be copied; the handle owners can
// be moved. An owner that holds nothing gives nothing back.
#pragma once
#include <windows.h>
#include <exception>
#include <stdlib.h>
#include <utility>

// Runs a function when the scope ends. The function must not throw.
template <class F> class ScopeExit {
public:
    explicit ScopeExit(F f) : Run(std::move(f)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit()
    {
        if (Armed) Run();
    }
    // The scope ends without running it.
    void Dismiss() { Armed = false; }

private:
    F Run;
    bool Armed = true;
};

// auto done = OnScopeExit([&] { ... });
template <class F> ScopeExit<F> OnScopeExit(F f)
{
    return ScopeExit<F>(std::move(f));
}

// Sets a variable for the length of a scope; it gets its old value back at the
// end (the flags set around a call and reset after it).
template <class T> class ScopedValue {
public:
    ScopedValue(T& variable, T value) : Variable(variable), Old(variable) { Variable = value; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { Variable = Old; }

private:
    T& Variable;
    T Old;
};

// A handle given back by Traits::Close; Traits::Invalid() is the handle that
// holds nothing.
template <class Traits> class UniqueHandle {
public:
    typedef typename Traits::Type Type;
    UniqueHandle() = default;
    explicit UniqueHandle(Type handle) : Handle(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : Handle(other.Detach()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Reset(); }

    Type Get() const { return Handle; }
    explicit operator bool() const { return Handle != Traits::Invalid(); }
    // Gives the old handle back and holds this one.
    void Reset(Type handle = Traits::Invalid())
    {
        if (Handle != Traits::Invalid()) Traits::Close(Handle);
        Handle = handle;
    }
    // Hands the handle over to the caller, who then gives it back.
    Type Detach()
    {
        Type handle = Handle;
        Handle = Traits::Invalid();
        return handle;
    }

private:
    Type Handle = Traits::Invalid();
};

template <class T> struct GdiObjectTraits {
    typedef T Type;
    static T Invalid() { return nullptr; }
    static void Close(T object) { DeleteObject(object); }
};
struct MemoryDCTraits {
    typedef HDC Type;
    static HDC Invalid() { return nullptr; }
    static void Close(HDC dc) { DeleteDC(dc); }
};
struct IconTraits {
    typedef HICON Type;
    static HICON Invalid() { return nullptr; }
    static void Close(HICON icon) { DestroyIcon(icon); }
};
// A cursor made by LoadImage or CreateIconIndirect; one from LoadCursor is
// shared and never destroyed.
struct CursorTraits {
    typedef HCURSOR Type;
    static HCURSOR Invalid() { return nullptr; }
    static void Close(HCURSOR cursor) { DestroyCursor(cursor); }
};
// Processes, threads, events, mutexes: nothing is 0.
struct KernelHandleTraits {
    typedef HANDLE Type;
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE handle) { CloseHandle(handle); }
};
// Files and tool-help snapshots: nothing is INVALID_HANDLE_VALUE.
struct FileHandleTraits {
    typedef HANDLE Type;
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) { CloseHandle(handle); }
};
struct FindFileTraits {
    typedef HANDLE Type;
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) { FindClose(handle); }
};
struct LibraryTraits {
    typedef HMODULE Type;
    static HMODULE Invalid() { return nullptr; }
    static void Close(HMODULE module) { FreeLibrary(module); }
};

// Memory from malloc or calloc.
template <class T> struct MallocTraits {
    typedef T* Type;
    static T* Invalid() { return nullptr; }
    static void Close(T* memory) { free(memory); }
};

typedef UniqueHandle<GdiObjectTraits<HBITMAP>> ScopedBitmap;
typedef UniqueHandle<GdiObjectTraits<HBRUSH>> ScopedBrush;
typedef UniqueHandle<GdiObjectTraits<HPEN>> ScopedPen;
typedef UniqueHandle<GdiObjectTraits<HFONT>> ScopedFont;
typedef UniqueHandle<GdiObjectTraits<HRGN>> ScopedRegion;
typedef UniqueHandle<MemoryDCTraits> ScopedMemoryDC;
typedef UniqueHandle<IconTraits> ScopedIcon;
typedef UniqueHandle<CursorTraits> ScopedCursor;
typedef UniqueHandle<KernelHandleTraits> ScopedHandle;
typedef UniqueHandle<FileHandleTraits> ScopedFile;
typedef UniqueHandle<FileHandleTraits> ScopedSnapshot;
typedef UniqueHandle<FindFileTraits> ScopedFind;
typedef UniqueHandle<LibraryTraits> ScopedLibrary;
template <class T> using ScopedMemory = UniqueHandle<MallocTraits<T>>;

// An array of icons (from calloc) and the icons in it: each icon there is
// destroyed and the array freed when it is reset or goes out of scope.
class ScopedIconArray {
public:
    ScopedIconArray() = default;
    ScopedIconArray(const ScopedIconArray&) = delete;
    ScopedIconArray& operator=(const ScopedIconArray&) = delete;
    ~ScopedIconArray() { Reset(); }
    // Gives back what it held and makes room for count icons, all 0; false
    // (holding nothing) when the memory cannot be had.
    bool Allocate(size_t count)
    {
        Reset();
        Icons = (HICON*)calloc(count ? count : 1, sizeof(HICON));
        if (Icons) Count = count;
        return Icons != nullptr;
    }
    void Reset()
    {
        for (size_t i = 0; i < Count; ++i)
            if (Icons[i]) DestroyIcon(Icons[i]);
        free(Icons);
        Icons = nullptr;
        Count = 0;
    }
    HICON* Get() const { return Icons; }
    size_t Size() const { return Count; }

private:
    HICON* Icons = nullptr;
    size_t Count = 0;
};

// A memory DC compatible with dc (the screen's for 0).
inline ScopedMemoryDC MakeMemoryDC(HDC dc)
{
    return ScopedMemoryDC(CreateCompatibleDC(dc));
}

// GetDC (or GetWindowDC) and ReleaseDC: a window's DC (the screen's for 0).
enum WholeWindowDC { WHOLE_WINDOW };
class ScopedWindowDC {
public:
    explicit ScopedWindowDC(HWND wnd) : Wnd(wnd), DC(GetDC(wnd)) {}
    // The DC of the whole window, frame included.
    ScopedWindowDC(HWND wnd, WholeWindowDC) : Wnd(wnd), DC(GetWindowDC(wnd)) {}
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;
    ~ScopedWindowDC()
    {
        if (DC) ReleaseDC(Wnd, DC);
    }
    HDC Get() const { return DC; }
    explicit operator bool() const { return DC != nullptr; }

private:
    HWND Wnd;
    HDC DC;
};

// BeginPaint and EndPaint.
class ScopedPaint {
public:
    explicit ScopedPaint(HWND wnd) : Wnd(wnd), DC(BeginPaint(wnd, &Paint)) {}
    ScopedPaint(const ScopedPaint&) = delete;
    ScopedPaint& operator=(const ScopedPaint&) = delete;
    ~ScopedPaint() { EndPaint(Wnd, &Paint); }
    HDC Get() const { return DC; }
    const RECT& Area() const { return Paint.rcPaint; }

private:
    HWND Wnd;
    PAINTSTRUCT Paint = {};
    HDC DC;
};

// An object selected into a DC; the one it replaced goes back at the end.
// Nothing is selected when either is 0.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : DC(dc), Old(dc && object ? SelectObject(dc, object) : nullptr) {}
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    ~ScopedSelect()
    {
        if (Old) SelectObject(DC, Old);
    }

private:
    HDC DC;
    HGDIOBJ Old;
};

// EnterCriticalSection and LeaveCriticalSection.
class ScopedLock {
public:
    explicit ScopedLock(CRITICAL_SECTION* lock) : Lock(lock) { EnterCriticalSection(lock); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock() { LeaveCriticalSection(Lock); }

private:
    CRITICAL_SECTION* Lock;
};

// Counts the exceptions in flight at a scope's start, so that the end of a
// bracket can tell a scope left by a throw from one left normally.
class UnwindCheck {
public:
    UnwindCheck() : Count(std::uncaught_exceptions()) {}
    bool Unwinding() const { return std::uncaught_exceptions() > Count; }

private:
    int Count;
};
