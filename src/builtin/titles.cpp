#include "builtin/titles.h"

// The pop-up window and its polling timer come with the mouse handling; until
// then titles are never shown, and these are the points every caller uses.
void CreateTitleWindow(HWND) {}
void DestroyTitleWindow() {}
void SuspendTitles() {}
void ResumeTitles() {}
