// What every in-process test shares: the recorders behind the two seams, a
// configuration file of the test's own, the dock window class, and a way to
// start and end a tree of docks.
#pragma once
#include "dock/load_options.h"
#include "window/gesture_state.h"
#include <windows.h>
#include <shellapi.h>
#include <string>
#include <vector>

// One message box the program asked for.
struct AskedBox {
    std::wstring Text;
    std::wstring Caption;
    UINT Type;
};

// Every message box asked since the last ClearBoxes, in order.
extern std::vector<AskedBox> AskedBoxes;
// Answers given to the next boxes, first first; IDOK once they run out.
extern std::vector<int> BoxAnswers;
// Calls to end the Windows session (their flags); the session never ends.
extern std::vector<UINT> ExitWindowsCalls;
void ClearBoxes();

// The gesture record of the dock tree the test made (the root dock's); a
// failure of the test, and a record of nothing, when there is no root dock.
GestureRecord* Gesture();

// A directory of the test's own under the temporary directory, emptied and
// removed by RemoveTestDir.
std::wstring MakeTestDir();
void RemoveTestDir(const std::wstring& dir);

// Files as raw bytes.
void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);

// Points the configuration file at <dir>\Tarnwk16.ini with the given bytes
// (no file at all when bytes is null) and forgets any copy in memory.
std::wstring UseConfigFile(const std::wstring& dir, const char* bytes);
// The same with any bytes, NULs included.
std::wstring UseConfigFile(const std::wstring& dir, const std::string& bytes);

// The settings as a file with no keys gives them.
void UseDefaultSettings();

// Makes the root dock "1" with its whole tree from the current configuration
// file and settings (what its creation leaves for later as the options say);
// EndDocks destroys every dock window and forgets them.
HWND StartDocks(DockLoadOptions options = {});
void EndDocks();

// Sends the message and cancels (its button 11, IDCANCEL-like) any dialog of
// this thread that opens meanwhile; returns 1 when one opened.
int SendCancellingDialogs(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Dispatches every queued message (a WM_QUIT is dropped).
void PumpMessages();

// The build directory (TARNWICK_BUILD), as a Windows path.
std::wstring BuildDir();
// The source tree (TARNWICK_SOURCE), as a Windows path; empty when not known.
std::wstring SourceDir();

// Text of a window.
std::wstring WindowText(HWND wnd);

// Wide text from UTF-8, for readable test tables.
std::wstring Wide(const char* utf8);

// A wide text in the ANSI code page, as the configuration file stores it.
std::string Narrow(const std::wstring& text);

// The text of one section of a configuration file, from its header to the
// next one, or empty when there is none.
std::string SectionOf(const std::string& file, const std::string& name);

// How many times the probe has started by its log (each start logs one block
// ending in an "end" line), waiting with messages pumped until there are
// expected starts or waitMs have passed.
int ProbeStarts(const std::wstring& log, int expected, DWORD waitMs = 5000);
// Closes every probe window and waits (at most 5 seconds) until they are gone.
void CloseProbeWindows();

// The colour of a pixel of the screen.
COLORREF ScreenPixel(int x, int y);
// The centre of a window on the screen.
POINT CentreOf(HWND wnd);

// A drop handle as the shell makes one: a DROPFILES header with the point,
// then the wide names, each ended by a NUL, and one NUL more.
HDROP MakeDrop(const std::vector<std::wstring>& names, POINT pt, BOOL nonClient = FALSE);
