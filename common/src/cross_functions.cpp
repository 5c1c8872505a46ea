/*
 * Defines the process-wide configuration set and the device state, with plain helpers over them.
 * GetParamsPtr maps (group, slot) to a record and sends slots 0-4 to the transport records shared
 * by all groups. The Init functions write undefined or default contents into caller buffers.
 * Version helpers turn floats into whole tenths. BytesToText and TextToBytes convert between
 * zero-ended byte strings and wxString, one byte per character.
 */
#include "cross_functions.h"

#include <cmath>
#include <cstring>

All_Params mycontrol[NB_GROUPS][NB_CONTROLS];
All_Params mytransport[NB_TRANSPORT];
wxString mylcdstring[NB_GROUPS][NB_CONTROLS];
wxString mygroupnames[NB_GROUPS];
uint8_t common_params[COMMON_PARAMS_LEN];
uint8_t user_curve_1[USER_CURVE_LEN];
uint8_t user_curve_2[USER_CURVE_LEN];

int CurrentGroup = 0;
int ControlIndex = 0;
wxArrayInt all_selected_ctrl;

bool vt7q_connected = false;
bool offline_mode = false;
bool programming = false;
bool must_finish_midi = false;
bool need_to_save_lib = false;
bool default_lib_loaded = false;
uint8_t serial_nb[IDENTITY_LEN + 1];
float fw_version_float = 0.0f;
float hw_version_float = 0.0f;

All_Params* GetParamsPtr(int group, int slot)
{
    if (slot < 0 || slot >= NB_CONTROLS) return nullptr;
    // Transport slots ignore the group, even an out-of-range one: (7, 2) and (99, 2) both give
    // mytransport[2].
    if (slot < NB_TRANSPORT) return &mytransport[slot];
    if (group < 0 || group >= NB_GROUPS) return nullptr;
    return &mycontrol[group][slot];
}

int VersionTenths(float version)
{
    // Zero, negative and NaN all fail this test and read as 0; 1.8f times 10 is about 18.0000003,
    // which lround makes 18.
    if (!(version > 0.0f)) return 0;
    return static_cast<int>(std::lround(static_cast<double>(version) * 10.0));
}

float VersionFromDigits(uint8_t major, uint8_t minor)
{
    // Exactly the single-precision literal "major.minor": one correctly rounded division.
    return static_cast<float>(major * 10 + minor) / 10.0f;
}

static uint8_t DefaultNumber(uint8_t group, uint8_t slot)
{
    // Example: group 2, slot 10 gives 26; group 20, slot 66 gives 226 mod 128 = 98.
    return static_cast<uint8_t>((slot + 8 * group) % 128);
}

All_Params* InitMidiStruct(All_Params* params, uint8_t group, uint8_t slot, uint8_t flag)
{
    uint8_t* b = params->bytes();
    if (flag == 0) {
        // Only bytes 0-11 are zeroed and the rest keep their contents; CheckMidiStruct looks at
        // bytes 0-9 alone, so the record then reads as not defined.
        std::memset(b, 0, 12);
        return params;
    }
    const uint8_t n = DefaultNumber(group, slot);
    const uint8_t def[14] = {n, 0x9C, 0x00, 0x03, 0x01, 0x03, 0x00, 0x00, 0x7F, 0x00, 0x00, 0xB0, n, 0x00};
    // Bytes 0 and 12 carry the default number; bytes 14-31 keep their old contents.
    std::memcpy(b, def, sizeof def);
    return params;
}

uint8_t* InitLcdString(uint8_t* buffer, uint8_t group, uint8_t slot, uint8_t flag)
{
    if (flag == 0) {
        buffer[0] = 0;
        return buffer;
    }
    const uint8_t n = DefaultNumber(group, slot);
    const char head[] = "    CC # ";
    std::memcpy(buffer, head, 9);
    // Three digits with leading zeros, e.g. 26 gives "026"; the buffer needs 13 bytes.
    buffer[9] = static_cast<uint8_t>('0' + n / 100);
    buffer[10] = static_cast<uint8_t>('0' + (n / 10) % 10);
    buffer[11] = static_cast<uint8_t>('0' + n % 10);
    buffer[12] = 0;
    return buffer;
}

int InitUserCurves(uint8_t* curve, uint8_t flag)
{
    for (int i = 0; i < USER_CURVE_LEN; ++i) curve[i] = flag ? static_cast<uint8_t>(i) : 0;
    return USER_CURVE_LEN;
}

uint8_t GetControlType(uint8_t slot)
{
    if (slot >= 68) return CONTROL_TYPE_INVALID;
    // Slots 5-49 and 66 are analog; slots 0-4, 50-65 and 67 are buttons.
    if ((slot >= SLOT_RIBBON && slot <= SLOT_CROSSFADER_R) || slot == SLOT_LFO) return CONTROL_TYPE_ANALOG;
    return CONTROL_TYPE_BUTTON;
}

wxString BytesToText(const uint8_t* text, unsigned max)
{
    wxString out;
    for (unsigned i = 0; i < max && text[i] != 0; ++i) out += wxUniChar(static_cast<unsigned>(text[i]));
    return out;
}

void TextToBytes(uint8_t* dst, const wxString& src, unsigned max)
{
    unsigned i = 0;
    for (wxString::const_iterator it = src.begin(); it != src.end() && i < max; ++it) {
        const unsigned c = static_cast<unsigned>((*it).GetValue());
        if (c == 0) break;
        // A character above U+00FF keeps only its low byte.
        dst[i++] = static_cast<uint8_t>(c & 0xFF);
    }
    dst[i] = 0;
}
