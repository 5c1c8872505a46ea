// A whole set of default assignments, names, parameters and curves, as Load default makes
// it, for the fuzz seeds, the black-box test and the benchmark.
#pragma once

#include "library_file.h"

inline void FillSampleLibrarySet(LibrarySet& set)
{
    for (uint8_t s = 0; s < NB_TRANSPORT; ++s) InitMidiStruct(&set.transport[s], 0, s, 1);
    uint8_t name[LCD_STRING_LEN + 1];
    for (uint8_t g = 0; g < NB_GROUPS; ++g) {
        for (uint8_t s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            InitMidiStruct(&set.controls[g][s], g, s, 1);
            set.lcd[g][s] = BytesToText(InitLcdString(name, g, s, 1), LCD_STRING_LEN);
        }
        set.groupNames[g] = wxString::Format("   Group %02d   ", g);
    }
    InitCommonParams(set.common, 1, 1.8f);
    InitUserCurves(set.curve1, 1);
    InitUserCurves(set.curve2, 1);
}
