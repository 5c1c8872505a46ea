// The window-free logic of the two assignment pages: the same-value mask over the
// selection, the chained-control labels, the MIDI string as hexadecimal text and its
// fixed channel, spin text parsing, and the firmware gates of the global pages.
#pragma once

#include <cstdint>
#include <vector>
#include <wx/dynarray.h>
#include <wx/string.h>

#include "cross_functions.h"

// ---------------------------------------------------------------------------
// Same-value mask: bit n set when every selected control agrees on field n.
// ---------------------------------------------------------------------------
enum SameValueBit {
    SV_LENGTH = 0,
    SV_AUTOSEND = 1,
    SV_SCENE_EXCLUDE = 2,
    SV_SWITCH_MODE = 3,
    SV_OUT1 = 4,
    SV_OUT2 = 5,
    SV_USB = 6,
    SV_DELAY = 7,
    SV_EVENT = 8,
    SV_CHAINED = 9,
    SV_CROSSFADE = 10,
    SV_CHANNEL_POSITION = 11,
    SV_VALUE_POSITION_1 = 12,
    SV_VALUE_POSITION_2 = 13,
    SV_CURVE = 14,
    SV_MIN = 15,
    SV_MAX = 16,
    SV_NIBBLE = 17,
    SV_CHECKSUM = 18,
    SV_LCD = 19,
    SV_MIDI_STRING = 20,
    SV_NUMBER = 21,
    SV_FIXED_CHANNEL = 22,
};
inline bool MaskHas(uint32_t mask, SameValueBit bit) { return (mask >> bit) & 1u; }

// The bits that differ between two records (and their LCD names) cleared from all ones.
uint32_t SameValueBits(const All_Params& a, const wxString& nameA, const All_Params& b, const wxString& nameB);

// The mask of the selection against the current slot's record in `group`. The current slot
// is moved to the end of `selected` when it is in it; nothing else is added or reordered.
uint32_t SelectionSameValueMask(wxArrayInt& selected, int current, int group);

// ---------------------------------------------------------------------------
// MIDI string, capped at the 21 bytes a record holds whatever byte 3 says.
// ---------------------------------------------------------------------------
inline int StringLength(const All_Params& p) { return p.midi_string_length > MIDI_STRING_MAX ? MIDI_STRING_MAX : p.midi_string_length; }
inline bool IsChannelStatus(uint8_t b) { return b >= 0x80 && b <= 0xEF; }

// The low nibble of the first channel status byte of the string, 0 when none.
int MidiStringChannel(const All_Params& p);
// Two upper-case hexadecimal digits per byte, no separator.
wxString MidiStringText(const All_Params& p);
// The byte that the pair at `pos` gives by the standard string-to-integer conversion
// (leading space and sign allowed, 0 without a digit), low 8 bits.
uint8_t HexPairValue(const wxString& text, size_t pos);
// Number of bytes the text stands for: 0 for an empty or odd text (nothing to store),
// at most 21 (characters past 42 are ignored).
int MidiStringTextBytes(const wxString& text);
// Stores the text's bytes and the length when MidiStringTextBytes is not 0; bytes
// past the new length keep their values. Returns the number stored.
int StoreMidiStringText(All_Params& p, const wxString& text);
// Gives every channel status byte within the length the channel (1-16).
void SetMidiStringChannel(All_Params& p, int channel);

// What the fixed-channel selector shows for a MIDI string text.
enum FixedChannelKind { FIXED_EMPTY, FIXED_ODD, FIXED_NONE, FIXED_CHANNEL };
struct FixedChannel {
    FixedChannelKind kind;
    int item;  // 0-15 for FIXED_CHANNEL
};
FixedChannel FixedChannelFromText(const wxString& text);

// ---------------------------------------------------------------------------
// Lists of the user page.
// ---------------------------------------------------------------------------
#define CHAINED_ITEMS 62
// Item k (0-61) names slot k + 4; item 0 is "None". Empty outside the list.
wxString ChainedControlLabel(int item);
std::vector<wxString> ChainedControlLabels();
// The list item of a stored chained slot, -1 when it has none (1-4 and above 65).
int ChainedItemFromSlot(int slot);
// The stored slot for an item, 0 for "None".
uint8_t ChainedSlotFromItem(int item);

// A spin's text as a whole decimal number within [min, max]; false otherwise.
bool ParseSpinText(const wxString& text, int min, int max, int* value);

// ---------------------------------------------------------------------------
// Firmware gating, by versions in whole tenths (1.8 -> 18; 0 when none).
// ---------------------------------------------------------------------------
// The operating-mode items the firmware offers, in order (untranslated).
std::vector<const char*> OperatingModeItems(int fwTenths);
// The item shown for a stored operating mode, -1 when the list has no such item.
int OperatingModeItem(uint8_t stored, int fwTenths);

struct VersionGate {
    int id;            // control id on the global or realtime page
    int threshold;     // firmware in tenths
    bool enabledFrom;  // state from the threshold on; the other state below it
};
const std::vector<VersionGate>& VersionGates();
inline bool GateEnabled(const VersionGate& g, int fwTenths) { return (fwTenths >= g.threshold) == g.enabledFrom; }
// The infrared or ribbon check box label by hardware version (untranslated).
const char* InfraredStateLabel(int hwTenths);
