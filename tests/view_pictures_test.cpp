// The built-in pictures: names, sizes, the null picture for unknown names.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstring>
#include <iterator>

#include "builtin_pictures.h"
#include "vt7q_config_ui.h"

namespace {

struct PictureCase {
    const char* name;
    int width, height;
};

const PictureCase kPictureCases[] = {
    {"new.bmp", 16, 15},
    {"open.bmp", 16, 15},
    {"save.bmp", 16, 15},
    {"print.bmp", 16, 15},
    {"help.bmp", 16, 15},
    {"copy.bmp", 16, 15},
    {"paste.bmp", 16, 15},
    {"clear.bmp", 16, 15},
    {"import.bmp", 16, 15},
    {"export.bmp", 16, 15},
    {"design_front_cs_v10.bmp", 800, 338},
    {"design_front_cs_v11.bmp", 800, 338},
    {"button_green.bmp", 22, 13},
    {"button_red.bmp", 22, 13},
    {"crossfader_left_green.bmp", 34, 26},
    {"crossfader_left_red.bmp", 34, 26},
    {"crossfader_right_green.bmp", 36, 26},
    {"crossfader_right_red.bmp", 36, 26},
    {"encoder_green.bmp", 26, 25},
    {"encoder_red.bmp", 26, 25},
    {"footswitch_green.bmp", 59, 8},
    {"footswitch_red.bmp", 59, 8},
    {"infrared_green.bmp", 53, 20},
    {"infrared_red.bmp", 53, 20},
    {"joystick_button_green.bmp", 30, 18},
    {"joystick_button_red.bmp", 30, 18},
    {"joystick_x_green.bmp", 24, 26},
    {"joystick_x_red.bmp", 24, 26},
    {"joystick_y_green.bmp", 29, 21},
    {"joystick_y_red.bmp", 29, 21},
    {"knob_green.bmp", 34, 33},
    {"knob_red.bmp", 34, 33},
    {"lfo_green.bmp", 142, 38},
    {"lfo_red.bmp", 142, 38},
    {"slider_green.bmp", 21, 46},
    {"slider_red.bmp", 21, 46},
    {"ribbon_green.bmp", 27, 113},
    {"ribbon_red.bmp", 27, 113},
    {"led_yellow.bmp", 12, 7},
};

bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
    return ia.GetSize() == ib.GetSize() &&
           memcmp(ia.GetData(), ib.GetData(), size_t(ia.GetWidth()) * ia.GetHeight() * 3) == 0;
}

}  // namespace

TEST(BuiltInPictures, EveryNameHasItsSize)
{
    ASSERT_EQ(std::size(kPictureCases), 39u);
    for (const PictureCase& c : kPictureCases) {
        wxBitmap bmp = vt7q_config_ui::GetBitmapResource(c.name);
        ASSERT_TRUE(bmp.IsOk()) << c.name;
        EXPECT_EQ(bmp.GetWidth(), c.width) << c.name;
        EXPECT_EQ(bmp.GetHeight(), c.height) << c.name;
    }
}

TEST(BuiltInPictures, UnknownNamesGiveTheNullPictureWithoutAsserting)
{
    const char* unknown[] = {
        "Led_yellow.bmp",      // one letter in another case
        "KNOB_GREEN.BMP",      // all in another case
        "led_yellow",          // part of a name
        "led_yellow.bmp ",     // trailing space
        "warning_ico.gif",     // the warning dialog's own icon
        "",
    };
    for (const char* name : unknown) EXPECT_FALSE(vt7q_config_ui::GetBitmapResource(name).IsOk()) << name;
}

TEST(BuiltInPictures, EachCallBuildsItsOwnBitmap)
{
    wxBitmap a = vt7q_config_ui::GetBitmapResource("knob_green.bmp");
    wxBitmap b = vt7q_config_ui::GetBitmapResource("knob_green.bmp");
    EXPECT_FALSE(a.IsSameAs(b));
    EXPECT_TRUE(SamePixels(a, b));
    EXPECT_FALSE(SamePixels(a, vt7q_config_ui::GetBitmapResource("knob_red.bmp")));
    EXPECT_FALSE(SamePixels(vt7q_config_ui::GetBitmapResource("design_front_cs_v10.bmp"),
                            vt7q_config_ui::GetBitmapResource("design_front_cs_v11.bmp")));
}

TEST(BuiltInPictures, IconsOfThePanelAreNullAndTheWarningIconIsBuiltIn)
{
    EXPECT_FALSE(vt7q_config_ui::GetIconResource("warning_ico.gif").IsOk());
    EXPECT_FALSE(vt7q_config_ui::GetIconResource("new.bmp").IsOk());
    wxIcon warning = GetWarningIcon();
    ASSERT_TRUE(warning.IsOk());
    EXPECT_EQ(warning.GetWidth(), 16);
    EXPECT_EQ(warning.GetHeight(), 16);
}
