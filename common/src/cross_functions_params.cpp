// The global and realtime parameter block: defaults and the fields whose
// place depends on the firmware version.
#include "cross_functions.h"

#include <cstring>

namespace {

// Firmware versions are given in tenths and compared through VersionBelow and VersionTenths.
const int kArppEnableMovedAt = 15;      // firmware 1.5
const int kOperatingModeMovedAt = 16;   // firmware 1.6
const int kAnalogModePerControlAt = 18; // firmware 1.8
// Before 1.6 the operating mode sits in the MODES byte at this shift.
const unsigned kOperatingModeShift = 3;
const unsigned kVideoModeShift = 1;

// Sets or clears only the bits in the mask and keeps the rest of the byte.
void SetBits(uint8_t& byte, uint8_t mask, bool on) { byte = uint8_t(on ? (byte | mask) : (byte & ~mask)); }

}  // namespace

// With flag 0 the block stays all zero; any other flag writes the defaults.
uint8_t* InitCommonParams(uint8_t* params, uint8_t flag, float fw_version)
{
    std::memset(params, 0, COMMON_PARAMS_LEN);
    if (flag == 0) return params;
    params[COMMON_PARAM_MERGE] = CP_MERGE_TO_MIDI_OUT1 | CP_MERGE_TO_USB_OUT1 | CP_MERGE_FROM_USB_IN | CP_MERGE_FROM_MIDI_IN;
    params[COMMON_PARAM_SYNC] = CP_GEN_INT_SYNC;
    params[COMMON_PARAM_SHIFT_ARPP] = CP_ARPP_TO_MIDI_OUT2 | CP_ARPP_TO_MIDI_OUT1 | CP_ARPP_TO_USB_OUT;
    params[COMMON_PARAM_AUTOMATION] = CP_MOTION_LOOP | CP_RIBBON_ENABLE;
    // The global analog hook bit is set only before 1.8.
    if (VersionBelow(fw_version, kAnalogModePerControlAt)) params[COMMON_PARAM_AUTOMATION] |= CP_ANALOG_HOOK;
    params[COMMON_PARAM_MODES] = CP_SHIFT_LOCK_OUTS;
    params[COMMON_PARAM_CURRENT_AUTOM] = 1;  // LFO
    // The tempo is stored as a byte relative to TEMPO_OFFSET.
    params[COMMON_PARAM_TEMPO] = TempoByte(130);
    return params;
}

// Returns 0 when the filter is off, 1 when it is on, and 2 when it is on with ALL set; ALL is
// ignored while ON is clear.
uint8_t GetInputFilter(const uint8_t* params)
{
    const uint8_t b = params[COMMON_PARAM_MERGE];
    if (!(b & CP_INPUT_FILTER_ON)) return 0;
    return (b & CP_INPUT_FILTER_ALL) ? 2 : 1;
}

void SetInputFilter(uint8_t* params, uint8_t item)
{
    uint8_t& b = params[COMMON_PARAM_MERGE];
    // Items 1 and 2 turn the filter on; 0 and any value from 3 up clear both bits.
    SetBits(b, CP_INPUT_FILTER_ON, item == 1 || item == 2);
    SetBits(b, CP_INPUT_FILTER_ALL, item == 2);
}

uint8_t GetVideoMode(const uint8_t* params)
{
    // The inverted flag is stored at bit position kVideoModeShift.
    return (params[COMMON_PARAM_MODES] & (VIDEO_MODE_INVERTED << kVideoModeShift)) ? VIDEO_MODE_INVERTED
                                                                                  : VIDEO_MODE_NORMAL;
}

void SetVideoMode(uint8_t* params, uint8_t mode)
{
    uint8_t& b = params[COMMON_PARAM_MODES];
    // Any mode other than inverted is stored as normal.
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
        // The mode is masked to the old field, so a mode too large for it cannot spill into other
        // bits of MODES.
        b = uint8_t((b & ~CP_OPERATING_MODE_OLD) | ((mode << kOperatingModeShift) & CP_OPERATING_MODE_OLD));
    } else {
        params[COMMON_PARAM_OPERATING_MODE] = mode;
    }
}

uint8_t GetArppEnable(const uint8_t* params, float fw_version)
{
    // Before 1.5 the enable bit lives in the SYNC byte; from 1.5 on it lives in SHIFT_ARPP.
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
    // The stored byte plus the offset, padded to at least three digits.
    return wxString::Format("%03d", int(tempo) + TEMPO_OFFSET);
}

uint8_t TempoByte(int bpm)
{
    // The reverse of TempoText, wrapping modulo 256, so it round-trips for bpm values from
    // TEMPO_OFFSET to TEMPO_OFFSET + 255.
    return uint8_t((unsigned(bpm) - TEMPO_OFFSET) & 0xFF);
}

uint8_t TempoByteFromText(const wxString& text)
{
    // Modulo 256 digit by digit: exact for any length, nothing to overflow.
    unsigned value = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        // Any non-digit gives the same result as empty text: TempoByte(0).
        if (c < '0' || c > '9') return TempoByte(0);
        // Example: "300" runs 3, 30, then 300 & 0xFF = 44, giving TempoByte(44).
        value = (value * 10 + unsigned(c.GetValue() - '0')) & 0xFF;
    }
    return TempoByte(int(value));
}

namespace {

const int kReasonModeAt = 11;   // firmware 1.1
const int kMackieModeAt = 15;   // firmware 1.5
const int kLogicModeAt = 16;    // firmware 1.6
const int kFeedbackAt = 16;     // firmware 1.6: fader feedback, continuous tempo
const int kIntSyncAt = 18;      // firmware 1.8: byte 34

// A plain field: its byte and bits, its firmware range in tenths (from <= v < below)
// and its values (2 for one bit).
struct FieldDef {
    uint8_t byte;
    // A mask of 0 marks a row handled by its own code, and 0xFF takes the whole byte.
    uint8_t mask;
    int from;
    int below;
    int items;
};

const int kAlways = 0;
// As the upper bound, this lies above any version in tenths, so a row with it never ends.
const int kNever = 1000;

// Rows in the order of CommonField; the special rows (mask 0) have their own code.
const FieldDef kFields[CF_COUNT] = {
    {COMMON_PARAM_MERGE, CP_MERGE_TO_MIDI_OUT1, kAlways, kNever, 2},
    {COMMON_PARAM_MERGE, CP_MERGE_TO_USB_OUT1, kAlways, kNever, 2},
    {COMMON_PARAM_MERGE, CP_MERGE_FROM_USB_IN, kAlways, kNever, 2},
    {COMMON_PARAM_MERGE, CP_MERGE_FROM_MIDI_IN, kAlways, kNever, 2},
    {COMMON_PARAM_MERGE, 0, kAlways, kNever, 3},  // input filter
    {COMMON_PARAM_MERGE, CP_SYNC24_ENABLE, kAlways, kNever, 2},
    {COMMON_PARAM_SYNC, CP_EXT_SYNC_SOURCE, kAlways, kNever, 2},
    {COMMON_PARAM_SYNC, CP_GEN_INT_SYNC, kAlways, kNever, 2},
    {COMMON_PARAM_SYNC, CP_ARPP_MIDI_SOURCE, kAlways, kNever, 2},
    {COMMON_PARAM_SYNC, CP_SYNC24_SYNC, kAlways, kNever, 2},
    {COMMON_PARAM_SHIFT_ARPP, CP_SHIFT_LOCK_CHANNEL, kAlways, kNever, 2},
    {COMMON_PARAM_SHIFT_ARPP, CP_SHIFT_MODE, kAlways, kNever, 2},
    {COMMON_PARAM_SHIFT_ARPP, CP_ARPP_TO_MIDI_OUT2, kAlways, kNever, 2},
    {COMMON_PARAM_SHIFT_ARPP, CP_ARPP_TO_MIDI_OUT1, kAlways, kNever, 2},
    {COMMON_PARAM_SHIFT_ARPP, CP_ARPP_TO_USB_OUT, kAlways, kNever, 2},
    {COMMON_PARAM_SHIFT_ARPP, CP_ARPP_SYNC, kAlways, kNever, 2},
    {COMMON_PARAM_SHIFT_ARPP, 0, kAlways, kNever, 2},  // arpeggiator enable, byte by firmware
    {COMMON_PARAM_AUTOMATION, CP_MOTION_LOOP, kAlways, kNever, 2},
    {COMMON_PARAM_AUTOMATION, CP_MOTION_ENABLE, kAlways, kNever, 2},
    {COMMON_PARAM_AUTOMATION, CP_LFO_SYNC, kAlways, kNever, 2},
    {COMMON_PARAM_AUTOMATION, CP_LFO_ENABLE, kAlways, kNever, 2},
    {COMMON_PARAM_AUTOMATION, CP_RIBBON_ENABLE, kAlways, kNever, 2},
    {COMMON_PARAM_AUTOMATION, CP_MOTION_SYNC, kAlways, kNever, 2},
    {COMMON_PARAM_AUTOMATION, CP_ANALOG_HOOK, kAlways, kAnalogModePerControlAt, 2},
    {COMMON_PARAM_MODES, CP_SHIFT_LOCK_OUTS, kAlways, kNever, 2},
    {COMMON_PARAM_MODES, 0, kAlways, kNever, 2},  // video mode
    {COMMON_PARAM_MODES, CP_FADER_FEEDBACK, kFeedbackAt, kNever, 2},
    {COMMON_PARAM_MODES, CP_CONTINUOUS_TEMPO, kFeedbackAt, kNever, 2},
    {COMMON_PARAM_MODES, CP_LFO_WAVE, kAlways, kNever, 4},
    {COMMON_PARAM_CURRENT_AUTOM, 0xFF, kAlways, kNever, 3},
    {COMMON_PARAM_OPERATING_MODE, 0, kAlways, kNever, 0},  // operating mode, place and list by firmware
    {COMMON_PARAM_INT_SYNC, CP_INT_SYNC_TYPE, kIntSyncAt, kNever, 2},
    {COMMON_PARAM_INT_SYNC, CP_SMPTE_RATE, kIntSyncAt, kNever, 4},
    {COMMON_PARAM_INT_SYNC, CP_SCENE_FROM_PC, kIntSyncAt, kNever, 2},
};

unsigned LowestBit(uint8_t mask)
{
    // The mask must be nonzero, or the loop would not end; for example, 0x18 gives 3.
    unsigned shift = 0;
    while (!(mask & (1u << shift))) ++shift;
    return shift;
}

}  // namespace

int OperatingModeCount(float fw_version)
{
    const int v = VersionTenths(fw_version);
    // Example: firmware 1.5 (v = 15) gives 2 + 1 + 1 + 0 = 4, and 1.6 gives 5.
    return 2 + (v >= kReasonModeAt) + (v >= kMackieModeAt) + (v >= kLogicModeAt);
}

bool CommonFieldExists(CommonField field, float fw_version)
{
    // Checked before the table is indexed, so an out-of-range field simply reads as absent.
    if (field < 0 || field >= CF_COUNT) return false;
    const int v = VersionTenths(fw_version);
    // Example: the analog hook row exists only while v < 18, and fader feedback only from v = 16.
    return v >= kFields[field].from && v < kFields[field].below;
}

int CommonFieldItems(CommonField field, float fw_version)
{
    if (!CommonFieldExists(field, fw_version)) return 0;
    return field == CF_OPERATING_MODE ? OperatingModeCount(fw_version) : kFields[field].items;
}

bool SetCommonField(uint8_t* params, CommonField field, int value, float fw_version)
{
    // An absent field has 0 items, so every value is refused for it.
    if (value < 0 || value >= CommonFieldItems(field, fw_version)) return false;
    const FieldDef& def = kFields[field];
    switch (field) {
    case CF_INPUT_FILTER: SetInputFilter(params, uint8_t(value)); break;
    case CF_ARPP_ENABLE: SetArppEnable(params, uint8_t(value), fw_version); break;
    case CF_VIDEO_MODE: SetVideoMode(params, value ? VIDEO_MODE_INVERTED : VIDEO_MODE_NORMAL); break;
    case CF_OPERATING_MODE: SetOperatingMode(params, uint8_t(value), fw_version); break;
    default: {
        uint8_t& b = params[def.byte];
        // The value is moved to the mask's lowest bit and clipped to the mask; with a mask of
        // 0x30, the value 2 becomes 0x20.
        b = uint8_t((b & ~def.mask) | ((unsigned(value) << LowestBit(def.mask)) & def.mask));
        break;
    }
    }
    return true;
}

int GetCommonField(const uint8_t* params, CommonField field, float fw_version)
{
    if (!CommonFieldExists(field, fw_version)) return COMMON_FIELD_ABSENT;
    const FieldDef& def = kFields[field];
    int value = 0;
    switch (field) {
    case CF_INPUT_FILTER: value = GetInputFilter(params); break;
    case CF_ARPP_ENABLE: value = GetArppEnable(params, fw_version); break;
    case CF_VIDEO_MODE: value = GetVideoMode(params) == VIDEO_MODE_INVERTED ? 1 : 0; break;
    case CF_OPERATING_MODE: value = GetOperatingMode(params, fw_version); break;
    default: value = int((params[def.byte] & def.mask) >> LowestBit(def.mask)); break;
    }
    // A stored value past the item count reads as NO_ITEM; for example, a 5 in the current
    // automation byte, which has 3 items.
    return value < CommonFieldItems(field, fw_version) ? value : COMMON_FIELD_NO_ITEM;
}

void GroupNameToSendBytes(const wxString& name, uint8_t* out)
{
    // The output must hold GROUP_NAME_LEN + 1 bytes; the name is cut to GROUP_NAME_LEN bytes of
    // UTF-8, so the last byte is always zero.
    std::memset(out, 0, GROUP_NAME_LEN + 1);
    const wxScopedCharBuffer utf8 = name.utf8_str();
    const size_t n = utf8.length() < GROUP_NAME_LEN ? utf8.length() : GROUP_NAME_LEN;
    std::memcpy(out, utf8.data(), n);
}

// The steps are numbered 0 to 33 in their last column. The group name rows carry 0 to 20 in their
// second column, and every other row carries -1. The operating mode byte is sent only from 1.6,
// and INT_SYNC only from 1.8.
const GlobalTransferStep kGlobalTransferSteps[GLOBAL_TRANSFER_STEPS] = {
    {COMMON_PARAM_MODES, -1, kAlways, 0},
    {COMMON_PARAM_GROUP_NAME, 0, kAlways, 1}, {COMMON_PARAM_GROUP_NAME, 1, kAlways, 2},
    {COMMON_PARAM_GROUP_NAME, 2, kAlways, 3}, {COMMON_PARAM_GROUP_NAME, 3, kAlways, 4},
    {COMMON_PARAM_GROUP_NAME, 4, kAlways, 5}, {COMMON_PARAM_GROUP_NAME, 5, kAlways, 6},
    {COMMON_PARAM_GROUP_NAME, 6, kAlways, 7}, {COMMON_PARAM_GROUP_NAME, 7, kAlways, 8},
    {COMMON_PARAM_GROUP_NAME, 8, kAlways, 9}, {COMMON_PARAM_GROUP_NAME, 9, kAlways, 10},
    {COMMON_PARAM_GROUP_NAME, 10, kAlways, 11}, {COMMON_PARAM_GROUP_NAME, 11, kAlways, 12},
    {COMMON_PARAM_GROUP_NAME, 12, kAlways, 13}, {COMMON_PARAM_GROUP_NAME, 13, kAlways, 14},
    {COMMON_PARAM_GROUP_NAME, 14, kAlways, 15}, {COMMON_PARAM_GROUP_NAME, 15, kAlways, 16},
    {COMMON_PARAM_GROUP_NAME, 16, kAlways, 17}, {COMMON_PARAM_GROUP_NAME, 17, kAlways, 18},
    {COMMON_PARAM_GROUP_NAME, 18, kAlways, 19}, {COMMON_PARAM_GROUP_NAME, 19, kAlways, 20},
    {COMMON_PARAM_GROUP_NAME, 20, kAlways, 21},
    {COMMON_PARAM_MERGE, -1, kAlways, 22},
    {COMMON_PARAM_SHIFT_ARPP, -1, kAlways, 23},
    {COMMON_PARAM_AUTOMATION, -1, kAlways, 24},
    {COMMON_PARAM_TEMPO, -1, kAlways, 25},
    {COMMON_PARAM_CURRENT_AUTOM, -1, kAlways, 26},
    {COMMON_PARAM_OPERATING_MODE, -1, kOperatingModeMovedAt, 27},
    {COMMON_PARAM_SYNC, -1, kAlways, 28},
    {COMMON_PARAM_USER_CURVE_1_LOW, -1, kAlways, 29},
    {COMMON_PARAM_USER_CURVE_1_HIGH, -1, kAlways, 30},
    {COMMON_PARAM_USER_CURVE_2_LOW, -1, kAlways, 31},
    {COMMON_PARAM_USER_CURVE_2_HIGH, -1, kAlways, 32},
    {COMMON_PARAM_INT_SYNC, -1, kIntSyncAt, 33},
};
