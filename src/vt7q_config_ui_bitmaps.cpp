// The built-in pictures: XPM data drawn by tools/gen_pictures at build time.
#include "vt7q_config_ui.h"

#include "builtin_pictures.h"

#include <cstdio>
#include <cstring>
#include <vector>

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

// Pairs the name a caller asks for with the XPM line array that both DecodeOwnXpm and the
// toolkit's decoder read: one header line, then one line per colour, then one line per pixel row.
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

// Gives the value of one hexadecimal digit in either case, so 'B' and 'b' both give 11; any other
// character gives -1, which the decoder treats as a malformed colour.
static int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

namespace {

// Colour index by pixel code, shared by the pictures: each decoding clears the entries it set,
// so the table is neither allocated nor filled again for each picture.
class CodeTable {
public:
    // Every CodeTable uses the same 65536-entry vector, created on first use. That size gives
    // every two-character code, up to 0xFFFF, its own slot, and -1 marks a code with no colour.
    CodeTable()
    {
        static std::vector<int32_t> shared(65536, -1);
        m_table = &shared;
    }
    // Only the codes recorded in m_set are reset, which returns the shared table to all -1 on
    // every exit from DecodeOwnXpm, including the early failure returns, so the next picture never
    // sees codes left over from this one.
    ~CodeTable()
    {
        for (unsigned code : m_set) (*m_table)[code] = -1;
    }
    // If a code is listed twice, the later colour wins; the code is also recorded twice, which
    // only repeats its reset.
    void Set(unsigned code, int32_t colour)
    {
        (*m_table)[code] = colour;
        m_set.push_back(code);
    }
    int32_t operator[](unsigned code) const { return (*m_table)[code]; }

private:
    std::vector<int32_t>* m_table;
    std::vector<unsigned> m_set;
};

}  // namespace

// Our own XPM data with "#RRGGBB" colours only, decoded through a direct table of
// the pixel codes: the toolkit's general decoder takes tens of milliseconds for the
// front panel. Anything else (transparent colours, other forms) gives an invalid
// image and the caller falls back to the toolkit's decoder.
wxImage DecodeOwnXpm(const char* const* xpm)
{
    int width = 0, height = 0, colours = 0, perPixel = 0;
    // The header gives width, height, colour count and characters per pixel, for example "32 16 4
    // 1"; a header that does not parse as four integers is rejected.
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4) return wxImage();
    // Only one or two characters per pixel are accepted, which keeps every code below 65536 and so
    // inside the table.
    if (width <= 0 || height <= 0 || colours <= 0 || (perPixel != 1 && perPixel != 2)) return wxImage();
    CodeTable table;
    std::vector<uint8_t> rgb(size_t(colours) * 3);
    // A two-character code puts the first character in the high byte, so "Ab" gives 0x41 * 256 +
    // 0x62 = 0x4162.
    auto code = [perPixel](const char* s) {
        return perPixel == 1 ? unsigned(uint8_t(s[0])) : (unsigned(uint8_t(s[0])) << 8) | uint8_t(s[1]);
    };
    for (int c = 0; c < colours; ++c) {
        const char* line = xpm[1 + c];
        // A colour line must be exactly the code, then " c #", then six hex digits; "Ab c #1A2B3C"
        // has 2 + 10 = 12 characters. Named colours, "None" and other longer forms fail this test.
        if (std::strlen(line) != size_t(perPixel) + 10 || std::strncmp(line + perPixel, " c #", 4) != 0) return wxImage();
        for (int k = 0; k < 3; ++k) {
            // Each channel takes two digits after the "#", so for "#1A2B3C" the red byte is 1 * 16
            // + 10 = 26.
            const int hi = HexDigit(line[perPixel + 4 + 2 * k]), lo = HexDigit(line[perPixel + 5 + 2 * k]);
            if (hi < 0 || lo < 0) return wxImage();
            rgb[size_t(c) * 3 + k] = uint8_t(hi * 16 + lo);
        }
        // The table stores the colour's index rather than its RGB value, so each pixel costs one
        // table read and one three-byte copy.
        table.Set(code(line), c);
    }
    // The image is created without clearing because the loop below writes every pixel before a
    // valid image is returned.
    wxImage image(width, height, false);
    uint8_t* out = image.GetData();
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        // Each row must hold exactly width codes, for example 64 characters for a 32-pixel row at
        // two characters per pixel.
        if (std::strlen(row) != size_t(width) * perPixel) return wxImage();
        for (int x = 0; x < width; ++x, out += 3) {
            const int32_t c = table[code(row + x * perPixel)];
            // A pixel code that no colour line defined rejects the whole picture.
            if (c < 0) return wxImage();
            std::memcpy(out, &rgb[size_t(c) * 3], 3);
        }
    }
    return image;
}

namespace {

// Scans kPictures in order and returns the first entry whose name equals the request; an unknown
// name gives nullptr.
const BuiltInPicture* FindPicture(const wxString& name)
{
    for (const BuiltInPicture& p : kPictures)
        if (name == p.name) return &p;
    return nullptr;
}

}  // namespace

// An unknown name gives an invalid image. A known picture that the fast decoder rejects is decoded
// by the toolkit from the same XPM data instead.
wxImage GetImageResource(const wxString& name)
{
    const BuiltInPicture* p = FindPicture(name);
    if (!p) return wxImage();
    wxImage image = DecodeOwnXpm(p->xpm);
    return image.IsOk() ? image : wxImage(p->xpm);
}

// Uses the same lookup and fallback as GetImageResource, but an unknown name gives wxNullBitmap.
wxBitmap vt7q_config_ui::GetBitmapResource(const wxString& name)
{
    const BuiltInPicture* p = FindPicture(name);
    if (!p) return wxNullBitmap;
    const wxImage image = DecodeOwnXpm(p->xpm);
    return image.IsOk() ? wxBitmap(image) : wxBitmap(p->xpm);
}

// Returns the null icon for every name without looking anything up.
wxIcon vt7q_config_ui::GetIconResource(const wxString& name)
{
    wxUnusedVar(name);
    return wxNullIcon;
}

// The warning icon is not listed in kPictures, so the name lookup never reaches it; it is always
// built by the toolkit's decoder.
wxIcon GetWarningIcon() { return wxIcon(warning_ico_xpm); }
