// Midi_Assign writes of any record: arguments mode, slot, group, then the
// 32-byte record. A built message is valid SysEx and parses back to the record.
#include "codec_fuzz.h"

using namespace codec_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Three argument bytes come first; the reply buffer that follows starts the record.
    const Input in(data, size, 3);
    All_Params record;
    std::memcpy(&record, in.reply, sizeof record);
    Output<SYSEX_BUF_LEN> out;
    const uint8_t length = Vt7q_Midi_Assign_To_Sysex(in.arg[0], &record, out.data(), in.arg[1], in.arg[2]);
    Require(out.GuardsIntact(), "wrote outside the message buffer");
    // A refused build is checked only for its guards.
    if (length == SYSEX_INVALID_REQUEST) return 0;
    Require(length >= 11 && length <= 76, "message length");
    const uint8_t* msg = out.data();
    Require(msg[0] == 0xF0 && msg[length - 1] == 0xF7, "frame");
    for (unsigned i = 1; i + 1 < length; ++i) Require(msg[i] < 0x80, "a byte inside SysEx has bit 7");
    for (unsigned i = length; i < SYSEX_BUF_LEN; ++i) Require(msg[i] == 0, "the rest of the buffer is not cleared");
    // An 11-byte message is the frame alone and carries no record bytes, so there is nothing to
    // parse back.
    if (length == 11) return 0;

    uint8_t reply[SYSEX_BUF_LEN];
    std::memcpy(reply, msg, sizeof reply);
    reply[6] |= SYSEX_FLAG_FROM_DEVICE;
    All_Params back;
    std::memset(&back, 0, sizeof back);
    Require(Vt7q_Sysex_To_Midi_Assign(SYSEX_REPLY_MIDI_DATA, &back, reply, in.arg[1], in.arg[2]) == length,
            "the device's echo of a write is refused");
    // Compares the 11 fixed bytes plus the string bytes in use. For example, midi_string_length 5
    // compares 16 bytes; the unused tail of the string is not compared.
    Require(std::memcmp(&back, &record, 11 + record.midi_string_length) == 0, "round trip changed the record");
    return 0;
}
