// Waits of the program's own on handles that are signalled once (a process
// that ends): threads that sleep in the system until a handle is signalled,
// then post a message to a window. One thread waits on up to
// WAITS_PER_THREAD handles and its wake event; more threads start only past
// that, and a thread ends with its last wait. Nothing wakes while nothing
// happens (the system's thread pool wakes its threads every few seconds).
// Every call comes from the docks' thread.
#pragma once
#include <windows.h>

enum { WAITS_PER_THREAD = MAXIMUM_WAIT_OBJECTS - 1, MAX_WAIT_THREADS = 8 };

// Waits on the handle (which stays the caller's, open until UnwatchHandle):
// when it is signalled, `message` is posted to `window` with lParam `value`,
// once. False when no thread can take the wait.
bool WatchHandle(HANDLE handle, HWND window, UINT message, LPARAM value);

// Ends the wait on the handle: when this returns, no thread waits on it and
// no message for it is posted any more (one may be in the queue already), so
// the caller may close it.
void UnwatchHandle(HANDLE handle);

// How many wait threads run (for tests).
int WaitThreadCount();
