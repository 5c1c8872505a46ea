// The configuration-set resets and text conversions of the panel class.
#include "vt7q_config_ui.h"

#include "cross_functions.h"

void vt7q_config_ui::InitAllStructs(uint8_t flag)
{
    for (uint8_t s = 0; s < NB_TRANSPORT; ++s) InitMidiStruct(&mytransport[s], 0, s, flag);
    uint8_t name[LCD_STRING_LEN + 1];
    for (uint8_t g = 0; g < NB_GROUPS; ++g) {
        for (uint8_t s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            InitMidiStruct(&mycontrol[g][s], g, s, flag);
            InitLcdString(name, g, s, flag);
            mylcdstring[g][s] = CharEtoileToWxString(name, LCD_STRING_LEN);
        }
    }
}

wxString vt7q_config_ui::CharEtoileToWxString(const uint8_t* text, unsigned max)
{
    return BytesToText(text, max);
}

void vt7q_config_ui::wxStringToCharEtoile(uint8_t* dst, wxString src, unsigned max)
{
    TextToBytes(dst, src, max);
}
