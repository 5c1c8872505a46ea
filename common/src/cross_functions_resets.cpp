// The resets of the whole configuration set: no panel needed.
#include "cross_functions.h"
#include "vt7q_model_resets.h"

void InitAllRecords(uint8_t flag)
{
    // Control slots start at SLOT_RIBBON in every group, and each one gets its LCD text from the
    // same reused buffer.
    for (uint8_t s = 0; s < NB_TRANSPORT; ++s) InitMidiStruct(&mytransport[s], 0, s, flag);
    uint8_t name[LCD_STRING_LEN + 1];
    for (uint8_t g = 0; g < NB_GROUPS; ++g) {
        for (uint8_t s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            InitMidiStruct(&mycontrol[g][s], g, s, flag);
            InitLcdString(name, g, s, flag);
            mylcdstring[g][s] = BytesToText(name, LCD_STRING_LEN);
        }
    }
}

void ResetConfigurationSet(ResetLevel level)
{
    // Only RESET_LOAD_DEFAULT fills in defaults; the other levels clear the records.
    const uint8_t flag = level == RESET_LOAD_DEFAULT ? 1 : 0;
    InitAllRecords(flag);
    for (int g = 0; g < NB_GROUPS; ++g) {
        switch (level) {
        // Example of the default name: g = 3 gives "   Group 03   ".
        case RESET_STARTUP: mygroupnames[g] = " "; break;
        case RESET_NEW: mygroupnames[g].clear(); break;
        case RESET_LOAD_DEFAULT: mygroupnames[g] = wxString::Format("   Group %02d   ", g); break;
        }
    }
    InitCommonParams(common_params, flag, fw_version_float);
    InitUserCurves(user_curve_1, flag);
    InitUserCurves(user_curve_2, flag);
    default_lib_loaded = level == RESET_LOAD_DEFAULT;
    // A startup reset leaves the save flag as it was.
    if (level != RESET_STARTUP) need_to_save_lib = true;
}
