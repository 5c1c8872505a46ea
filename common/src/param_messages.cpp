// Message texts of the parameter check codes, and the tempo text check.
#include "param_messages.h"

#include <wx/translation.h>

#include "cross_functions.h"

namespace {

// The fixed fills of the codes whose text has a number of its own.
const unsigned kLongStringFill = 10;

}  // namespace

// Codes with a number in their text fill it through wxString::Format. The position codes take
// stringLength, so a record with a 6-byte MIDI string gives "(0-6)". The long-string code takes
// the fixed 10 and the length code MIDI_STRING_MAX, while both tempo codes share one text that
// names both limits.
wxString ParamCodeText(uint8_t code, unsigned stringLength)
{
    switch (code) {
    case PARAM_CHECK_OK: return _("Parameter successfuly checked");
    case PARAM_NOT_DEFINED: return _("Warning : Parameter is not defined");
    case PARAM_LONG_MIDI_STRING:
        return wxString::Format(_("Warning : Long MIDI string (Lenght > %d)\nA MIDI delay should be inserted"),
                                kLongStringFill);
    case PARAM_MIN_OUT_OF_RANGE: return _("Control Min value is out of range (0-127)");
    case PARAM_MAX_OUT_OF_RANGE: return _("Control Max value is out of range (0-127)");
    case PARAM_MIN_ABOVE_MAX: return _("Control Min value is higher than control Max value");
    case PARAM_BAD_STRING_LENGTH:
        return wxString::Format(_("MIDI string lenght is out of range (1-%d)"), MIDI_STRING_MAX);
    case PARAM_BAD_CHANNEL_POSITION:
        return wxString::Format(_("MIDI channel position is out of range (0-%d)"), stringLength);
    case PARAM_BAD_VALUE1_POSITION:
        return wxString::Format(_("Control Value 1 position is out of range (0-%d)"), stringLength);
    case PARAM_BAD_VALUE2_POSITION:
        return wxString::Format(_("Control Value 2 position is out of range (0-%d)"), stringLength);
    case PARAM_BAD_CHECKSUM_POSITION:
        return wxString::Format(_("Checksum position is out of range (0-%d)"), stringLength);
    case PARAM_NO_STATUS_BYTE: return _("MIDI string must start with a MIDI status");
    case PARAM_INVALID_BYTE: return _("Invalid byte found in MIDI string (FE or FF)");
    case PARAM_NO_OUTPUT: return _("At least one MIDI output must be selected");
    case PARAM_CHAINED_ON_ITSELF: return _("Control chained on itself");
    case PARAM_CHAINED_OUT_OF_RANGE: return _("Control chained on out of range control");
    case PARAM_DUPLICATE_POSITION:
        return _("Duplicate position found (MIDI channel/Control value 1/Control value 2)");
    case PARAM_INCOMPLETE_STRING: return _("Uncomplete MIDI string (A digit is probably missing)");
    case PARAM_NIBBLE_POSITIONS:
        return _("Control value has to be sent as 2 nibbles:\nControl value position 1 (MSB) must not be 0\n"
                 "Control value position 2 (LSB) must not be 0");
    case PARAM_BAD_LCD_STRING: return _("LCD string contains un-allowed (non ascii) caracter(s)");
    case PARAM_LCD_LENGTH: return _("LCD string must be 16 car. lenght");
    case PARAM_TEMPO_TOO_LOW:
    case PARAM_TEMPO_TOO_HIGH:
        return wxString::Format(_("Tempo value is out of range\n%d < Tempo < %d BPMs"), TEMPO_MIN_BPM,
                                TEMPO_MAX_BPM);
    case PARAM_FADER_FEEDBACK_HOOK: return _("Mackie/Logic fader feedback requires hook mode enabled");
    case PARAM_FADER_FEEDBACK_FADERS:
        return _("Mackie/Logic fader feedback requires all faders configured in hook mode");
    default: return _("Unknown error");
    }
}

// Only the codes from PARAM_TEMPO_TOO_LOW to PARAM_FADER_FEEDBACK_HOOK lack the header, and the
// test holds only while those codes form one unbroken run of numbers.
bool ParamCodeHasHeader(uint8_t code) { return code < PARAM_TEMPO_TOO_LOW || code > PARAM_FADER_FEEDBACK_HOOK; }

bool ParamCodeSelectsControl(uint8_t code)
{
    // Headerless codes have no control to select; the success, not-defined and long-string codes
    // also give false, though they carry a header.
    return ParamCodeHasHeader(code) && code != PARAM_CHECK_OK && code != PARAM_NOT_DEFINED &&
           code != PARAM_LONG_MIDI_STRING;
}

wxString ParamErrorMessage(uint8_t code, int group, int slot)
{
    // A headerless code never uses the string length, so no record is looked up and 0 is passed.
    if (!ParamCodeHasHeader(code)) return ParamCodeText(code, 0);
    const All_Params* record = GetParamsPtr(group, slot);
    // When GetParamsPtr gives no record, the position ranges read "(0-0)".
    const unsigned length = record ? record->midi_string_length : 0;
    return wxString::Format(_("Group %d - Control %d\n"), group, slot) + ParamCodeText(code, length);
}

unsigned TempoTextValue(const wxString& text)
{
    // Anything above this is as much out of range as any larger number.
    const unsigned kSaturated = 100000;
    unsigned value = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        // Any character other than a digit, a sign or a space among them, makes the whole text 0,
        // which CheckTempoText then reports as too low.
        if (c < '0' || c > '9') return 0;
        value = value * 10 + unsigned(c.GetValue() - '0');
        // Clamping at each step keeps value * 10 + 9 far below the unsigned limit. "99999999"
        // stops at 100000 instead of wrapping to a small number that could pass, and "120" goes 1,
        // 12, 120.
        if (value > kSaturated) value = kSaturated;
    }
    return value;
}

uint8_t CheckTempoText(const wxString& text, wxString* corrected)
{
    const unsigned bpm = TempoTextValue(text);
    if (bpm > TEMPO_MAX_BPM) {
        *corrected = wxString::Format("%03d", TEMPO_MAX_BPM);
        return PARAM_TEMPO_TOO_HIGH;
    }
    if (bpm < TEMPO_MIN_BPM) {
        *corrected = wxString::Format("%03d", TEMPO_MIN_BPM);
        return PARAM_TEMPO_TOO_LOW;
    }
    return PARAM_CHECK_OK;
}
