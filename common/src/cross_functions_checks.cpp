// Whether an assignment record or an LCD name can be sent to the device.
#include "cross_functions.h"

uint8_t CheckMidiStruct(const All_Params* params, uint8_t slot)
{
    const uint8_t* b = params->bytes();
    bool all_zero = true;
    // Only bytes 0-9 decide "not defined", whatever the MIDI string holds.
    for (int i = 0; i < 10; ++i) all_zero = all_zero && b[i] == 0;
    if (all_zero) return PARAM_NOT_DEFINED;

    const unsigned len = params->midi_string_length;
    const unsigned c = params->midi_channel_position;
    const unsigned a = params->ctrl_value_position_1;
    const unsigned v2 = params->ctrl_value_position_2;

    // Position 0 means a field is unused, and nibble control needs both value positions.
    if (params->nibble_ctrl() && (a == 0 || v2 == 0)) return PARAM_NIBBLE_POSITIONS;
    // A warning that lets the record through unchecked: it comes before the range tests.
    if (len >= 11 && params->midi_delay() == 0) return PARAM_LONG_MIDI_STRING;
    if (params->min_value & 0x80) return PARAM_MIN_OUT_OF_RANGE;
    if (params->max_value & 0x80) return PARAM_MAX_OUT_OF_RANGE;
    if (params->min_value > params->max_value) return PARAM_MIN_ABOVE_MAX;
    if (len > MIDI_STRING_MAX || len == 0) return PARAM_BAD_STRING_LENGTH;
    // Zero positions are never duplicates: c = 3, a = 3 fails, but c = 0, a = 0 passes.
    if ((c == a && c != 0) || (c == v2 && c != 0) || (a == v2 && a != 0)) return PARAM_DUPLICATE_POSITION;
    if (c > len) return PARAM_BAD_CHANNEL_POSITION;
    if (a > len) return PARAM_BAD_VALUE1_POSITION;
    if (v2 > len) return PARAM_BAD_VALUE2_POSITION;
    if (params->checksum_first_byte > len) return PARAM_BAD_CHECKSUM_POSITION;
    // The first string byte must have bit 7 set.
    if (params->midi_string[0] < 0x80) return PARAM_NO_STATUS_BYTE;
    for (unsigned i = 0; i < len; ++i)
        if (params->midi_string[i] > 0xFD) return PARAM_INVALID_BYTE;
    if (!params->send_to_out1() && !params->send_to_out2()) return PARAM_NO_OUTPUT;
    // Slot 0 skips this test, so it may chain to 0.
    if (slot != 0 && params->chained_ctrl_numero() == slot) return PARAM_CHAINED_ON_ITSELF;
    // The field is 7 bits, so values 68-127 land here.
    if (params->chained_ctrl_numero() > 67) return PARAM_CHAINED_OUT_OF_RANGE;
    return PARAM_CHECK_OK;
}

uint8_t CheckLcdString(const uint8_t* text)
{
    for (int i = 0; i < LCD_STRING_LEN && text[i] != 0; ++i)
        if (text[i] < 0x20 || text[i] > 0x7E) return PARAM_BAD_LCD_STRING;
    // An empty text (first byte zero) passes.
    return 1;
}
