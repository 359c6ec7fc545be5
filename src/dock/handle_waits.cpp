#include "dock/handle_waits.h"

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

static DWORD WINAPI WaitThreadMain(LPVOID parameter)
{
    WaitThread* t = (WaitThread*)parameter;
    HANDLE waits[MAXIMUM_WAIT_OBJECTS];
    waits[0] = t->Wake;
    for (;;) {
        EnterCriticalSection(&t->Lock);
        bool quit = t->Quit;
        int count = t->Count;
        for (int i = 0; i < count; ++i) waits[i + 1] = t->Handles[i];
        t->TakenChange = t->Changes;
        LeaveCriticalSection(&t->Lock);
        SetEvent(t->Taken);
        if (quit) return 0;
        DWORD r = WaitForMultipleObjects((DWORD)count + 1, waits, FALSE, INFINITE);
        if (r == WAIT_OBJECT_0) continue;
        // A handle that can no longer be waited on (closed while waited on)
        // counts as signalled, so that the thread never spins on it.
        bool failed = r == WAIT_FAILED;
        if (!failed && r > WAIT_OBJECT_0 + (DWORD)count) continue;
        // Posted under the lock, so that a wait just ended posts nothing.
        EnterCriticalSection(&t->Lock);
        for (int i = 0; i < t->Count; ++i) {
            HANDLE h = t->Handles[i];
            if (failed ? WaitForSingleObject(h, 0) != WAIT_FAILED : h != waits[r - WAIT_OBJECT_0]) continue;
            PostMessageW(t->Windows[i], t->Messages[i], 0, t->Values[i]);
            RemoveAt(t, i);
            break;
        }
        LeaveCriticalSection(&t->Lock);
    }
}

// Wakes the thread and waits until it has taken the lists as they are now.
static void WaitUntilTaken(WaitThread* t)
{
    EnterCriticalSection(&t->Lock);
    DWORD change = t->Changes;
    LeaveCriticalSection(&t->Lock);
    SetEvent(t->Wake);
    for (;;) {
        EnterCriticalSection(&t->Lock);
        bool taken = (LONG)(t->TakenChange - change) >= 0;
        LeaveCriticalSection(&t->Lock);
        if (taken) return;
        WaitForSingleObject(t->Taken, INFINITE);
    }
}

// Ends the thread and gives back what it holds.
static void StopThread(WaitThread* t)
{
    EnterCriticalSection(&t->Lock);
    t->Quit = true;
    LeaveCriticalSection(&t->Lock);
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
    t->Wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    t->Taken = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (t->Wake && t->Taken) {
        InitializeCriticalSection(&t->Lock);
        // A small stack: the thread only waits and posts.
        t->Thread = CreateThread(nullptr, 64 * 1024, WaitThreadMain, t, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        if (t->Thread) return true;
        DeleteCriticalSection(&t->Lock);
    }
    if (t->Taken) CloseHandle(t->Taken);
    if (t->Wake) CloseHandle(t->Wake);
    *t = WaitThread();
    return false;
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
        EnterCriticalSection(&t.Lock);
        bool added = t.Count < WAITS_PER_THREAD;
        if (added) {
            t.Handles[t.Count] = handle;
            t.Windows[t.Count] = window;
            t.Messages[t.Count] = message;
            t.Values[t.Count] = value;
            ++t.Count;
            ++t.Changes;
        }
        LeaveCriticalSection(&t.Lock);
        if (added) {
            SetEvent(t.Wake);
            return true;
        }
    }
    if (!free || !StartThread(free)) return false;
    EnterCriticalSection(&free->Lock);
    free->Handles[0] = handle;
    free->Windows[0] = window;
    free->Messages[0] = message;
    free->Values[0] = value;
    free->Count = 1;
    ++free->Changes;
    LeaveCriticalSection(&free->Lock);
    SetEvent(free->Wake);
    return true;
}

void UnwatchHandle(HANDLE handle)
{
    for (WaitThread& t : Threads) {
        if (!t.Thread) continue;
        EnterCriticalSection(&t.Lock);
        bool found = false;
        for (int i = 0; i < t.Count && !found; ++i)
            if (t.Handles[i] == handle) {
                RemoveAt(&t, i);
                found = true;
            }
        bool empty = t.Count == 0;
        LeaveCriticalSection(&t.Lock);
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
