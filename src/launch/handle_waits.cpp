#include "launch/handle_waits.h"
#include "model/scoped.h"

// One wait thread and the handles it waits on. The docks' thread changes the
// lists under the lock, wakes the thread and waits until the thread has taken
// the new lists, so that a handle taken out is no longer waited on.
struct WaitThread {
    HANDLE Thread;
    // Wakes the thread to take the lists again (or to end, with Quit).
    HANDLE Wake;
    // Set by the thread each time it has taken the lists.
    HANDLE Taken;
    CRITICAL_SECTION Lock;
    int Count;
    HANDLE Handles[WAITS_PER_THREAD];
    HWND Windows[WAITS_PER_THREAD];
    UINT Messages[WAITS_PER_THREAD];
    LPARAM Values[WAITS_PER_THREAD];
    // Counts the changes to the lists, and the last change the thread took.
    DWORD Changes, TakenChange;
    bool Quit;
};

static WaitThread Threads[MAX_WAIT_THREADS];

// Puts a wait at the end of the thread's lists (under its lock).
static void Append(WaitThread* t, HANDLE handle, HWND window, UINT message, LPARAM value)
{
    t->Handles[t->Count] = handle;
    t->Windows[t->Count] = window;
    t->Messages[t->Count] = message;
    t->Values[t->Count] = value;
    ++t->Count;
    ++t->Changes;
}

// Takes the wait at index i out of the thread's lists (under its lock).
static void RemoveAt(WaitThread* t, int i)
{
    for (int j = i; j + 1 < t->Count; ++j) {
        t->Handles[j] = t->Handles[j + 1];
        t->Windows[j] = t->Windows[j + 1];
        t->Messages[j] = t->Messages[j + 1];
        t->Values[j] = t->Values[j + 1];
    }
    --t->Count;
    ++t->Changes;
}

// Posts the end of the signalled handle and takes its wait out. A handle that
// can no longer be waited on (closed while waited on) counts as signalled, so
// that the thread never spins on it.
static void PostSignalled(WaitThread* t, HANDLE signalled, bool failed)
{
    // Posted under the lock, so that a wait just ended posts nothing.
    ScopedLock lock(&t->Lock);
    for (int i = 0; i < t->Count; ++i) {
        HANDLE h = t->Handles[i];
        if (failed ? WaitForSingleObject(h, 0) != WAIT_FAILED : h != signalled) continue;
        PostMessageW(t->Windows[i], t->Messages[i], 0, t->Values[i]);
        RemoveAt(t, i);
        return;
    }
}

static DWORD WINAPI WaitThreadMain(LPVOID parameter)
{
    WaitThread* t = (WaitThread*)parameter;
    HANDLE waits[MAXIMUM_WAIT_OBJECTS];
    waits[0] = t->Wake;
    for (;;) {
        bool quit;
        int count;
        {
            ScopedLock lock(&t->Lock);
            quit = t->Quit;
            count = t->Count;
            for (int i = 0; i < count; ++i) waits[i + 1] = t->Handles[i];
            t->TakenChange = t->Changes;
        }
        SetEvent(t->Taken);
        if (quit) return 0;
        DWORD r = WaitForMultipleObjects((DWORD)count + 1, waits, FALSE, INFINITE);
        if (r == WAIT_FAILED) PostSignalled(t, nullptr, true);
        else if (r > WAIT_OBJECT_0 && r <= WAIT_OBJECT_0 + (DWORD)count) PostSignalled(t, waits[r - WAIT_OBJECT_0], false);
    }
}

// Wakes the thread and waits until it has taken the lists as they are now.
static void WaitUntilTaken(WaitThread* t)
{
    DWORD change;
    {
        ScopedLock lock(&t->Lock);
        change = t->Changes;
    }
    SetEvent(t->Wake);
    for (;;) {
        {
            ScopedLock lock(&t->Lock);
            if ((LONG)(t->TakenChange - change) >= 0) return;
        }
        WaitForSingleObject(t->Taken, INFINITE);
    }
}

// Ends the thread and gives back what it holds.
static void StopThread(WaitThread* t)
{
    {
        ScopedLock lock(&t->Lock);
        t->Quit = true;
    }
    SetEvent(t->Wake);
    WaitForSingleObject(t->Thread, INFINITE);
    CloseHandle(t->Thread);
    CloseHandle(t->Taken);
    CloseHandle(t->Wake);
    DeleteCriticalSection(&t->Lock);
    *t = WaitThread();
}

// Starts a thread in the free place; false (nothing held) when it cannot.
static bool StartThread(WaitThread* t)
{
    *t = WaitThread();
    // The thread's from its start (StopThread closes them), given back here otherwise.
    ScopedHandle wake(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    ScopedHandle taken(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!wake || !taken) return false;
    t->Wake = wake.Get();
    t->Taken = taken.Get();
    InitializeCriticalSection(&t->Lock);
    // A small stack: the thread only waits and posts.
    t->Thread = CreateThread(nullptr, (SIZE_T)64 * 1024, WaitThreadMain, t, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!t->Thread) {
        DeleteCriticalSection(&t->Lock);
        *t = WaitThread();
        return false;
    }
    wake.Detach();
    taken.Detach();
    return true;
}

bool WatchHandle(HANDLE handle, HWND window, UINT message, LPARAM value)
{
    if (!handle) return false;
    WaitThread* free = nullptr;
    for (WaitThread& t : Threads) {
        if (!t.Thread) {
            if (!free) free = &t;
            continue;
        }
        bool added = false;
        {
            ScopedLock lock(&t.Lock);
            if (t.Count < WAITS_PER_THREAD) {
                Append(&t, handle, window, message, value);
                added = true;
            }
        }
        if (added) {
            SetEvent(t.Wake);
            return true;
        }
    }
    if (!free || !StartThread(free)) return false;
    {
        ScopedLock lock(&free->Lock);
        Append(free, handle, window, message, value);
    }
    SetEvent(free->Wake);
    return true;
}

void UnwatchHandle(HANDLE handle)
{
    for (WaitThread& t : Threads) {
        if (!t.Thread) continue;
        bool found = false, empty;
        {
            ScopedLock lock(&t.Lock);
            for (int i = 0; i < t.Count && !found; ++i)
                if (t.Handles[i] == handle) {
                    RemoveAt(&t, i);
                    found = true;
                }
            empty = t.Count == 0;
        }
        // A thread whose last wait was signalled (and posted) or taken out
        // ends; a wait already posted is in no list, nor waited on.
        if (empty) StopThread(&t);
        else if (found) WaitUntilTaken(&t);
    }
}

int WaitThreadCount()
{
    int n = 0;
    for (const WaitThread& t : Threads)
        if (t.Thread) ++n;
    return n;
}
