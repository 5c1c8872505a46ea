// Lcd_Assign and Common_Param writes and requests of any input: arguments
// builder (bit 0: 0 Lcd_Assign, 1 Common_Param), mode, slot or id, group; then
// the 64 data bytes (the LCD name, or the parameter data). A built message is
// valid SysEx, and a write parses back to what was sent.
#include "codec_fuzz.h"

using namespace codec_fuzz;

namespace {

// The first 64 reply bytes of the input become the data. They sit in a guarded output, so a
// builder writing past them is caught.
const unsigned kDataLen = 64;

// The message's frame, 7-bit bytes, cleared tail; false for a request.
bool CheckMessage(const uint8_t* msg, uint8_t length)
{
    // A message length must lie between 11 and 76 bytes. The check returns false for a request, so
    // callers skip the parse-back for requests.
    Require(length >= 11 && length <= 76, "message length");
    Require(msg[0] == 0xF0 && msg[length - 1] == SYSEX_END, "frame");
    for (unsigned i = 1; i + 1 < length; ++i) Require(msg[i] < 0x80, "a byte inside SysEx has bit 7");
    for (unsigned i = length; i < SYSEX_BUF_LEN; ++i) Require(msg[i] == 0, "the rest of the buffer is not cleared");
    return !(msg[6] & SYSEX_FLAG_REQUEST);
}

// The name is copied before the build, so the memcmp that follows can show whether the builder
// changed its input.
void Lcd(const Input& in, Output<kDataLen>& data)
{
    uint8_t name[kDataLen];
    std::memcpy(name, data.data(), kDataLen);
    Output<SYSEX_BUF_LEN> out;
    const uint8_t length = Vt7q_Lcd_Assign_To_Sysex(in.arg[1], name, out.data(), in.arg[2], in.arg[3]);
    Require(out.GuardsIntact(), "wrote outside the message buffer");
    Require(std::memcmp(name, data.data(), kDataLen) == 0, "the name was changed");
    if (length == SYSEX_INVALID_REQUEST || !CheckMessage(out.data(), length)) return;
    Require(length == 44, "an LCD write is 44 bytes");

    // Builds the expected text: the name bytes up to the first zero, then spaces up to 16
    // characters, then the zero already in sent[16]. For example, "AB" followed by a zero gives
    // "AB" and 14 spaces.
    uint8_t sent[LCD_STRING_LEN + 1] = {};
    unsigned n = 0;
    for (; n < LCD_STRING_LEN && name[n] != 0; ++n) sent[n] = name[n];
    for (; n < LCD_STRING_LEN; ++n) sent[n] = ' ';
    uint8_t reply[SYSEX_BUF_LEN];
    std::memcpy(reply, out.data(), sizeof reply);
    // Setting the from-device flag turns the sent write into the echo the device would send, which
    // the data parser must accept.
    reply[6] |= SYSEX_FLAG_FROM_DEVICE;
    uint8_t back[LCD_STRING_LEN + 1];
    Require(Vt7q_Sysex_To_Lcd_Assign(SYSEX_REPLY_LCD_DATA, back, reply, in.arg[2], in.arg[3]) == 44,
            "the device's echo of a write is refused");
    Require(std::memcmp(back, sent, sizeof back) == 0, "round trip changed the name");
}

void Param(const Input& in, Output<kDataLen>& data)
{
    const uint8_t id = in.arg[2];
    uint8_t before[kDataLen];
    std::memcpy(before, data.data(), kDataLen);
    Output<SYSEX_BUF_LEN> out;
    const uint8_t length = Vt7q_Common_Param_To_Sysex(in.arg[1], id, data.data(), out.data(), in.arg[3]);
    Require(out.GuardsIntact(), "wrote outside the message buffer");
    Require(data.GuardsIntact(), "wrote outside the data");
    // Only a group-name write that is not a request may change the data, and only its first
    // GROUP_NAME_LEN + 1 bytes. For every other case, changed_up_to is 0, so all 64 bytes must
    // stay as they were.
    const unsigned changed_up_to = id == COMMON_PARAM_GROUP_NAME && in.arg[1] != SYSEX_MODE_REQUEST ? GROUP_NAME_LEN + 1 : 0;
    Require(std::memcmp(before + changed_up_to, data.data() + changed_up_to, kDataLen - changed_up_to) == 0,
            "data changed beyond the group name");
    if (length == SYSEX_INVALID_REQUEST || !CheckMessage(out.data(), length)) return;
    const uint8_t data_len = Get_Common_Param_Data_Lenght(id);
    Require(length == data_len + 11, "a parameter write is its data length + 11 bytes");

    uint8_t reply[SYSEX_BUF_LEN];
    std::memcpy(reply, out.data(), sizeof reply);
    reply[6] |= SYSEX_FLAG_FROM_DEVICE;
    uint8_t back[kDataLen] = {};
    Require(Vt7q_Sysex_To_Common_Param(id, back, reply, in.arg[3]) < 240, "the device's echo of a write is refused");
    // Only the bytes the parser writes are compared: 1 for tempo, GROUP_NAME_LEN + 1 for the group
    // name, and the data length otherwise.
    const unsigned kept = id == COMMON_PARAM_TEMPO ? 1 : id == COMMON_PARAM_GROUP_NAME ? GROUP_NAME_LEN + 1 : data_len;
    Require(std::memcmp(back, data.data(), kept) == 0, "round trip changed the data");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* raw, size_t size)
{
    const Input in(raw, size, 4);
    Output<kDataLen> data;
    std::memcpy(data.data(), in.reply, kDataLen);
    // Bit 0 of the first argument picks the builder; the other three arguments go to it unchanged.
    if (in.arg[0] & 1)
        Param(in, data);
    else
        Lcd(in, data);
    return 0;
}
