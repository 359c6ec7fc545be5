#pragma once
#include "model/records.h"
void LaunchSlot(SlotRecord* slot, const wchar_t* parameters);
