// Copy, paste and clear of one control and of a whole group, over the configuration set.
// Paste and clear mark the set unsaved; copies change nothing but the clipboard.
#pragma once

#include <wx/string.h>

#include "cross_functions.h"

// The control clipboard: one record and one LCD name (zero and empty at start).
extern All_Params mycontrolCopy;
extern wxString mylcdstringCopy;

// Set by the first copy of a control and of a group; nothing clears them.
extern bool control_paste_available;
extern bool group_paste_available;

// The record of (group, slot) into the clipboard, and its LCD name for slots 5 to 66.
void CopyControl(int group, int slot);
// The clipboard over the record of (group, slot); the LCD name for slots 5 to 66 only.
void PasteControl(int group, int slot);
// Undefines the record of (group, slot) and empties its LCD name.
void ClearControl(int group, int slot);
// Remembers the group; its records are read when pasted.
void CopyGroup(int group, int* copied_group);
// Slots 5 to 66 of `from`, records and LCD names, onto `to`; no transport, no group name.
void PasteGroup(int from, int to);
// Slots 5 to 66 of the group, and the five transports when it is group 0; the name stays.
void ClearGroup(int group);
