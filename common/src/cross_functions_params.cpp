// The global and realtime parameter block: defaults and the fields whose
// place depends on the firmware version.
#include "cross_functions.h"

#include <cstring>

namespace {

const int kArppEnableMovedAt = 15;      // firmware 1.5
const int kOperatingModeMovedAt = 16;   // firmware 1.6
const int kAnalogModePerControlAt = 18; // firmware 1.8
const unsigned kOperatingModeShift = 3;
const unsigned kVideoModeShift = 1;

void SetBits(uint8_t& byte, uint8_t mask, bool on) { byte = uint8_t(on ? (byte | mask) : (byte & ~mask)); }

}  // namespace

uint8_t* InitCommonParams(uint8_t* params, uint8_t flag, float fw_version)
{
    std::memset(params, 0, COMMON_PARAMS_LEN);
    if (flag == 0) return params;
    params[COMMON_PARAM_MERGE] = CP_MERGE_TO_MIDI_OUT1 | CP_MERGE_TO_USB_OUT1 | CP_MERGE_FROM_USB_IN | CP_MERGE_FROM_MIDI_IN;
    params[COMMON_PARAM_SYNC] = CP_GEN_INT_SYNC;
    params[COMMON_PARAM_SHIFT_ARPP] = CP_ARPP_TO_MIDI_OUT2 | CP_ARPP_TO_MIDI_OUT1 | CP_ARPP_TO_USB_OUT;
    params[COMMON_PARAM_AUTOMATION] = CP_MOTION_LOOP | CP_RIBBON_ENABLE;
    if (VersionBelow(fw_version, kAnalogModePerControlAt)) params[COMMON_PARAM_AUTOMATION] |= CP_ANALOG_HOOK;
    params[COMMON_PARAM_MODES] = CP_SHIFT_LOCK_OUTS;
    params[COMMON_PARAM_CURRENT_AUTOM] = 1;  // LFO
    params[COMMON_PARAM_TEMPO] = TempoByte(130);
    return params;
}

uint8_t GetInputFilter(const uint8_t* params)
{
    const uint8_t b = params[COMMON_PARAM_MERGE];
    if (!(b & CP_INPUT_FILTER_ON)) return 0;
    return (b & CP_INPUT_FILTER_ALL) ? 2 : 1;
}

void SetInputFilter(uint8_t* params, uint8_t item)
{
    uint8_t& b = params[COMMON_PARAM_MERGE];
    SetBits(b, CP_INPUT_FILTER_ON, item == 1 || item == 2);
    SetBits(b, CP_INPUT_FILTER_ALL, item == 2);
}

uint8_t GetVideoMode(const uint8_t* params)
{
    return (params[COMMON_PARAM_MODES] & (VIDEO_MODE_INVERTED << kVideoModeShift)) ? VIDEO_MODE_INVERTED
                                                                                  : VIDEO_MODE_NORMAL;
}

void SetVideoMode(uint8_t* params, uint8_t mode)
{
    uint8_t& b = params[COMMON_PARAM_MODES];
    const uint8_t value = mode == VIDEO_MODE_INVERTED ? VIDEO_MODE_INVERTED : VIDEO_MODE_NORMAL;
    b = uint8_t((b & ~CP_VIDEO_MODE) | (value << kVideoModeShift));
}

uint8_t GetOperatingMode(const uint8_t* params, float fw_version)
{
    if (VersionBelow(fw_version, kOperatingModeMovedAt))
        return uint8_t((params[COMMON_PARAM_MODES] & CP_OPERATING_MODE_OLD) >> kOperatingModeShift);
    return params[COMMON_PARAM_OPERATING_MODE];
}

void SetOperatingMode(uint8_t* params, uint8_t mode, float fw_version)
{
    if (VersionBelow(fw_version, kOperatingModeMovedAt)) {
        uint8_t& b = params[COMMON_PARAM_MODES];
        b = uint8_t((b & ~CP_OPERATING_MODE_OLD) | ((mode << kOperatingModeShift) & CP_OPERATING_MODE_OLD));
    } else {
        params[COMMON_PARAM_OPERATING_MODE] = mode;
    }
}

uint8_t GetArppEnable(const uint8_t* params, float fw_version)
{
    if (VersionBelow(fw_version, kArppEnableMovedAt)) return (params[COMMON_PARAM_SYNC] & CP_ARPP_ENABLE_OLD) ? 1 : 0;
    return (params[COMMON_PARAM_SHIFT_ARPP] & CP_ARPP_ENABLE) ? 1 : 0;
}

void SetArppEnable(uint8_t* params, uint8_t on, float fw_version)
{
    if (VersionBelow(fw_version, kArppEnableMovedAt))
        SetBits(params[COMMON_PARAM_SYNC], CP_ARPP_ENABLE_OLD, on != 0);
    else
        SetBits(params[COMMON_PARAM_SHIFT_ARPP], CP_ARPP_ENABLE, on != 0);
}

wxString TempoText(uint8_t tempo)
{
    return wxString::Format("%03d", int(tempo) + TEMPO_OFFSET);
}

uint8_t TempoByte(int bpm)
{
    return uint8_t((unsigned(bpm) - TEMPO_OFFSET) & 0xFF);
}
