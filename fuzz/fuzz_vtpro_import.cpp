// The text library import over arbitrary text: only key-table slots change, never a
// string length above 21, no name above 16 characters or holding a NUL, and nothing is
// read past the input.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cross_functions.h"
#include "vtpro_import.h"

namespace {

bool InKeyTable(int slot) { return (slot >= 8 && slot <= 47) || (slot >= 58 && slot <= 66); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::memset(mycontrol, 0xA5, sizeof mycontrol);
    // A copy of exactly the input's size, so reading past it is caught.
    std::vector<char> text(data, data + size);
    int codes = 0;
    ImportVtProText(text.data(), text.size(), [&](int, int) { return uint8_t(++codes % 7 == 0 ? 9 : 0); });
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = 0; s < NB_CONTROLS; ++s) {
            const All_Params& r = mycontrol[g][s];
            bool changed = false;
            for (int i = 0; i < 32; ++i) changed = changed || r.bytes()[i] != 0xA5;
            if (!changed) continue;
            if (!InKeyTable(s) || r.midi_string_length > MIDI_STRING_MAX) std::abort();
            const wxString& name = mylcdstring[g][s];
            if (name.length() > LCD_STRING_LEN || name.find(wxUniChar(0)) != wxString::npos) std::abort();
        }
    return 0;
}
