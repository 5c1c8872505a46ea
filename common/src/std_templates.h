// The standard template table: 399 common MIDI events that fill an assignment record.
#pragma once

#include <wx/string.h>

#include "cross_functions.h"

#define STD_TEMPLATE_COUNT       399
#define STD_TEMPLATE_USER        0
#define STD_TEMPLATE_FIRST_CC    5
#define STD_TEMPLATE_FIRST_NOTE  133
#define STD_TEMPLATE_FIRST_PROG  261
#define STD_TEMPLATE_FIRST_MMC   389

// The item's text in the template combo; empty outside 0 to 398.
wxString StdTemplateText(int item);
// The LCD name the item gives: its text, cut to 16 characters.
wxString StdTemplateLcdName(int item);
// Writes the item's assignment into the record, keeping byte 0; false (nothing
// written) outside 0 to 398.
bool ApplyStdTemplate(int item, All_Params* record);
