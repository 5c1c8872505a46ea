// Common_Param replies: arguments id, group, then the reply.
#include "codec_fuzz.h"

using namespace codec_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Two argument bytes come first; the remaining input bytes are the reply.
    const Input in(data, size, 2);
    const uint8_t id = in.arg[0], group = in.arg[1];
    Output<64> out;
    const uint8_t status = Vt7q_Sysex_To_Common_Param(id, out.data(), in.reply, group);
    CheckOutcome(status, out);
    if (status >= 240) return 0;
    const uint8_t length = Get_Common_Param_Data_Lenght(id);
    // A success reports the id's data length plus 12, so an id with 15 data bytes gives 27.
    Require(status == length + 12, "status is the data length plus 12");
    Require(in.reply[10 + length] == 0xF7, "accepted without F7 in place");
    // An id above 40 passes only as COMMON_PARAM_IDENTITY with the request flag set in byte 6.
    Require(id <= 40 || (id == COMMON_PARAM_IDENTITY && (in.reply[6] & SYSEX_FLAG_REQUEST)), "accepted an invalid id");
    // Only the id's data is written: 1, 15, 64 or 11 bytes.
    unsigned written = length;
    // For these two ids, the number of bytes written differs from the data length, so the pattern
    // check starts at the bytes actually written.
    if (id == COMMON_PARAM_TEMPO) written = 1;
    if (id == COMMON_PARAM_GROUP_NAME) written = GROUP_NAME_LEN + 1;
    for (unsigned i = written; i < 64; ++i) Require(out.data()[i] == 0xA5, "wrote past the id's data");
    return 0;
}
