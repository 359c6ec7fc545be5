#pragma once
#include "model/records.h"
#include <shellapi.h>
void ProcessDroppedFiles(DockRecord* dock, HDROP drop);
