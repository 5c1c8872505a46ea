// The three reset levels of the whole configuration set (in vt7q_core: no panel needed).
#pragma once

enum ResetLevel {
    RESET_STARTUP,       // records undefined, group names one space, parameters and curves zero
    RESET_NEW,           // records undefined, group names empty; sets need_to_save_lib
    RESET_LOAD_DEFAULT,  // default records, names, parameters, identity curves; sets both flags
};

void ResetConfigurationSet(ResetLevel level);
