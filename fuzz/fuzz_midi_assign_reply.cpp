// Midi_Assign replies: arguments kind selector, slot, group, then the reply.
#include "codec_fuzz.h"

using namespace codec_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Input in(data, size, 3);
    const uint8_t kind = (in.arg[0] & 1) ? SYSEX_REPLY_MIDI_ACK : SYSEX_REPLY_MIDI_DATA;
    // The record is decoded straight into the guarded buffer, so any write past sizeof(All_Params)
    // hits a guard.
    Output<sizeof(All_Params)> out;
    All_Params* record = reinterpret_cast<All_Params*>(out.data());
    const uint8_t status = Vt7q_Sysex_To_Midi_Assign(kind, record, in.reply, in.arg[1], in.arg[2]);
    CheckOutcome(status, out);
    if (kind == SYSEX_REPLY_MIDI_ACK) {
        Require(status == 0 || status >= 240, "an acknowledge gives 0 or a failure");
    } else if (status < 240) {
        const unsigned n = record->midi_string_length;
        Require(n <= MIDI_STRING_MAX, "accepted a string past the record");
        // The record's 11 + n bytes sit as nibble pairs from reply byte 10 to byte 31 + 2n. The
        // checks below require F7 at byte 33 + 2n and a status equal to reply[7] + 12. For
        // example, n = 3 puts F7 at byte 39.
        Require(CarriesAsNibbles(in.reply, record->bytes(), 11 + n), "decoded bytes differ from the reply");
        Require(in.reply[33 + 2 * n] == 0xF7, "accepted without F7 in place");
        Require(status == in.reply[7] + 12, "data status is the length byte plus 12");
    }
    return 0;
}
