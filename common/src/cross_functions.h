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
#define IDENTITY_LEN       11  // bytes of the identity record (serial_nb holds 12)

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
#define SN_YEAR      4  // the year's last two digits, as one number
#define SN_MONTH     5
#define SN_SERIAL    6  // five digits: 6 to 10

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
extern uint8_t serial_nb[IDENTITY_LEN + 1];
extern float fw_version_float;
extern float hw_version_float;

// The record of slot s in group g: the transport record for slots 0 to 4.
All_Params* GetParamsPtr(int group, int slot);

// The selection write rule: write(record, slot) for every slot of all_selected_ctrl in list
// order, on the transport record for slots 0 to 4 and on the current group's otherwise.
template <class Write>
void ForEachSelectedRecord(Write write)
{
    for (size_t i = 0; i < all_selected_ctrl.size(); ++i) {
        const int slot = all_selected_ctrl[i];
        if (slot < 0 || slot >= NB_CONTROLS) continue;
        write(*GetParamsPtr(CurrentGroup, slot), slot);
    }
}

// ---------------------------------------------------------------------------
// Versions are compared exactly, as whole tenths (1.8 -> 18; 0 when none).
// ---------------------------------------------------------------------------
int VersionTenths(float version);
inline bool VersionBelow(float version, int tenths) { return VersionTenths(version) < tenths; }
inline bool FwBelow(int tenths) { return VersionBelow(fw_version_float, tenths); }
inline bool HwBelow(int tenths) { return VersionBelow(hw_version_float, tenths); }
float VersionFromDigits(uint8_t major, uint8_t minor);

// ---------------------------------------------------------------------------
// Defaults
// ---------------------------------------------------------------------------
All_Params* InitMidiStruct(All_Params* params, uint8_t group, uint8_t slot, uint8_t flag);
uint8_t* InitLcdString(uint8_t* buffer, uint8_t group, uint8_t slot, uint8_t flag);
int InitUserCurves(uint8_t* curve, uint8_t flag);
uint8_t GetControlType(uint8_t slot);
// The records of every slot and the LCD names of slots 5 to 66 of every group:
// undefined and empty (flag 0) or the defaults. Nothing else of the set changes.
// (vt7q_config_ui::InitAllStructs; the reset levels are in vt7q_model_resets.h.)
void InitAllRecords(uint8_t flag);

// Text conversions behind vt7q_config_ui::CharEtoileToWxString / wxStringToCharEtoile:
// bytes before the first zero, at most max, one character each; and back, with a
// zero byte after the last copied byte (dst holds max + 1 bytes).
wxString BytesToText(const uint8_t* text, unsigned max);
void TextToBytes(uint8_t* dst, const wxString& src, unsigned max);

// ---------------------------------------------------------------------------
// Assignment record checks. Callers treat a code of 5 or more as an error.
// ---------------------------------------------------------------------------
#define PARAM_CHECK_OK               0
#define PARAM_NOT_DEFINED            2
#define PARAM_LONG_MIDI_STRING       3
#define PARAM_MIN_OUT_OF_RANGE       5
#define PARAM_MAX_OUT_OF_RANGE       6
#define PARAM_MIN_ABOVE_MAX          7
#define PARAM_BAD_STRING_LENGTH      8
#define PARAM_BAD_CHANNEL_POSITION   9
#define PARAM_BAD_VALUE1_POSITION    10
#define PARAM_BAD_VALUE2_POSITION    11
#define PARAM_BAD_CHECKSUM_POSITION  12
#define PARAM_NO_STATUS_BYTE         13
#define PARAM_INVALID_BYTE           14
#define PARAM_NO_OUTPUT              15
#define PARAM_CHAINED_ON_ITSELF      16
#define PARAM_CHAINED_OUT_OF_RANGE   17
#define PARAM_DUPLICATE_POSITION     18
#define PARAM_INCOMPLETE_STRING      19
#define PARAM_NIBBLE_POSITIONS       20
#define PARAM_BAD_LCD_STRING         21
#define PARAM_LCD_LENGTH             23
#define PARAM_TEMPO_TOO_LOW          24
#define PARAM_TEMPO_TOO_HIGH         25
#define PARAM_FADER_FEEDBACK_HOOK    26
#define PARAM_FADER_FEEDBACK_FADERS  27

// The code of the first failing test; slot 0 turns the chained-on-itself test off.
uint8_t CheckMidiStruct(const All_Params* params, uint8_t slot);
// 1 when the first 16 characters (up to a NUL) are 0x20-0x7E, else 21.
uint8_t CheckLcdString(const uint8_t* text);

// ---------------------------------------------------------------------------
// SysEx message codec. Builders clear and fill a caller's 128-byte buffer and
// return the message length or 254; parsers read a 128-byte reply, change the
// caller's output only when the whole reply is accepted, and return a value
// below 240 on success. Every success value is below 240.
// ---------------------------------------------------------------------------
#define SYSEX_BUF_LEN  128

// Bytes 0-5 of every message: start of SysEx, the maker's identifier, the product.
#define SYSEX_FRAME_LEN  6
extern const uint8_t kSysexFrame[SYSEX_FRAME_LEN];
#define SYSEX_END  0xF7

#define SYSEX_TYPE_COMMON_PARAM  0
#define SYSEX_TYPE_LCD_ASSIGN    1
#define SYSEX_TYPE_FIRMWARE      2
#define SYSEX_TYPE_MIDI_ASSIGN   3

#define SYSEX_FLAG_ACK          0x10
#define SYSEX_FLAG_REQUEST      0x20
#define SYSEX_FLAG_FROM_DEVICE  0x40

#define SYSEX_MODE_WRITE_ACK  0
#define SYSEX_MODE_WRITE      1
#define SYSEX_MODE_REQUEST    2

#define SYSEX_NO_ANSWER        251
#define SYSEX_BAD_ACK          252
#define SYSEX_FILE_ERROR       253
#define SYSEX_INVALID_REQUEST  254
#define SYSEX_MISSING_ANSWER   255

// Reply kinds of the receive loop.
#define SYSEX_REPLY_MIDI_ACK      1
#define SYSEX_REPLY_LCD_ACK       2
#define SYSEX_REPLY_MIDI_DATA     3
#define SYSEX_REPLY_LCD_DATA      4
#define SYSEX_REPLY_COMMON_PARAM  5
#define SYSEX_REPLY_IDENTITY      127

// Common parameter ids (byte 8 of a Common_Param message = offset in common_params).
#define COMMON_PARAM_MERGE              0
#define COMMON_PARAM_SYNC               1
#define COMMON_PARAM_SHIFT_ARPP         3
#define COMMON_PARAM_AUTOMATION         4
#define COMMON_PARAM_MODES              5
#define COMMON_PARAM_CURRENT_GROUP      7
#define COMMON_PARAM_CURRENT_AUTOM      11
#define COMMON_PARAM_TEMPO              32
#define COMMON_PARAM_OPERATING_MODE     33
#define COMMON_PARAM_INT_SYNC           34
#define COMMON_PARAM_USER_CURVE_1_LOW   36
#define COMMON_PARAM_USER_CURVE_1_HIGH  37
#define COMMON_PARAM_USER_CURVE_2_LOW   38
#define COMMON_PARAM_USER_CURVE_2_HIGH  39
#define COMMON_PARAM_GROUP_NAME         40
#define COMMON_PARAM_IDENTITY           127

uint8_t Vt7q_Lcd_Assign_To_Sysex(uint8_t mode, const uint8_t* text, uint8_t* sysex, uint8_t slot, uint8_t group);
uint8_t Vt7q_Midi_Assign_To_Sysex(uint8_t mode, const All_Params* params, uint8_t* sysex, uint8_t slot, uint8_t group);
// For id 40 data is the group name buffer (15 bytes): padded with spaces to 14
// characters and ended by a NUL at index 14 in place.
uint8_t Vt7q_Common_Param_To_Sysex(uint8_t mode, uint8_t id, uint8_t* data, uint8_t* sysex, uint8_t group);

// text: 17 bytes. Reply kind SYSEX_REPLY_LCD_ACK expects an acknowledge, any other a data reply.
uint8_t Vt7q_Sysex_To_Lcd_Assign(uint8_t reply_kind, uint8_t* text, const uint8_t* sysex, uint8_t slot, uint8_t group);
// Reply kind SYSEX_REPLY_MIDI_ACK expects an acknowledge, any other a data reply.
uint8_t Vt7q_Sysex_To_Midi_Assign(uint8_t reply_kind, All_Params* params, const uint8_t* sysex, uint8_t slot, uint8_t group);
// data: 11 bytes for id 127, 15 for id 40, 64 for ids 36-39, else 1.
uint8_t Vt7q_Sysex_To_Common_Param(uint8_t id, uint8_t* data, const uint8_t* sysex, uint8_t group);

uint8_t Check_invalid_request(uint8_t flags, uint8_t index, uint8_t group);
uint8_t Check_Valid_Sysex_Header(const uint8_t* sysex, uint8_t index, uint8_t group);
// Joins nibbles[0] (high) and nibbles[1] into *dest; returns their sum, or 255
// (dest unchanged) when a nibble is above 15.
uint8_t Nibbles_To_Single_Byte(uint8_t* dest, const uint8_t* nibbles);
uint8_t Single_Byte_To_Nibbles(uint8_t value, uint8_t* nibbles);
uint8_t* Fill_Sysex_Header(uint8_t* sysex, uint8_t flags, uint8_t length, uint8_t index, uint8_t group);
uint8_t Get_Common_Param_Data_Lenght(uint8_t id);

// ---------------------------------------------------------------------------
// Firmware messages and the firmware text file
// ---------------------------------------------------------------------------
#define FIRMWARE_HEADER_LEN      11
#define FIRMWARE_MAX_BLOCK_WORDS 48
#define FIRMWARE_WORD_PATTERN    0x5050

// Types 0 (count 127), 1 and 2 (data block of 1-48 words), 3 and 4 (count 0).
uint8_t Vt7q_Firmware_To_Sysex(uint8_t type, uint32_t address, uint8_t count, const uint32_t* words, uint8_t* sysex);
// Mode must be 1: 0 accepted, 252 refused by the device, 255 not an acknowledge.
uint8_t Vt7q_Sysex_To_Firmware(uint8_t mode, const uint8_t* sysex);
// words1 holds capacity1 words, words2 capacity2; 0, or 253 with nothing stored.
uint8_t Vt7q_BfwFile_To_Firmwares(const char* path, uint8_t* header, uint32_t* count1, uint32_t* count2,
                                  uint32_t* words1, uint32_t* words2, uint32_t capacity1, uint32_t capacity2);

// ---------------------------------------------------------------------------
// Global and realtime parameter block (common_params, byte offset = id)
// ---------------------------------------------------------------------------
// Byte 0
#define CP_MERGE_TO_MIDI_OUT1  0x01
#define CP_MERGE_TO_USB_OUT1   0x02
#define CP_MERGE_FROM_USB_IN   0x04
#define CP_MERGE_FROM_MIDI_IN  0x08
#define CP_INPUT_FILTER_ALL    0x10
#define CP_SYNC24_ENABLE       0x20
#define CP_INPUT_FILTER_ON     0x40
// Byte 1
#define CP_EXT_SYNC_SOURCE     0x01
#define CP_GEN_INT_SYNC        0x02
#define CP_ARPP_MIDI_SOURCE    0x08
#define CP_ARPP_ENABLE_OLD     0x10  // firmware below 1.5
#define CP_SYNC24_SYNC         0x40
// Byte 3
#define CP_SHIFT_LOCK_CHANNEL  0x01
#define CP_SHIFT_MODE          0x02
#define CP_ARPP_TO_MIDI_OUT2   0x04
#define CP_ARPP_TO_MIDI_OUT1   0x08
#define CP_ARPP_TO_USB_OUT     0x10
#define CP_ARPP_ENABLE         0x20  // firmware 1.5 and later
#define CP_ARPP_SYNC           0x40
// Byte 4
#define CP_MOTION_LOOP         0x01
#define CP_MOTION_ENABLE       0x02
#define CP_LFO_SYNC            0x04
#define CP_LFO_ENABLE          0x08
#define CP_RIBBON_ENABLE       0x10
#define CP_MOTION_SYNC         0x20
#define CP_ANALOG_HOOK         0x40  // firmware below 1.8
// Byte 5
#define CP_SHIFT_LOCK_OUTS     0x01
#define CP_VIDEO_MODE          0x06
#define CP_OPERATING_MODE_OLD  0x18  // firmware below 1.6
#define CP_FADER_FEEDBACK      0x08  // firmware 1.6 and later
#define CP_CONTINUOUS_TEMPO    0x10  // firmware 1.6 and later
#define CP_LFO_WAVE            0x60
// Byte 34 (firmware 1.8 and later)
#define CP_INT_SYNC_TYPE       0x01
#define CP_SMPTE_RATE          0x06
#define CP_SCENE_FROM_PC       0x08

#define VIDEO_MODE_NORMAL    1
#define VIDEO_MODE_INVERTED  2

#define TEMPO_OFFSET  30

// All 42 bytes zero; with a non-zero flag the defaults (byte 4 by the firmware version).
uint8_t* InitCommonParams(uint8_t* params, uint8_t flag, float fw_version);

// The firmware-dependent fields, read and written only in their firmware's place.
uint8_t GetInputFilter(const uint8_t* params);            // 0 off, 1 realtime, 2 all
void SetInputFilter(uint8_t* params, uint8_t item);
uint8_t GetVideoMode(const uint8_t* params);             // VIDEO_MODE_NORMAL or _INVERTED
void SetVideoMode(uint8_t* params, uint8_t mode);
uint8_t GetOperatingMode(const uint8_t* params, float fw_version);
void SetOperatingMode(uint8_t* params, uint8_t mode, float fw_version);
uint8_t GetArppEnable(const uint8_t* params, float fw_version);
void SetArppEnable(uint8_t* params, uint8_t on, float fw_version);
// Tempo byte = (BPM - 30) mod 256; shown as the byte + 30 with three digits.
wxString TempoText(uint8_t tempo);
uint8_t TempoByte(int bpm);
// The tempo text as the realtime page stores it: digits only (anything else, or
// nothing, reads as 0), minus 30, modulo 256, however long the text.
uint8_t TempoByteFromText(const wxString& text);

// The fields the global and realtime pages edit. A check box writes 0 or 1, a
// choice or radio box its item; each field exists only under its firmware.
enum CommonField {
    CF_MERGE_TO_MIDI_OUT1, CF_MERGE_TO_USB_OUT1, CF_MERGE_FROM_USB_IN, CF_MERGE_FROM_MIDI_IN,
    CF_INPUT_FILTER, CF_SYNC24_ENABLE,
    CF_EXT_SYNC_SOURCE, CF_GEN_INT_SYNC, CF_ARPP_MIDI_SOURCE, CF_SYNC24_SYNC,
    CF_SHIFT_LOCK_CHANNEL, CF_SHIFT_MODE, CF_ARPP_TO_MIDI_OUT2, CF_ARPP_TO_MIDI_OUT1, CF_ARPP_TO_USB_OUT,
    CF_ARPP_SYNC, CF_ARPP_ENABLE,
    CF_MOTION_LOOP, CF_MOTION_ENABLE, CF_LFO_SYNC, CF_LFO_ENABLE, CF_RIBBON_ENABLE, CF_MOTION_SYNC,
    CF_ANALOG_HOOK,
    CF_SHIFT_LOCK_OUTS, CF_VIDEO_MODE, CF_FADER_FEEDBACK, CF_CONTINUOUS_TEMPO, CF_LFO_WAVE,
    CF_CURRENT_AUTOM, CF_OPERATING_MODE,
    CF_INT_SYNC_TYPE, CF_SMPTE_RATE, CF_SCENE_FROM_PC,
    CF_COUNT
};
#define COMMON_FIELD_NO_ITEM  (-1)  // the stored value is no item of the list
#define COMMON_FIELD_ABSENT   (-2)  // the firmware has no such field

// Whether the firmware has the field (fader feedback from 1.6, byte 34 from 1.8, ...).
bool CommonFieldExists(CommonField field, float fw_version);
// How many values the field takes: 2 for a check box, the items of a list.
int CommonFieldItems(CommonField field, float fw_version);
// Writes value into the field's bits only; false, with the block unchanged, when the
// firmware has no such field or the value is no item (wxNOT_FOUND, beyond the list).
bool SetCommonField(uint8_t* params, CommonField field, int value, float fw_version);
// The item the field shows, COMMON_FIELD_NO_ITEM or COMMON_FIELD_ABSENT.
int GetCommonField(const uint8_t* params, CommonField field, float fw_version);
// The modes the firmware offers: Standard, Reason 3 (1.1), Mackie (1.5), User, Logic (1.6).
int OperatingModeCount(float fw_version);

// A group name as the download sends it: its first 14 UTF-8 bytes, zeros after
// (out holds GROUP_NAME_LEN + 1 bytes).
void GroupNameToSendBytes(const wxString& name, uint8_t* out);

// The global transfer sequence (both directions): the id, the group byte
// (-1 = the current group), the lowest firmware in tenths (0 = always) and the
// gauge value the upload sets after the step.
struct GlobalTransferStep {
    uint8_t id;
    int group;
    int from_tenths;
    int gauge;
};
#define GLOBAL_TRANSFER_STEPS  34
extern const GlobalTransferStep kGlobalTransferSteps[GLOBAL_TRANSFER_STEPS];
