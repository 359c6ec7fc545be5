/*
 * Translates between a setting's value and its radio button by scanning one table in order, so the
 * earliest match wins where entries repeat a value.
 */
#include "dialogs/radio_group.h"

short CheckedChoice(HWND dlg, const RadioChoice* choices, size_t count, short otherwise)
{
    for (size_t i = 0; i < count; ++i)
        if (IsDlgButtonChecked(dlg, choices[i].Button) == BST_CHECKED) return choices[i].Value;
    return otherwise;
}

int ChoiceButton(const RadioChoice* choices, size_t count, short value, int otherwise)
{
    for (size_t i = 0; i < count; ++i)
        if (choices[i].Value == value) return choices[i].Button;
    return otherwise;
}
