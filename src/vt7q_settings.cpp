/*
 * Opens the program's settings file and reads the start-up preferences from it. Each key goes
 * through a helper that falls back to the preference's default when the stored value cannot be
 * used.
 */
#include "vt7q_settings.h"

#include <algorithm>
#include <climits>
#include <wx/fileconf.h>

#include "cross_functions.h"

// Allocated with new and returned; it reads both the local and the global settings file.
wxFileConfig* OpenSettingsStore()
{
    return new wxFileConfig("vt7q_config_soft", wxEmptyString, wxEmptyString, wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE, wxConvAuto());
}

namespace {

// An integer key; `fallback` when absent, malformed or outside lo..hi.
long ReadInt(const wxConfigBase* config, const char* key, long def, long lo, long hi, long fallback)
{
    // An absent key yields `def`, which must still lie within lo..hi. Text is trimmed before
    // parsing, so " 7 " reads as 7, while "7x" fails ToLong and gives `fallback`.
    long value = def;
    if (config && config->HasEntry(key)) {
        wxString text;
        if (!config->Read(key, &text) || !text.Trim(true).Trim(false).ToLong(&value)) return fallback;
    }
    return value >= lo && value <= hi ? value : fallback;
}

// Boolean keys are integers of which only the lowest bit counts.
bool ReadLowBit(const wxConfigBase* config, const char* key, bool def)
{
    // Any integer is accepted and only its lowest bit counts: 2 reads as false, 3 as true.
    const long value = ReadInt(config, key, def ? 1 : 0, LONG_MIN, LONG_MAX, def ? 1 : 0);
    return (value & 1) != 0;
}

wxString ReadText(const wxConfigBase* config, const char* key, const char* emptyMeans)
{
    wxString text;
    if (config) config->Read(key, &text, wxEmptyString);
    // An absent or empty value gives `emptyMeans`.
    return text.empty() ? wxString(emptyMeans) : text;
}

}  // namespace

StartupPrefs ReadStartupPrefs(const wxConfigBase* config)
{
    StartupPrefs p;
    p.currentGroup = ReadInt(config, "CurrentGroup", 0, 0, NB_GROUPS - 1, 0);
    // An out-of-range index, such as NB_CONTROLS, falls back to 8.
    p.controlIndex = ReadInt(config, "ControlIndex", 8, 0, NB_CONTROLS - 1, 8);
    p.progUndef = ReadLowBit(config, "ProgUndef", true);
    p.ignoreLcdProg = ReadLowBit(config, "IgnoreLcdProg", false);
    p.ignoreMidiProg = ReadLowBit(config, "IgnoreMidiProg", false);
    p.syncGroups = ReadLowBit(config, "SyncGroups", true);
    // The group range goes into spins of 0 to 20, which clamp what they are given.
    p.startGroup = std::clamp<long>(ReadInt(config, "StartGroup", 0, LONG_MIN, LONG_MAX, 0), 0, NB_GROUPS - 1);
    p.endGroup = std::clamp<long>(ReadInt(config, "EndGroup", 20, LONG_MIN, LONG_MAX, 20), 0, NB_GROUPS - 1);
    p.offlineFwVersion = ReadText(config, "Offline_Fw_Version", "1.6");
    p.offlineHwVersion = ReadText(config, "Offline_Hw_Version", "2.0");
    // Any non-zero value counts as true, so 2 is true here, unlike with the low-bit keys.
    p.groupWarning = ReadInt(config, "GroupWarning", 1, LONG_MIN, LONG_MAX, 1) != 0;
    return p;
}
