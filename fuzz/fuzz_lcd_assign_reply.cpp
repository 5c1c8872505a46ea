// Lcd_Assign replies: arguments kind selector, slot, group, then the reply.
#include "codec_fuzz.h"

using namespace codec_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Input in(data, size, 3);
    // Bit 0 of the first argument picks the kind, so the acknowledge parser and the data parser
    // each get about half of the inputs.
    const uint8_t kind = (in.arg[0] & 1) ? SYSEX_REPLY_LCD_ACK : SYSEX_REPLY_LCD_DATA;
    Output<LCD_STRING_LEN + 1> out;
    const uint8_t status = Vt7q_Sysex_To_Lcd_Assign(kind, out.data(), in.reply, in.arg[1], in.arg[2]);
    CheckOutcome(status, out);
    if (kind == SYSEX_REPLY_LCD_ACK) {
        Require(status == 0 || status >= 240, "an acknowledge gives 0 or a failure");
    } else if (status < 240) {
        // The 16 characters fill reply bytes 10 to 41 as nibble pairs (10 + 2 × 16 = 42). The
        // checks below also require the terminating zero at out[16] and F7 at byte 43.
        Require(status == 44, "a data reply is 44 bytes");
        Require(out.data()[LCD_STRING_LEN] == 0, "text not ended");
        Require(CarriesAsNibbles(in.reply, out.data(), LCD_STRING_LEN), "decoded text differs from the reply");
        Require(in.reply[43] == 0xF7, "accepted without F7 in place");
    }
    return 0;
}
