// The built-in pictures: names, sizes, the null picture for unknown names.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstring>
#include <iterator>

#include "builtin_pictures.h"
#include "vt7q_config_ui.h"

namespace {

// One expected picture: the name passed to GetBitmapResource and the width and height in pixels
// that the returned bitmap must have.
struct PictureCase {
    const char* name;
    int width, height;
};

// The count of entries is pinned at 39 in EveryNameHasItsSize, so adding or removing a picture
// here means changing that number too. Controls come in green and red pairs of equal size, and the
// two front panels share 800x338.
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

// The sizes are compared first, and && stops before memcmp when they differ, so memcmp never reads
// past the smaller buffer. Only the RGB bytes are compared, at 3 per pixel: a 34x33 knob gives
// 3366 bytes. Alpha and mask are not compared.
bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
    return ia.GetSize() == ib.GetSize() &&
           memcmp(ia.GetData(), ib.GetData(), size_t(ia.GetWidth()) * ia.GetHeight() * 3) == 0;
}

}  // namespace

TEST(BuiltInPictures, EveryNameHasItsSize)
{
    // Pins the table length so that a dropped entry fails here instead of going untested.
    ASSERT_EQ(std::size(kPictureCases), 39u);
    for (const PictureCase& c : kPictureCases) {
        wxBitmap bmp = vt7q_config_ui::GetBitmapResource(c.name);
        // ASSERT ends the test at the first missing picture, because the size checks that follow
        // would be meaningless on a null bitmap.
        ASSERT_TRUE(bmp.IsOk()) << c.name;
        EXPECT_EQ(bmp.GetWidth(), c.width) << c.name;
        EXPECT_EQ(bmp.GetHeight(), c.height) << c.name;
    }
}

TEST(BuiltInPictures, UnknownNamesGiveTheNullPictureWithoutAsserting)
{
    // Each of these names differs from a table entry only by letter case, a missing suffix or a
    // trailing space, so together they show that lookup needs an exact match. The warning icon's
    // name is not a bitmap resource at all, and the empty name must also give the null picture.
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

// IsSameAs is false, so two calls for one name return distinct bitmap objects and not one shared
// picture, yet their pixels agree. The red and green pictures, and the two front-panel variants,
// must still differ.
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

// GetIconResource returns the null icon even for names that GetBitmapResource knows. The 16x16
// warning icon comes only from GetWarningIcon.
TEST(BuiltInPictures, IconsOfThePanelAreNullAndTheWarningIconIsBuiltIn)
{
    EXPECT_FALSE(vt7q_config_ui::GetIconResource("warning_ico.gif").IsOk());
    EXPECT_FALSE(vt7q_config_ui::GetIconResource("new.bmp").IsOk());
    wxIcon warning = GetWarningIcon();
    ASSERT_TRUE(warning.IsOk());
    EXPECT_EQ(warning.GetWidth(), 16);
    EXPECT_EQ(warning.GetHeight(), 16);
}

namespace {

// The fast decoder gives the toolkit decoder's pixels, or declines.
TEST(BuiltInPictures, OwnXpmDecoderMatchesTheToolkitOrDeclines)
{
    // Each header is width, height, colour count and characters per pixel. Here a 3x2 picture with
    // 3 colours uses 2 characters a pixel, so "...#a1" reads as the three codes "..", ".#" and
    // "a1".
    static const char* const twoChars[] = {"3 2 3 2", ".. c #1F2226", ".# c #FFFFFF", "a1 c #00FF80",
                                           "...#a1", "a1a1.."};
    static const char* const oneChar[] = {"2 2 2 1", "x c #102030", "y c #A0B0C0", "xy", "yx"};
    static const char* const transparent[] = {"2 1 2 1", "x c None", "y c #A0B0C0", "xy"};
    static const char* const named[] = {"1 1 1 1", "x c red", "x"};
    static const char* const unknownCode[] = {"2 1 1 1", "x c #102030", "xz"};
    static const char* const shortRow[] = {"3 1 1 1", "x c #102030", "xx"};
    // The code 'y' is defined only by the oneChar and transparent tables. Because the decoder must
    // decline here, it keeps no colour table from one call to the next.
    static const char* const earlierCode[] = {"2 1 1 1", "x c #102030", "xy"};
    struct Case { const char* const* xpm; bool decoded; const char* why; };
    const Case cases[] = {
        {twoChars, true, "two characters a pixel"},
        {oneChar, true, "one character a pixel"},
        {transparent, false, "a transparent colour is left to the toolkit"},
        {named, false, "a named colour is left to the toolkit"},
        {unknownCode, false, "a pixel code outside the colour table"},
        {shortRow, false, "a row shorter than the width"},
        {earlierCode, false, "a pixel code that only an earlier picture defined"},
    };
    for (const Case& c : cases) {
        const wxImage own = DecodeOwnXpm(c.xpm);
        EXPECT_EQ(own.IsOk(), c.decoded) << c.why;
        // Only pictures the own decoder accepted are compared. A declined picture is handled by
        // the toolkit decoder elsewhere.
        if (!c.decoded) continue;
        // Builds the reference image from the same XPM data using the toolkit's own decoder.
        const wxImage toolkit(c.xpm);
        ASSERT_EQ(own.GetSize(), toolkit.GetSize()) << c.why;
        EXPECT_EQ(0, std::memcmp(own.GetData(), toolkit.GetData(), size_t(own.GetWidth()) * own.GetHeight() * 3))
            << c.why;
    }
    // GetImageResource must give the front panel at its full size, must still return pictures that
    // the own decoder declines, and must return a null image for an unknown name.
    EXPECT_EQ(GetImageResource("design_front_cs_v10.bmp").GetSize(), wxSize(800, 338));
    EXPECT_TRUE(GetImageResource("new.bmp").IsOk()) << "pictures with transparency come from the toolkit decoder";
    EXPECT_FALSE(GetImageResource("nothing.bmp").IsOk());
}

}  // namespace
