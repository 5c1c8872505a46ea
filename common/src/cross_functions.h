// Configuration records, control slots, the process-wide configuration set,
// and the device codec. Plain data and functions over byte buffers: no GUI.
#pragma once

#include <cstdint>
#include <wx/string.h>
#include <wx/dynarray.h>

// ---------------------------------------------------------------------------
// Sizes and slots
// ---------------------------------------------------------------------------
#define NB_CONTROLS        67
#define NB_GROUPS          21
#define NB_TRANSPORT       5
#define MIDI_STRING_MAX    21
#define LCD_STRING_LEN     16
#define GROUP_NAME_LEN     14
#define COMMON_PARAMS_LEN  42
#define USER_CURVE_LEN     128
#define IDENTITY_LEN       12

#define SLOT_REC              0
#define SLOT_PLAY             1
#define SLOT_BACKWARD         2
#define SLOT_STOP             3
#define SLOT_FORWARD          4
#define SLOT_RIBBON           5
#define SLOT_JOYSTICK_X       6
#define SLOT_JOYSTICK_Y       7
#define SLOT_KNOB_0           8
#define SLOT_SLIDER_0         40
#define SLOT_CROSSFADER_L     48
#define SLOT_CROSSFADER_R     49
#define SLOT_SHIFT_0          50
#define SLOT_JOYSTICK_BUTTON  55
#define SLOT_FOOTSWITCH       56
#define SLOT_ENCODER_BUTTON   57
#define SLOT_BUTTON_0         58
#define SLOT_LFO              66

#define CONTROL_TYPE_BUTTON   0
#define CONTROL_TYPE_ANALOG   1
#define CONTROL_TYPE_INVALID  254

// Identity record bytes (serial_nb).
#define SN_FW_MAJOR  0
#define SN_FW_MINOR  1
#define SN_HW_MAJOR  2
#define SN_HW_MINOR  3
#define SN_YEAR      4  // two digits: 4 and 5
#define SN_MONTH     6
#define SN_SERIAL    7  // five digits: 7 to 11

// ---------------------------------------------------------------------------
// The 32-byte assignment record. The byte layout is a file and wire format,
// so the bit fields are reached through accessors, never compiler bit-fields.
// ---------------------------------------------------------------------------
struct All_Params {
    uint8_t std_mode;               // bit 7 event (0 CC, 1 Note On), bits 0-6 number
    uint8_t ctrl_options;           // delay, outputs, autosend, scene exclude, switch mode
    uint8_t curve_options;          // bits 0-2 curve model, bit 4 nibble control
    uint8_t midi_string_length;
    uint8_t midi_channel_position;
    uint8_t ctrl_value_position_1;
    uint8_t ctrl_value_position_2;
    uint8_t min_value;
    uint8_t max_value;
    uint8_t checksum_first_byte;
    uint8_t chain_options;          // bits 0-6 chained slot, bit 7 crossfade
    uint8_t midi_string[MIDI_STRING_MAX];

    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }

    // std_mode
    uint8_t midi_event_std_mode() const { return std_mode >> 7; }
    void set_midi_event_std_mode(uint8_t v) { std_mode = uint8_t((std_mode & 0x7F) | ((v & 1) << 7)); }
    uint8_t cc_note_number_std_mode() const { return std_mode & 0x7F; }
    void set_cc_note_number_std_mode(uint8_t v) { std_mode = uint8_t((std_mode & 0x80) | (v & 0x7F)); }

    // ctrl_options
    uint8_t midi_delay() const { return ctrl_options & 0x03; }
    void set_midi_delay(uint8_t v) { ctrl_options = uint8_t((ctrl_options & ~0x03) | (v & 0x03)); }
    uint8_t send_to_out2() const { return (ctrl_options >> 2) & 1; }
    void set_send_to_out2(uint8_t v) { set_bit(ctrl_options, 2, v); }
    uint8_t send_to_out1() const { return (ctrl_options >> 3) & 1; }
    void set_send_to_out1(uint8_t v) { set_bit(ctrl_options, 3, v); }
    uint8_t send_to_usb() const { return (ctrl_options >> 4) & 1; }
    void set_send_to_usb(uint8_t v) { set_bit(ctrl_options, 4, v); }
    uint8_t autosend() const { return (ctrl_options >> 5) & 1; }
    void set_autosend(uint8_t v) { set_bit(ctrl_options, 5, v); }
    uint8_t scene_exclude() const { return (ctrl_options >> 6) & 1; }
    void set_scene_exclude(uint8_t v) { set_bit(ctrl_options, 6, v); }
    uint8_t switch_mode() const { return (ctrl_options >> 7) & 1; }
    void set_switch_mode(uint8_t v) { set_bit(ctrl_options, 7, v); }

    // curve_options
    uint8_t curve_model() const { return curve_options & 0x07; }
    void set_curve_model(uint8_t v) { curve_options = uint8_t((curve_options & ~0x07) | (v & 0x07)); }
    uint8_t nibble_ctrl() const { return (curve_options >> 4) & 1; }
    void set_nibble_ctrl(uint8_t v) { set_bit(curve_options, 4, v); }

    // chain_options
    uint8_t chained_ctrl_numero() const { return chain_options & 0x7F; }
    void set_chained_ctrl_numero(uint8_t v) { chain_options = uint8_t((chain_options & 0x80) | (v & 0x7F)); }
    uint8_t crossfade_chain() const { return chain_options >> 7; }
    void set_crossfade_chain(uint8_t v) { set_bit(chain_options, 7, v); }

private:
    static void set_bit(uint8_t& b, int bit, uint8_t v)
    {
        b = uint8_t(v & 1 ? (b | (1u << bit)) : (b & ~(1u << bit)));
    }
};
static_assert(sizeof(All_Params) == 32, "All_Params is a 32-byte file and wire record");

// Curve models (curve_model).
#define CURVE_LINEAR      0
#define CURVE_INV_LINEAR  1
#define CURVE_LOG         2
#define CURVE_INV_LOG     3
#define CURVE_RANDOM      4
#define CURVE_USER_1      5
#define CURVE_USER_2      6

// ---------------------------------------------------------------------------
// The configuration set, the selection and the device state (process-wide)
// ---------------------------------------------------------------------------
extern All_Params mycontrol[NB_GROUPS][NB_CONTROLS];
extern All_Params mytransport[NB_TRANSPORT];
extern wxString mylcdstring[NB_GROUPS][NB_CONTROLS];
extern wxString mygroupnames[NB_GROUPS];
extern uint8_t common_params[COMMON_PARAMS_LEN];
extern uint8_t user_curve_1[USER_CURVE_LEN];
extern uint8_t user_curve_2[USER_CURVE_LEN];

extern int CurrentGroup;
extern int ControlIndex;
extern wxArrayInt all_selected_ctrl;

extern bool vt7q_connected;
extern bool offline_mode;
extern bool programming;
extern bool must_finish_midi;
extern bool need_to_save_lib;
extern bool default_lib_loaded;
extern uint8_t serial_nb[IDENTITY_LEN];
extern float fw_version_float;
extern float hw_version_float;

// The record of slot s in group g: the transport record for slots 0 to 4.
All_Params* GetParamsPtr(int group, int slot);

// ---------------------------------------------------------------------------
// Versions are compared exactly, as whole tenths (1.8 -> 18; 0 when none).
// ---------------------------------------------------------------------------
int VersionTenths(float version);
inline bool FwBelow(int tenths) { return VersionTenths(fw_version_float) < tenths; }
inline bool HwBelow(int tenths) { return VersionTenths(hw_version_float) < tenths; }
float VersionFromDigits(uint8_t major, uint8_t minor);

// ---------------------------------------------------------------------------
// Defaults
// ---------------------------------------------------------------------------
All_Params* InitMidiStruct(All_Params* params, uint8_t group, uint8_t slot, uint8_t flag);
uint8_t* InitLcdString(uint8_t* buffer, uint8_t group, uint8_t slot, uint8_t flag);
int InitUserCurves(uint8_t* curve, uint8_t flag);
uint8_t GetControlType(uint8_t slot);

// Text conversions behind vt7q_config_ui::CharEtoileToWxString / wxStringToCharEtoile:
// bytes before the first zero, at most max, one character each; and back, with a
// zero byte after the last copied byte (dst holds max + 1 bytes).
wxString BytesToText(const uint8_t* text, unsigned max);
void TextToBytes(uint8_t* dst, const wxString& src, unsigned max);
