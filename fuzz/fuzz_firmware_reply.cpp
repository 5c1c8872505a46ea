// Firmware acknowledges: argument mode, then the reply.
#include "codec_fuzz.h"

using namespace codec_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Input in(data, size, 1);
    const uint8_t status = Vt7q_Sysex_To_Firmware(in.arg[0], in.reply);
    Require(status == 0 || status == SYSEX_BAD_ACK || status == SYSEX_MISSING_ANSWER, "unknown status");
    // Every answer other than a missing one must come from mode 1, with F7 at byte 7.
    if (status != SYSEX_MISSING_ANSWER) Require(in.arg[0] == 1 && in.reply[7] == 0xF7, "accepted a malformed reply");
    return 0;
}
