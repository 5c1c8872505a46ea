// The configuration-set reset and text conversions of the panel class: thin
// calls into the core, usable before any panel exists.
#include "vt7q_config_ui.h"

#include "cross_functions.h"

void vt7q_config_ui::InitAllStructs(uint8_t flag)
{
    InitAllRecords(flag);
}

wxString vt7q_config_ui::CharEtoileToWxString(const uint8_t* text, unsigned max)
{
    return BytesToText(text, max);
}

void vt7q_config_ui::wxStringToCharEtoile(uint8_t* dst, wxString src, unsigned max)
{
    TextToBytes(dst, src, max);
}
