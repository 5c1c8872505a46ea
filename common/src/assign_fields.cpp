/*
 * Compares assignment records field by field into a 32-bit same-value mask, converts a record's
 * MIDI string to and from hexadecimal text, maps chained-control list items to stored slots and
 * labels, parses spin text and lists the firmware-gated items. SelectionSameValueMask ANDs the
 * SameValueBits of the current slot's record against each other selected slot of the group, so a
 * bit survives only when every one agrees with that reference. The helpers that read a stored
 * string go through StringLength, so a stored length above MIDI_STRING_MAX never reads past the
 * record's string. Records and LCD names are read from the global tables; writes go only to the
 * record or array passed in.
 */
#include "assign_fields.h"

#include <cstdlib>

#include "vt7q_ids.h"

namespace {

// Bytes past the length are not compared, so two records of equal length whose leftover bytes
// differ still count as the same string.
bool SameString(const All_Params& a, const All_Params& b)
{
    if (a.midi_string_length != b.midi_string_length) return false;
    const int n = StringLength(a);
    for (int i = 0; i < n; ++i)
        if (a.midi_string[i] != b.midi_string[i]) return false;
    return true;
}

void ClearIf(uint32_t& mask, bool differ, SameValueBit bit)
{
    if (differ) mask &= ~(1u << bit);
}

}  // namespace

// Starts from all ones and clears the bit of each field that differs; bits 23 to 31 have no field
// and stay set. ctrl_options packs several flags, so XOR isolates the changed ones: 0x28 against
// 0x08 gives 0x20 and clears only SV_AUTOSEND.
uint32_t SameValueBits(const All_Params& a, const wxString& nameA, const All_Params& b, const wxString& nameB)
{
    uint32_t m = 0xFFFFFFFFu;
    const uint8_t o = a.ctrl_options ^ b.ctrl_options;
    ClearIf(m, a.midi_string_length != b.midi_string_length, SV_LENGTH);
    ClearIf(m, o & 0x20, SV_AUTOSEND);
    ClearIf(m, o & 0x40, SV_SCENE_EXCLUDE);
    ClearIf(m, o & 0x80, SV_SWITCH_MODE);
    ClearIf(m, o & 0x08, SV_OUT1);
    ClearIf(m, o & 0x04, SV_OUT2);
    ClearIf(m, o & 0x10, SV_USB);
    ClearIf(m, o & 0x03, SV_DELAY);
    // std_mode holds the event flag in bit 7 and the number in its low 7 bits, compared apart here
    // and at SV_NUMBER.
    ClearIf(m, (a.std_mode ^ b.std_mode) & 0x80, SV_EVENT);
    ClearIf(m, (a.chain_options ^ b.chain_options) & 0x7F, SV_CHAINED);
    ClearIf(m, (a.chain_options ^ b.chain_options) & 0x80, SV_CROSSFADE);
    ClearIf(m, a.midi_channel_position != b.midi_channel_position, SV_CHANNEL_POSITION);
    ClearIf(m, a.ctrl_value_position_1 != b.ctrl_value_position_1, SV_VALUE_POSITION_1);
    ClearIf(m, a.ctrl_value_position_2 != b.ctrl_value_position_2, SV_VALUE_POSITION_2);
    ClearIf(m, (a.curve_options ^ b.curve_options) & 0x07, SV_CURVE);
    ClearIf(m, a.min_value != b.min_value, SV_MIN);
    ClearIf(m, a.max_value != b.max_value, SV_MAX);
    ClearIf(m, (a.curve_options ^ b.curve_options) & 0x10, SV_NIBBLE);
    ClearIf(m, a.checksum_first_byte != b.checksum_first_byte, SV_CHECKSUM);
    ClearIf(m, nameA != nameB, SV_LCD);
    const bool sameString = SameString(a, b);
    ClearIf(m, !sameString, SV_MIDI_STRING);
    ClearIf(m, (a.std_mode ^ b.std_mode) & 0x7F, SV_NUMBER);
    const bool samePosition = a.midi_channel_position == b.midi_channel_position;
    // A non-zero position sets sameFixed outright; at position 0 the strings B0 07 and B0 0A
    // differ, yet both give channel nibble 0, so SV_FIXED_CHANNEL stays set.
    const bool sameFixed =
        a.midi_channel_position != 0 || sameString || MidiStringChannel(a) == MidiStringChannel(b);
    ClearIf(m, !(samePosition && sameFixed), SV_FIXED_CHANNEL);
    // A different length is a different string; a different position a different channel.
    if (!MaskHas(m, SV_LENGTH)) m &= ~(1u << SV_MIDI_STRING);
    if (!MaskHas(m, SV_CHANNEL_POSITION)) m &= ~(1u << SV_FIXED_CHANNEL);
    return m;
}

// Returns all ones for an out-of-range slot or group, and also when the selection holds only the
// current slot, since the loop then has nothing to compare.
uint32_t SelectionSameValueMask(wxArrayInt& selected, int current, int group)
{
    if (current < 0 || current >= NB_CONTROLS || group < 0 || group >= NB_GROUPS) return 0xFFFFFFFFu;
    const All_Params reference = *GetParamsPtr(group, current);
    const wxString& referenceName = mylcdstring[group][current];
    const int at = selected.Index(current);
    // The current slot is taken out so it is not compared with itself and added back afterwards,
    // which leaves it last in the array.
    if (at != wxNOT_FOUND) selected.RemoveAt(static_cast<size_t>(at));
    uint32_t mask = 0xFFFFFFFFu;
    for (size_t i = 0; i < selected.size(); ++i) {
        const int slot = selected[i];
        if (slot < 0 || slot >= NB_CONTROLS) continue;
        const All_Params other = *GetParamsPtr(group, slot);
        mask &= SameValueBits(reference, referenceName, other, mylcdstring[group][slot]);
    }
    if (at != wxNOT_FOUND) selected.Add(current);
    return mask;
}

// Bytes 0xF0 and above are skipped: in F0 43 B3 the first channel status byte is B3, giving 3.
int MidiStringChannel(const All_Params& p)
{
    const int n = StringLength(p);
    for (int i = 0; i < n; ++i)
        if (IsChannelStatus(p.midi_string[i])) return p.midi_string[i] & 0x0F;
    return 0;
}

wxString MidiStringText(const All_Params& p)
{
    wxString text;
    const int n = StringLength(p);
    // %02X pads and upper-cases, so bytes B0 07 give "B007".
    for (int i = 0; i < n; ++i) text += wxString::Format("%02X", p.midi_string[i]);
    return text;
}

// At most two characters go into a NUL-terminated buffer; a non-ASCII one becomes '?', where
// strtol stops. "7G" gives 7, and a position at or past the end gives an empty buffer and 0.
uint8_t HexPairValue(const wxString& text, size_t pos)
{
    char pair[3] = {0, 0, 0};
    for (size_t k = 0; k < 2 && pos + k < text.length(); ++k) {
        const wxUniChar c = text[pos + k];
        pair[k] = c.IsAscii() ? static_cast<char>(c.GetValue()) : '?';
    }
    return static_cast<uint8_t>(std::strtol(pair, nullptr, 16) & 0xFF);
}

int MidiStringTextBytes(const wxString& text)
{
    const size_t c = text.length();
    // Six characters give 3 bytes; 44 characters give 22, cut to MIDI_STRING_MAX.
    if (c == 0 || c % 2 != 0) return 0;
    const size_t n = c / 2;
    return n > MIDI_STRING_MAX ? MIDI_STRING_MAX : static_cast<int>(n);
}

int StoreMidiStringText(All_Params& p, const wxString& text)
{
    const int n = MidiStringTextBytes(text);
    // An empty or odd text returns before any write, leaving the stored string and length as they
    // were.
    if (n == 0) return 0;
    for (int j = 0; j < n; ++j) p.midi_string[j] = HexPairValue(text, static_cast<size_t>(2 * j));
    p.midi_string_length = static_cast<uint8_t>(n);
    return n;
}

void SetMidiStringChannel(All_Params& p, int channel)
{
    // Adding 15 maps channels 1 to 16 onto nibbles 0 to 15: channel 1 gives 16 & 0x0F = 0, channel
    // 16 gives 31 & 0x0F = 15.
    const uint8_t nibble = static_cast<uint8_t>((channel + 15) & 0x0F);
    const int n = StringLength(p);
    for (int i = 0; i < n; ++i)
        if (IsChannelStatus(p.midi_string[i])) p.midi_string[i] = static_cast<uint8_t>((p.midi_string[i] & 0xF0) | nibble);
}

// Reads the typed text instead of a stored record, so the scan is not capped at MIDI_STRING_MAX
// bytes; "F0B5" gives FIXED_CHANNEL with item 5.
FixedChannel FixedChannelFromText(const wxString& text)
{
    if (text.empty()) return {FIXED_EMPTY, 0};
    if (text.length() % 2 != 0) return {FIXED_ODD, 0};
    for (size_t pos = 0; pos < text.length(); pos += 2) {
        const uint8_t b = HexPairValue(text, pos);
        if (IsChannelStatus(b)) return {FIXED_CHANNEL, b & 0x0F};
    }
    return {FIXED_NONE, 0};
}

wxString ChainedControlLabel(int item)
{
    if (item < 0 || item >= CHAINED_ITEMS) return wxString();
    static const char* const fixed[] = {"None", "Ribbon controller", "Joystick X", "Joystick Y"};
    if (item < 4) return fixed[item];
    const int slot = item + 4;
    if (slot >= SLOT_KNOB_0 && slot < SLOT_SLIDER_0) {
        const int k = slot - SLOT_KNOB_0;
        // Knobs are numbered across rows of eight: knob 10 reads row 1, col 2.
        return wxString::Format("Knob %d (row %d - col %d)", k, k / 8, k % 8);
    }
    if (slot >= SLOT_SLIDER_0 && slot < SLOT_CROSSFADER_L) {
        const int k = slot - SLOT_SLIDER_0;
        return wxString::Format("Slider %d (col %d)", k, k);
    }
    static const char* const named[] = {"Crossfader L",    "Crossfader R", "Backward[Shift]", "Forward[Shift]",
                                        "Stop[Shift]",     "Play[Shift]",  "Rec[Shift]",      "Joystick button",
                                        "Foot-Switch",     "Encoder button"};
    // Slots from SLOT_CROSSFADER_L up to the first button index the named table from its start.
    if (slot < SLOT_BUTTON_0) return named[slot - SLOT_CROSSFADER_L];
    return wxString::Format("Button %d", slot - SLOT_BUTTON_0);
}

std::vector<wxString> ChainedControlLabels()
{
    std::vector<wxString> labels;
    for (int i = 0; i < CHAINED_ITEMS; ++i) labels.push_back(ChainedControlLabel(i));
    return labels;
}

// Inverse of ChainedSlotFromItem for slot 0 and for slots from SLOT_RIBBON up to SLOT_LFO; every
// other slot gives -1.
int ChainedItemFromSlot(int slot)
{
    if (slot == 0) return 0;
    if (slot >= SLOT_RIBBON && slot < SLOT_LFO) return slot - 4;
    return -1;
}

// Item 5 gives slot 9; item 0 or a negative item gives 0.
uint8_t ChainedSlotFromItem(int item) { return item <= 0 ? 0 : static_cast<uint8_t>((item + 4) & 0x7F); }

bool ParseSpinText(const wxString& text, int min, int max, int* value)
{
    // Only one to nine ASCII digits pass, so a sign, space or point is refused and nine digits fit
    // in a long; on false *value is left untouched.
    if (text.empty() || text.length() > 9) return false;
    long v = 0;
    for (wxUniChar c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c.GetValue() - '0');
    }
    if (v < min || v > max) return false;
    *value = static_cast<int>(v);
    return true;
}

std::vector<const char*> OperatingModeItems(int fwTenths)
{
    // The list grows with the firmware, so an item's index depends on it: at 15 it reads Standard,
    // Reason 3, Mackie, User.
    std::vector<const char*> items{"Standard"};
    if (fwTenths >= 11) items.push_back("Reason 3");
    if (fwTenths >= 15) items.push_back("Mackie");
    items.push_back("User");
    if (fwTenths >= 16) items.push_back("Logic");
    return items;
}

int OperatingModeItem(uint8_t stored, int fwTenths)
{
    // The stored value is taken as the list index itself: stored 3 at firmware 10 meets a two-item
    // list and gives -1.
    return stored < OperatingModeItems(fwTenths).size() ? stored : -1;
}

const std::vector<VersionGate>& VersionGates()
{
    // A function-local static, built on the first call; ID_CHOICE_ANALOG_MODE, with enabledFrom
    // false, is enabled below 18 and disabled from 18 on.
    static const std::vector<VersionGate> gates{
        {ID_CHECKBOX_SHIFT_LOCK, 14, true},        {ID_CHECKBOX_SHIFT_LOCK_CHANNEL, 14, true},
        {ID_CHECKBOX_SENDSCENE_FROM_PC, 18, true}, {ID_CHOICE_INT_SYNC_TYPE, 18, true},
        {ID_CHOICE_SMPTE_FRAME_RATE, 18, true},    {ID_CHOICE_ANALOG_MODE, 18, false},
        {ID_RADIOBOX_SHIFT_MODE, 16, true},        {ID_CHECKBOX_MACKIE_FADER_FBK, 16, true},
        {ID_CHECKBOX_TEMPO_MODE, 16, true},
    };
    return gates;
}

const char* InfraredStateLabel(int hwTenths)
{
    return hwTenths >= 12 ? "Enable Ribbon controller" : "Enable Infrared controller";
}
