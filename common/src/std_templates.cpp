/*
 * Maps each of the 399 standard template items to its combo text and to the MIDI string it writes
 * into an assignment record. Items fall in fixed runs by index: five special items, then 128
 * controllers, 128 notes, 128 program changes and ten MMC commands. Each function finds an item's
 * run by comparing the index with the run starts, and gets the number inside the run by
 * subtracting that run's start. StdTemplateText and ApplyStdTemplate use the same constants, so an
 * item's text and its MIDI string name the same event.
 */
#include "std_templates.h"

#include <cstring>

namespace {

const char* const kFirstItems[STD_TEMPLATE_FIRST_CC] = {"User Defined", "SYSEX", "RPN", "NRPN", "Pitch Bend"};

const char* const kMmcItems[STD_TEMPLATE_COUNT - STD_TEMPLATE_FIRST_MMC] = {
    "MMC Stop",   "MMC Play",       "MMC Deferred Play", "MMC Fast Forward", "MMC Rewind",
    "MMC Rec Strobe", "MMC Rec Exit", "MMC Rec Ready",    "MMC Pause",        "MMC Eject",
};

// The controllers with a name; the spacing around the colon is each one's own.
const struct {
    int number;
    const char* text;
} kNamedControllers[] = {
    {0, "CC#0 : Bnk Msb"},       {1, "CC#1 :Modulation"},     {2, "CC#2 : Breath"},
    {4, "CC#4 : Foot Ctrl"},     {5, "CC#5 : Port Time"},     {6, "CC#6 : Data Msb"},
    {7, "CC#7 : Volume"},        {8, "CC#8 : Balance"},       {10, "CC#10 : Pan"},
    {11, "CC#11:Expression"},    {32, "CC#32 : Bank Lsb"},    {38, "CC#38 : Data Lsb"},
    {64, "CC#64:Pedal Sust"},    {65, "CC#65:Portamento"},    {66, "CC#66:Pedal Sost"},
    {67, "CC#67:Pedal Soft"},    {69, "CC#69 : Hold 2"},      {71, "CC#71 :Harmo cnt"},
    {72, "CC#72 :Release"},      {73, "CC#73 :Attk time"},    {74, "CC#74:Brigthness"},
    {84, "CC#84 :Port Ctrl"},    {91, "CC#91 :Rev Depth"},    {92, "CC#92:Trem Depth"},
    {93, "CC#93 :Cho Depth"},    {94, "CC#94 :Cel Depth"},    {95, "CC#95 :Phas Dpth"},
    {96, "CC#96 : Data Inc"},    {97, "CC#97 : Data Dec"},    {98, "CC#98 : NRPN Lsb"},
    {99, "CC#99 : NRPN Msb"},    {100, "CC#100 : RPN Lsb"},   {101, "CC#101 : RPN Msb"},
    {120, "CC#120 : Snd Off"},   {121, "CC#121 :Res Ctrl"},   {122, "CC#122 :Loc Ctrl"},
    {123, "CC#123 :Note Off"},   {124, "CC#124 :Omni Off"},   {125, "CC#125 : Omni On"},
    {126, "CC#126 : Mono On"},   {127, "CC#127 : Poly On"},
};

const char* const kNoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// A linear search of the named table; a controller not in it gets just its number, so 3 gives
// "CC#3 :".
wxString ControllerText(int n)
{
    for (const auto& named : kNamedControllers)
        if (named.number == n) return named.text;
    return wxString::Format("CC#%d :", n);
}

}  // namespace

wxString StdTemplateText(int item)
{
    if (item < 0 || item >= STD_TEMPLATE_COUNT) return wxString();
    if (item < STD_TEMPLATE_FIRST_CC) return kFirstItems[item];
    if (item < STD_TEMPLATE_FIRST_NOTE) return ControllerText(item - STD_TEMPLATE_FIRST_CC);
    if (item < STD_TEMPLATE_FIRST_PROG) {
        const int n = item - STD_TEMPLATE_FIRST_NOTE;
        // Octaves count from -1: item 193 gives n = 60, name index 60 % 12 = 0 and octave 60 / 12
        // - 1 = 4, so "Note 60 :C4"; item 133 gives "Note 0 :C-1".
        return wxString::Format("Note %d :%s%d", n, kNoteNames[n % 12], n / 12 - 1);
    }
    if (item < STD_TEMPLATE_FIRST_MMC) return wxString::Format("Program Ch %d", item - STD_TEMPLATE_FIRST_PROG);
    return kMmcItems[item - STD_TEMPLATE_FIRST_MMC];
}

// Left keeps at most LCD_STRING_LEN characters, so a shorter text stays whole.
wxString StdTemplateLcdName(int item) { return StdTemplateText(item).Left(LCD_STRING_LEN); }

bool ApplyStdTemplate(int item, All_Params* record)
{
    if (item < 0 || item >= STD_TEMPLATE_COUNT) return false;
    // These fields are reset for every item before its branch below sets its own bytes and
    // positions; every branch sets midi_string_length.
    record->ctrl_options = 0x9C;
    record->curve_options = 0;
    record->midi_channel_position = 0;
    record->ctrl_value_position_1 = 0;
    record->ctrl_value_position_2 = 0;
    record->min_value = 0;
    record->max_value = 127;
    record->checksum_first_byte = 0;
    record->chain_options = 0;
    // The unused tail of the MIDI string holds 0x20 bytes, not zeros.
    std::memset(record->midi_string, 0x20, MIDI_STRING_MAX);

    uint8_t* s = record->midi_string;
    // A three-byte channel message: status, number, value 0; channel at 1, value at 3.
    auto channelMessage = [&](uint8_t status, uint8_t number) {
        // Positions count from 1, so channel position 1 is the status byte s[0] and value position
        // 3 is s[2].
        s[0] = status;
        s[1] = number;
        s[2] = 0;
        record->midi_string_length = 3;
        record->midi_channel_position = 1;
        record->ctrl_value_position_1 = 3;
    };
    if (item == STD_TEMPLATE_USER) {
        record->midi_string_length = 0;
    } else if (item == 1) {
        s[0] = 0xF0;
        record->midi_string_length = 1;
    } else if (item == 2 || item == 3) {
        const uint8_t rpn[9] = {0xB0, 0x65, 0x00, 0xB0, 0x64, 0x00, 0xB0, 0x06, 0x00};
        const uint8_t nrpn[9] = {0xB0, 0x63, 0x00, 0xB0, 0x62, 0x00, 0xB0, 0x06, 0x00};
        std::memcpy(s, item == 2 ? rpn : nrpn, sizeof rpn);
        record->midi_string_length = sizeof rpn;
        // Position 9 is s[8], the value byte after 0xB0 0x06; the channel position stays 0 here,
        // as it does for SysEx, program change and MMC.
        record->ctrl_value_position_1 = sizeof rpn;  // the data entry value
    } else if (item == 4) {
        channelMessage(0xE0, 0);
    } else if (item < STD_TEMPLATE_FIRST_NOTE) {
        // Item 12 gives controller 7: B0 07 00.
        channelMessage(0xB0, uint8_t(item - STD_TEMPLATE_FIRST_CC));
    } else if (item < STD_TEMPLATE_FIRST_PROG) {
        channelMessage(0x90, uint8_t(item - STD_TEMPLATE_FIRST_NOTE));
    } else if (item < STD_TEMPLATE_FIRST_MMC) {
        s[0] = 0xC0;
        s[1] = uint8_t(item - STD_TEMPLATE_FIRST_PROG);
        // No value position is set: the program number is fixed by the item.
        record->midi_string_length = 2;
    } else {
        // The fifth byte numbers the command from 1: item 389 gives 1 and item 398 gives 10.
        const uint8_t mmc[6] = {0xF0, 0x7F, 0x7F, 0x06, uint8_t(item - (STD_TEMPLATE_FIRST_MMC - 1)), 0xF7};
        std::memcpy(s, mmc, sizeof mmc);
        record->midi_string_length = 6;
    }
    return true;
}
