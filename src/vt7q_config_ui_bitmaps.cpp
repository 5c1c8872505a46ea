// The built-in pictures: XPM data drawn by tools/gen_pictures at build time.
#include "vt7q_config_ui.h"

#include "builtin_pictures.h"

#include "pictures/new.xpm"
#include "pictures/open.xpm"
#include "pictures/save.xpm"
#include "pictures/print.xpm"
#include "pictures/help.xpm"
#include "pictures/copy.xpm"
#include "pictures/paste.xpm"
#include "pictures/clear.xpm"
#include "pictures/import.xpm"
#include "pictures/export.xpm"
#include "pictures/design_front_cs_v10.xpm"
#include "pictures/design_front_cs_v11.xpm"
#include "pictures/button_green.xpm"
#include "pictures/button_red.xpm"
#include "pictures/crossfader_left_green.xpm"
#include "pictures/crossfader_left_red.xpm"
#include "pictures/crossfader_right_green.xpm"
#include "pictures/crossfader_right_red.xpm"
#include "pictures/encoder_green.xpm"
#include "pictures/encoder_red.xpm"
#include "pictures/footswitch_green.xpm"
#include "pictures/footswitch_red.xpm"
#include "pictures/infrared_green.xpm"
#include "pictures/infrared_red.xpm"
#include "pictures/joystick_button_green.xpm"
#include "pictures/joystick_button_red.xpm"
#include "pictures/joystick_x_green.xpm"
#include "pictures/joystick_x_red.xpm"
#include "pictures/joystick_y_green.xpm"
#include "pictures/joystick_y_red.xpm"
#include "pictures/knob_green.xpm"
#include "pictures/knob_red.xpm"
#include "pictures/lfo_green.xpm"
#include "pictures/lfo_red.xpm"
#include "pictures/slider_green.xpm"
#include "pictures/slider_red.xpm"
#include "pictures/ribbon_green.xpm"
#include "pictures/ribbon_red.xpm"
#include "pictures/led_yellow.xpm"
#include "pictures/warning_ico.xpm"

namespace {

struct BuiltInPicture {
    const char* name;
    const char* const* xpm;
};

// Looked up in this order, by the whole name, case-sensitively.
const BuiltInPicture kPictures[] = {
    {"new.bmp", new_xpm},
    {"open.bmp", open_xpm},
    {"save.bmp", save_xpm},
    {"print.bmp", print_xpm},
    {"help.bmp", help_xpm},
    {"copy.bmp", copy_xpm},
    {"paste.bmp", paste_xpm},
    {"clear.bmp", clear_xpm},
    {"import.bmp", import_xpm},
    {"export.bmp", export_xpm},
    {"design_front_cs_v10.bmp", design_front_cs_v10_xpm},
    {"design_front_cs_v11.bmp", design_front_cs_v11_xpm},
    {"button_green.bmp", button_green_xpm},
    {"button_red.bmp", button_red_xpm},
    {"crossfader_left_green.bmp", crossfader_left_green_xpm},
    {"crossfader_left_red.bmp", crossfader_left_red_xpm},
    {"crossfader_right_green.bmp", crossfader_right_green_xpm},
    {"crossfader_right_red.bmp", crossfader_right_red_xpm},
    {"encoder_green.bmp", encoder_green_xpm},
    {"encoder_red.bmp", encoder_red_xpm},
    {"footswitch_green.bmp", footswitch_green_xpm},
    {"footswitch_red.bmp", footswitch_red_xpm},
    {"infrared_green.bmp", infrared_green_xpm},
    {"infrared_red.bmp", infrared_red_xpm},
    {"joystick_button_green.bmp", joystick_button_green_xpm},
    {"joystick_button_red.bmp", joystick_button_red_xpm},
    {"joystick_x_green.bmp", joystick_x_green_xpm},
    {"joystick_x_red.bmp", joystick_x_red_xpm},
    {"joystick_y_green.bmp", joystick_y_green_xpm},
    {"joystick_y_red.bmp", joystick_y_red_xpm},
    {"knob_green.bmp", knob_green_xpm},
    {"knob_red.bmp", knob_red_xpm},
    {"lfo_green.bmp", lfo_green_xpm},
    {"lfo_red.bmp", lfo_red_xpm},
    {"slider_green.bmp", slider_green_xpm},
    {"slider_red.bmp", slider_red_xpm},
    {"ribbon_green.bmp", ribbon_green_xpm},
    {"ribbon_red.bmp", ribbon_red_xpm},
    {"led_yellow.bmp", led_yellow_xpm},
};

}  // namespace

wxBitmap vt7q_config_ui::GetBitmapResource(const wxString& name)
{
    for (const BuiltInPicture& p : kPictures)
        if (name == p.name) return wxBitmap(p.xpm);
    return wxNullBitmap;
}

wxIcon vt7q_config_ui::GetIconResource(const wxString& name)
{
    wxUnusedVar(name);
    return wxNullIcon;
}

wxIcon GetWarningIcon() { return wxIcon(warning_ico_xpm); }
