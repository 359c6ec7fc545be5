// A group of radio buttons that stands for one setting: each button and the
// value it stands for, in one table that both showing and reading the
// setting use.
#pragma once
#include <windows.h>
#include <stddef.h>

struct RadioChoice {
    int Button;
    short Value;
};

// The value of the group's checked button, the first of the table that is
// checked; `otherwise` when none is.
short CheckedChoice(HWND dlg, const RadioChoice* choices, size_t count, short otherwise);

// The button that stands for the value; `otherwise` when none does.
int ChoiceButton(const RadioChoice* choices, size_t count, short value, int otherwise);
