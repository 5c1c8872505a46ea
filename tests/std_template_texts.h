// The texts of the standard template list, written out by hand for the tests that check them.
#pragma once

#include <string>

namespace vt7q_test {

struct NamedController {
    int n;
    const char* text;
};

// The 41 controllers with a name; the spacing around the colon is each one's own.
inline constexpr NamedController kNamedControllers[] = {
    {0, "CC#0 : Bnk Msb"},     {1, "CC#1 :Modulation"},   {2, "CC#2 : Breath"},     {4, "CC#4 : Foot Ctrl"},
    {5, "CC#5 : Port Time"},   {6, "CC#6 : Data Msb"},    {7, "CC#7 : Volume"},     {8, "CC#8 : Balance"},
    {10, "CC#10 : Pan"},       {11, "CC#11:Expression"},  {32, "CC#32 : Bank Lsb"}, {38, "CC#38 : Data Lsb"},
    {64, "CC#64:Pedal Sust"},  {65, "CC#65:Portamento"},  {66, "CC#66:Pedal Sost"}, {67, "CC#67:Pedal Soft"},
    {69, "CC#69 : Hold 2"},    {71, "CC#71 :Harmo cnt"},  {72, "CC#72 :Release"},   {73, "CC#73 :Attk time"},
    {74, "CC#74:Brigthness"},  {84, "CC#84 :Port Ctrl"},  {91, "CC#91 :Rev Depth"}, {92, "CC#92:Trem Depth"},
    {93, "CC#93 :Cho Depth"},  {94, "CC#94 :Cel Depth"},  {95, "CC#95 :Phas Dpth"}, {96, "CC#96 : Data Inc"},
    {97, "CC#97 : Data Dec"},  {98, "CC#98 : NRPN Lsb"},  {99, "CC#99 : NRPN Msb"}, {100, "CC#100 : RPN Lsb"},
    {101, "CC#101 : RPN Msb"}, {120, "CC#120 : Snd Off"}, {121, "CC#121 :Res Ctrl"}, {122, "CC#122 :Loc Ctrl"},
    {123, "CC#123 :Note Off"}, {124, "CC#124 :Omni Off"}, {125, "CC#125 : Omni On"}, {126, "CC#126 : Mono On"},
    {127, "CC#127 : Poly On"},
};

// The ten MIDI Machine Control items, command 1 first.
inline constexpr const char* kMmcTexts[] = {"MMC Stop",       "MMC Play",     "MMC Deferred Play", "MMC Fast Forward",
                                            "MMC Rewind",     "MMC Rec Strobe", "MMC Rec Exit",    "MMC Rec Ready",
                                            "MMC Pause",      "MMC Eject"};

// Item `item` of the list: the five fixed items, the controllers, the notes with their
// name and octave, the programs, the MMC commands.
inline std::string TemplateText(int item)
{
    static const char* const fixed[] = {"User Defined", "SYSEX", "RPN", "NRPN", "Pitch Bend"};
    static const char* const notes[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    if (item < 5) return fixed[item];
    if (item < 133) {
        const int n = item - 5;
        for (const NamedController& c : kNamedControllers)
            if (c.n == n) return c.text;
        return "CC#" + std::to_string(n) + " :";
    }
    if (item < 261) {
        const int n = item - 133;
        return "Note " + std::to_string(n) + " :" + notes[n % 12] + std::to_string(n / 12 - 1);
    }
    if (item < 389) return "Program Ch " + std::to_string(item - 261);
    return kMmcTexts[item - 389];
}

}  // namespace vt7q_test
