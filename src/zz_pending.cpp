/*
 * Releases the drop handle with DragFinish, so a caller must not use it afterwards.
 */
#include "launch/dropped_files.h"
void ProcessDroppedFiles(DockRecord*, HDROP drop) { DragFinish(drop); }
