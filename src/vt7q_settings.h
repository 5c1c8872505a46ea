// The settings store and the preferences read at start-up.
#pragma once

#include <wx/string.h>

class wxConfigBase;
class wxFileConfig;

wxFileConfig* OpenSettingsStore();

struct StartupPrefs {
    int currentGroup = 0;
    int controlIndex = 8;
    bool progUndef = true;
    bool ignoreLcdProg = false;
    bool ignoreMidiProg = false;
    bool syncGroups = true;
    int startGroup = 0;
    int endGroup = 20;
    wxString offlineFwVersion = "1.6";
    wxString offlineHwVersion = "2.0";
    bool groupWarning = true;
};

// Absent, malformed and out-of-range values take their defaults; nothing is written back.
StartupPrefs ReadStartupPrefs(const wxConfigBase* config);
